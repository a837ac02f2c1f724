#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRelay.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/QueryIndex.h"
#include "engine/physics/Rigidbody2D.h"

namespace gs {
namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Removes in O(1); `reindex` tells the moved element its new slot.
template <class T, class Fn>
void swapRemove(std::vector<T*>& list, T* item, size_t index, Fn reindex) {
  if (index >= list.size() || list[index] != item) return;
  list[index] = list.back();
  reindex(list[index], index);
  list.pop_back();
}

int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}
}  // namespace

Physics2D::Physics2D(Scene& scene)
    : mScene(scene), mLayers(scene.engine().system<PhysicsLayers>()) {
  mWorld = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
  mRelay = std::make_unique<ContactRelay>(*this);
  mIndex = std::make_unique<QueryIndex>();
  mWorld->SetContactListener(mRelay.get());
  mWorld->SetContactFilter(mRelay.get());
  b2BodyDef ground;
  mGround = mWorld->CreateBody(&ground);
  mLayerVersion = mLayers.version();
}

Physics2D::~Physics2D() {
  // Whatever is still registered lives on in another scene (kept across scene loads): cut it
  // loose from this world, then hand it to the world of the scene it is in now.
  std::vector<Rigidbody2D*> bodies = mBodies;
  std::vector<Collider2D*> colliders = mColliders;
  std::vector<Joint2D*> joints = mJoints;
  for (Rigidbody2D* rb : bodies) rb->detachFromWorld();
  for (Collider2D* c : colliders) c->detachFromWorld();
  for (Joint2D* j : joints) {
    j->mJoint = nullptr;
    j->mWorld = nullptr;
  }
  mBodies.clear();
  mColliders.clear();
  mJoints.clear();
  mWorld.reset();
  mRelay.reset();
  mIndex.reset();
  auto home = [this](Component* c) -> Physics2D* {
    Scene* s = c->gameObject() ? c->gameObject()->scene() : nullptr;
    return s && s != &mScene ? &s->system<Physics2D>() : nullptr;
  };
  for (Rigidbody2D* rb : bodies)
    if (Physics2D* w = home(rb)) w->addBody(rb);
  for (Collider2D* c : colliders)
    if (Physics2D* w = home(c)) w->addCollider(c);
  for (Joint2D* j : joints)
    if (Physics2D* w = home(j)) w->addJoint(j);
}

void Physics2D::onPhase(FramePhase phase) {
  if (phase == FramePhase::BeforeFixedStep) {
    showTruePoses();  // before fixedUpdate, which must see where the bodies really are
    syncIfChanged();
  } else if (phase == FramePhase::FixedStep) {
    simulate(mScene.engine().time().fixedDeltaTime());
  } else if (phase == FramePhase::AfterFixedSteps) {
    showDrawnPoses(mScene.engine().time().fixedStepFraction());
  }
}

Vec2 Physics2D::gravity() const { return fromB2(mWorld->GetGravity()); }

void Physics2D::setGravity(Vec2 gravity) {
  mWorld->SetGravity(toB2(gravity));
  for (Rigidbody2D* rb : mBodies)
    if (rb->mBody) rb->mBody->SetAwake(true);
}

void Physics2D::setLayerName(int layer, const std::string& name) { mLayers.setLayerName(layer, name); }
const std::string& Physics2D::layerToName(int layer) const { return mLayers.layerToName(layer); }
int Physics2D::nameToLayer(const std::string& name) const { return mLayers.nameToLayer(name); }
uint32_t Physics2D::getMask(std::initializer_list<std::string> names) const { return mLayers.getMask(names); }
void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) { mLayers.ignoreLayerCollision(a, b, ignore); }
bool Physics2D::getIgnoreLayerCollision(int a, int b) const { return mLayers.getIgnoreLayerCollision(a, b); }

void Physics2D::addBody(Rigidbody2D* rb) {
  rb->mWorld = this;
  rb->mWorldIndex = mBodies.size();
  mBodies.push_back(rb);
  rb->createBody();
  mWriteOrderDirty = true;
  // Colliders below that had no body, or a body further up, now belong to this one.
  std::vector<Transform*> stack{&rb->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    for (const auto& comp : t->gameObject().components())
      if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->mWorld == this) queueAttach(c);
    for (Transform* child : t->children()) stack.push_back(child);
  }
  mJointsPending = true;
  buildPendingJoints();
}

