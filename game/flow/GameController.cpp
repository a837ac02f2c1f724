/*
 * Drives one fight from bus events, HUD messages and touches. The start fills the magazines before
 * the HUD opens and builds the map before it announces the fight; from then on player and zombie
 * events lead to GameOver, which records the exit once. The player, the camera and the object
 * groups are held through handles that may be empty, so they are checked at each use.
 * DataManager's main-weapon flag picks which of the two magazine counts the shooting methods work
 * on, while mBulletsType holds the load order of the gun in hand.
 */
#include "game/flow/GameController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/core/EventManager.h"
#include "game/data/DBGun.h"
#include "game/data/DBMonster.h"
#include "game/data/DBPrefab.h"
#include "game/data/DataManager.h"
#include "game/flow/FightTemplates.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "game/platform/ADUtil.h"
#include "game/ui/ModePrefabMap.h"
#include "game/ui/UIManager.h"

namespace {

using Ev = Constant::EventEnum;
using Status = Constant::GameStatus;

// The zombie role of a figure's object, if it has one.
FightZombie* zombieOf(gs::GameObject* go) {
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (auto* z = dynamic_cast<FightZombie*>(c.get())) return z;
  return nullptr;
}

}  // namespace

// The newest controller becomes the shared instance. Teardown clears the pointer only if it still
// names this one, so an old controller dying late cannot unset its successor.
GameController::GameController() { mInstance = this; }

GameController::~GameController() {
  if (mInstance == this) mInstance = nullptr;
}

void GameController::awake() {
  bForcePause = false;
  mBulletsType.clear();
  // The handlers are tied to `this`; onDestroy drops them together with UnRegisterAll, so a
  // handler added here needs no extra clean-up there.
  auto& bus = EventManager::Instance();
  bus.Register(Ev::UIFightButton, this, &GameController::OnReceiveUIMessage);
  bus.Register(Ev::PlayerDead, this, &GameController::OnPlayerDead);
  bus.Register(Ev::ZombieClear, this, &GameController::OnZombieClear);
  bus.Register(Ev::ZombieDead, this, &GameController::onZombieDead);
  bus.Register(Ev::WeaponChange, this, &GameController::onRefreshWeapon);
  bus.Register(Ev::UIOpen, this, &GameController::onUIOpenEvent);
  bus.Register(Ev::UIClose, this, &GameController::onUICloseEvent);
  bus.Register(Ev::BulletChange, this, &GameController::resetList);
}

void GameController::onDestroy() {
  EventManager::Instance().UnRegisterAll(this);
  if (mInstance == this) mInstance = nullptr;
}

void GameController::start() {
  resetGunData(true, true);
  if (!isDebug)
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIENum::GameUi);
  DataManager::recordEnterGame();
  // The map exists (and its wave director listens) before the start is announced.
  const std::string mapPath = ModePrefabMap::GetModePrefabMapPath(DataManager::getGameMode());
  if (!mapPath.empty()) {
    if (gs::GameObject* map = FightTemplates::instantiate(engine(), mapPath, gameObject()->transform()))
      map->transform().setPosition(gs::Vec3(0, 0, 0));
  } else {
    gs::Log::error("GameController: no map for mode " + std::to_string(DataManager::getGameMode()));
  }
  // Only Start goes out on the bus. Playing is written straight into the field, so listeners of
  // GameStatusChange are not told of it here.
  ChangeStatus(Status::Start, false);
  eGameStatus = Status::Playing;
  playModeMusic();
  ADUtil::showGameStartAd();
}

void GameController::playModeMusic() {
  // A mode with no case, such as 103, starts no music here, but the opening cue after the switch
  // still plays if this object has an AudioSource.
  switch (DataManager::getGameMode()) {
    case 101: case 102: SoundManager::playBgMusic("corridor_room_tone_02"); break;
    case 104: case 107: case 108: SoundManager::playBgMusic("dry_air_short"); break;
    case 109: SoundManager::playBgMusic("csgo_dust_indoors_lp_01"); break;
    default: break;
  }
  if (auto* own = gameObject()->getComponent<gs::AudioSource>()) SoundManager::playSound(*own, "startGameLevel", 1, false);
}

