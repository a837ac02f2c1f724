#pragma once
// Collects contact and trigger changes while Box2D steps and hands them to components after it.
// Box2D finds every pair with a dynamic body; pairs without one (a kinematic body meeting a
// trigger or another kinematic or static collider, or any query-only collider) are found here by
// an overlap pass.
// Its lists are kept between steps, so a step that reports contacts allocates nothing once they
// have grown to the fight's size (a new pair found by the overlap pass takes one map node).
// Internal to engine/physics.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsTypes.h"

namespace gs {

class Physics2D;
class Collider2D;
class Component;

class ContactRelay : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactRelay(Physics2D& world);

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Pairs without a dynamic body, after each step.
  void kinematicPass();
  // Triggers of a fast continuous body that touched something only between two steps' poses
  // (a slug passing through an arm) get an enter and an exit.
  void sweepTriggers(b2Body* body, Vec2 startPosition, float startAngle);
  // Ends every pass-found pair of a collider leaving the world.
  void forget(Collider2D* c);
  // Runs the callbacks; callbacks may queue more, which run in the same call (a few rounds).
  void deliver();
  size_t pendingEvents() const { return mEvents.size(); }

 private:
  enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
  struct Event {
    Kind kind;
    Ref<Collider2D> a, b;
    ContactPoint2D points[b2_maxManifoldPoints];  // normal from a to b
    int pointCount = 0;
    Vec2 velocityBA;  // b's velocity minus a's
  };
  struct Pair {
    Collider2D* a;
    Collider2D* b;
    Ref<Collider2D> refA, refB;
    bool trigger;
    uint32_t stamp;
  };
  struct PairKey {
    const Collider2D* a;
    const Collider2D* b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
  };
  struct PairHash {
    size_t operator()(const PairKey& k) const {
      auto x = reinterpret_cast<uintptr_t>(k.a), y = reinterpret_cast<uintptr_t>(k.b);
      return static_cast<size_t>(x * 0x9E3779B97F4A7C15ull ^ (y + 0x7F4A7C15ull + (x << 6) + (x >> 2)));
    }
  };
  using PairMap = std::unordered_map<PairKey, Pair, PairHash>;
  static PairKey keyOf(const Collider2D* a, const Collider2D* b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

  void queue(Kind kind, Collider2D* a, Collider2D* b, const b2WorldManifold* wm, int pointCount,
             Vec2 velocityBA);
  void deliverSide(const Event& e, bool flipped);
  void addPair(const PairKey& key, const Pair& pair);
  PairMap::iterator erasePair(PairMap::iterator it);

  Physics2D& mWorld;
  std::vector<Event> mEvents;
  // Scratch kept for its capacity: the events being delivered, their receivers, one collision.
  std::vector<Event> mDelivering;
  bool mInDelivery = false;
  std::vector<Component*> mComponents;
  std::vector<Ref<Component>> mReceivers;
  Collision2D mCollision;
  std::vector<b2Fixture*> mFound;
  // The non-dynamic fixtures in the world by layer, gathered at each pass: a kinematic collider
  // only looks at the layers it meets, and tests a few of those fixtures directly instead of
  // querying the whole tree (a dense crowd's hit boxes overlap one another, and meet none).
  std::vector<b2Fixture*> mPartners[32];
  // Query-only colliders are in no tree: always tested directly, from their boxes in the index.
  struct Boxed {
    b2AABB box;
    b2Fixture* fixture;
  };
  std::vector<Boxed> mQueryOnlyPartners[32];
  std::vector<std::pair<float, Collider2D*>> mTouched;
  PairMap mPairs;
  // Nodes of ended pairs, reused by the next pairs so that pairs coming and going allocate nothing.
  std::vector<PairMap::node_type> mSpareNodes;
  uint32_t mStamp = 0;
};

}  // namespace gs
