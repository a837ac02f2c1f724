#pragma once
// Owns the engine's running tweens and advances them in the late step of each frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/System.h"

namespace gs {

class Engine;
class Tween;

class TweenSystem : public System {
 public:
  explicit TweenSystem(Engine& engine) : mEngine(engine) {}
  int order() const override { return frameOrder(FramePlace::Tweens); }
  void onPhase(FramePhase phase) override;

  Engine& engine() const { return mEngine; }
  void add(std::shared_ptr<Tween> tween);
  // Running tweens (not those inside sequences).
  int count() const;
  // Visits every live top-level tween; returns how many `fn` accepted.
  int forEach(const std::function<bool(Tween&)>& fn);

 private:
  Engine& mEngine;
  std::vector<std::shared_ptr<Tween>> mTweens;
  std::vector<std::shared_ptr<Tween>> mAdded;  // created during a step
  bool mStepping = false;
};

}  // namespace gs