void GameController::update() { dispatchTouches(); }

void GameController::dispatchTouches() {
  // Touches count only while time runs and the fight is on. The 0.3 slow motion after a loss would
  // pass the time check; it is the Over status that stops touches then.
  if (engine().time().timeScale() <= 0.001f || eGameStatus != Status::Playing) return;
  const auto& touches = engine().system<gs::Input>().touches();
  if (touches.empty()) return;
  auto& events = engine().system<gs::EventSystem>();
  for (const gs::Touch& touch : touches) {
    // A finger on the UI is left to the UI, and the loop goes on to the next; the first finger off
    // the UI goes to the listeners.
    if (events.isPointerOverGameObject(touch.fingerId)) continue;
    // A copy, because an action may register or remove listeners and so change mTouchActions
    // during the loop.
    const std::vector<TouchEntry> snapshot = mTouchActions;
    for (const TouchEntry& entry : snapshot) {
      // An owner was given but is gone, so the listener is removed without being called. hasOwner
      // is needed because a listener registered with no owner has an empty handle as well.
      if (entry.hasOwner && !entry.owner) {
        UnRegisterTouch(entry.id);
        continue;
      }
      entry.action(touch);
    }
    return;  // one touch a frame reaches the play field
  }
}

void GameController::fixedUpdate() {
  // At most four bodies stay: the oldest goes first.
  gs::GameObject* graveyard = mZombieGraveyard.get();
  // Five children leave four after one pass. onZombieDead puts new bodies last, so child 0 is the
  // oldest. The body must leave the tree at once, since a delayed removal would keep the count at
  // 5 and the loop running.
  while (graveyard && graveyard->transform().childCount() >= 5) {
    gs::GameObject& oldest = graveyard->transform().child(0)->gameObject();
    if (FightZombie* z = zombieOf(&oldest)) z->destroy();
    gs::destroyImmediate(&oldest);
  }
}

// ---- zombies and the map ----

gs::GameObject* GameController::SpawnZombie(int roldId, gs::Vec3 position, float walkSpeed, float speedRate) {
  if (!DBMonster::Contain(roldId)) {
    gs::Log::error("GameController.SpawnZombie roleId is not exist: " + std::to_string(roldId));
    return nullptr;
  }
  // The role id leads to a monster row, that to a prefab id, and that to a monster type, which
  // picks the figure. A missing link logs an error and yields null.
  const int a = DBMonster::Get(roldId).getMonsterPrefab();
  if (!DBPrefab::Contain(a)) {
    gs::Log::error("GameController.SpawnZombie Prefab id is not exist: " + std::to_string(a));
    return nullptr;
  }
  gs::GameObject* group = mZombieGroup.get();
  if (!group) return nullptr;
  const auto type = DBPrefab::Get(a).getMonsterType();
  const FigureFactory* factory = nullptr;
  // A Doctor shares the man's figure but is set up below as no enemy, so his death loses the fight
  // in onZombieDead.
  if (type == DataPrefab::TypeEnum::MonsterMan || type == DataPrefab::TypeEnum::Doctor) factory = &mZombieManPrefab;
  else if (type == DataPrefab::TypeEnum::MonsterWoman) factory = &mZombieWomanPrefab;
  if (!factory || !*factory) {
    gs::Log::error("GameController.SpawnZombie no figure for monster type " + std::to_string(static_cast<int>(type)));
    return nullptr;
  }
  gs::GameObject* zombie = (*factory)(group->transform());
  if (!zombie) return nullptr;
  if (FightZombie* z = zombieOf(zombie)) z->SetId(roldId, a, type != DataPrefab::TypeEnum::Doctor, walkSpeed, speedRate);
  zombie->transform().setLocalScale(gs::Vec2(1, 1));
  zombie->transform().setPosition(position);
  return zombie;
}

bool GameController::isZombiesExist() const {
  gs::GameObject* group = mZombieGroup.get();
  // Dead enemies are moved to the graveyard, so they no longer count here.
  return group && group->transform().childCount() > 0;
}

