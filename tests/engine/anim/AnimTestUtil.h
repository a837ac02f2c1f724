#pragma once
// Small builders shared by the animation tests: a figure with named parts and clips that move
// one part along x, so a sampled position tells which clip and which time is showing.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace animtest {

// x of `path` goes from `from` to `to` over `length` seconds.
inline std::shared_ptr<gs::AnimationClip> slide(const std::string& name, const std::string& path, float from, float to,
                                                float length = 1.0f, bool loop = true) {
  auto c = std::make_shared<gs::AnimationClip>(name);
  c->setCurve(path, gs::AnimProperty::PositionX, gs::AnimationCurve::linear(0, from, length, to));
  c->setLength(length);
  c->setLooping(loop);
  return c;
}

// x of `path` held at `value`.
inline std::shared_ptr<gs::AnimationClip> hold(const std::string& name, const std::string& path, float value,
                                               float length = 1.0f, bool loop = true) {
  return slide(name, path, value, value, length, loop);
}

// Collects the texts of named messages in the order they arrive.
class Journal : public gs::Component {
 public:
  explicit Journal(std::vector<std::string> names) : mNames(std::move(names)) {}
  std::vector<std::string> lines;

 protected:
  void awake() override {
    for (const auto& n : mNames)
      onMessage(n, [this, n](const gs::Value& v) { lines.push_back(n + ":" + v.asString()); });
  }

 private:
  std::vector<std::string> mNames;
};

struct Figure {
  gs::GameObject* root;
  gs::GameObject* body;
  gs::GameObject* arm;  // body/arm
  gs::Animator* animator;
};

inline Figure makeFigure(gs::Scene& scene, std::shared_ptr<const gs::RuntimeAnimatorController> controller) {
  Figure f;
  f.root = scene.createObject("zombie");
  f.body = f.root->createChild("body");
  f.arm = f.body->createChild("arm");
  f.animator = f.root->addComponent<gs::Animator>(std::move(controller));
  return f;
}

inline float x(gs::GameObject* o) { return o->transform().localPosition().x; }

}  // namespace animtest
