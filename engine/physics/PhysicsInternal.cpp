#include "engine/physics/PhysicsInternal.h"

#include "engine/physics/Collider2D.h"

namespace gs {

void writePose(Transform& t, Vec2 position, float angle) {
  // The local rotation that points the drawn x axis along `angle`, whatever the parents' scale.
  Vec2 dir{std::cos(angle), std::sin(angle)};
  Vec2 local = t.parent() ? t.parent()->worldToLocal().vector(dir) : dir;
  float deg = std::atan2(local.y, local.x) * kRad2Deg;
  if (t.localScale().x < 0) deg += 180.0f;
  t.setLocalRotation(wrapAngle(deg));
  t.setPosition(Vec3(position, t.position().z));
}

void wakeTouching(b2Body* body) {
  if (!body) return;
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

const b2Shape* makeShape(const ColliderShape& s, b2PolygonShape& poly, b2CircleShape& circle) {
  // Below this Box2D welds corners together and the box would collapse.
  constexpr float kMinExtent = 0.01f;
  if (s.circle) {
    circle.m_p = toB2(s.center);
    circle.m_radius = s.radius > 0.001f ? s.radius : 0.001f;
    return &circle;
  }
  Vec2 e1 = s.corners[1] - s.corners[0];
  Vec2 e2 = s.corners[3] - s.corners[0];
  float l1 = e1.length(), l2 = e2.length();
  float area = std::fabs(Vec2::cross(e1, e2));
  if (l1 >= kMinExtent && l2 >= kMinExtent && area >= kMinExtent * kMinExtent) {
    b2Vec2 v[4];
    for (int i = 0; i < 4; ++i) v[i] = toB2(s.corners[i]);
    poly.Set(v, 4);
    return &poly;
  }
  // A flattened box: keep its centre and longer side, give it a sliver of thickness.
  Vec2 center = (s.corners[0] + s.corners[2]) * 0.5f;
  Vec2 along = l1 >= l2 ? e1 : e2;
  float len = std::max(l1, l2);
  float height = len > 0 ? area / len : 0;
  float angle = len > 0 ? std::atan2(along.y, along.x) : 0;
  poly.SetAsBox(std::max(len, kMinExtent) * 0.5f, std::max(height, kMinExtent) * 0.5f, toB2(center), angle);
  return &poly;
}

}  // namespace gs
