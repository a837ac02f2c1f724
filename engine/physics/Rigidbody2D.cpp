/*
 * Ties an object's transform to a Box2D body, with poses passing both ways. syncFromTransform
 * teleports the body when the transform was moved by hand, writeToTransform copies the simulated
 * pose back, and showDrawnPose puts a blend of the last two poses on the transform. The
 * transform's version tells the game's moves from those made here, so a pose written here must
 * record the new version. Settings are kept in members as well, so createBody can build a body
 * from them in whichever world comes next.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/QueryIndex.h"

namespace gs {
namespace {
// Inertia per unit mass of a body without solid colliders: a 0.5 x 0.5 box.
constexpr float kBareInertiaPerMass = (0.25f + 0.25f) / 12.0f;
constexpr float kMinMass = 0.0001f;
// A transform within these two limits of the compared pose counts as unmoved, so rounding on the
// way through the matrix does not cause a teleport.
constexpr float kTeleportDistance = 1e-4f;
constexpr float kTeleportAngle = 1e-4f;

b2BodyType bodyTypeOf(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (mWorld) mWorld->removeBody(this);
}

void Rigidbody2D::onEnable() { scene().system<Physics2D>().addBody(this); }

void Rigidbody2D::onDisable() {
  if (mWorld) mWorld->removeBody(this);
  // Cleared after the removal, because detachFromWorld copies the body's velocity into these
  // members. A component that is enabled again starts at rest.
  mVelocity = {};
  mAngularVelocity = 0;
}

void Rigidbody2D::onTransformParentChanged() {
  if (!mWorld) return;
  // A Box2D body belongs to the world that created it, so a move to another scene needs a new body
  // there.
  if (&mWorld->scene() != &scene()) {
    mWorld->removeBody(this);
    scene().system<Physics2D>().addBody(this);
    return;
  }
  mWorld->bodyParentChanged();
}

void Rigidbody2D::createBody() {
  Pose2D p = poseOf(transform());
  b2BodyDef bd;
  bd.type = bodyTypeOf(mType);
  bd.position = toB2(p.position);
  bd.angle = p.angle;
  bd.linearVelocity = toB2(mVelocity);
  bd.angularVelocity = mAngularVelocity * kDeg2Rad;
  bd.linearDamping = mDrag;
  bd.angularDamping = mAngularDrag;
  bd.allowSleep = mSleepingAllowed;
  bd.fixedRotation = mFreezeRotation;
  bd.bullet = mContinuous;
  bd.enabled = mSimulated;
  bd.gravityScale = mGravityScale;
  bd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  mBody = mWorld->world().CreateBody(&bd);
  // The new body has no fixtures yet, so this gives it the bare inertia. The mass data has to be
  // applied again once colliders are attached.
  applyMass();
  startHistory(p.position, p.angle);
  mShowingDrawnPose = false;
  mSeenVersion = transform().worldVersion();
}

// Velocities go back to degrees here, as createBody expects them. The Box2D body itself is not
// destroyed, just forgotten.
void Rigidbody2D::detachFromWorld() {
  if (mBody) {  // carried into the next world
    mVelocity = fromB2(mBody->GetLinearVelocity());
    mAngularVelocity = mBody->GetAngularVelocity() * kRad2Deg;
  }
  mBody = nullptr;
  mWorld = nullptr;
}

// Measures the solid shapes at density 1, then scales the result to the set mass. Two 1 x 1 boxes
// centred at x = 0 and x = 2 with mass 4 give m0 = 2, a centre at x = 1, and i0 = 4.33 scaled by 4
// / 2 to 8.67. That inertia is about the body's origin, as SetMassData expects; Box2D shifts it to
// the centre itself.
void Rigidbody2D::applyMass() {
  if (!mBody || mType != RigidbodyType2D::Dynamic) return;
  // Only solid colliders place the centre: a large trigger should not tip the body over.
  float m0 = 0, i0 = 0;
  b2Vec2 c0(0, 0);
  for (b2Fixture* f = mBody->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    b2MassData md;
    f->GetShape()->ComputeMass(&md, 1.0f);
    m0 += md.mass;
    c0 += md.mass * md.center;
    i0 += md.I;
  }
  b2MassData out;
  out.mass = mMass;
  if (m0 > 0) {
    out.center = (1.0f / m0) * c0;
    out.I = i0 * (mMass / m0);
  } else {
    out.center.SetZero();
    out.I = mMass * kBareInertiaPerMass;
  }
  mBody->SetMassData(&out);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  if (type == mType) return;
  mType = type;
  if (!mBody) return;
  mBody->SetType(bodyTypeOf(type));
  // SetType makes Box2D recompute the mass from fixture densities, so the set mass must be put
  // back afterwards.
  applyMass();
  mWorld->index().updateBody(mBody);
}

void Rigidbody2D::setMass(float mass) {
  mMass = mass < kMinMass ? kMinMass : mass;
  if (!mBody) return;
  applyMass();
  mWorld->bodyMassChanged(this);
}

void Rigidbody2D::setGravityScale(float scale) {
  mGravityScale = scale;
  if (mBody) {
    mBody->SetGravityScale(scale);
    // Box2D does not wake a body for a new gravity scale, so a sleeping one would stay where it
    // is.
    mBody->SetAwake(true);
  }
}

void Rigidbody2D::setDrag(float drag) {
  mDrag = drag < 0 ? 0 : drag;
  if (mBody) mBody->SetLinearDamping(mDrag);
}

void Rigidbody2D::setAngularDrag(float drag) {
  mAngularDrag = drag < 0 ? 0 : drag;
  if (mBody) mBody->SetAngularDamping(mAngularDrag);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  mFreezeRotation = freeze;
  if (!mBody) return;
  mBody->SetFixedRotation(freeze);
  // SetFixedRotation also resets the mass data from the fixtures, which would lose the set mass.
  applyMass();
}

void Rigidbody2D::setContinuous(bool on) {
  mContinuous = on;
  if (mBody) mBody->SetBullet(on);
}

// While a body exists Box2D holds the velocity, and the member may be out of date until
// detachFromWorld refreshes it.
Vec2 Rigidbody2D::velocity() const { return mBody ? fromB2(mBody->GetLinearVelocity()) : mVelocity; }

void Rigidbody2D::setVelocity(Vec2 v) {
  if (mBody) mBody->SetLinearVelocity(toB2(v));
  else mVelocity = v;
}

float Rigidbody2D::angularVelocity() const {
  return mBody ? mBody->GetAngularVelocity() * kRad2Deg : mAngularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degPerSecond) {
  if (mBody) mBody->SetAngularVelocity(degPerSecond * kDeg2Rad);
  else mAngularVelocity = degPerSecond;
}

void Rigidbody2D::setSimulated(bool on) {
  if (mSimulated == on) return;
  mSimulated = on;
  if (!mBody) return;
  if (!on) {
    mShowingDrawnPose = false;  // the transform is the game's again, from where it was drawn
    // This comes before disabling, since Box2D then destroys the contacts that link the body to
    // its neighbours.
    wakeTouching(mBody);  // whatever rested on it falls
    mBody->SetEnabled(false);
    mWorld->index().updateBody(mBody);
    mWorld->ridersChanged(this);
    return;
  }
  // It comes back where its transform is now (the ragdoll snaps nodes to the pose while off).
  Pose2D p = poseOf(transform());
  // The body is moved while still disabled, so Box2D creates its proxies at the new place and the
  // index reads boxes from there. Enabling it first would put it back at its old pose.
  mBody->SetTransform(toB2(p.position), p.angle);
  startHistory(p.position, p.angle);
  mSeenVersion = transform().worldVersion();
  mBody->SetEnabled(true);
  mBody->SetAwake(true);
  mWorld->index().updateBody(mBody);
  for (b2Fixture* f = mBody->GetFixtureList(); f; f = f->GetNext()) colliderOf(f)->lookAgain();
  mWorld->ridersChanged(this);
}

bool Rigidbody2D::isSleeping() const { return !mBody || !mSimulated || !mBody->IsAwake(); }

void Rigidbody2D::sleep() {
  if (mBody) mBody->SetAwake(false);
}

void Rigidbody2D::wakeUp() {
  if (mBody) mBody->SetAwake(true);
}

void Rigidbody2D::setSleepingAllowed(bool on) {
  mSleepingAllowed = on;
  if (mBody) mBody->SetSleepingAllowed(on);
}

// With a body this is the physics pose, which can be ahead of the drawn pose that the transform
// shows.
Vec2 Rigidbody2D::position() const {
  return mBody ? fromB2(mBody->GetPosition()) : poseOf(transform()).position;
}

float Rigidbody2D::rotation() const {
  return (mBody ? mBody->GetAngle() : poseOf(transform()).angle) * kRad2Deg;
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (mWorld) mWorld->flushAttachments();
  return mBody ? fromB2(mBody->GetWorldCenter()) : position();
}

float Rigidbody2D::inertia() const {
  if (mWorld) mWorld->flushAttachments();
  return mBody ? mBody->GetInertia() : 0.0f;
}

// The spin counts too: at 2 radians per second, a point 3 to the right of a resting centre of mass
// moves up at 6. Without a body the result is zero, even if a velocity is stored.
Vec2 Rigidbody2D::getPointVelocity(Vec2 worldPoint) const {
  return mBody ? fromB2(mBody->GetLinearVelocityFromWorldPoint(toB2(worldPoint))) : Vec2{};
}

// A body exists only while mWorld is set, so callers may use mWorld after a true result.
bool Rigidbody2D::canPush() const { return mBody && mSimulated && mType == RigidbodyType2D::Dynamic; }

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!canPush()) return;
  if (mode == ForceMode2D::Impulse) mBody->ApplyLinearImpulseToCenter(toB2(force), true);
  else mBody->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode) {
  if (!canPush()) return;
  // The centre of mass must reflect colliders attached this frame.
  mWorld->flushAttachments();
  if (mode == ForceMode2D::Impulse) mBody->ApplyLinearImpulse(toB2(force), toB2(position), true);
  else mBody->ApplyForce(toB2(force), toB2(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!canPush()) return;
  mWorld->flushAttachments();
  if (mode == ForceMode2D::Impulse) mBody->ApplyAngularImpulse(torque, true);
  else mBody->ApplyTorque(torque, true);
}

int Rigidbody2D::attachedColliderCount() const {
  if (mWorld) mWorld->flushAttachments();
  int n = 0;
  if (mBody)
    for (const b2Fixture* f = mBody->GetFixtureList(); f; f = f->GetNext()) ++n;
  // Query-only colliders do not have their fixtures on this body's list, so they are counted by
  // their owner.
  if (mWorld)
    for (const Collider2D* c : mWorld->mQueryOnly) n += c->mRigidbody == this;
  return n;
}

void Rigidbody2D::syncFromTransform() {
  if (!mBody || !mSimulated) return;
  uint64_t v = transform().worldVersion();
  if (v == mSeenVersion) return;
  if (drawnPoseStillShown()) return;  // the body is where it was; only the drawing lags
  mSeenVersion = v;
  mShowingDrawnPose = false;  // moved by hand: this is the body's pose now
  // Re-parenting that keeps the world pose bumps the version without moving anything.
  Pose2D p = poseOf(transform());
  // The comparison is with the body, not with the last transform seen, so tiny nudges add up:
  // three of 0.00004 make 0.00012 and do move a resting body.
  if ((p.position - fromB2(mBody->GetPosition())).length() <= kTeleportDistance &&
      angleGap(p.angle, mBody->GetAngle()) <= kTeleportAngle)
    return;
  wakeTouching(mBody);
  mBody->SetTransform(toB2(p.position), p.angle);
  mBody->SetAwake(true);
  mWorld->index().updateBody(mBody);
  startHistory(p.position, p.angle);  // a teleport is not drawn as motion
}

void Rigidbody2D::writeToTransform() {
  if (!mBody || !mSimulated || mType == RigidbodyType2D::Static) return;
  // The history shifts even when the body has not moved. Going from x = 1.0 to 1.2 leaves start
  // 1.0 and written 1.2; a step at rest then makes both 1.2, which ends the blend. It must run
  // once per step, as a second call would erase the motion.
  mStepStartPosition = mWrittenPosition;
  mStepStartAngle = mWrittenAngle;
  b2Vec2 p = mBody->GetPosition();
  float a = mBody->GetAngle();
  if (p.x == mWrittenPosition.x && p.y == mWrittenPosition.y && a == mWrittenAngle) return;
  putPose(fromB2(p), a);
  mWrittenPosition = fromB2(p);
  mWrittenAngle = a;
}

void Rigidbody2D::putPose(Vec2 position, float angle) {
  uint64_t before = transform().worldVersion();
  writePose(transform(), position, angle);
  // Read after the write, so syncFromTransform does not take this pose for a move by hand.
  // Otherwise a drawn pose, which lags behind, would pull the body back.
  mSeenVersion = transform().worldVersion();
  // Colliders on the body's own object keep their shape on it; the sync need not look at them.
  for (b2Fixture* f = mBody->GetFixtureList(); f; f = f->GetNext()) {
    Collider2D* c = colliderOf(f);
    if (c->gameObject() == gameObject()) c->movedWithBody(before, mSeenVersion);
  }
}

// Equal ends mean there is no motion to blend, so the object does not glide in from its old place.
void Rigidbody2D::startHistory(Vec2 position, float angle) {
  mWrittenPosition = mStepStartPosition = position;
  mWrittenAngle = mStepStartAngle = angle;
}

bool Rigidbody2D::mayShowDrawnPose() {
  if (!mInterpolate || !mBody || !mSimulated || mType != RigidbodyType2D::Dynamic) return false;
  // A transform moved by hand since the physics last put a pose there keeps what it was given.
  if (mShowingDrawnPose ? !drawnPoseStillShown() : transform().worldVersion() != mSeenVersion) return false;
  // At rest the true pose is the drawn one; leaving the transform alone keeps the sync idle.
  return mShowingDrawnPose || mStepStartPosition.x != mWrittenPosition.x ||
         mStepStartPosition.y != mWrittenPosition.y || mStepStartAngle != mWrittenAngle;
}

void Rigidbody2D::showDrawnPose(float stepFraction) {
  Vec2 from = mStepStartPosition, to = mWrittenPosition;
  // The remainder takes the short way round: from 170 to -170 degrees is a turn of +20, not -340.
  // At a fraction of 0.25, a move from x = 1.0 to 1.2 is drawn at 1.05.
  float turn = std::remainder(mWrittenAngle - mStepStartAngle, 2.0f * kPi);
  mDrawnPosition = from + (to - from) * stepFraction;
  mDrawnAngle = mStepStartAngle + turn * stepFraction;
  putPose(mDrawnPosition, mDrawnAngle);
  mDrawnVersion = mSeenVersion;
  mShowingDrawnPose = true;
}

bool Rigidbody2D::drawnPoseStillShown() {
  if (!mShowingDrawnPose || !mBody) return false;
  uint64_t v = transform().worldVersion();
  if (v == mDrawnVersion) return true;
  // Re-parenting that keeps the world pose touches the transform without moving it.
  Pose2D p = poseOf(transform());
  if ((p.position - mDrawnPosition).length() > kTeleportDistance || angleGap(p.angle, mDrawnAngle) > kTeleportAngle)
    return false;
  // Both versions move on together, so the next call returns early and the sync still sees the
  // body as matched.
  mDrawnVersion = mSeenVersion = v;
  return true;
}

// Puts back the pose stored by the last write. The body is not touched, and putPose records the
// version, so the next sync finds nothing to move.
void Rigidbody2D::showTruePose() {
  mShowingDrawnPose = false;
  putPose(mWrittenPosition, mWrittenAngle);
}

}  // namespace gs