void Physics2D::removeBody(Rigidbody2D* rb) {
  if (rb->mWorld != this) return;
  if (b2Body* body = rb->mBody) {
    for (Joint2D* j : mJoints)
      if (j->uses(body)) {
        j->destroyJoint();
        mJointsPending = true;
      }
    for (b2Fixture* f = body->GetFixtureList(); f;) {
      b2Fixture* next = f->GetNext();
      Collider2D* c = colliderOf(f);
      c->detachFixture();
      queueAttach(c);
      f = next;
    }
    // Query-only colliders ride on the body without being on it.
    for (size_t i = mQueryOnly.size(); i-- > 0;) {
      Collider2D* c = mQueryOnly[i];
      if (c->mRigidbody != rb) continue;
      c->detachFixture();
      queueAttach(c);
    }
    wakeTouching(body);
    mWorld->DestroyBody(body);
    rb->mBody = nullptr;
  }
  swapRemove(mBodies, rb, rb->mWorldIndex, [](Rigidbody2D* b, size_t i) { b->mWorldIndex = i; });
  rb->mWorld = nullptr;
  mWriteOrderDirty = true;
}

void Physics2D::addCollider(Collider2D* c) {
  c->mWorld = this;
  c->mWorldIndex = mColliders.size();
  c->mSerial = mNextSerial++;
  mColliders.push_back(c);
  mWatch.push_back({&c->transform(), 0});
  queueAttach(c);
}

void Physics2D::removeCollider(Collider2D* c) {
  if (c->mWorld != this) return;
  if (c->mAttachQueued) {
    mAttachQueue.erase(std::remove(mAttachQueue.begin(), mAttachQueue.end(), c), mAttachQueue.end());
    c->mAttachQueued = false;
  }
  c->detachFixture();
  size_t i = c->mWorldIndex;
  if (i < mColliders.size() && mColliders[i] == c) {
    mColliders[i] = mColliders.back();
    mWatch[i] = mWatch.back();
    mColliders[i]->mWorldIndex = i;
    mColliders.pop_back();
    mWatch.pop_back();
  }
  c->mWorld = nullptr;
}

void Physics2D::queueAttach(Collider2D* c) {
  mSyncDue = true;
  if (c->mAttachQueued) return;
  c->mAttachQueued = true;
  mAttachQueue.push_back(c);
}

void Physics2D::flushAttachments() {
  while (!mAttachQueue.empty()) {
    std::vector<Collider2D*> batch;
    batch.swap(mAttachQueue);
    for (Collider2D* c : batch) {
      if (!c->mAttachQueued) continue;
      c->mAttachQueued = false;
      c->attach();
    }
  }
}

void Physics2D::addJoint(Joint2D* j) {
  j->mWorld = this;
  j->mWorldIndex = mJoints.size();
  mJoints.push_back(j);
  if (!j->tryBuild()) mJointsPending = true;
}

void Physics2D::removeJoint(Joint2D* j) {
  if (j->mWorld != this) return;
  j->destroyJoint();
  swapRemove(mJoints, j, j->mWorldIndex, [](Joint2D* x, size_t i) { x->mWorldIndex = i; });
  j->mWorld = nullptr;
}

void Physics2D::buildPendingJoints() {
  if (!mJointsPending) return;
  mJointsPending = false;
  for (Joint2D* j : mJoints) j->tryBuild();
}

void Physics2D::bodyMassChanged(Rigidbody2D* rb) {
  if (!rb->mBody) return;
  for (Joint2D* j : mJoints)
    if (j->uses(rb->mBody)) j->massChanged();
}

void Physics2D::forgetPairs(Collider2D* c) { mRelay->forget(c); }

void Physics2D::addQueryOnly(Collider2D* c) {
  c->mQueryOnlySlot = static_cast<int>(mQueryOnly.size());
  mQueryOnly.push_back(c);
}

