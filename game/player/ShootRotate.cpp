/*
 * Drives the gun in the hands. A touch goes through beginShot(), which only starts the "shoot"
 * animation; the shot, its sound and its case follow when that animation sends events back to
 * onAnimationEvent(). Reloading works the same way: reload() picks a clip and the clip's events
 * hand over the bullets. In burst mode a repeating call restarts the shoot animation until the
 * touch ends or the magazine is empty. isend is the shared flag that stops the shaking routine.
 * ChangeBullet() has to run after the current gun changes, since it renews the animations,
 * picture, sounds and case emitter.
 */
#include "game/player/ShootRotate.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/Template.h"
#include "game/data/DBGun.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/flow/SettingData.h"
#include "game/flow/SoundManager.h"
#include "game/player/GunPicture.h"
#include "game/player/NewRayShoot.h"
#include "game/player/PlayerAim.h"

namespace {
// Null for an id the table does not hold, so callers test the row before using it.
const DataGun* gunRow(int id) { return DBGun::Contain(id) ? &DBGun::Get(id) : nullptr; }
const DataGun* currentGunRow() { return gunRow(DataManager::currentGun()); }

// One case a shot, also when shots follow each other faster than a case falls: the emitter runs
// without emitting by itself and each shot adds one.
void ejectOne(gs::ParticleSystem& cases) {
  if (!cases.isPlaying()) cases.play(false);
  cases.emit(1);
}
}  // namespace

float ShootRotate::burstInterval(float firingInterval, float gun7FiringInterval) {
  // Gun 7 is the yardstick with 0.05 s between shots. A row value twice gun 7's, say 200 against
  // 100, gives 0.05 / 2 = 0.025 s. Neither value may be zero.
  return 0.05f / (firingInterval / gun7FiringInterval);
}

std::string ShootRotate::gunAnimationPath(int b) {
  // Pads to three digits for ids 1 to 99: 7 gives "Animations/Gun/007/007" and 31 gives
  // "Animations/Gun/031/031".
  const std::string n = (b < 10 ? "00" : "0") + std::to_string(b);
  return "Animations/Gun/" + n + "/" + n;
}

int ShootRotate::caseIndex(int b) {
  // Several guns share one case prefab, and the result is the number in that prefab's name: guns 4
  // and 9 both use bulletCase1. A gun not listed gets its own id, which caseEjection() reads as
  // having no case.
  switch (b) {
    case 1: case 4: case 5: case 6: case 7: case 8: case 9: return 1;
    case 10: return 10;
    case 14: case 15: case 17: case 19: case 30: return 14;
    case 31: case 38: case 39: case 45: case 46: return 31;
    case 47: case 49: case 60: return 47;
    case 56: case 58: return 56;
    default: return b;
  }
}

int ShootRotate::caseEjection(int b) {
  const int index = caseIndex(b);
  if (index == 31) return 1;
  // Returns 1 for the group of 31, whose prefab has one emitter per shell type, 0 for a single
  // emitter and -1 for no case. Gun 17 maps to 14 and gives 0; gun 12 maps to itself and leads no
  // group, so it gives -1. A new group in caseIndex() needs its leading id added here as well.
  if (index == b && index != 1 && index != 10 && index != 14 && index != 47 && index != 56) return -1;
  return 0;
}

void ShootRotate::awake() {
  onMessage("onAnimationEvent", [this](const gs::Value& v) {
    const std::string text = v.asString();
    // Events arrive as "name|param", so "reload|start" becomes "reload" and "start". Without a bar
    // the whole text is the name.
    const size_t bar = text.find('|');
    if (bar == std::string::npos) return onAnimationEvent(text, "");
    onAnimationEvent(text.substr(0, bar), text.substr(bar + 1));
  });
}

void ShootRotate::start() { ChangeBullet(); }

GunHolder* ShootRotate::owner() const { return dynamic_cast<GunHolder*>(mOwner.get()); }
int ShootRotate::baseId() const { return DBGun::getBaseGunId(DataManager::currentGun()); }

void ShootRotate::playSound(const std::string& clip) {
  if (clip.empty() || !SoundManager::isSoundOpen()) return;
  auto sound = SoundManager::getClip(engine().system<gs::Resources>(), clip);
  if (sound) engine().system<gs::AudioSystem>().playOneShot(sound, transform().position().xy());
}

