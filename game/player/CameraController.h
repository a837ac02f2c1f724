#pragma once
// The fight camera: follows the player with the view's centre a little right of it, keeps the
// view inside the map's borders, and runs one motion at a time: a tilt per single shot, a
// repeating tilt during automatic fire, an explosion's jolt, the move and zoom onto a lost rescue.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/flow/FightRoles.h"

class CameraController : public gs::Component, public FightCamera {
 public:
  gs::Ref<gs::GameObject> target;
  float width = 0;
  float shakeDuration = 0.1f;
  float shakeMagnitude = 0.4f;
  bool isShaking = false;
  float offsetCameraPoint = 0;
  ShakeType mShakeType = ShakeType::None;
  static constexpr float kRescueSize = 4, kRescueSpeed = 0.04f;

  void StartShake(ShakeType type, gs::Vec3 position) override;
  void StopShake() override;
  gs::Camera* camera() const override { return mCamera; }
  bool isMoving() const { return mShake != 0 && isRoutineRunning(mShake); }
  // The view's centre for a target at `targetX` within the borders.
  float followX(float targetX) const;

 protected:
  void awake() override;
  void start() override;
  void lateUpdate() override;

 private:
  gs::Routine ShakeScreen1();
  gs::Routine ShakeScreen2();
  gs::Routine ShakeScreenGrende();
  gs::Routine RescueGameover(gs::Vec3 doctorPosition);
  void tiltStep();
  void straighten();
  gs::Camera* mCamera = nullptr;
  gs::RoutineId mShake = 0;
  gs::Random mRandom;
};
