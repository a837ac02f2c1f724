// Ray casts and overlap tests of Physics2D.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/QueryIndex.h"
#include "engine/physics/RaycastBatch.h"
#include "engine/physics/Rigidbody2D.h"

namespace gs {
namespace {

// castRay skips a box when its layer bit is not in `mask`, so a mask of 0 hits nothing, and skips
// sensors unless `hitTriggers` is set.
struct QueryRule {
  uint32_t mask;
  bool hitTriggers;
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

// Where the segment p1 + t d, t in [0, maxT], first enters the box; false when it misses it.
// Boxes are the index's slots or a batch's copies of them.
template <class Box>
bool segmentMeetsBox(const Box& b, Vec2 p1, Vec2 d, Vec2 inv, float maxT) {
  // t0..t1 is the part of the segment still inside the slabs tested so far. With p1 (0,0), d
  // (10,0) and a box from x 4 to 6, x gives 0.4..0.6; a maxT of 0.3 cuts t1 to 0.3, below t0, so
  // the box is missed. Touching an edge (t0 == t1) counts as meeting it.
  float t0 = 0, t1 = maxT;
  if (d.x != 0) {
    float a = (b.minX - p1.x) * inv.x, c = (b.maxX - p1.x) * inv.x;
    // A ray running towards negative x reaches maxX first, so the two crossings arrive in reverse
    // order.
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
    if (t0 > t1) return false;
  } else if (p1.x < b.minX || p1.x > b.maxX) {
    return false;
  }
  if (d.y != 0) {
    float a = (b.minY - p1.y) * inv.y, c = (b.maxY - p1.y) * inv.y;
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
    if (t0 > t1) return false;
  } else if (p1.y < b.minY || p1.y > b.maxY) {
    return false;
  }
  return true;
}

template <class Box>
bool boxHolds(const Box& b, Vec2 p) { return p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY; }

// One pass over the index: hits along the ray, and colliders holding its origin when asked.
// With `closestOnly` the ray is cut at each hit and `out` keeps only the nearest.
template <class Boxes>
void castRay(const Boxes& boxes, QueryRule rule, Vec2 origin, Vec2 dir, float distance, bool startInside,
             bool closestOnly, std::vector<RaycastHit2D>& out, std::vector<RaycastHit2D>& inside) {
  // `d` spans the whole cast, so fractions run from 0 to 1 over `distance`.
  Vec2 d = dir * distance;
  // The 0 stored for an axis without movement is a placeholder: segmentMeetsBox checks d before it
  // uses inv.
  Vec2 inv{d.x != 0 ? 1.0f / d.x : 0.0f, d.y != 0 ? 1.0f / d.y : 0.0f};
  b2RayCastInput input;
  input.p1 = toB2(origin);
  input.p2 = toB2(origin + d);
  input.maxFraction = 1.0f;
  b2Vec2 o = input.p1;
  for (const auto& slot : boxes) {
    if (!(slot.layerBit & rule.mask) || (slot.sensor && !rule.hitTriggers)) continue;
    // maxFraction shrinks with each hit when only the closest is wanted, so boxes beyond the best
    // hit so far drop out before the costlier shape test.
    if (!segmentMeetsBox(slot, origin, d, inv, input.maxFraction)) continue;
    b2Fixture* f = slot.fixture;
    // The box check is a cheap filter before the exact TestPoint. A collider holding the origin
    // goes to `inside` and skips the ray cast, so it is never reported twice.
    if (startInside && boxHolds(slot, origin) && f->TestPoint(o)) {
      inside.push_back(makeHit(colliderOf(f), origin, -dir, 0, 0));
      // Nothing can be nearer than distance 0, so the scan ends here. `out` may still hold a hit
      // from an earlier box, which is why callers look at `inside` first.
      if (closestOnly) return;
      continue;
    }
    // A ray of length 0 can only report colliders that hold its origin.
    if (distance <= 0) continue;
    b2RayCastOutput r;
    if (!f->RayCast(&r, input, 0)) continue;
    // Box2D's fraction is relative to p1..p2: over a distance of 20, a fraction of 0.25 gives a
    // hit 5 units along.
    Vec2 p = origin + d * r.fraction;
    RaycastHit2D hit = makeHit(colliderOf(f), p, fromB2(r.normal), r.fraction * distance, r.fraction);
    if (closestOnly) {
      out.assign(1, hit);
      input.maxFraction = r.fraction;
    } else {
      out.push_back(hit);
    }
  }
}

// Only a coarse filter: x = 2 becomes roughly 1.9999 to 2.0001, and TestPoint still decides the
// hit.
b2AABB pointBox(Vec2 p) {
  constexpr float kPad = 1e-4f;
  b2AABB box;
  box.lowerBound = b2Vec2(p.x - kPad, p.y - kPad);
  box.upperBound = b2Vec2(p.x + kPad, p.y + kPad);
  return box;
}

b2AABB shapeBox(const b2Shape& s) {
  b2AABB box;
  // The identity transform fits because the query shapes are built directly in world coordinates.
  s.ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
  return box;
}

}  // namespace

int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                          std::vector<RaycastHit2D>& out) {
  // Cleared before the arguments are checked, so a rejected call also leaves the buffer empty.
  out.clear();
  Vec2 dir = direction.normalized();
  // Written as a negation so that a NaN distance is rejected along with negative ones.
  if (dir.sqrLength() == 0 || !(distance >= 0)) return 0;
  distance = std::min(distance, kMaxRayDistance);
  // Must come before the slots are read, or the ray would test boxes from before the latest moves.
  syncIfChanged();
  // A member buffer reused by the ray casts of this world, so two of them must not run at the same
  // time.
  std::vector<RaycastHit2D>& inside = mInsideHits;
  inside.clear();
  castRay(mIndex->slots(), {layerMask, mQueriesHitTriggers}, origin, dir, distance, mQueriesStartInColliders, false, out,
          inside);
  auto byDistance = [](const RaycastHit2D& a, const RaycastHit2D& b) {
    // std::sort does not keep equal elements in order; the serial makes ties repeatable. Inside
    // hits all have fraction 0, so the serial alone orders them.
    return a.fraction < b.fraction || (a.fraction == b.fraction && a.collider->mSerial < b.collider->mSerial);
  };
  std::sort(out.begin(), out.end(), byDistance);
  if (!inside.empty()) {
    std::sort(inside.begin(), inside.end(), byDistance);
    out.insert(out.begin(), inside.begin(), inside.end());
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
  syncIfChanged();
  std::vector<RaycastHit2D> best;
  std::vector<RaycastHit2D>& inside = mInsideHits;
  inside.clear();
  castRay(mIndex->slots(), {layerMask, mQueriesHitTriggers}, origin, dir, distance, mQueriesStartInColliders, true, best,
          inside);
  if (!inside.empty()) return inside.front();
  return best.empty() ? RaycastHit2D{} : best.front();
}

// Colliders that hold `point`, or overlap `shape` when there is no point. The index, not
// Box2D's tree, since query-only colliders are only there; in index order, like the rays' ties.
std::vector<Collider2D*> Physics2D::overlap(const b2Shape* shape, const Vec2* point, uint32_t layerMask,
                                            bool firstOnly) {
  syncIfChanged();
  std::vector<Collider2D*> out;
  // A null `point` means `shape` must be set, as it is dereferenced below.
  const b2Vec2 p = point ? toB2(*point) : b2Vec2(0, 0);
  const b2AABB area = point ? pointBox(*point) : shapeBox(*shape);
  const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
  for (const QueryIndex::Slot& s : mIndex->slots()) {
    if (!(s.layerBit & layerMask) || (s.sensor && !mQueriesHitTriggers)) continue;
    if (s.maxX < area.lowerBound.x || s.minX > area.upperBound.x || s.maxY < area.lowerBound.y ||
        s.minY > area.upperBound.y)
      continue;
    b2Fixture* f = s.fixture;
    // The query shape is already in world space, hence identity; the fixture's shape is local to
    // its body and needs the body's transform.
    bool hit = point ? f->TestPoint(p)
                     : b2TestOverlap(shape, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform());
    if (!hit) continue;
    out.push_back(colliderOf(f));
    // The first match in index order, not the nearest one.
    if (firstOnly) break;
  }
  return out;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
  return overlap(nullptr, &point, layerMask, false);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  auto found = overlap(nullptr, &point, layerMask, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask) {
  b2PolygonShape box;
  // SetAsBox takes half extents. The sign of the size is ignored, and the minimum keeps a flat box
  // a valid polygon: size (2, 0) gives half extents (1, 0.0001).
  box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f), toB2(center),
               angleDeg * kDeg2Rad);
  box.m_radius = 0;  // exact edges for a query
  return overlap(&box, nullptr, layerMask, false);
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask) {
  auto found = OverlapBoxAll(center, size, angleDeg, layerMask);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask) {
  b2CircleShape circle;
  circle.m_p = toB2(center);
  circle.m_radius = std::max(std::fabs(radius), 1e-4f);
  return overlap(&circle, nullptr, layerMask, false);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
  auto found = OverlapCircleAll(center, radius, layerMask);
  return found.empty() ? nullptr : found.front();
}

Vec2 Physics2D::ClosestPoint(Vec2 point, const Collider2D& collider) { return collider.ClosestPoint(point); }

// Takes a snapshot: later rays use the mask, settings and boxes as they were here, until the next
// gather. The copies keep raw fixture pointers, so the batch must not be used after one of those
// fixtures is destroyed. Colliders wholly outside `area` are left out, even for a ray that leaves
// it.
void RaycastBatch::gather(Physics2D& physics, Rect area, uint32_t layerMask) {
  physics.syncTransforms();
  mMask = layerMask;
  mHitTriggers = physics.queriesHitTriggers();
  mStartInside = physics.queriesStartInColliders();
  mCandidates.clear();
  // In the index's order, so that ties fall as they do for a ray cast against the whole world.
  for (const QueryIndex::Slot& s : physics.index().slots()) {
    if (!(s.layerBit & layerMask) || (s.sensor && !mHitTriggers)) continue;
    if (s.maxX < area.x || s.minX > area.xMax() || s.maxY < area.y || s.minY > area.yMax()) continue;
    mCandidates.push_back({s.minX, s.minY, s.maxX, s.maxY, s.layerBit, s.sensor, s.fixture});
  }
  buildCells(area);
}

// Cuts the longer side of the area into strips and copies each candidate into every strip its box
// touches. mCellStart is cleared before the early returns because cellsOf reads an empty one as
// "no strips, scan everything".
void RaycastBatch::buildCells(Rect area) {
  mCellBoxes.clear();
  mCellStart.clear();
  constexpr size_t kFewest = 24;  // below this a plain scan is as quick
  constexpr size_t kMostStrips = 64;
  if (mCandidates.size() < kFewest) return;
  mAlongX = area.width >= area.height;
  float extent = mAlongX ? area.width : area.height;
  if (!(extent > 0)) return;
  // 24 candidates give 6 strips; from 256 on the count stays at 64.
  size_t strips = std::min(kMostStrips, mCandidates.size() / 4);
  mCellOrigin = mAlongX ? area.x : area.y;
  mCellScale = static_cast<float>(strips) / extent;
  auto stripOf = [&](float c) {
    float f = (c - mCellOrigin) * mCellScale;
    // Boxes reaching beyond the area are clamped into the first or last strip, so the indices stay
    // in range.
    return f <= 0 ? size_t{0} : std::min(strips - 1, static_cast<size_t>(f));
  };
  // Counted first, then filled, so each strip is one run in gathered order.
  mCellStart.assign(strips + 1, 0);
  for (const Candidate& c : mCandidates) {
    size_t a = stripOf(mAlongX ? c.minX : c.minY), b = stripOf(mAlongX ? c.maxX : c.maxY);
    // Counting one place ahead lets the running sum below turn counts into starts: counts 2, 0, 3
    // become 0, 2, 2, 5, so strip 1 is empty and strip 2 owns entries 2 to 4.
    for (size_t i = a; i <= b; ++i) ++mCellStart[i + 1];
  }
  for (size_t i = 0; i < strips; ++i) mCellStart[i + 1] += mCellStart[i];
  mCellBoxes.resize(mCellStart[strips]);
  // Write cursors, one per strip; advancing them leaves mCellStart intact for cellsOf.
  std::vector<uint32_t> fill(mCellStart.begin(), mCellStart.end() - 1);
  for (const Candidate& c : mCandidates) {
    // Must pick the same strips as the counting pass, or a run would spill into its neighbour.
    size_t a = stripOf(mAlongX ? c.minX : c.minY), b = stripOf(mAlongX ? c.maxX : c.maxY);
    for (size_t i = a; i <= b; ++i) mCellBoxes[fill[i]++] = c;
  }
}

// The boxes a ray from `from` to `to` must test: its strip's, or every candidate when it crosses
// from one strip into another (rare for short moves).
RaycastBatch::Span RaycastBatch::cellsOf(Vec2 from, Vec2 to) const {
  const Candidate* all = mCandidates.data();
  Span everything{all, all + mCandidates.size()};
  if (mCellStart.empty()) return everything;
  size_t strips = mCellStart.size() - 1;
  float a = ((mAlongX ? from.x : from.y) - mCellOrigin) * mCellScale;
  float b = ((mAlongX ? to.x : to.y) - mCellOrigin) * mCellScale;
  // A ray with an end outside the strips, or at NaN, falls back to the full list; this also keeps
  // i + 1 within mCellStart.
  if (!(a >= 0 && b >= 0 && a < static_cast<float>(strips) && b < static_cast<float>(strips))) return everything;
  size_t i = static_cast<size_t>(a);
  if (static_cast<size_t>(b) != i) return everything;
  const Candidate* boxes = mCellBoxes.data();
  return {boxes + mCellStart[i], boxes + mCellStart[i + 1]};
}

// Though const, it writes the shared mBest and mInside, so rays of one batch must not run in
// parallel.
RaycastHit2D RaycastBatch::raycast(Vec2 origin, Vec2 direction, float distance) const {
  Vec2 dir = direction.normalized();
  if (dir.sqrLength() == 0 || !(distance >= 0) || mCandidates.empty()) return {};
  // Capped before cellsOf is called, so the strip is chosen from the same end point that castRay
  // uses.
  distance = std::min(distance, kMaxRayDistance);
  mBest.clear();
  mInside.clear();
  castRay(cellsOf(origin, origin + dir * distance), {mMask, mHitTriggers}, origin, dir, distance, mStartInside, true,
          mBest, mInside);
  if (!mInside.empty()) return mInside.front();
  return mBest.empty() ? RaycastHit2D{} : mBest.front();
}

}  // namespace gs
