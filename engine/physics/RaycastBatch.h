#pragma once
// Many short rays in one area, as a step of colliding particles casts them: one broad-phase pass
// keeps the colliders on the mask whose boxes meet the area, and each ray then tests only those
// instead of the whole world. A ray inside the area gets the hit Physics2D::Raycast would give.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class b2Fixture;

namespace gs {

class Physics2D;

class RaycastBatch {
 public:
  // Syncs moved transforms, then gathers. The batch holds until colliders move, come or go (the
  // next physics step, a destroyed object): gather again before using it after that.
  void gather(Physics2D& physics, Rect area, uint32_t layerMask = kAllLayers);
  // The nearest hit, as Physics2D::Raycast; the ray from origin to its end must lie in the area.
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance) const;
  int candidateCount() const { return static_cast<int>(mCandidates.size()); }
  void clear() { mCandidates.clear(); }

 private:
  // A copy of the world's box of one fixture, the fields the ray test reads.
  struct Candidate {
    float minX, minY, maxX, maxY;
    uint32_t layerBit;
    bool sensor;
    b2Fixture* fixture;
  };
  struct Span {
    const Candidate* first;
    const Candidate* last;
    const Candidate* begin() const { return first; }
    const Candidate* end() const { return last; }
  };
  void buildCells(Rect area);
  Span cellsOf(Vec2 from, Vec2 to) const;

  std::vector<Candidate> mCandidates;
  // Many candidates are also sorted into strips across the area's longer side, each strip
  // holding copies of the boxes that reach into it (in gathered order); a ray within one strip
  // tests only that strip's boxes.
  std::vector<Candidate> mCellBoxes;
  std::vector<uint32_t> mCellStart;  // strip i holds mCellBoxes[start[i], start[i + 1])
  bool mAlongX = true;
  float mCellOrigin = 0, mCellScale = 0;  // strip of coordinate c: (c - origin) * scale
  uint32_t mMask = 0;
  bool mHitTriggers = true;
  bool mStartInside = true;
  mutable std::vector<RaycastHit2D> mBest, mInside;  // scratch of raycast
};

}  // namespace gs
