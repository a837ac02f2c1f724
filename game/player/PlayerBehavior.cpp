/*
 * Drives the player from touches, button calls and hits. Aiming is incremental: the gun is turned
 * by the angle between the remembered direction and the new one, so code that sets the gun's
 * rotation outright must also reset that memory, as the raise and lower routines do. Two flags
 * hold input back around reloads: one stops all touches and the other only new shots. Health is
 * kept in DataManager, and both damage and recovery pass through one method that also tells the
 * listeners.
 */
#include "game/player/PlayerBehavior.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EventManager.h"
#include "game/data/DBGun.h"
#include "game/data/DataManager.h"
#include "game/data/DataMode.h"
#include "game/flow/GameController.h"
#include "game/flow/SettingData.h"
#include "game/flow/SoundManager.h"
#include "game/player/Kicking.h"
#include "game/player/NewRayShoot.h"
#include "game/player/PlayerAim.h"
#include "game/player/Walk.h"

namespace {
constexpr float kRaiseStart = -80, kRaiseStep = 8, kStepSeconds = 0.02f;
constexpr int kTrainingMode = 109;

void playEffect(gs::Component& at, const std::string& clip) {
  // With sound switched off the clip is not even looked up, and a clip that cannot be found is
  // simply silent.
  if (!SoundManager::isSoundOpen()) return;
  if (auto sound = SoundManager::getClip(at.engine().system<gs::Resources>(), clip))
    at.engine().system<gs::AudioSystem>().playOneShot(sound, at.transform().position().xy());
}
}  // namespace

void PlayerBehavior::awake() {
  // A zombie's blow arrives by message, sent up from whichever of the player's colliders it hit.
  onMessage("onHit", [this](const gs::Value& v) { onHit(v.asFloat(1)); });
  mywalk = gameObject()->getComponent<Walk>();
  mykicking = gameObject()->getComponent<Kicking>();
  mGunRight = gs::Vec3(1, 0, 0);
  if (mGunBehavior) mGunAngle = mGunBehavior->transform().localRotation();
}

void PlayerBehavior::start() {
  EventManager::Instance().Emit(Constant::EventEnum::HPChange, gs::Value::List{gs::Value(DataManager::getGameHP())});
  if (GameController* fight = GameController::Instance())
    mTouchListener = fight->RegisterTouch([this](const gs::Touch& t) { onTouch(t); }, this);
  showBackGun();
  // The order of the two delays matters: the rest angle is read at 0.08 seconds and fixAngle()
  // builds on it at 0.1. The other way round it would use an offset not yet measured.
  invoke("getDifGunAngleOffset", 0.08f, [this] { getDifGunAngleOffset(); });
  invoke("fixAngle", 0.1f, [this] { fixAngle(); });
}

void PlayerBehavior::onDestroy() {
  // The listener's callback captures this object, so it must be taken off before the object goes.
  if (GameController* fight = GameController::Instance()) fight->UnRegisterTouch(mTouchListener);
}

// Null when there is no controller or it is of another type, so callers test the result before
// shaking.
FightCamera* PlayerBehavior::camera() const { return dynamic_cast<FightCamera*>(cameraController.get()); }

gs::Vec3 PlayerBehavior::playerPosition() const { return transform().position(); }

bool PlayerBehavior::isDead() const { return DataManager::getGameHP() <= 0; }

// ---- rest angle ----

void PlayerBehavior::getDifGunAngleOffset() {
  if (mgunFixAngle) myGunAngleOffset = PlayerAim::signedDegrees(mgunFixAngle->localRotation());
}

void PlayerBehavior::fixAngle() {
  // An offset of 4 gives -6 degrees, and the remembered direction becomes about (0.995, -0.105).
  const float theta = myGunAngleOffset - 10;
  mGunAngle = mFixAngle = theta;
  const float rad = theta * 3.14159265358979f / 180.0f;
  mGunRight = gs::Vec3(std::cos(rad), std::sin(rad), 0);
  if (mGunBehavior && mGunBehavior->rayShoot && mShoulder)
    mOffset = std::fabs(mGunBehavior->rayShoot->transform().position().x - mShoulder->position().x);
}

// ---- touches ----

void PlayerBehavior::onTouch(const gs::Touch& touch) {
  if (mIsLoading || isDead() || (mywalk && mywalk->iskicking)) return;
  switch (touch.phase) {
    case gs::TouchPhase::Began:
      // allowShot holds back only the start of a touch; a finger already down can still aim and
      // let go.
      if (allowShot) touchBegan(touch);
      break;
    case gs::TouchPhase::Moved: touchMoved(touch); break;
    case gs::TouchPhase::Stationary: touchStationary(); break;
    case gs::TouchPhase::Ended: touchEnd(false); break;
    case gs::TouchPhase::Canceled: break;
  }
}

