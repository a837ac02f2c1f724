#pragma once
// Runs one fight: fills the magazines, opens the fight HUD, records the entry, builds the mode's
// map (which carries the wave director), dispatches play-field touches and HUD buttons to the
// player, keeps the zombies-left count and the last four bodies, pauses around panels, and ends
// the fight with a win or a loss, announced once on GameStatusChange.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Constant.h"
#include "game/core/WeaponTypes.h"
#include "game/flow/FightRoles.h"

class EventArgs;
class DataGun;

namespace gs {
class AudioSource;
class Camera;
struct Touch;
}  // namespace gs

class GameController : public gs::Component {
 public:
  using TouchAction = std::function<void(const gs::Touch&)>;
  using TouchListener = uint64_t;
  // Makes one copy of a zombie figure under `parent` (the fight's zombie templates).
  using FigureFactory = std::function<gs::GameObject*(gs::Transform& parent)>;

  GameController();
  ~GameController() override;

  static GameController* Instance() { return mInstance; }

  // ---- set up by the fight scene ----
  gs::Ref<gs::Component> mPlayer;            // a FightPlayer
  gs::Ref<gs::Component> mCameraController;  // a FightCamera
  FigureFactory mZombieManPrefab, mZombieWomanPrefab;
  std::vector<gs::Ref<gs::GameObject>> mFloors;
  gs::Ref<gs::GameObject> mZombieGroup, mZombieGraveyard;
  bool isDebug = false;

  // ---- zombies and the map ----
  gs::GameObject* SpawnZombie(int roldId, gs::Vec3 position, float walkSpeed, float speedRate);
  bool isZombiesExist() const;
  void initMapData(int zombieCount, float left, float right);
  std::vector<float> getFloorsPos() const;
  gs::Vec3 getPlayerPosition() const;
  gs::Camera* GetCamera() const;
  float getCameraWidth() const;
  void shakeCamera();
  float mBorderLeft = 0, mBorderRight = 30;
  int iZombieCount = 0, mZombieMaxCount = 0;

  // ---- input ----
  // `owner` ties the listener to a component that may die first.
  TouchListener RegisterTouch(TouchAction action, gs::Component* owner = nullptr);
  void UnRegisterTouch(TouchListener listener);

  // ---- the gun in hand and the magazines ----
  float curGunAttack() const;
  float curGunAttack2() const;
  float curGunBulletVelocity() const;
  ShootingMode shootMode() const;
  int getGun1BulletMax() const;
  int getGun2BulletMax() const;
  int getCurGunBulletMax() const;
  int getCurGunBulletNum() const;
  bool isBulletNotEmpty() const;
  bool isLastBullet() const;
  bool isBulletFull() const;
  BulletType doShoot();
  void addOneBullet();
  void checkBulletNoLimit();
  void resetGunData(bool fill1, bool fill2);
  void ChangeWeapon(bool isWeapon1);
  // Told after the gun in hand changed (a switch in the fight, or a new pair from the shop); the
  // call is dropped once `owner` is gone.
  void onGunChanged(const gs::Trackable* owner, std::function<void()> fn);
  const std::vector<BulletType>& bulletsType() const { return mBulletsType; }
  int mBullet1Num = 0, mBullet2Num = 0;

  // ---- status and pause ----
  Constant::GameStatus status() const { return eGameStatus; }
  void ChangeStatus(Constant::GameStatus status, bool bSuccess);
  void GameOver(bool bSuccess);
  void pause();
  void resume(bool forceResume);
  bool bForcePause = false;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  struct GunListener {
    gs::OwnerWatch owner;
    std::function<void()> fn;
  };
  std::vector<GunListener> mGunListeners;
  void tellGunChanged();
  struct TouchEntry {
    TouchListener id;
    TouchAction action;
    gs::Ref<gs::Component> owner;
    bool hasOwner;
  };

  FightPlayer* player() const;
  FightCamera* cameraController() const;
  const DataGun* currentGunRow() const;
  int& curBulletNum();

  void OnReceiveUIMessage(const EventArgs& e);
  void OnPlayerDead(const EventArgs& e);
  void OnZombieClear(const EventArgs& e);
  void onZombieDead(const EventArgs& e);
  void onRefreshWeapon(const EventArgs& e);
  void onUIOpenEvent(const EventArgs& e);
  void onUICloseEvent(const EventArgs& e);
  void resetList(const EventArgs& e);
  void dispatchTouches();
  void playModeMusic();

  std::vector<TouchEntry> mTouchActions;
  TouchListener mNextTouch = 1;
  std::vector<BulletType> mBulletsType;
  Constant::GameStatus eGameStatus = Constant::GameStatus::Idle;
  bool mExitRecorded = false;
  static inline GameController* mInstance = nullptr;
};
