#pragma once
// The boxes of every fixture with its layer bit, in one compact list, for ray casts. Rays always
// carry a layer mask, so scanning this list beats walking Box2D's tree, whose nodes mix every
// layer: on a row of 30 figures the scan is several times cheaper. Query-only colliders, which
// have no place in Box2D's tree, are found only here. Internal to engine/physics.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsInternal.h"

namespace gs {

class Collider2D;

class QueryIndex {
 public:
  struct Slot {
    float minX, minY, maxX, maxY;
    uint32_t layerBit;  // 0 while the fixture is out of the world
    bool sensor;
    bool queryOnly;
    b2Fixture* fixture;
  };

  void add(b2Fixture* f);
  void remove(b2Fixture* f);
  // Copies the fixture's current box, layer and presence from Box2D.
  void update(b2Fixture* f);
  void updateBody(b2Body* body);
  const std::vector<Slot>& slots() const { return mSlots; }

 private:
  static int& slotOf(b2Fixture* f);
  std::vector<Slot> mSlots;
};

}  // namespace gs