void PlayerBehavior::aimStep(gs::Vec2 screen) {
  GameController* fight = GameController::Instance();
  gs::Camera* cam = fight ? fight->GetCamera() : nullptr;
  if (!cam) return;
  aimTowards(cam->ScreenToWorldPoint(gs::Vec3(screen.x, screen.y, 10)));
}

void PlayerBehavior::aimTowards(gs::Vec3 worldPoint) {
  if (!mGunBehavior || !mGunBehavior->rayShoot) return;
  const gs::Transform& line = mGunBehavior->rayShoot->transform();
  const gs::Vec2 right = line.right();
  // The turning point is found by going back from the ray's origin along the barrel by the
  // distance fixAngle() measured.
  const gs::Vec3 pivot = line.position() - gs::Vec3(right.x, right.y, 0) * mOffset;
  // Giving the target the pivot's z keeps the aim flat, so depth cannot shorten the x and y parts
  // after normalising.
  const gs::Vec3 d = PlayerAim::clampedDirection(pivot, gs::Vec3(worldPoint.x, worldPoint.y, pivot.z));
  const float alpha = PlayerAim::signedAngle(mGunRight, d);
  // Only the difference is applied: from level to 30 degrees the gun turns 30 and the head 15, and
  // a next aim at 40 adds just 10 and 5.
  mGunBehavior->transform().rotate(alpha);
  if (mHead) mHead->rotate(alpha / 2);
  mGunRight = d;
  mGunAngle += alpha;
}

void PlayerBehavior::aimAt(gs::Vec3 worldPoint) {
  // The same conditions as for a touch, since aiming by the stick does not pass through onTouch().
  if (mIsLoading || isDead() || (mywalk && mywalk->iskicking)) return;
  aimTowards(worldPoint);
  if (mGunBehavior) mGunBehavior->touchMoved(relativeAngle());
}

void PlayerBehavior::touchBegan(const gs::Touch& touch) {
  GameController* fight = GameController::Instance();
  if (!fight || !mGunBehavior) return;
  fight->checkBulletNoLimit();
  const bool burst = fight->shootMode() == ShootingMode::Burst;
  const bool kicking = mywalk && mywalk->iskicking;
  // With no bullets the gun still hears of the touch, but the aim, the shot animation and the
  // camera shake are skipped.
  if (fight->getCurGunBulletNum() <= 0) {
    if (burst) mGunBehavior->touchBeganBurst(kicking, relativeAngle());
    else mGunBehavior->touchBegan(kicking, relativeAngle());
    return;
  }
  // Aiming comes before the gun is told, so that the shot and the angle passed with it use the new
  // direction.
  aimStep(touch.position);
  if (burst) mGunBehavior->touchBeganBurst(kicking, relativeAngle());
  else mGunBehavior->touchBegan(kicking, relativeAngle());
  if (!kicking && mAnimator) mAnimator->setBool("shoot", true);
  FightCamera* cam = camera();
  if (!burst) {
    if (cam && SettingData::HasCameraShake()) cam->StartShake(ShakeType::ShakeOnce, transform().position());
    if (mAnimator) mAnimator->setBool("burst", false);
  } else {
    if (mAnimator) mAnimator->setBool("burst", true);
    // This shake has no end of its own here; touchEnd() or burstEnd() stops it.
    if (cam && SettingData::HasCameraShake()) cam->StartShake(ShakeType::ShakeContinuous, transform().position());
  }
}

void PlayerBehavior::touchMoved(const gs::Touch& touch) {
  aimStep(touch.position);
  GameController* fight = GameController::Instance();
  // In single mode the flag falls as soon as the finger moves or rests, so holding it down does
  // not keep the shot animation on. In burst mode it stays set until the touch or the burst ends.
  if (fight && fight->shootMode() == ShootingMode::Single && mAnimator) mAnimator->setBool("shoot", false);
  if (mGunBehavior) mGunBehavior->touchMoved(relativeAngle());
}

void PlayerBehavior::touchStationary() {
  GameController* fight = GameController::Instance();
  if (fight && fight->shootMode() == ShootingMode::Single && mAnimator) mAnimator->setBool("shoot", false);
  if (mGunBehavior) mGunBehavior->touchStationary();
}

