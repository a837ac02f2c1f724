// Ray casts and overlap tests of Physics2D.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"

namespace gs {
namespace {

struct QueryRule {
  uint32_t mask;
  bool hitTriggers;
  bool accepts(const b2Fixture* f, const Collider2D* c) const {
    return c && (mask & layerBit(c->layer())) && (hitTriggers || !f->IsSensor());
  }
};

RaycastHit2D makeHit(Collider2D* c, Vec2 point, Vec2 normal, float distance, float fraction) {
  RaycastHit2D h;
  h.collider = c;
  h.gameObject = c->gameObject();
  h.rigidbody = c->attachedRigidbody();
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.fraction = fraction;
  return h;
}

// Walks the broad phase itself so that the layer test comes before the shape test.
class RayCollector {
 public:
  RayCollector(const b2BroadPhase& bp, QueryRule rule, bool closestOnly, float length,
               std::vector<RaycastHit2D>& out)
      : mBroadPhase(bp), mRule(rule), mClosestOnly(closestOnly), mLength(length), mOut(out) {}

  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(mBroadPhase.GetUserData(proxyId));
    b2Fixture* f = proxy->fixture;
    Collider2D* c = colliderOf(f);
    if (!mRule.accepts(f, c)) return input.maxFraction;
    b2RayCastOutput o;
    if (!f->RayCast(&o, input, proxy->childIndex)) return input.maxFraction;
    b2Vec2 p = input.p1 + o.fraction * (input.p2 - input.p1);
    RaycastHit2D hit = makeHit(c, fromB2(p), fromB2(o.normal), o.fraction * mLength, o.fraction);
    if (mClosestOnly) {
      if (mOut.empty()) mOut.push_back(hit);
      else mOut[0] = hit;
      return o.fraction;  // only nearer hits from now on
    }
    mOut.push_back(hit);
    return input.maxFraction;
  }

 private:
  const b2BroadPhase& mBroadPhase;
  QueryRule mRule;
  bool mClosestOnly;
  float mLength;
  std::vector<RaycastHit2D>& mOut;
};

class OverlapCollector : public b2QueryCallback {
 public:
  OverlapCollector(QueryRule rule, const b2Shape* shape, const b2Vec2* point, bool firstOnly,
                   std::vector<Collider2D*>& out)
      : mRule(rule), mShape(shape), mPoint(point), mFirstOnly(firstOnly), mOut(out) {}

  bool ReportFixture(b2Fixture* f) override {
    Collider2D* c = colliderOf(f);
    if (!mRule.accepts(f, c)) return true;
    bool hit = mPoint ? f->TestPoint(*mPoint)
                      : b2TestOverlap(mShape, 0, f->GetShape(), 0, b2Transform(b2Vec2(0, 0), b2Rot(0)),
                                      f->GetBody()->GetTransform());
    if (!hit) return true;
    mOut.push_back(c);
    return !mFirstOnly;
  }

 private:
  QueryRule mRule;
  const b2Shape* mShape;
  const b2Vec2* mPoint;
  bool mFirstOnly;
  std::vector<Collider2D*>& mOut;
};

b2AABB pointBox(Vec2 p) {
  constexpr float kPad = 1e-4f;
  b2AABB box;
  box.lowerBound = b2Vec2(p.x - kPad, p.y - kPad);
  box.upperBound = b2Vec2(p.x + kPad, p.y + kPad);
  return box;
}

b2AABB shapeBox(const b2Shape& s) {
  b2AABB box;
  s.ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
  return box;
}

}  // namespace

int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                          std::vector<RaycastHit2D>& out) {
  out.clear();
  Vec2 dir = direction.normalized();
  if (dir.sqrLength() == 0 || !(distance >= 0)) return 0;
  distance = std::min(distance, kMaxRayDistance);
  syncTransforms();
  QueryRule rule{layerMask, mQueriesHitTriggers};
  if (mQueriesStartInColliders) {
    std::vector<Collider2D*> inside;
    b2Vec2 p = toB2(origin);
    OverlapCollector oc(rule, nullptr, &p, false, inside);
    mWorld->QueryAABB(&oc, pointBox(origin));
    for (Collider2D* c : inside) out.push_back(makeHit(c, origin, -dir, 0, 0));
  }
  if (distance > 0) {
    size_t inside = out.size();
    b2RayCastInput input;
    input.p1 = toB2(origin);
    input.p2 = toB2(origin + dir * distance);
    input.maxFraction = 1.0f;
    const b2BroadPhase& bp = mWorld->GetContactManager().m_broadPhase;
    RayCollector rc(bp, rule, false, distance, out);
    bp.RayCast(&rc, input);
    std::stable_sort(out.begin() + static_cast<long>(inside), out.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
  }
  return static_cast<int>(out.size());
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> out;
  RaycastAll(origin, direction, distance, layerMask, out);
  return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  Vec2 dir = direction.normalized();
  if (dir.sqrLength() == 0 || !(distance >= 0)) return {};
  distance = std::min(distance, kMaxRayDistance);
  syncTransforms();
  QueryRule rule{layerMask, mQueriesHitTriggers};
  if (mQueriesStartInColliders) {
    std::vector<Collider2D*> inside;
    b2Vec2 p = toB2(origin);
    OverlapCollector oc(rule, nullptr, &p, true, inside);
    mWorld->QueryAABB(&oc, pointBox(origin));
    if (!inside.empty()) return makeHit(inside.front(), origin, -dir, 0, 0);
  }
  if (distance <= 0) return {};
  std::vector<RaycastHit2D> best;
  b2RayCastInput input;
  input.p1 = toB2(origin);
  input.p2 = toB2(origin + dir * distance);
  input.maxFraction = 1.0f;
  const b2BroadPhase& bp = mWorld->GetContactManager().m_broadPhase;
  RayCollector rc(bp, rule, true, distance, best);
  bp.RayCast(&rc, input);
  return best.empty() ? RaycastHit2D{} : best.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
  syncTransforms();
  std::vector<Collider2D*> out;
  b2Vec2 p = toB2(point);
  OverlapCollector oc({layerMask, mQueriesHitTriggers}, nullptr, &p, false, out);
  mWorld->QueryAABB(&oc, pointBox(point));
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  syncTransforms();
  std::vector<Collider2D*> out;
  b2Vec2 p = toB2(point);
  OverlapCollector oc({layerMask, mQueriesHitTriggers}, nullptr, &p, true, out);
  mWorld->QueryAABB(&oc, pointBox(point));
  return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask) {
  syncTransforms();
  std::vector<Collider2D*> out;
  b2PolygonShape box;
  box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f), toB2(center),
               angleDeg * kDeg2Rad);
  box.m_radius = 0;  // exact edges for a query
  OverlapCollector oc({layerMask, mQueriesHitTriggers}, &box, nullptr, false, out);
  mWorld->QueryAABB(&oc, shapeBox(box));
  return out;
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask) {
  std::vector<Collider2D*> all = OverlapBoxAll(center, size, angleDeg, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask) {
  syncTransforms();
  std::vector<Collider2D*> out;
  b2CircleShape circle;
  circle.m_p = toB2(center);
  circle.m_radius = std::max(std::fabs(radius), 1e-4f);
  OverlapCollector oc({layerMask, mQueriesHitTriggers}, &circle, nullptr, false, out);
  mWorld->QueryAABB(&oc, shapeBox(circle));
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
  std::vector<Collider2D*> all = OverlapCircleAll(center, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

Vec2 Physics2D::ClosestPoint(Vec2 point, const Collider2D& collider) { return collider.ClosestPoint(point); }

}  // namespace gs
