#pragma once
// Clips what lies below its object to its rectangle, for drawing and for pointer hits alike.
// The clip is the rectangle's axis-aligned bounds on screen (turned masks clip to their bounds).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gs {

class RectMask2D : public Component {
 public:
  // In output pixels.
  Rect clipRect() const;
  bool contains(Vec2 world) const { return clipRect().contains(world); }

 protected:
  void awake() override;
};

}  // namespace gs
