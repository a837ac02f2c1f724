/*
 * Copies fixture boxes into a packed array that ray casts scan. Each collider stores the number of
 * its entry, so adding, removing and updating need no search. A fixture that is out of the world
 * keeps its entry with layer bit 0, which matches no mask.
 */
#include "engine/physics/QueryIndex.h"

#include "engine/physics/Collider2D.h"

namespace gs {

int& QueryIndex::slotOf(b2Fixture* f) { return colliderOf(f)->mIndexSlot; }

void QueryIndex::add(b2Fixture* f) {
  slotOf(f) = static_cast<int>(mSlots.size());
  mSlots.push_back({0, 0, 0, 0, 0, false, false, f});
  update(f);
}

void QueryIndex::remove(b2Fixture* f) {
  int& slot = slotOf(f);
  if (slot < 0 || static_cast<size_t>(slot) >= mSlots.size() || mSlots[static_cast<size_t>(slot)].fixture != f)
    return;
  // The last entry fills the hole: removing 1 of 0-3 moves 3 to 1 and renumbers its collider. If
  // the removed entry is itself the last, the renumbering writes its own slot, so the -1 must come
  // after.
  mSlots[static_cast<size_t>(slot)] = mSlots.back();
  slotOf(mSlots[static_cast<size_t>(slot)].fixture) = slot;
  mSlots.pop_back();
  slot = -1;
}

void QueryIndex::update(b2Fixture* f) {
  int slot = slotOf(f);
  if (slot < 0 || static_cast<size_t>(slot) >= mSlots.size()) return;
  Slot& s = mSlots[static_cast<size_t>(slot)];
  s.sensor = f->IsSensor();
  const Collider2D* c = colliderOf(f);
  s.queryOnly = c->mQueryOnly;
  b2AABB own;
  if (s.queryOnly) {
    if (!c->present()) {
      s.layerBit = 0;
      return;
    }
    // Its body is kept disabled, so Box2D keeps no box for it.
    f->GetShape()->ComputeAABB(&own, f->GetBody()->GetTransform(), 0);
  } else if (!f->GetBody()->IsEnabled()) {
    // A disabled body has no proxies, hence no box to read.
    s.layerBit = 0;
    return;
  }
  const b2AABB& box = s.queryOnly ? own : f->GetAABB(0);
  s.minX = box.lowerBound.x;
  s.minY = box.lowerBound.y;
  s.maxX = box.upperBound.x;
  s.maxY = box.upperBound.y;
  s.layerBit = fixtureLayerBit(f);
}

void QueryIndex::updateBody(b2Body* body) {
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) update(f);
}

}  // namespace gs
