/*
 * Keeps one Box2D joint matched to the component's settings and to the bodies it links. Setters
 * store their value and call rebuild, which destroys the joint and lets tryBuild make it anew from
 * the current transforms. While a needed body is absent the joint stays registered but unbuilt,
 * and Physics2D tries again when joints are marked pending.
 */
#include "engine/physics/Joint2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"

namespace gs {

Joint2D::~Joint2D() {
  if (mWorld) mWorld->removeJoint(this);
}

void Joint2D::onEnable() { scene().system<Physics2D>().addJoint(this); }

void Joint2D::onDisable() {
  if (mWorld) mWorld->removeJoint(this);
}

void Joint2D::onTransformParentChanged() {
  // The old world must let go first: addJoint overwrites mWorld and the list index that
  // removeJoint relies on.
  if (mWorld && &mWorld->scene() != &scene()) {
    mWorld->removeJoint(this);
    scene().system<Physics2D>().addJoint(this);
  }
}

Rigidbody2D* Joint2D::connectedBody() const { return mConnected.get(); }

void Joint2D::setConnectedBody(Rigidbody2D* body) {
  mConnected = Ref<Rigidbody2D>(body);
  mHasConnected = body != nullptr;
  // An automatic anchor was measured in the old body's space, so it is dropped before rebuild
  // measures it against the new one.
  if (mAutoConnectedAnchor) mConnectedAnchorSet = false;
  connectionChanged();
  rebuild();
}

void Joint2D::setAnchor(Vec2 anchor) {
  mAnchor = anchor;
  if (mAutoConnectedAnchor) mConnectedAnchorSet = false;
  rebuild();
}

void Joint2D::setConnectedAnchor(Vec2 anchor) {
  mConnectedAnchor = anchor;
  mAutoConnectedAnchor = false;
  mConnectedAnchorSet = true;
  rebuild();
}

void Joint2D::setAutoConfigureConnectedAnchor(bool on) {
  mAutoConnectedAnchor = on;
  if (on) mConnectedAnchorSet = false;
  rebuild();
}

void Joint2D::setEnableCollision(bool on) {
  if (on == mEnableCollision) return;
  mEnableCollision = on;
  rebuild();
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject()->getComponent<Rigidbody2D>(); }

void Joint2D::rebuild() {
  if (!mWorld) return;
  destroyJoint();
  if (!tryBuild()) mWorld->mJointsPending = true;
}

// Physics2D asks this before destroying a body, because Box2D destroys a body's joints with it and
// mJoint would be left dangling.
bool Joint2D::uses(const b2Body* body) const {
  return mJoint && body && (mJoint->GetBodyA() == body || mJoint->GetBodyB() == body);
}

void Joint2D::destroyJoint() {
  if (!mJoint || !mWorld) return;
  mWorld->world().DestroyJoint(mJoint);  // wakes both bodies
  mJoint = nullptr;
}

bool Joint2D::tryBuild() {
  if (mJoint) return true;
  if (!mWorld) return false;
  Rigidbody2D* own = attachedRigidbody();
  if (!own || !own->mBody || own->mWorld != mWorld) return false;
  Rigidbody2D* other = mConnected.get();
  // Without the flag a dead reference would look like no connection, and the joint would pin the
  // body to the ground.
  if (mHasConnected && !other) return false;  // its body was destroyed
  if (other && (!other->mBody || other->mWorld != mWorld)) return false;
  if (other == own) {
    if (!mWarned)
      Log::warning(str("Joint2D: ", gameObject()->name(), " is connected to its own body; the joint does nothing"));
    mWarned = true;
    return false;
  }
  // Measured from the transforms: a body that is not simulated may lag behind its transform.
  Pose2D poseB = poseOf(own->transform());
  Vec2 worldB = own->transform().transformPoint(mAnchor);
  if (mAutoConnectedAnchor && !mConnectedAnchorSet) {
    // With unrotated, unscaled objects, own at (3,1), anchor (0,1) and other at (1,0), worldB is
    // (3,2) and this stores (2,2). Later builds reuse it, even if the bodies have moved apart.
    mConnectedAnchor = other ? other->transform().inverseTransformPoint(worldB) : worldB;
    mConnectedAnchorSet = true;
  }
  Vec2 worldA = other ? other->transform().transformPoint(mConnectedAnchor) : mConnectedAnchor;
  // The ground body sits unrotated at the origin, so a default pose leaves a world anchor
  // unchanged.
  Pose2D poseA = other ? poseOf(other->transform()) : Pose2D{};
  Frames f;
  f.bodyA = other ? other->mBody : mWorld->ground();
  f.bodyB = own->mBody;
  f.localAnchorA = inverseFrame(poseA).point(worldA);
  f.localAnchorB = inverseFrame(poseB).point(worldB);
  f.worldAnchorA = worldA;
  f.worldAnchorB = worldB;
  f.angleA = poseA.angle;
  f.angleB = poseB.angle;
  f.collideConnected = mEnableCollision;
  mJoint = createJoint(mWorld->world(), f);
  return mJoint != nullptr;
}

}  // namespace gs
