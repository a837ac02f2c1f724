#pragma once
// Box2D glue shared by the physics sources; never include it from a public header.
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"

namespace gs {

class Collider2D;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline Collider2D* colliderOf(const b2Fixture* f) {
  // Box2D 2.4 only hands out user data through a non-const accessor.
  return f ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}

// Box2D's 16 filter bits cannot hold 32 layers, so filtering is ours; the fixture's category
// field carries the layer index instead (kNoLayer for an invalid one), read by queries without
// touching the collider.
constexpr uint16_t kNoLayer = 0xFFFF;
inline uint16_t layerSlot(int layer) { return layerBit(layer) ? static_cast<uint16_t>(layer) : kNoLayer; }
inline uint32_t fixtureLayerBit(const b2Fixture* f) {
  uint16_t slot = f->GetFilterData().categoryBits;
  return slot < 32 ? (1u << slot) : 0u;
}

// A rigid pose: where an object's origin is and where its x axis points (radians).
struct Pose2D {
  Vec2 position;
  float angle = 0;
};

// Read from the world matrix, so mirrored and scaled parents give the direction actually drawn.
inline Pose2D poseOf(const Transform& t) {
  const Mat3& m = t.localToWorld();
  return {{m.tx, m.ty}, std::atan2(m.b, m.a)};
}

// The matrix taking world points into the pose's frame.
inline Mat3 inverseFrame(const Pose2D& p) {
  float c = std::cos(p.angle), s = std::sin(p.angle);
  Mat3 m;
  m.a = c;
  m.b = -s;
  m.c = s;
  m.d = c;
  m.tx = -(c * p.position.x + s * p.position.y);
  m.ty = -(-s * p.position.x + c * p.position.y);
  return m;
}

inline float angleGap(float a, float b) {
  float d = std::remainder(a - b, 2.0f * kPi);
  return std::fabs(d);
}

inline bool nearlySame(const Mat3& x, const Mat3& y, float eps = 1e-4f) {
  return std::fabs(x.a - y.a) < eps && std::fabs(x.b - y.b) < eps && std::fabs(x.c - y.c) < eps &&
         std::fabs(x.d - y.d) < eps && std::fabs(x.tx - y.tx) < eps && std::fabs(x.ty - y.ty) < eps;
}

// The bodies, anchors and collision flag every joint definition takes from Joint2D's frames.
template <class Def, class Frames>
void setJointFrames(Def& d, const Frames& f) {
  d.bodyA = f.bodyA;
  d.bodyB = f.bodyB;
  d.localAnchorA = toB2(f.localAnchorA);
  d.localAnchorB = toB2(f.localAnchorB);
  d.collideConnected = f.collideConnected;
}

// Sets the transform so that its world pose is the given one, under any parent.
void writePose(Transform& t, Vec2 position, float angle);

// Bodies resting on something that moves or goes away must wake up to notice.
void wakeTouching(b2Body* body);

// A Box2D shape for a collider outline; `poly` or `circle` is filled and returned.
const b2Shape* makeShape(const struct ColliderShape& s, b2PolygonShape& poly, b2CircleShape& circle);

}  // namespace gs
