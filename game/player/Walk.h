#pragma once
// Walking left and right between the map's borders: the held-direction rule (the first direction
// pressed keeps going until both are released), the body's walk animation, a stop at 1 unit from
// each border and at a wall in front. Also the kick's lock on walking and the death pose.
#include <memory>

#include "engine/core/Component.h"

namespace gs {
class Animator;
class RuntimeAnimatorController;
}  // namespace gs
class NewRayShoot;

class Walk : public gs::Component {
 public:
  // Scene values.
  bool isHeavy = false;
  float fastSpeed = 3.0f;
  float slowSpeed = 1.5f;
  std::shared_ptr<const gs::RuntimeAnimatorController> controller;  // the death pose
  gs::Animator* animator = nullptr;
  NewRayShoot* line = nullptr;

  bool isWalking = false;
  bool allowDown = true;
  bool iskicking = false;
  float speed = 0;
  bool D = false, A = false;
  bool allowWalk = true;
  bool hitWall = false;

  void DTRUE() { D = true; }
  void DFALSE() { D = false; }
  void ATRUE() { A = true; }
  void AFALSE() { A = false; }
  void unallowWalk() { allowWalk = false; }
  void pause();
  void k() { iskicking = true; }
  void unk() { iskicking = false; }
  void KICK();
  // The death pose: the body takes `controller` and the aim line goes.
  void Stop();
  void HitWallTrue() { hitWall = true; }
  void HitWallFalse() { hitWall = false; }

  // One walk step of `dt` seconds (the physics step calls it).
  void step(float dt);

 protected:
  void awake() override;
  void update() override;
  void fixedUpdate() override;
  // A wall's trigger switched off under the walker (the barricade broke) tells only the walker.
  void onTriggerExit2D(gs::Collider2D& other) override;
};

// A wall's trigger: a walker that enters it may not walk on to the right.
class WallCollider : public gs::Component {
 public:
  void onTriggerEnter2D(gs::Collider2D& other) override;
  void onTriggerExit2D(gs::Collider2D& other) override;
};