void Physics2D::removeQueryOnly(Collider2D* c) {
  size_t i = static_cast<size_t>(c->mQueryOnlySlot);
  c->mQueryOnlySlot = -1;
  if (i >= mQueryOnly.size() || mQueryOnly[i] != c) return;
  mQueryOnly[i] = mQueryOnly.back();
  mQueryOnly[i]->mQueryOnlySlot = static_cast<int>(i);
  mQueryOnly.pop_back();
}

void Physics2D::ridersChanged(Rigidbody2D* rb) {
  for (Collider2D* c : mQueryOnly) {
    if (c->mRigidbody != rb) continue;
    mIndex->update(c->mFixture);
    c->lookAgain();
  }
}

void Physics2D::followMovedRiders() {
  for (Collider2D* c : mQueryOnly) {
    const Rigidbody2D* rb = c->mRigidbody;
    if (!rb || !rb->mBody || !rb->mSimulated || rb->mType == RigidbodyType2D::Static || !rb->mBody->IsAwake()) continue;
    c->syncFromTransform();  // only those whose transform the write-back moved do anything
  }
}

void Physics2D::syncIfChanged() {
  if (!mSyncDue && mAttachQueue.empty() && mLayers.version() == mLayerVersion &&
      Transform::latestVersion() == mSyncedVersion)
    return;
  syncTransforms();
}

void Physics2D::syncTransforms() {
  // Taken first: whatever changes while this runs is looked at next time.
  uint64_t version = Transform::latestVersion();
  mSyncDue = false;
  ++mSyncCount;
  flushAttachments();
  if (mLayers.version() != mLayerVersion) {
    mLayerVersion = mLayers.version();
    for (Collider2D* c : mColliders) {
      if (!c->mFixture) continue;
      if (mLayers.isQueryOnly(c->layer()) != c->mQueryOnly) queueAttach(c);
      else c->mFixture->Refilter();
    }
    for (Rigidbody2D* rb : mBodies)
      if (rb->mBody) rb->mBody->SetAwake(true);
    flushAttachments();
  }
  for (Rigidbody2D* rb : mBodies) rb->syncFromTransform();
  // Bodies whose child colliders changed shape need their broad-phase boxes refreshed once.
  b2Body* last = nullptr;
  std::vector<b2Body*>& reshaped = mReshaped;
  reshaped.clear();
  for (size_t i = 0; i < mColliders.size(); ++i) {
    uint64_t v = mWatch[i].transform->worldVersion();
    if (v == mWatch[i].seen) continue;
    mWatch[i].seen = v;
    Collider2D* c = mColliders[i];
    if (!c->syncFromTransform()) continue;
    b2Body* b = c->mFixture->GetBody();
    if (b != last && std::find(reshaped.begin(), reshaped.end(), b) == reshaped.end()) reshaped.push_back(b);
    last = b;
  }
  for (b2Body* b : reshaped) {
    b->SetTransform(b->GetPosition(), b->GetAngle());
    b->SetAwake(true);
    mIndex->updateBody(b);
  }
  mSyncedVersion = version;
}

void Physics2D::simulate(float dt) {
  showTruePoses();
  syncIfChanged();
  buildPendingJoints();
  mSweepStarts.clear();
  bool continuous = false;
  for (Rigidbody2D* rb : mBodies) {
    b2Body* b = rb->mBody;
    if (!rb->mContinuous || !b || !rb->mSimulated || rb->mType != RigidbodyType2D::Dynamic) continue;
    continuous = continuous || (b->IsAwake() && mayHitThisStep(b, dt));
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (f->IsSensor()) {
        mSweepStarts.push_back({rb, fromB2(b->GetPosition()), b->GetAngle()});
        break;
      }
  }
  // Box2D's continuous pass sweeps every dynamic body against every non-dynamic one it is near,
  // whether or not it asked for it: a heap of ragdolls on their floors pays it for each pair. It
  // runs only in steps where a body that asked (a fast projectile) may touch something on its
  // way; the rest step discretely.
  mWorld->SetContinuousPhysics(continuous);
  mWorld->Step(dt, kVelocityIterations, kPositionIterations);
  mSteppedSinceDrawn = true;
  for (Rigidbody2D* rb : mBodies)
    if (rb->mBody && rb->mSimulated && rb->mType != RigidbodyType2D::Static) mIndex->updateBody(rb->mBody);
  writeBack();
  followMovedRiders();
  for (const SweepStart& s : mSweepStarts) mRelay->sweepTriggers(s.body->mBody, s.position, s.angle);
  mRelay->kinematicPass();
  mRelay->deliver();
}

