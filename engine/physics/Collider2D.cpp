/*
 * Ties a collider to Box2D: it finds the body it belongs to, builds a fixture there or on a static
 * body of its own, and keeps the shape in step with the transform. Changes of parent or of
 * query-only status are queued in the world and carried out by attach, while size and offset
 * changes only mark the shape dirty until syncFromTransform. Scale and mirroring are baked into
 * the fixture's shape, as a Box2D body holds just a position and an angle. The geometry queries at
 * the end work from the transform and need no fixture.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/QueryIndex.h"
#include "engine/physics/Rigidbody2D.h"

namespace gs {
namespace {

// The point is inside when it lies on the same side of all four edges. A point on an edge gives a
// cross product of zero, which sets neither flag, so it counts as inside.
bool insideQuad(const Vec2 (&q)[4], Vec2 p) {
  // Mirroring flips the winding, so accept either one.
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    float c = Vec2::cross(q[(i + 1) % 4] - q[i], p - q[i]);
    if (c > 0) pos = true;
    if (c < 0) neg = true;
  }
  return !(pos && neg);
}

Vec2 closestOnSegment(Vec2 a, Vec2 b, Vec2 p) {
  Vec2 ab = b - a;
  float len2 = ab.sqrLength();
  // A zero-length edge, as in a box of zero size, would divide by zero; its start point is the
  // answer then.
  float t = len2 > 0 ? clamp01(Vec2::dot(p - a, ab) / len2) : 0.0f;
  return a + ab * t;
}

}  // namespace

Collider2D::~Collider2D() {
  if (mWorld) mWorld->removeCollider(this);
}

void Collider2D::onEnable() {
  if (!layerBit(layer()))
    Log::warning(str("Collider2D: object ", gameObject()->name(), " is on layer ", layer(),
                     ", outside 0-31; it meets nothing and no mask finds it"));
  scene().system<Physics2D>().addCollider(this);
}

void Collider2D::onDisable() {
  if (mWorld) mWorld->removeCollider(this);
}

void Collider2D::onTransformParentChanged() {
  if (!mWorld) return;
  // Each scene has its own Physics2D, so a move to another scene changes worlds at once. Within
  // one scene only the nearest body may differ, and that can wait in the queue.
  if (&mWorld->scene() != &scene()) {
    mWorld->removeCollider(this);
    scene().system<Physics2D>().addCollider(this);
    return;
  }
  mWorld->queueAttach(this);
}

void Collider2D::onLayerChanged() {
  if (!mFixture) return;
  if (mWorld->layers().isQueryOnly(layer()) != mQueryOnly) {
    mWorld->queueAttach(this);  // into the broad phase or out of it
    return;
  }
  b2Filter filter = mFixture->GetFilterData();
  filter.categoryBits = layerSlot(layer());
  mFixture->SetFilterData(filter);  // refilters its contacts too
  mWorld->index().update(mFixture);
  b2Body* b = mFixture->GetBody();
  // Box2D leaves sleeping bodies out of its solver, so a body resting on something it no longer
  // meets would hang there.
  b->SetAwake(true);
  wakeTouching(b);
}

void Collider2D::shapeChanged() {
  mShapeDirty = true;
  lookAgain();
}

void Collider2D::lookAgain() {
  if (!mWorld) return;
  // Clearing the watched version makes it differ from the transform's, so the next sync checks
  // this collider.
  mWorld->mWatch[mWorldIndex].seen = 0;
  mWorld->needSync();
}

void Collider2D::movedWithBody(uint64_t before, uint64_t after) {
  // Skips ahead only when both records stood at the version before the write. With a write from 7
  // to 8, a collider at 7 moves to 8 and needs no sync; one still at 5 has an unseen change of its
  // own and must keep it.
  if (!mWorld || mShapeDirty || mSeenVersion != before) return;
  uint64_t& seen = mWorld->mWatch[mWorldIndex].seen;
  if (seen != before) return;
  seen = after;
  mSeenVersion = after;
}

void Collider2D::setOffset(Vec2 offset) {
  mOffset = offset;
  shapeChanged();
}

void Collider2D::setTrigger(bool trigger) {
  if (trigger == mTrigger) return;
  mTrigger = trigger;
  // Box2D would turn a touching contact into a sensor one without telling; start over instead.
  if (mFixture && !mAttachQueued) {
    detachFixture();
    attach();
  }
}

void Collider2D::setFriction(float friction) {
  mFriction = friction < 0 ? 0 : friction;
  refreshMaterial();
}

void Collider2D::setBounciness(float bounciness) {
  mBounciness = clamp01(bounciness);
  refreshMaterial();
}

void Collider2D::refreshMaterial() {
  if (!mFixture) return;
  mFixture->SetFriction(mFriction);
  mFixture->SetRestitution(mBounciness);
  // Box2D mixes friction and restitution into a contact when it is created, so contacts that
  // already exist keep the old values until reset.
  for (b2ContactEdge* e = mFixture->GetBody()->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (c->GetFixtureA() != mFixture && c->GetFixtureB() != mFixture) continue;
    c->ResetFriction();
    c->ResetRestitution();
  }
}

Rigidbody2D* Collider2D::findBody() const {
  // Starts at the collider's own object and goes up, passing over bodies that have no Box2D body
  // or belong to another world.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->mBody && rb->mWorld == mWorld) return rb;
  return nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (!mWorld) return nullptr;
  // While an attachment is queued mRigidbody may name the former body, so the hierarchy is
  // searched instead.
  return mAttachQueued ? findBody() : mRigidbody;
}

bool Collider2D::inWorld() const {
  // Queued attachments are carried out first, or the answer would describe the collider before its
  // last change of parent or layer.
  if (mWorld) mWorld->flushAttachments();
  return present();
}

bool Collider2D::isQueryOnly() const {
  if (mWorld) mWorld->flushAttachments();
  return mFixture && mQueryOnly;
}

bool Collider2D::present() const {
  if (!mFixture) return false;
  if (mQueryOnly) return !mRigidbody || (mRigidbody->mBody && mRigidbody->mSimulated);
  return mFixture->GetBody()->IsEnabled();
}

const b2Body* Collider2D::motionBody() const {
  if (mQueryOnly && mRigidbody && mRigidbody->mBody) return mRigidbody->mBody;
  return mFixture ? mFixture->GetBody() : nullptr;
}

Mat3 Collider2D::queryOnlyMatrix(const Rigidbody2D* body) const {
  const Mat3& drawn = transform().localToWorld();
  if (!body || !body->mBody || !body->mShowingDrawnPose) return drawn;
  // The same place relative to the body as drawn, around the body's true pose.
  const b2Transform& x = body->mBody->GetTransform();
  Mat3 truePose;
  truePose.a = x.q.c;
  truePose.b = x.q.s;
  truePose.c = -x.q.s;
  truePose.d = x.q.c;
  truePose.tx = x.p.x;
  truePose.ty = x.p.y;
  // Read from the right: the collider's drawn place, taken relative to the drawn body, then put on
  // the true pose. Unrotated, with the body drawn at x 2 and truly at 2.5, a collider drawn at 3
  // ends up at 3.5.
  return truePose * inverseFrame(poseOf(body->transform())) * drawn;
}

void Collider2D::attach() {
  Rigidbody2D* target = findBody();
  const bool queryOnly = mWorld->layers().isQueryOnly(layer());
  if (mFixture && target == mRigidbody && queryOnly == mQueryOnly) return;
  // Must come before mQueryOnly is overwritten below, since it reads the old value to know which
  // lists the fixture is in.
  detachFixture();
  b2Body* body;
  Pose2D frame;
  Mat3 world = transform().localToWorld();
  if (target && !queryOnly) {
    body = target->mBody;
    frame = poseOf(target->transform());
  } else {
    // A body of its own: static, and for a query-only collider disabled, so never in the broad
    // phase; the collider moves it to its own pose at each sync.
    if (queryOnly) world = queryOnlyMatrix(target);
    // The angle is that of the transformed x axis. Whatever a position and angle can't express
    // stays in mToFrame and goes into the shape.
    frame = {{world.tx, world.ty}, std::atan2(world.b, world.a)};
    b2BodyDef bd;
    bd.type = b2_staticBody;
    bd.position = toB2(frame.position);
    bd.angle = frame.angle;
    bd.enabled = !queryOnly;
    mOwnBody = mWorld->world().CreateBody(&bd);
    body = mOwnBody;
  }
  mQueryOnly = queryOnly;
  mToFrame = inverseFrame(frame) * world;
  b2PolygonShape poly;
  b2CircleShape circle;
  b2FixtureDef fd;
  fd.shape = makeShape(shapeIn(mToFrame), poly, circle);
  fd.density = 0;  // the body's mass is set, not summed from densities
  fd.friction = mFriction;
  fd.restitution = mBounciness;
  fd.isSensor = mTrigger;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fd.filter.categoryBits = layerSlot(layer());
  mFixture = body->CreateFixture(&fd);
  // Set for a query-only collider too, although its fixture sits on its own body: its pose and
  // presence still depend on this one.
  mRigidbody = target;
  if (queryOnly) mWorld->addQueryOnly(this);
  mWorld->index().add(mFixture);
  if (target && !queryOnly) {
    target->applyMass();
    if (target->mSimulated) body->SetAwake(true);
  }
  mSeenVersion = transform().worldVersion();
  mShapeDirty = false;
}

void Collider2D::detachFixture() {
  if (!mWorld) return;
  if (mFixture) {
    b2Body* b = mFixture->GetBody();
    // The order matters: touching bodies are found through contacts, which DestroyFixture removes,
    // and the pairs and index must let go of the fixture before it is freed.
    wakeTouching(b);
    mWorld->forgetPairs(this);
    mWorld->index().remove(mFixture);
    if (mQueryOnly) mWorld->removeQueryOnly(this);
    b->DestroyFixture(mFixture);
    mFixture = nullptr;
  }
  if (mOwnBody) {
    mWorld->world().DestroyBody(mOwnBody);
    mOwnBody = nullptr;
  }
  if (Rigidbody2D* rb = mRigidbody) {
    mRigidbody = nullptr;
    rb->applyMass();
  }
}

// Only forgets its pointers and slots and makes no Box2D calls, unlike detachFixture.
void Collider2D::detachFromWorld() {
  mIndexSlot = -1;
  mQueryOnlySlot = -1;
  mFixture = nullptr;
  mOwnBody = nullptr;
  mRigidbody = nullptr;
  mAttachQueued = false;
  mWorld = nullptr;
}

void Collider2D::writeShape(const Mat3& toFrame) {
  mToFrame = toFrame;
  b2PolygonShape poly;
  b2CircleShape circle;
  const b2Shape* s = makeShape(shapeIn(toFrame), poly, circle);
  // In place, so contacts survive an animated collider moving on its body.
  b2Shape* target = mFixture->GetShape();
  if (s->GetType() == b2Shape::e_circle) *static_cast<b2CircleShape*>(target) = circle;
  else *static_cast<b2PolygonShape*>(target) = poly;
}

bool Collider2D::syncFromTransform() {
  if (!mFixture) return false;
  if (mRigidbody && !mRigidbody->mSimulated) return false;  // checked again when it comes back
  uint64_t v = transform().worldVersion();
  if (v == mSeenVersion && !mShapeDirty) return false;
  // Recorded only after the early return for an unsimulated body, so a move made meanwhile still
  // shows as a new version later.
  mSeenVersion = v;
  if (mQueryOnly) {
    followOwnBody(queryOnlyMatrix(mRigidbody));
    return false;
  }
  if (mOwnBody) {
    followOwnBody(transform().localToWorld());
    return false;
  }
  Mat3 toFrame = inverseFrame(poseOf(mRigidbody->transform())) * transform().localToWorld();
  // When body and collider moved together, the relative matrix is the same up to rounding and the
  // shape is kept. The dirty flag covers a new size or offset, which this matrix doesn't show.
  if (!mShapeDirty && nearlySame(toFrame, mToFrame)) return false;
  writeShape(toFrame);
  mShapeDirty = false;
  mRigidbody->applyMass();
  return true;
}

void Collider2D::followOwnBody(const Mat3& world) {
  Pose2D p{{world.tx, world.ty}, std::atan2(world.b, world.a)};
  Mat3 toFrame = inverseFrame(p) * world;
  // A collider that only moves keeps its shape on its own body: the body alone goes.
  bool reshaped = mShapeDirty || !nearlySame(toFrame, mToFrame);
  if (reshaped) writeShape(toFrame);
  mShapeDirty = false;
  b2Vec2 cur = mOwnBody->GetPosition();
  // A reshaped collider goes through SetTransform even at an unchanged pose, because that call
  // also refits the fixture's broad-phase box.
  if (reshaped || cur.x != p.position.x || cur.y != p.position.y || mOwnBody->GetAngle() != p.angle) {
    wakeTouching(mOwnBody);
    mOwnBody->SetTransform(toB2(p.position), p.angle);
    mWorld->index().update(mFixture);
  }
}

ColliderShape Collider2D::worldShape() const { return shapeIn(transform().localToWorld()); }

Rect Collider2D::bounds() const {
  ColliderShape s = worldShape();
  if (s.circle) return {s.center.x - s.radius, s.center.y - s.radius, 2 * s.radius, 2 * s.radius};
  Vec2 lo = s.corners[0], hi = s.corners[0];
  for (const Vec2& c : s.corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  ColliderShape s = worldShape();
  if (s.circle) return (point - s.center).sqrLength() <= s.radius * s.radius;
  return insideQuad(s.corners, point);
}

Vec2 Collider2D::ClosestPoint(Vec2 point) const {
  ColliderShape s = worldShape();
  if (s.circle) {
    Vec2 d = point - s.center;
    float len = d.length();
    // Also catches a point at the centre, so the division below never meets a zero length. With
    // radius 2 and a point 6 away, the offset is scaled by 2/6.
    if (len <= s.radius) return point;
    return s.center + d * (s.radius / len);
  }
  if (insideQuad(s.corners, point)) return point;
  // From outside, the nearest point of the box lies on an edge, so the four edges are compared; on
  // a tie the earlier one stays.
  Vec2 best = closestOnSegment(s.corners[0], s.corners[1], point);
  for (int i = 1; i < 4; ++i) {
    Vec2 c = closestOnSegment(s.corners[i], s.corners[(i + 1) % 4], point);
    if ((c - point).sqrLength() < (best - point).sqrLength()) best = c;
  }
  return best;
}

}  // namespace gs