GameController* ShootRotate::beginShot(bool isKick, float angle) {
  // The angle is stored even when no shot follows, because ShakeGun() settles the gun on it.
  mGunAngle = angle;
  GameController* fight = GameController::Instance();
  if (!fight || !fight->isBulletNotEmpty()) {  // an empty magazine reloads instead
    if (GunHolder* o = owner()) o->myReload();
    return nullptr;
  }
  // A non-null result promises that myanimator exists and the shot has started; the callers use
  // the animator without another test.
  if (isKick || !allowGrende || !myanimator) return nullptr;
  myanimator->play("shoot", 0, 0);
  return fight;
}

void ShootRotate::touchBegan(bool isKick, float angle) {
  GameController* fight = beginShot(isKick, angle);
  if (!fight) return;
  startRoutine(flashOnce());
  if (!fight->isLastBullet()) myanimator->setTrigger("bullet");
  // Has to be cleared before the routine starts, as ShakeGun() tests it first and would end at
  // once.
  isend = false;
  startRoutine(ShakeGun());
}

void ShootRotate::touchBeganBurst(bool isKick, float angle) {
  GameController* fight = beginShot(isKick, angle);
  if (!fight) return;
  if (ani_gunfire) ani_gunfire->play("gunfire2", 0, mRandom.value());
  Rate = 0.05f;
  const DataGun* g = currentGunRow();
  const DataGun* g7 = gunRow(7);
  const float t = g && g7 ? burstInterval(static_cast<float>(g->getFiringInterval()), static_cast<float>(g7->getFiringInterval())) : 0.05f;
  // beginShot() has already started the first shot, so the timer's first call comes only after t
  // seconds.
  invokeRepeating("burstShoot", t, t, [this] { burstShoot(); });
  isend = false;
  startRoutine(ShakeGun());
}

void ShootRotate::burstShoot() {
  GameController* fight = GameController::Instance();
  if (!fight) return;
  fight->checkBulletNoLimit();
  if (fight->isBulletNotEmpty()) {
    if (myanimator) {
      myanimator->play("idle", 0, 0);
      myanimator->play("shoot", 0, 0);
    }
    return;
  }
  // The magazine is empty: stop the shaking, tell the owner, end the repeating call and put out
  // the flash, which in a burst has no timer of its own.
  isend = true;
  if (GunHolder* o = owner()) o->burstEnd();
  cancelInvoke("burstShoot");
  if (ani_gunfire) ani_gunfire->play("empty", 0, 0);
}

void ShootRotate::touchMoved(float angle) {
  mGunAngle = angle;
  GameController* fight = GameController::Instance();
  // In single mode a drag ends the shaking. In a burst the gun goes on shaking around the new
  // angle.
  if (fight && fight->shootMode() == ShootingMode::Single) isend = true;
}

void ShootRotate::touchStationary() {
  GameController* fight = GameController::Instance();
  if (fight && fight->shootMode() == ShootingMode::Single) isend = true;
}

void ShootRotate::touchEnd(bool toIdle) {
  if (toIdle && myanimator) myanimator->play("idle", 0, 0);
  isend = true;
  GameController* fight = GameController::Instance();
  // Either condition is enough, so the repeating call can be stopped even when there is no fight
  // to ask for the mode.
  if ((fight && fight->shootMode() == ShootingMode::Burst) || isBursting()) {
    cancelInvoke("burstShoot");
    if (ani_gunfire) ani_gunfire->play("empty", 0, 0);
  }
}

gs::Routine ShootRotate::ShakeGun() {
  while (true) {
    if (isend) {
      // Drops the shake that has built up and leaves the gun exactly at the aimed angle.
      transform().setLocalRotation(mGunAngle);
      co_return;
    }
    const float r = mRandom.value();
    transform().rotate(r * shakeMagnitude);
    // Each step turns the gun one way by r * shakeMagnitude. Once it is more than max past the
    // aim, the same step takes back three times that: with r 0.5 and magnitude 2 it turns +1, then
    // -3, a net -2.
    if (PlayerAim::signedDegrees(transform().localRotation()) - mGunAngle > max) transform().rotate(-3 * r * shakeMagnitude);
    co_await gs::WaitForSeconds{Rate * 0.5f};
  }
}

gs::Routine ShootRotate::flashOnce() {
  if (!ani_gunfire) co_return;
  ani_gunfire->play("gunfire2", 0, mRandom.value());
  co_await gs::WaitForSeconds{0.1f};
  ani_gunfire->play("empty", 0, 0);
}

void ShootRotate::reload() {
  GameController* fight = GameController::Instance();
  if (!myanimator) return;
  // Only the animation starts here; the magazine changes when the clip sends "reload1" or
  // "reload2". Without a fight the plain clip is used.
  myanimator->play(fight && !fight->isBulletNotEmpty() ? "reload_empty" : "reload", 0, 0);
}

