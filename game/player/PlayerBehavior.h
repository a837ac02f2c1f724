#pragma once
// The player: turns touches into aim and fire, keeps the health (with self-healing after a
// quiet spell), runs the weapon switch's raise and the reload's lowering, shows the gun on the
// back and dies. The fight controller hands it touches and the HUD's buttons.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/flow/FightRoles.h"
#include "game/player/ShootRotate.h"

namespace gs {
class Animator;
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace gs
class Walk;
class Kicking;

class PlayerBehavior : public gs::Component, public FightPlayer, public GunHolder {
 public:
  gs::Animator* mAnimator = nullptr;
  gs::Ref<gs::Component> cameraController;  // a FightCamera
  gs::Transform* mHead = nullptr;
  gs::Transform* mgunFixAngle = nullptr;
  gs::Transform* mShoulder = nullptr;
  ShootRotate* mGunBehavior = nullptr;
  gs::Animator* mBackGunAnimator = nullptr;
  gs::SpriteRenderer* mBackGunRender = nullptr;
  gs::Collider2D* mBodyCollider = nullptr;
  float mFixAngle = 0;
  bool allowShot = true;
  bool mIsLoading = false;
  Walk* mywalk = nullptr;
  Kicking* mykicking = nullptr;
  gs::Vec3 mGunRight{1, 0, 0};
  float mGunAngle = 0;
  float mGunAngleORI = 0;
  float fAutoAddHP = -1;
  float mAddHpTime = 0;
  float mAdMaxHp = 5;
  float mOffset = 0;
  float myGunAngleOffset = 0;

  // ---- FightPlayer ----
  void Move(const std::string& direction) override;
  void Kick() override;
  void myReload() override;
  void ChangeWeapon(int first, int second) override;
  gs::Vec3 playerPosition() const override;

  // ---- GunHolder ----
  void burstEnd() override;
  void onReloadCallback(const std::string& param) override;
  void onReloadCallback2(const std::string& param) override;

  void onTouch(const gs::Touch& touch);
  void onHit(float damage);
  bool isDead() const;
  void kickSound(bool isHit);
  void showBackGun();
  // Aim at a world point as a touch would, without firing (keyboard and gamepad aim).
  void aimAt(gs::Vec3 worldPoint);
  // The relative angle handed to the gun: the aim against the rest pose.
  float relativeAngle() const { return mGunAngle - mFixAngle; }

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  FightCamera* camera() const;
  void touchBegan(const gs::Touch& touch);
  void touchMoved(const gs::Touch& touch);
  void touchStationary();
  void touchEnd(bool dying);
  void aimStep(gs::Vec2 screen);
  void aimTowards(gs::Vec3 worldPoint);
  void hpChange(float change);
  void refreshAutoHP();
  void Dead();
  void getDifGunAngleOffset();
  void fixAngle();
  void startSteps();
  void stopSteps();
  gs::Routine raiseGun();
  gs::Routine lowerGun();
  uint64_t mTouchListener = 0;
  gs::RoutineId mGunMotion = 0;
};