void GameController::initMapData(int zombieCount, float left, float right) {
  iZombieCount = mZombieMaxCount = zombieCount;
  mBorderLeft = left;
  mBorderRight = right;
  EventManager::Instance().Emit(Ev::GameKillNumChange, gs::Value::List{gs::Value(0), gs::Value(zombieCount)});
}

std::vector<float> GameController::getFloorsPos() const {
  std::vector<float> out;
  for (const auto& floor : mFloors)
    if (gs::GameObject* f = floor.get()) out.push_back(f->transform().position().y);
  return out;
}

FightPlayer* GameController::player() const { return dynamic_cast<FightPlayer*>(mPlayer.get()); }
FightCamera* GameController::cameraController() const { return dynamic_cast<FightCamera*>(mCameraController.get()); }

gs::Vec3 GameController::getPlayerPosition() const {
  FightPlayer* p = player();
  return p ? p->playerPosition() : gs::Vec3(0, 0, 0);
}

gs::Camera* GameController::GetCamera() const {
  FightCamera* c = cameraController();
  return c ? c->camera() : nullptr;
}

float GameController::getCameraWidth() const {
  gs::Camera* cam = GetCamera();
  // orthographicSize is taken as half the view's height: size 5 at aspect 2 is 10 high and 20
  // wide.
  return cam ? cam->orthographicSize() * cam->aspect() * 2 : 0;
}

void GameController::shakeCamera() {
  if (FightCamera* c = cameraController()) c->StartShake(ShakeType::ShakeExplode, gs::Vec3(0, 0, 0));
}

// ---- input ----

GameController::TouchListener GameController::RegisterTouch(TouchAction action, gs::Component* owner) {
  const TouchListener id = mNextTouch++;
  mTouchActions.push_back(TouchEntry{id, std::move(action), gs::Ref<gs::Component>(owner), owner != nullptr});
  return id;
}

void GameController::UnRegisterTouch(TouchListener listener) {
  for (auto it = mTouchActions.begin(); it != mTouchActions.end(); ++it) {
    if (it->id == listener) {
      mTouchActions.erase(it);
      return;
    }
  }
}

void GameController::OnReceiveUIMessage(const EventArgs& e) {
  const std::string name = e.get<std::string>(0);
  FightPlayer* p = player();
  // Weapon switches come before the player check, since the flag and the load list change even
  // without a player. changeWeapon1 passes false, which makes gun 2's magazine the current one.
  if (name == "changeWeapon1") return ChangeWeapon(false);
  if (name == "changeWeapon2") return ChangeWeapon(true);
  if (!p) return;
  if (name == "leftdown") p->Move("leftTrue");
  else if (name == "leftup") p->Move("leftFalse");
  else if (name == "rightdown") p->Move("rightTrue");
  else if (name == "rightup") p->Move("rightFalse");
  else if (name == "kick") p->Kick();
  else if (name == "reload") p->myReload();
}

// ---- the gun in hand and the magazines ----

const DataGun* GameController::currentGunRow() const {
  const int gun = DataManager::currentGun();
  return DBGun::Contain(gun) ? &DBGun::Get(gun) : nullptr;
}

float GameController::curGunAttack() const { auto* g = currentGunRow(); return g ? g->getDamage() : 0; }
float GameController::curGunAttack2() const { auto* g = currentGunRow(); return g ? static_cast<float>(g->getArmorDamage()) : 0; }
float GameController::curGunBulletVelocity() const { auto* g = currentGunRow(); return g ? g->getBulletSpeed() : 0; }

ShootingMode GameController::shootMode() const {
  auto* g = currentGunRow();
  return g && g->getFiringInterval() > 0 ? ShootingMode::Burst : ShootingMode::Single;
}

int GameController::getGun1BulletMax() const {
  const int gun = DataManager::getGun1();
  return DBGun::Contain(gun) ? DBGun::Get(gun).getMagazine() : 1;
}

int GameController::getGun2BulletMax() const {
  const int gun = DataManager::getGun2();
  return gun != 0 && DBGun::Contain(gun) ? DBGun::Get(gun).getMagazine() : 1;
}

int GameController::getCurGunBulletMax() const {
  return DataManager::isMainWeapon() ? getGun1BulletMax() : getGun2BulletMax();
}

