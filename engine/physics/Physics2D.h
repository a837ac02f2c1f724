#pragma once
// One Box2D world per scene (scene.system<Physics2D>()). Each fixed step it moves bodies to
// transforms that were changed, steps 0.02 s, writes simulated poses back to their transforms and
// then delivers the contacts and triggers collected during the step. After the frame's steps,
// interpolating bodies show a pose between their last two steps until the next one. Queries sync
// moved transforms first, so an animated hit box is hit where it is drawn; a batch of queries with
// no change in between pays for one sync (docs/physics.md, "When colliders follow").
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsTypes.h"

class b2World;
class b2Body;
class b2Shape;

namespace gs {

class Scene;
class Transform;
class PhysicsLayers;
class Collider2D;
class Rigidbody2D;
class Joint2D;
class ContactRelay;
class QueryIndex;

class Physics2D : public System {
 public:
  explicit Physics2D(Scene& scene);
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  int order() const override { return frameOrder(FramePlace::Physics); }
  void onPhase(FramePhase phase) override;

  Scene& scene() const { return mScene; }
  Vec2 gravity() const;
  void setGravity(Vec2 gravity);
  // Triggers are hit by queries unless switched off; a ray starting inside a collider hits it
  // at distance 0 with the normal against the ray.
  bool queriesHitTriggers() const { return mQueriesHitTriggers; }
  void setQueriesHitTriggers(bool on) { mQueriesHitTriggers = on; }
  bool queriesStartInColliders() const { return mQueriesStartInColliders; }
  void setQueriesStartInColliders(bool on) { mQueriesStartInColliders = on; }

  // Layer names and the collision matrix, shared by every world of the engine.
  PhysicsLayers& layers() const { return mLayers; }
  void setLayerName(int layer, const std::string& name);
  const std::string& layerToName(int layer) const;
  int nameToLayer(const std::string& name) const;
  uint32_t getMask(std::initializer_list<std::string> names) const;
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool getIgnoreLayerCollision(int a, int b) const;

  // Queries. Directions need not be normalised; distances are in world units.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kMaxRayDistance,
                       uint32_t layerMask = kAllLayers);
  // Every hit, nearest first.
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kMaxRayDistance,
                                       uint32_t layerMask = kAllLayers);
  // The same into a caller's buffer (cleared first); returns the number of hits.
  int RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, std::vector<RaycastHit2D>& out);
  Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
  Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask = kAllLayers);
  std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask = kAllLayers);
  Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
  // The point of the collider nearest to `point` (the point itself when it lies inside).
  Vec2 ClosestPoint(Vec2 point, const Collider2D& collider);

  // Brings Box2D up to date with every transform changed since the last call. Steps and queries
  // do this themselves when something changed; calling it is never needed for correctness.
  void syncTransforms();
  // One step: sync, simulate dt, write poses back, deliver callbacks. The frame calls it.
  void simulate(float dt);

  // Figures for tests and benchmarks.
  int bodyCount() const;
  int contactCount() const;
  int touchingContactCount() const;
  // How many times colliders and bodies were brought up to date with their transforms.
  uint64_t syncCount() const { return mSyncCount; }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class Joint2D;
  friend class ContactRelay;
  friend class RaycastBatch;

  b2World& world() { return *mWorld; }
  b2Body* ground() { return mGround; }
  QueryIndex& index() { return *mIndex; }

  void addBody(Rigidbody2D* rb);
  void removeBody(Rigidbody2D* rb);
  void addCollider(Collider2D* c);
  void removeCollider(Collider2D* c);
  void queueAttach(Collider2D* c);
  void addJoint(Joint2D* j);
  void removeJoint(Joint2D* j);
  void bodyMassChanged(Rigidbody2D* rb);
  void bodyParentChanged() { mWriteOrderDirty = true; }
  void forgetPairs(Collider2D* c);
  void addQueryOnly(Collider2D* c);
  void removeQueryOnly(Collider2D* c);
  // A body was switched on or off: its query-only colliders come and go with it.
  void ridersChanged(Rigidbody2D* rb);
  // Query-only colliders of bodies the step moved follow them before the contact passes.
  void followMovedRiders();

  void flushAttachments();
  // Syncs when a transform, a shape, a layer or an attachment changed since the last sync.
  void syncIfChanged();
  void needSync() { mSyncDue = true; }
  std::vector<Collider2D*> overlap(const b2Shape* shape, const Vec2* point, uint32_t layerMask, bool firstOnly);
  void buildPendingJoints();
  // A continuous body's path this step comes near a solid collider it meets.
  bool mayHitThisStep(b2Body* body, float dt);
  const std::vector<Rigidbody2D*>& writeOrder();
  void writeBack();
  // Interpolation: after the fixed steps interpolating bodies show a pose between their last two
  // steps; before the next step (or a direct simulate) the true poses come back.
  void showDrawnPoses(float stepFraction);
  void showTruePoses();

  Scene& mScene;
  PhysicsLayers& mLayers;
  std::unique_ptr<b2World> mWorld;
  std::unique_ptr<ContactRelay> mRelay;
  std::unique_ptr<QueryIndex> mIndex;
  b2Body* mGround = nullptr;
  std::vector<Rigidbody2D*> mBodies;
  std::vector<Rigidbody2D*> mWriteOrder;  // parents before children
  bool mWriteOrderDirty = false;
  bool mDrawnPosesShown = false;
  bool mSteppedSinceDrawn = false;
  float mDrawnFraction = -1;
  std::vector<Rigidbody2D*> mPoseScratch;
  std::vector<Collider2D*> mColliders;
  std::vector<Collider2D*> mQueryOnly;  // attached query-only colliders, for their bodies to find
  // Beside each collider: its transform and the version last looked at, so that a sync walks
  // one compact list instead of every collider.
  struct Watch {
    const Transform* transform;
    uint64_t seen;
  };
  std::vector<Watch> mWatch;
  // What the last sync saw: the newest transform version, and whether anything that is not a
  // transform (a shape, a body coming back, an attachment) asked for another look since.
  uint64_t mSyncedVersion = 0;
  bool mSyncDue = true;
  uint64_t mSyncCount = 0;
  std::vector<b2Body*> mReshaped;  // scratch of a sync
  uint32_t mNextSerial = 1;
  std::vector<RaycastHit2D> mInsideHits;  // scratch of the ray casts
  std::vector<Collider2D*> mAttachQueue;
  struct SweepStart {
    Rigidbody2D* body;
    Vec2 position;
    float angle;
  };
  std::vector<SweepStart> mSweepStarts;  // continuous bodies with triggers, before the step
  std::vector<Joint2D*> mJoints;
  bool mJointsPending = false;
  uint64_t mLayerVersion = 0;
  bool mQueriesHitTriggers = true;
  bool mQueriesStartInColliders = true;
};

}  // namespace gs