void PlayerBehavior::touchEnd(bool dying) {
  if (FightCamera* cam = camera()) cam->StopShake();
  // A dying player's animator already plays the death controller, which has no shot.
  if (mAnimator && !dying) mAnimator->setBool("shoot", false);
  if (mGunBehavior) mGunBehavior->touchEnd(dying);
}

// Ends the animation and shake without telling the gun, and clears "burst" as well, which
// touchEnd() leaves set.
void PlayerBehavior::burstEnd() {
  if (FightCamera* cam = camera()) cam->StopShake();
  if (mAnimator) {
    mAnimator->setBool("shoot", false);
    mAnimator->setBool("burst", false);
  }
}

// Any text other than "start" counts as the end of loading.
void PlayerBehavior::onReloadCallback(const std::string& param) { mIsLoading = param == "start"; }

// Works the other way round from the first callback: "start" closes the gate for shots and
// grenades, and any other text opens it.
void PlayerBehavior::onReloadCallback2(const std::string& param) {
  allowShot = param != "start";
  if (mGunBehavior) mGunBehavior->allowGrende = allowShot;
}

// ---- health ----

void PlayerBehavior::onHit(float damage) {
  // The damage becomes 0 but the hit is still processed, so it reports the health and restarts the
  // wait for recovery.
  if (DataManager::getGameMode() == kTrainingMode && DataManager::getTrainLifeNoLimit()) damage = 0;
  hpChange(-damage);
  // Both the waiting timer and a recovery already running are stopped, so each hit puts recovery
  // off by a full second.
  cancelInvoke("refreshAutoHP");
  fAutoAddHP = -1;
  if (isDead()) {
    // Walking and firing are stopped before PlayerDead goes out, so its listeners find the player
    // already at rest.
    Dead();
    if (mBodyCollider) mBodyCollider->setEnabled(false);
    EventManager::Instance().Emit(Constant::EventEnum::PlayerDead);
    return;
  }
  invoke("refreshAutoHP", 1.0f, [this] { refreshAutoHP(); });
}

void PlayerBehavior::hpChange(float change) {
  // The value sent is the one DataManager returns, so the display follows what was stored.
  const float hp = DataManager::changeGameHP(change);
  EventManager::Instance().Emit(Constant::EventEnum::HPChange, gs::Value::List{gs::Value(hp)});
}

// Runs one second after the last hit. The first half point comes about a second later, then
// another each second until mAdMaxHp is reached; health at or above that gets nothing.
void PlayerBehavior::refreshAutoHP() {
  if (DataManager::getGameHP() < mAdMaxHp) {
    mAddHpTime = 0;
    fAutoAddHP = 0.5f;
  } else {
    fAutoAddHP = -1;
  }
}

void PlayerBehavior::update() {
  // The amount doubles as the switch: -1 means that no recovery is running.
  if (fAutoAddHP <= 0) return;
  mAddHpTime += time().deltaTime();
  if (mAddHpTime < 1) return;
  // Time beyond the full second is dropped, so a long frame adds one portion and not several.
  mAddHpTime = 0;
  if (DataManager::getGameHP() < mAdMaxHp) hpChange(fAutoAddHP);
  else fAutoAddHP = -1;
}

void PlayerBehavior::Dead() {
  if (mywalk) {
    // Walking is forbidden as well as stopped, so that a key still held cannot start it again.
    mywalk->allowWalk = false;
    mywalk->Stop();
  }
  touchEnd(true);
}

// ---- buttons ----

void PlayerBehavior::Move(const std::string& direction) {
  if (!mywalk) return;
  if (direction == "leftTrue") {
    mywalk->ATRUE();
    startSteps();
  } else if (direction == "rightTrue") {
    mywalk->DTRUE();
    startSteps();
  } else if (direction == "leftFalse") {
    mywalk->AFALSE();
    stopSteps();
  } else if (direction == "rightFalse") {
    mywalk->DFALSE();
    stopSteps();
  }
}

void PlayerBehavior::startSteps() {
  // The repeating timer first sounds after 0.35 seconds, so the first step is played at once.
  playEffect(*this, "concrete1");
  invokeRepeating("steps", 0.35f, 0.35f, [this] { playEffect(*this, "concrete1"); });
}

void PlayerBehavior::stopSteps() {
  // Every press has its own timer; a release stops them all.
  cancelInvoke("steps");
}

void PlayerBehavior::Kick() {
  if (mywalk) mywalk->KICK();
  // The swing sounds with the button; the sound of a hit comes later from Kicking, and only if
  // something is met.
  kickSound(false);
}

void PlayerBehavior::kickSound(bool isHit) { playEffect(*this, isHit ? "hit_punch_05" : "swing_leg"); }

