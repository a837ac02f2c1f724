#pragma once
// The kick's hit test at the kick clip's impact frame: whole zombies within reach get the kicked
// trigger (at most two), and a body part just in front gets a push to the right.
#include "engine/core/Component.h"

namespace gs {
class Animator;
}
class PlayerBehavior;

class Kicking : public gs::Component {
 public:
  gs::Animator* animator = nullptr;
  PlayerBehavior* player = nullptr;
  static constexpr float kHitHeight = 1.2f, kHitReach = 3.2f;
  static constexpr float kPushHeight = 1.5f, kPushReach = 3.5f, kPushImpulse = 30;

  void kick();
  void setkickFalse();

 protected:
  void awake() override;
};
