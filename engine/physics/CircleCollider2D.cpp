/*
 * Builds a circle's outline, which stays a circle even under uneven scale.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace gs {

void CircleCollider2D::setRadius(float radius) {
  mRadius = std::fabs(radius);
  shapeChanged();
}

ColliderShape CircleCollider2D::shapeIn(const Mat3& toFrame) const {
  ColliderShape s;
  s.circle = true;
  s.center = toFrame.point(offset());
  // The length of a matrix column is that axis's scale: (3, 4) gives 5.
  float sx = std::sqrt(toFrame.a * toFrame.a + toFrame.b * toFrame.b);
  float sy = std::sqrt(toFrame.c * toFrame.c + toFrame.d * toFrame.d);
  s.radius = mRadius * std::max(sx, sy);
  return s;
}

}  // namespace gs