void PlayerBehavior::showBackGun() {
  // The back shows the gun that is not in hand: the second while the main weapon is in use,
  // otherwise the first.
  const int back = DataManager::isMainWeapon() ? DataManager::getGun2() : DataManager::getGun1();
  const int b = DBGun::getBaseGunId(back);
  // With no gun there the animator still gets a state to play, "1", but the renderer is switched
  // off below.
  if (mBackGunAnimator) mBackGunAnimator->play(b != 0 ? std::to_string(b) : "1", 0, 0);
  // The lookup is made only for a gun the table contains; others stay white.
  if (mBackGunRender) mBackGunRender->setColor(b != 0 && DBGun::Contain(back) ? DBGun::Get(back).getGunColor() : gs::Color::white());
  if (mBackGunRender) mBackGunRender->setEnabled(b != 0);
}

void PlayerBehavior::ChangeWeapon(int, int) {
  showBackGun();
  if (mGunBehavior) {
    mGunBehavior->ChangeGun("start");
    mGunBehavior->ChangeBullet();
  }
  // An earlier raise or lower must be stopped first, or two routines would turn the same gun and
  // head at once.
  if (mGunMotion) stopRoutine(mGunMotion);
  mGunMotion = startRoutine(raiseGun());
  allowShot = true;
  if (mGunBehavior) mGunBehavior->allowGrende = true;
  // A change in the middle of a reload would otherwise leave touches blocked if that reload never
  // reported its end.
  mIsLoading = false;
}

gs::Routine PlayerBehavior::raiseGun() {
  if (!mGunBehavior) co_return;
  gs::Transform& gun = mGunBehavior->transform();
  gun.setLocalRotation(kRaiseStart);
  if (mHead) mHead->setLocalRotation(kRaiseStart / 2);
  do {
    gun.rotate(kRaiseStep);
    if (mHead) mHead->rotate(kRaiseStep / 2);
    // Waiting before the test makes each turn visible: ten turns of 8 take the gun from -80 to 0
    // in about 0.2 seconds. In between the wrapped angle runs from 288 to 352, above the limit of
    // 279; at 0 it drops below and the loop ends.
    co_await gs::WaitForSeconds{kStepSeconds};
  } while (PlayerAim::wrappedDegrees(gun.localRotation()) >= 279);
  // Setting 0 outright removes rounding errors, or an extra turn taken because the sum fell just
  // short of 0.
  gun.setLocalRotation(0);
  if (mHead) mHead->setLocalRotation(0);
  mGunRight = gs::Vec3(1, 0, 0);
  mGunAngle = mGunAngleORI;
  // The rest angle is read again with the gun level, before fixAngle() derives the direction from
  // it.
  getDifGunAngleOffset();
  fixAngle();
  mGunBehavior->ChangeGun("end");
  mIsLoading = false;
  // The handle is cleared last, so a later change or reload does not try to stop a routine that
  // has finished.
  mGunMotion = 0;
}

void PlayerBehavior::myReload() {
  GameController* fight = GameController::Instance();
  // A full magazine ends here, before the gun or its position is touched.
  if (!fight || fight->isBulletFull() || !mGunBehavior) return;
  mGunBehavior->reload();
  allowShot = true;
  mGunBehavior->allowGrende = true;
  if (mGunMotion) stopRoutine(mGunMotion);
  mGunMotion = startRoutine(lowerGun());
}

gs::Routine PlayerBehavior::lowerGun() {
  if (!mGunBehavior) co_return;
  gs::Transform& gun = mGunBehavior->transform();
  // The signed angle makes the gun go the short way: 350 reads as -10, so ten turns of +1 level
  // it; unsigned, it would swing back through 350 degrees.
  const float a = PlayerAim::signedDegrees(gun.localRotation());
  // The angle is taken once, so the steps are equal. A gun already level skips the loop and goes
  // straight on to the reset.
  for (int i = 0; i < 10 && a != 0; ++i) {
    gun.rotate(-a / 10);
    // The head turns half as far as the gun, as it does in aiming.
    if (mHead) mHead->rotate(-a / 20);
    co_await gs::WaitForSeconds{kStepSeconds};
  }
  gun.setLocalRotation(0);
  if (mHead) mHead->setLocalRotation(0);
  mGunAngle = mGunAngleORI;
  mGunRight = gs::Vec3(1, 0, 0);
  // Must follow the levelling, because it measures the distance to the shoulder from the gun's
  // present position.
  fixAngle();
  mGunMotion = 0;
}