int& GameController::curBulletNum() { return DataManager::isMainWeapon() ? mBullet1Num : mBullet2Num; }
int GameController::getCurGunBulletNum() const { return DataManager::isMainWeapon() ? mBullet1Num : mBullet2Num; }

bool GameController::isBulletNotEmpty() const { return DataManager::isBulletNoLimit() || getCurGunBulletNum() > 0; }
bool GameController::isLastBullet() const { return !DataManager::isBulletNoLimit() && getCurGunBulletNum() == 1; }
bool GameController::isBulletFull() const { return getCurGunBulletNum() == getCurGunBulletMax(); }

BulletType GameController::doShoot() {
  const int size = getCurGunBulletMax();
  int& left = curBulletNum();
  const int before = left;
  left = before - 1 > 0 ? before - 1 : 0;
  if (mBulletsType.empty()) return BulletType::Normal;
  // The rounds already fired give the place of this shot's load, so the count from before the shot
  // is used. With a magazine of 8, a count of 8 takes index 0, a count of 1 takes index 7, and a
  // count of 0 falls outside the list.
  const int index = size - before;
  // Callers shoot only with a cartridge in the magazine; an empty one fires a plain load.
  if (index < 0 || index >= static_cast<int>(mBulletsType.size())) return BulletType::Normal;
  return mBulletsType[static_cast<size_t>(index)];
}

void GameController::addOneBullet() {
  if (!isBulletFull()) ++curBulletNum();
}

void GameController::checkBulletNoLimit() {
  if (!DataManager::isBulletNoLimit() && !DataManager::isAdBullet()) return;
  // Only empty magazines are filled; one with rounds left keeps its count.
  if (mBullet1Num <= 0) mBullet1Num = getGun1BulletMax();
  if (mBullet2Num <= 0) mBullet2Num = getGun2BulletMax();
}

void GameController::resetGunData(bool fill1, bool fill2) {
  if (fill1) mBullet1Num = getGun1BulletMax();
  if (fill2) mBullet2Num = getGun2BulletMax();
  mBulletsType.clear();
  const DataGun* gun = currentGunRow();
  // Only this gun type has a load for each round. For the others the cleared list makes doShoot
  // return Normal.
  if (!gun || gun->getType() != DataGun::Type::Group3) return;
  // The list is made exactly as long as the magazine: with 8 rounds and a record of 6 entries,
  // places 6 and 7 get 1, while entries beyond the magazine are ignored.
  const int n = getCurGunBulletMax();
  std::vector<int> loads;
  if (GameManager* gm = GameManager::instance()) loads = gm->LoadBulletsForgun(DataManager::currentGun());
  // A record shorter than the magazine (a graded gun holds more) is filled with the first colour.
  for (int i = 0; i < n; ++i)
    mBulletsType.push_back(static_cast<BulletType>(i < static_cast<int>(loads.size()) ? loads[static_cast<size_t>(i)] : 1));
}

void GameController::ChangeWeapon(bool isWeapon1) {
  const bool mainInHand = DataManager::isMainWeapon();
  // The pair is read before the flag is set: with the main gun in hand, gun 2 comes forward as
  // `first` and gun 1 goes to the back.
  const int first = mainInHand ? DataManager::getGun2() : DataManager::getGun1();
  const int second = mainInHand ? DataManager::getGun1() : DataManager::getGun2();
  DataManager::setIsMainWeapon(isWeapon1);
  // This must follow the flag, because the load list belongs to the gun in hand. Both counts stay
  // as they are, so a switch gives no free refill.
  resetGunData(false, false);
  if (FightPlayer* p = player()) p->ChangeWeapon(first, second);
  tellGunChanged();
}

void GameController::onGunChanged(const gs::Trackable* owner, std::function<void()> fn) {
  if (owner && fn) mGunListeners.push_back({gs::OwnerWatch(owner), std::move(fn)});
}

void GameController::tellGunChanged() {
  // Listeners whose owner is gone are dropped here, at the next change. The loop below checks
  // again because one listener's call may end another's owner.
  mGunListeners.erase(std::remove_if(mGunListeners.begin(), mGunListeners.end(),
                                     [](const GunListener& l) { return l.owner.ownerGone(); }),
                      mGunListeners.end());
  // A copy: a listener may add another.
  const std::vector<GunListener> now = mGunListeners;
  for (const GunListener& l : now)
    if (!l.owner.ownerGone()) l.fn();
}