void ShootRotate::ani_lineAble() {
  if (!rayShoot) return;
  // The setting is read on each call, so a change shows the next time the line would come on.
  if (SettingData::HasRedRayAming()) rayShoot->lineEnable();
  else rayShoot->lineDisable();
}

void ShootRotate::ani_lineDis() {
  if (rayShoot) rayShoot->lineDisable();
}

void ShootRotate::ChangeGun(const std::string& state) {
  ani_lineDis();
  // Any state hides the line; only "end" brings it back, and not for grenade launchers.
  if (state == "end" && !isGrenadeLauncher(baseId())) ani_lineAble();
}

void ShootRotate::ChangeBullet() {
  const int b = baseId();
  // The base id selects the animations, picture and cases, while the current gun's own row gives
  // colour and sounds. Variants of one base gun thus share their art but can look and sound
  // different.
  const int gun = DataManager::currentGun();
  if (myanimator && b > 0) {
    auto set = engine().system<gs::Resources>().load<gs::AnimatorController>(gunAnimationPath(b));
    if (set) myanimator->setController(set);
  }
  if (b > 0) showGunPicture(b);
  // Shotguns and heavier guns (31 on) flash big.
  if (ani_gunfire && b > 0) {
    auto flash = engine().system<gs::Resources>().load<gs::AnimatorController>(b >= 31 ? "Animations/Gun/flashBig" : "Animations/Gun/flash");
    // Guns on the same side of 31 share a flash controller, so it is set only when it really
    // changes.
    if (flash && ani_gunfire->controller() != flash) ani_gunfire->setController(flash);
  }
  if (isGrenadeLauncher(b)) ani_lineDis();
  else ani_lineAble();
  const DataGun* g = gunRow(gun);
  if (gun != 0 && g)
    for (gs::SpriteRenderer* r : mGunRenders) r->setColor(g->getGunColor());
  showBulletCase();
  if (g) takeSounds(*g);
}

void ShootRotate::takeSounds(const DataGun& g) {
  // An empty column keeps the sound of the gun used before.
  const auto carry = [](std::string& slot, const std::string& column) {
    if (!column.empty()) slot = column;
  };
  carry(audioclip_shooting, g.getShootMusic());
  carry(audioclip_openGun, g.getOpenGunMusic());
  carry(audioclip_reloadGun1, g.getClipMusic1());
  carry(audioclip_reloadGun2, g.getClipMusic2());
  carry(audioclip_reloadGun3, g.getClipMusic3());
  carry(audioclip_reloadGun4, g.getClipMusic4());
  carry(audioclip_onGun1, g.getGunLoaded1());
  carry(audioclip_onGun2, g.getGunLoaded2());
}

void ShootRotate::showGunPicture(int b) {
  if (!mGunPicture) return;
  auto& resources = engine().system<gs::Resources>();
  if (auto picture = resources.load<gs::Sprite>("texture/guns/gun_" + std::to_string(b))) mGunPicture->setSprite(picture);
  const auto muzzle = GunPicture::muzzleOffset(resources, b);
  // Without a known muzzle the line and the cases stay where the previous gun had them.
  if (!muzzle) return;
  // The aim line, the flash and the cases follow the barrel of the gun now in the hands.
  const gs::Vec3 grip = mGunPicture->transform().localPosition();
  // The muzzle offset counts from the grip. With the grip at (0.2, 0) and the muzzle at (1, 0.1),
  // the line starts at (1.2, 0.1) and the cases leave at (0.65, 0.09), a little under halfway
  // along the barrel.
  if (rayShoot) rayShoot->transform().setLocalPosition(gs::Vec2(grip.x + muzzle->x, grip.y + muzzle->y));
  if (bullet) bullet->setLocalPosition(gs::Vec2(grip.x + muzzle->x * 0.45f, grip.y + muzzle->y * 0.9f));
}

