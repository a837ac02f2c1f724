#pragma once
#include "engine/physics/Collider2D.h"

namespace gs {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return mRadius; }
  void setRadius(float radius);
  // The radius grows with the larger of the two scale factors.
  ColliderShape shapeIn(const Mat3& toFrame) const override;

 private:
  float mRadius = 0.5f;
};

}  // namespace gs