void GameController::onRefreshWeapon(const EventArgs&) {
  resetGunData(true, true);
  if (FightPlayer* p = player()) p->ChangeWeapon(DataManager::getGun1(), DataManager::getGun2());
  tellGunChanged();
  DataManager::Save();
}

void GameController::resetList(const EventArgs&) { resetGunData(false, false); }

// ---- status ----

void GameController::ChangeStatus(Status status, bool bSuccess) {
  // A repeated status sends no event. The field is set before Emit so that a listener asking
  // status() gets the new value.
  if (status == eGameStatus) return;
  eGameStatus = status;
  EventManager::Instance().Emit(Ev::GameStatusChange, gs::Value::List{gs::Value(static_cast<int>(status)), gs::Value(bSuccess)});
}

void GameController::GameOver(bool bSuccess) {
  // A late second end signal (a win after the loss, or the other way round) must not record
  // the fight's exit again: it would take a second life or pay twice.
  if (mExitRecorded) return;
  // Set before recording, so that an end signal raised from inside recordExitGame is ignored too.
  mExitRecorded = true;
  DataManager::recordExitGame(bSuccess);
  ChangeStatus(Status::Over, bSuccess);
}

void GameController::OnPlayerDead(const EventArgs&) { GameOver(false); }
void GameController::OnZombieClear(const EventArgs&) { GameOver(true); }

void GameController::onZombieDead(const EventArgs& e) {
  gs::GameObject* body = e.at(0).asObject();
  FightZombie* zombie = zombieOf(body);
  if (!body || !zombie) return;
  if (zombie->isEnemy()) {
    // A looping level spawns more than it counts: the zombies-left count stops at 0.
    if (iZombieCount > 0) --iZombieCount;
    DataManager::changeGameKillNum(iZombieCount);
    if (gs::GameObject* graveyard = mZombieGraveyard.get()) {
      // Leaving the zombie group takes the body out of isZombiesExist, and the last place keeps
      // the graveyard in order of death for fixedUpdate.
      body->transform().setParent(&graveyard->transform(), true);
      body->transform().setAsLastSibling();
    }
    return;
  }
  // The dead figure was no enemy, so the fight is lost. Once the fight is over its death changes
  // nothing, which keeps the shake and slow motion from starting late.
  if (eGameStatus == Status::Over) return;
  GameOver(false);
  if (FightCamera* c = cameraController()) c->StartShake(ShakeType::ShakeRescue, body->transform().position());
  engine().time().setTimeScale(0.3f);  // slow motion; the loss sequence puts time back
}

// ---- pause ----

void GameController::pause() {
  engine().time().setTimeScale(0);
  gs::tween::pauseAll(engine());
  if (FightCamera* c = cameraController()) c->StopShake();
  if (FightPlayer* p = player()) {
    // Both directions are released because the button's own release may not arrive during the
    // pause, and the player would then walk on afterwards.
    p->Move("leftFalse");
    p->Move("rightFalse");
  }
}

void GameController::resume(bool forceResume) {
  if (forceResume) {
    engine().time().setTimeScale(1);
    gs::tween::playAll(engine());
    return;
  }
  if (bForcePause) return;  // the weapon or ammunition panel holds the pause
  // Time stays stopped here; closing the panel sets it running through onUICloseEvent.
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIENum::PausePanel);
}

void GameController::onUIOpenEvent(const EventArgs& e) {
  const std::string name = e.get<std::string>(0);
  if (name == "WeaponPanel" || name == "bulletPanel") {
    // Held until a panel named in onUICloseEvent closes, so that a host resume in the meantime
    // does not open the pause panel as well.
    bForcePause = true;
    pause();
  } else if (name == "GameUi") {
    resume(true);
  }
}

void GameController::onUICloseEvent(const EventArgs& e) {
  const std::string name = e.get<std::string>(0);
  if (name == "WeaponPanel" || name == "bulletPanel" || name == "PausePanel") {
    bForcePause = false;
    resume(true);
  }
}