void ShootRotate::showBulletCase() {
  const int b = baseId();
  if (b == 0 || !bullet) return;
  // Cleared first, so that each early return below leaves a gun that drops no cases instead of one
  // using the previous gun's emitter.
  mShowBulletCase = nullptr;
  // The old emitter goes at once, which keeps the new one as the first child, the one the next gun
  // change removes.
  if (bullet->childCount() > 0) gs::destroyImmediate(&bullet->child(0)->gameObject());
  const int ejection = caseEjection(b);
  if (ejection < 0) return;
  auto shell = engine().system<gs::Resources>().load<gs::Template>("prefabs/fight/bulletCase" + std::to_string(caseIndex(b)));
  if (!shell) return;
  std::string error;
  gs::GameObject* cases = shell->instantiate(*bullet, &error);
  if (!cases) {
    gs::Log::error("ShootRotate.showBulletCase: " + error);
    return;
  }
  cases->transform().setLocalPosition(gs::Vec3(0, 0, 0));
  // The callbacks hold a Ref and test it on each shot, since the emitter can be destroyed while a
  // callback still exists.
  gs::Ref<gs::GameObject> holder(cases);
  if (ejection == 0) {
    mShowBulletCase = [holder](BulletType) {
      gs::GameObject* c = holder.get();
      if (!c || !SettingData::HasShell()) return;
      if (auto* p = c->getComponent<gs::ParticleSystem>()) ejectOne(*p);
    };
    return;
  }
  mShowBulletCase = [holder](BulletType type) {
    gs::GameObject* c = holder.get();
    if (!c || !SettingData::HasShell()) return;
    // The shell type selects the emitter: Shotgun1 is child 0, the next type child 1, up to child
    // 3. A type outside that range, or a child the prefab lacks, drops nothing.
    const int child = static_cast<int>(type) - static_cast<int>(BulletType::Shotgun1);
    if (child < 0 || child > 3 || child >= c->transform().childCount()) return;
    if (auto* p = c->transform().child(child)->gameObject().getComponent<gs::ParticleSystem>()) ejectOne(*p);
  };
}

void ShootRotate::onAnimationEvent(const std::string& aniName, const std::string& param) {
  GameController* fight = GameController::Instance();
  GunHolder* o = owner();
  const bool grenade = isGrenadeLauncher(baseId());
  if (aniName == "reload") {
    if (param == "openGunMusic") playSound(audioclip_openGun);
    else if (param == "reloadGunMusic1") playSound(audioclip_reloadGun1);
    else if (param == "reloadGunMusic2") playSound(audioclip_reloadGun2);
    else if (param == "reloadGunMusic3") playSound(audioclip_reloadGun3);
    else if (param == "reloadGunMusic4") playSound(audioclip_reloadGun4);
    else if (param == "onGunMusic1") playSound(audioclip_onGun1);
    else if (param == "onGunMusic2") playSound(audioclip_onGun2);
    else if (param == "start") {
      ani_lineDis();
      if (o) o->onReloadCallback("start");
    } else if (param == "end") {
      if (!grenade) ani_lineAble();
      if (o) o->onReloadCallback("end");
    } else if (param == "reload1") {
      // Exactly one of the two flags is true, the one for the weapon now in the hands.
      if (fight) fight->resetGunData(DataManager::isMainWeapon(), !DataManager::isMainWeapon());
    } else if (param == "reload2") {
      if (fight) fight->addOneBullet();
      playSound(audioclip_reloadGun3);
    } else if (param == "reloadSpecial" || param == "reloadSpecial2") {
      // Loads round by round: while the magazine is not full, the clip fades back into itself past
      // its opening, at 0.3 or 0.24 for the empty variant, so its loading events can come again. A
      // full magazine lets the clip run on.
      if (!fight || fight->isBulletFull() || !myanimator) return;
      const bool empty = param == "reloadSpecial2";
      myanimator->crossFade(empty ? "reload_empty" : "reload", 0.1f, 0, empty ? 0.24f : 0.3f);
    }
    return;
  }
  if (aniName == "shoot") {
    if (param == "shoot") {
      if (!rayShoot) return;
      // The type is kept because the case is thrown by a separate "showBulletCase" event, which
      // reads it below.
      mBulletType = grenade ? rayShoot->shootGrende() : rayShoot->rayshoot();
      // In single mode the aim line stays hidden from the shot until an event such as "shootEnd"
      // allows it again.
      if (fight && fight->shootMode() == ShootingMode::Single) ani_lineDis();
      playSound(audioclip_shooting);
    } else if (param == "shootEnd") {
      if (!grenade) ani_lineAble();
    } else if (param == "autoReload") {
      if (myanimator) myanimator->play("reload_empty", 0, 0);
    } else if (param == "limitShoot") {
      if (o) o->onReloadCallback2("start");
    } else if (param == "unLimitShoot") {
      if (o) o->onReloadCallback2("end");
    }
    return;
  }
  if (aniName == "showBulletCase" && mShowBulletCase) {
    const DataGun* g = currentGunRow();
    // Only Group3 guns pass on the type of the last shot; the others report Normal, which the
    // single-emitter callback ignores anyway.
    mShowBulletCase(g && g->getType() == DataGun::Type::Group3 ? mBulletType : BulletType::Normal);
  }
}
