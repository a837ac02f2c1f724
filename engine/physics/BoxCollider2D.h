/*
 * A box collider kept as a full size, one unit a side until set.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace gs {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return mSize; }
  void setSize(Vec2 size);
  ColliderShape shapeIn(const Mat3& toFrame) const override;

 private:
  Vec2 mSize{1, 1};
};

}  // namespace gs
