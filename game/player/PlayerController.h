#pragma once
// The development probe: on every release of the primary pointer it casts a test ray from a
// marker towards the pointer, on the layer "DamagePart", and where the ray meets a part whose
// tag it is told to look for, it cuts a test hole into that part's top picture layer and leaves
// a small copy of the marker there. A red line shows the ray. Nothing in the game places it; a
// developer (or a test) puts it on an object of the fight.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gs {
class Camera;
class GameObject;
class LineRenderer;
}  // namespace gs

class PlayerController : public gs::Component {
 public:
  gs::Ref<gs::GameObject> mBullet;     // the marker the ray starts from; copied to each hit
  std::vector<std::string> mHitParts;  // collider tags the probe marks
  gs::Ref<gs::Camera> mCamera;         // the fight camera; the main camera when none

  static constexpr float kRayLength = 200;
  static constexpr float kLineWidth = 0.05f;

  // The line drawn from the marker (null before start).
  gs::LineRenderer* line() const;
  // Shoots the probe ray at a world point, as a release of the pointer there does. Returns the
  // object of the part it marked, or null.
  gs::GameObject* probe(gs::Vec2 worldPoint);
  int marks() const { return mMarks; }

 protected:
  void start() override;
  void update() override;

 private:
  gs::Vec2 origin() const;

  gs::Ref<gs::LineRenderer> mLine;
  int mMarks = 0;
};
