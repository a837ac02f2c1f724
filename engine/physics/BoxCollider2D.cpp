/*
 * Builds a box's outline by mapping its corners, in order around the offset, through the given
 * matrix, so rotation, scale and mirroring need no cases of their own.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace gs {

void BoxCollider2D::setSize(Vec2 size) {
  mSize = {std::fabs(size.x), std::fabs(size.y)};
  shapeChanged();
}

ColliderShape BoxCollider2D::shapeIn(const Mat3& toFrame) const {
  ColliderShape s;
  Vec2 h = mSize * 0.5f;
  Vec2 o = offset();
  s.corners[0] = toFrame.point({o.x - h.x, o.y - h.y});
  s.corners[1] = toFrame.point({o.x + h.x, o.y - h.y});
  s.corners[2] = toFrame.point({o.x + h.x, o.y + h.y});
  s.corners[3] = toFrame.point({o.x - h.x, o.y + h.y});
  s.center = toFrame.point(o);
  return s;
}

}  // namespace gs
