#pragma once
// Advances every enabled animator once per frame in the animation phase, on game time (or on
// unscaled time for animators that ask for it). Animators register themselves while enabled.
#include <vector>

#include "engine/core/System.h"

namespace gs {

class Animator;
class Engine;

class AnimationSystem : public System {
 public:
  explicit AnimationSystem(Engine& engine) : mEngine(engine) {}
  int order() const override { return frameOrder(FramePlace::Animation); }
  void onPhase(FramePhase phase) override;
  int animatorCount() const;

 private:
  friend class Animator;
  void add(Animator* a);
  void remove(Animator* a);

  Engine& mEngine;
  std::vector<Animator*> mAnimators;  // null where one left during a pass
  bool mNeedsCompact = false;
};

}  // namespace gs
