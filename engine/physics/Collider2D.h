#pragma once
// The base of box and circle colliders. A collider belongs to the nearest enabled Rigidbody2D on
// its object or above it; with none, it is a static collider that follows its transform (moved
// before each step, and before a query when any transform changed since the last sync). It takes the object's layer and tag, and the full
// transform (scale and mirroring included) shapes it. On a query-only layer (PhysicsLayers) it
// stays out of Box2D's broad phase: queries and kinematic or static colliders find it, dynamic
// bodies pass through it, and it places no mass.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"  // Value.h needs it complete wherever Component.h goes
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;

namespace gs {

class Physics2D;
class Rigidbody2D;

// A collider's outline in some frame: four corners of a box, or a circle.
struct ColliderShape {
  bool circle = false;
  Vec2 corners[4];
  Vec2 center;
  float radius = 0;
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vec2 offset() const { return mOffset; }
  void setOffset(Vec2 offset);
  bool isTrigger() const { return mTrigger; }
  void setTrigger(bool trigger);
  float friction() const { return mFriction; }
  void setFriction(float friction);
  float bounciness() const { return mBounciness; }
  void setBounciness(float bounciness);

  int layer() const { return gameObject()->layer(); }
  const std::string& tag() const { return gameObject()->tag(); }
  bool compareTag(const std::string& tag) const { return this->tag() == tag; }

  // The body this collider belongs to, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  // In the world and able to touch things and be hit (enabled, and its body simulated).
  bool inWorld() const;
  // Attached as a query-only collider (its layer is query-only).
  bool isQueryOnly() const;

  // Geometry from the current transforms, whether or not the collider is in the world.
  ColliderShape worldShape() const;
  Rect bounds() const;
  bool OverlapPoint(Vec2 point) const;
  Vec2 ClosestPoint(Vec2 point) const;

  // The outline mapped by `toFrame` from the collider's local space.
  virtual ColliderShape shapeIn(const Mat3& toFrame) const = 0;

 protected:
  Collider2D() = default;
  void onEnable() override;
  void onDisable() override;
  void onTransformParentChanged() override;
  void onLayerChanged() override;
  // Subclasses call this when their size changes.
  void shapeChanged();

 private:
  friend class Physics2D;
  friend class Rigidbody2D;
  friend class ContactRelay;
  friend class QueryIndex;

  Rigidbody2D* findBody() const;
  void attach();        // onto the nearest body, or a static body of its own
  void detachFixture();
  void detachFromWorld();  // the world is going away
  void writeShape(const Mat3& toFrame);
  // Returns true when the fixture's shape changed (the body's proxies need refreshing).
  bool syncFromTransform();
  // Own bodies (static colliders, query-only ones) follow the collider's world matrix.
  void followOwnBody(const Mat3& world);
  // Where a query-only collider is: its transform's matrix, or, while its body shows an
  // interpolated pose, the same place relative to the body's true pose.
  Mat3 queryOnlyMatrix(const Rigidbody2D* body) const;
  // Enabled with its body simulated; for a query-only collider, what its own body cannot say.
  bool present() const;
  // The Box2D body whose motion the collider shares (its body's, for a query-only collider).
  const b2Body* motionBody() const;
  void refreshMaterial();
  // The world skips colliders whose transform has not changed; this makes it look again.
  void lookAgain();
  // Its body's pose was written from `before` to `after`; nothing else changed if it had seen `before`.
  void movedWithBody(uint64_t before, uint64_t after);

  Physics2D* mWorld = nullptr;
  Rigidbody2D* mRigidbody = nullptr;  // the body the fixture is on
  b2Body* mOwnBody = nullptr;          // static body of a collider without one
  b2Fixture* mFixture = nullptr;
  size_t mWorldIndex = 0;
  uint32_t mSerial = 0;  // registration order, to break ties between equally distant hits
  int mIndexSlot = -1;  // in the world's query index
  int mQueryOnlySlot = -1;  // in the world's list of query-only colliders
  bool mQueryOnly = false;  // its fixture sits on a disabled body of its own, out of the broad phase
  bool mAttachQueued = false;
  bool mShapeDirty = false;
  uint64_t mSeenVersion = 0;
  Mat3 mToFrame;  // collider space to body space, as last built

  Vec2 mOffset;
  bool mTrigger = false;
  float mFriction = 0.4f;
  float mBounciness = 0;
};

}  // namespace gs