namespace {
// Whether some solid collider the body meets lies in reach of its path this step. Box2D's boxes of
// moving bodies are already stretched by their last step's motion, so a body coming the other
// way is seen as well.
class PathCheck : public b2QueryCallback {
 public:
  PathCheck(const b2Body* self, uint32_t meets) : mSelf(self), mMeets(meets) {}
  bool ReportFixture(b2Fixture* f) override {
    if (f->GetBody() == mSelf || f->IsSensor() || !(mMeets & fixtureLayerBit(f))) return true;
    found = true;
    return false;
  }
  bool found = false;

 private:
  const b2Body* mSelf;
  uint32_t mMeets;
};
}  // namespace

bool Physics2D::mayHitThisStep(b2Body* body, float dt) {
  const b2Transform& start = body->GetTransform();
  const b2Vec2 move = dt * body->GetLinearVelocity();
  const b2Transform end(start.p + move, b2Rot(body->GetAngle() + dt * body->GetAngularVelocity()));
  constexpr float kMargin = 0.1f;  // Box2D's own slack around a box
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;  // the continuous pass leaves triggers alone
    const Collider2D* c = colliderOf(f);
    if (!c) continue;
    b2AABB a, b;
    f->GetShape()->ComputeAABB(&a, start, 0);
    f->GetShape()->ComputeAABB(&b, end, 0);
    a.Combine(b);
    a.lowerBound -= b2Vec2(kMargin, kMargin);
    a.upperBound += b2Vec2(kMargin, kMargin);
    PathCheck check(body, mLayers.collisionMask(c->layer()));
    mWorld->QueryAABB(&check, a);
    if (check.found) return true;
  }
  return false;
}

const std::vector<Rigidbody2D*>& Physics2D::writeOrder() {
  if (mWriteOrderDirty) {
    std::vector<std::pair<int, Rigidbody2D*>> byDepth;
    byDepth.reserve(mBodies.size());
    for (Rigidbody2D* rb : mBodies) byDepth.emplace_back(depthOf(rb->transform()), rb);
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    mWriteOrder.clear();
    for (auto& p : byDepth) mWriteOrder.push_back(p.second);
    mWriteOrderDirty = false;
  }
  return mWriteOrder;
}

void Physics2D::writeBack() {
  // Parents first: writing a parent moves its children, which are then set to their own pose.
  for (Rigidbody2D* rb : writeOrder()) rb->writeToTransform();
}

void Physics2D::showDrawnPoses(float stepFraction) {
  // Paused (or between two frames at the same point of a step): every drawn pose is already right.
  if (!mSteppedSinceDrawn && stepFraction == mDrawnFraction) return;
  mSteppedSinceDrawn = false;
  mDrawnFraction = stepFraction;
  // Decide for every body before moving any: a parent's new pose moves its children, which
  // must not then look moved by hand.
  mPoseScratch.clear();
  for (Rigidbody2D* rb : writeOrder())
    if (rb->mayShowDrawnPose()) mPoseScratch.push_back(rb);
  for (Rigidbody2D* rb : mPoseScratch) rb->showDrawnPose(stepFraction);
  if (!mPoseScratch.empty()) mDrawnPosesShown = true;
}

void Physics2D::showTruePoses() {
  if (!mDrawnPosesShown) return;
  mDrawnPosesShown = false;
  mPoseScratch.clear();
  for (Rigidbody2D* rb : writeOrder()) {
    if (rb->drawnPoseStillShown()) mPoseScratch.push_back(rb);
    rb->mShowingDrawnPose = false;  // one moved by hand keeps its place: the sync takes it there
  }
  for (Rigidbody2D* rb : mPoseScratch) rb->showTruePose();
}

int Physics2D::bodyCount() const { return mWorld->GetBodyCount(); }
int Physics2D::contactCount() const { return mWorld->GetContactCount(); }

int Physics2D::touchingContactCount() const {
  int n = 0;
  for (const b2Contact* c = mWorld->GetContactList(); c; c = c->GetNext())
    if (c->IsTouching()) ++n;
  return n;
}

}  // namespace gs
