/*
 * Places the fight camera: lateUpdate moves it after the target, while at most one routine adds a
 * shake or the rescue move. StartShake goes through StopShake first, so each motion begins with an
 * upright camera at y 0 and z -10. Both paths write the same transform; lateUpdate changes x alone
 * and leaves height and rotation to the routine.
 */
#include "game/player/CameraController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"

void CameraController::awake() { mCamera = gameObject()->getComponent<gs::Camera>(); }

void CameraController::start() {
  if (!mCamera) return;
  offsetCameraPoint = mCamera->orthographicSize() * mCamera->aspect();
  if (gs::GameObject* t = target.get()) {
    const gs::Vec3 p = transform().position();
    transform().setPosition(gs::Vec3(t->transform().position().x, p.y, p.z));
  }
  // With size 5 and aspect 1.6 half the view is 8 wide, so the camera leads its target by 6.4.
  width = 0.8f * offsetCameraPoint;
}

float CameraController::followX(float targetX) const {
  GameController* fight = GameController::Instance();
  float x = targetX + width;
  if (!fight || !mCamera) return x;
  // Computed anew on each call, because the rescue zoom changes the orthographic size after start.
  const float half = mCamera->orthographicSize() * mCamera->aspect() * transform().right().x;
  x = std::max(x, fight->mBorderLeft + half);
  // The right border is applied last, so it wins when the map is narrower than the view.
  return std::min(x, fight->mBorderRight - half);
}

void CameraController::lateUpdate() {
  gs::GameObject* t = target.get();
  if (!t) return;
  const gs::Vec3 p = transform().position();
  transform().setPosition(gs::Vec3(followX(t->transform().position().x), p.y, p.z));
}

void CameraController::straighten() {
  transform().setRotation(0);
  transform().setPosition(gs::Vec3(transform().position().x, 0, -10));
}

void CameraController::StopShake() {
  if (mShake) stopRoutine(mShake);
  mShake = 0;
  isShaking = false;
  // A routine stopped midway never reaches its own straighten, so the pose is reset here.
  straighten();
  mShakeType = ShakeType::None;
}

void CameraController::StartShake(ShakeType type, gs::Vec3 position) {
  StopShake();
  mShakeType = type;
  switch (type) {
    case ShakeType::ShakeOnce: mShake = startRoutine(ShakeScreen1()); break;
    case ShakeType::ShakeContinuous: mShake = startRoutine(ShakeScreen2()); break;
    case ShakeType::ShakeExplode: mShake = startRoutine(ShakeScreenGrende()); break;
    case ShakeType::ShakeRescue: mShake = startRoutine(RescueGameover(position)); break;
    case ShakeType::None: break;
  }
}

void CameraController::tiltStep() {
  const gs::Vec3 p = transform().position();
  // Turns about a point half a view to the left of the camera; the steps add up until straighten
  // undoes them.
  transform().rotateAround(gs::Vec2(p.x - offsetCameraPoint, 0), -mRandom.value() * shakeMagnitude);
}

gs::Routine CameraController::ShakeScreen1() {
  isShaking = true;
  for (float elapsed = 0; elapsed < shakeDuration; elapsed += time().deltaTime()) {
    tiltStep();
    co_await gs::NextFrame{};
  }
  straighten();
  isShaking = false;
}

gs::Routine CameraController::ShakeScreen2() {
  // Has no end of its own: it repeats until the routine is stopped.
  while (true) {
    for (float elapsed = 0; elapsed < shakeDuration; elapsed += time().deltaTime()) {
      tiltStep();
      co_await gs::NextFrame{};
    }
    straighten();
  }
}

gs::Routine CameraController::ShakeScreenGrende() {
  const gs::Vec3 p = transform().position();
  isShaking = true;
  const float length = shakeDuration * 2.3f;
  for (float elapsed = 0; elapsed < length; elapsed += time().deltaTime()) {
    // Offsets start from the saved p and so do not add up; at magnitude 0.4 they reach 1.6 units
    // per axis.
    transform().setPosition(gs::Vec3(p.x + mRandom.range(-4.0f, 4.0f) * shakeMagnitude,
                                     p.y + mRandom.range(-4.0f, 4.0f) * shakeMagnitude, p.z));
    co_await gs::NextFrame{};
  }
  straighten();
  isShaking = false;
}

gs::Routine CameraController::RescueGameover(gs::Vec3 doctor) {
  straighten();
  // Without a target lateUpdate does nothing, so it cannot pull the camera back from the doctor.
  target = nullptr;
  if (!mCamera) co_return;
  GameController* fight = GameController::Instance();
  const float left = fight ? fight->mBorderLeft : 0;
  const float minX = left + mCamera->aspect() * kRescueSize * transform().right().x;
  const float minY = transform().up().y * kRescueSize * 0.5f;
  const gs::Vec3 goal = doctor + gs::Vec3(-2.5f, 1, 0);
  gs::Vec3 d = goal - transform().position();
  const float length = d.length();
  d = length > 1e-5f ? d * (1 / length) : gs::Vec3(0, 0, 0);
  // Either arriving or finishing the zoom ends the loop. The exact comparison works because
  // std::max lands on kRescueSize itself; from size 5 that takes about 100 frames, or 4 units of
  // travel.
  while ((goal - transform().position()).length() > 0.01f && mCamera->orthographicSize() != kRescueSize) {
    const gs::Vec3 p = transform().position();
    if (minX < p.x - kRescueSize && p.y > -minY) {
      transform().setPosition(p + d * kRescueSpeed);
      if (mCamera->orthographicSize() > kRescueSize)
        mCamera->setOrthographicSize(std::max(kRescueSize, mCamera->orthographicSize() - 0.01f));
    }
    co_await gs::NextFrame{};
  }
}
