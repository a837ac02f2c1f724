#pragma once
// A Box2D body for its object. Colliders on the object, and on objects below it that have no
// body of their own, belong to it. A body that is not simulated leaves the world with its
// colliders (no contacts, no query hits) and keeps its settings until it is simulated again.
// Angles are degrees, counter-clockwise; angular velocity is degrees per second.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"  // Value.h needs it complete wherever Component.h goes
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace gs {

class Physics2D;

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return mType; }
  void setBodyType(RigidbodyType2D type);
  bool isKinematic() const { return mType == RigidbodyType2D::Kinematic; }

  // The mass is set, not derived from the colliders; they only place the centre and the inertia.
  float mass() const { return mMass; }
  void setMass(float mass);
  float gravityScale() const { return mGravityScale; }
  void setGravityScale(float scale);
  float drag() const { return mDrag; }
  void setDrag(float drag);
  float angularDrag() const { return mAngularDrag; }
  void setAngularDrag(float drag);
  bool freezeRotation() const { return mFreezeRotation; }
  void setFreezeRotation(bool freeze);
  // Continuous collision against other bodies, for fast small things.
  bool continuous() const { return mContinuous; }
  void setContinuous(bool on);
  // A kinematic body that reports collisions (without response) with static and kinematic colliders.
  bool useFullKinematicContacts() const { return mFullKinematicContacts; }
  void setUseFullKinematicContacts(bool on) { mFullKinematicContacts = on; }

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;
  void setAngularVelocity(float degPerSecond);

  // Drawn between its last two physics poses, so 50 steps a second look smooth at any frame
  // rate. On by default; it matters only for simulated dynamic bodies. From the end of the fixed
  // steps to the next step the transform shows the drawn pose (at most one step behind the
  // body); fixed updates and contact callbacks see the true one. Moving the transform by hand
  // still moves the body.
  bool interpolate() const { return mInterpolate; }
  void setInterpolate(bool on) { mInterpolate = on; }

  bool simulated() const { return mSimulated; }
  void setSimulated(bool on);
  bool isSleeping() const;
  void sleep();
  void wakeUp();
  bool sleepingAllowed() const { return mSleepingAllowed; }
  void setSleepingAllowed(bool on);

  // The body's pose in the world (the transform's, between steps).
  Vec2 position() const;
  float rotation() const;
  Vec2 worldCenterOfMass() const;
  float inertia() const;
  Vec2 getPointVelocity(Vec2 worldPoint) const;

  // Forces act over the next step; impulses change the velocity at once. Ignored while the body
  // is not simulated or not dynamic.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // The body exists in a world (the component is enabled on an active object).
  bool inWorld() const { return mBody != nullptr; }
  int attachedColliderCount() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onTransformParentChanged() override;

 private:
  friend class Physics2D;
  friend class Collider2D;
  friend class Joint2D;
  friend class ContactRelay;

  void createBody();      // by the world
  void detachFromWorld();  // the world is going away
  void applyMass();
  bool canPush() const;
  void syncFromTransform();
  void writeToTransform();
  // Interpolation, driven by the world: whether a drawn pose may replace what the transform shows
  // now, showing it, and putting the true pose back before the next step.
  bool mayShowDrawnPose();
  void showDrawnPose(float stepFraction);
  bool drawnPoseStillShown();
  void showTruePose();
  void putPose(Vec2 position, float angle);
  void startHistory(Vec2 position, float angle);

  Physics2D* mWorld = nullptr;
  b2Body* mBody = nullptr;
  size_t mWorldIndex = 0;
  RigidbodyType2D mType = RigidbodyType2D::Dynamic;
  float mMass = 1;
  float mGravityScale = 1;
  float mDrag = 0;
  float mAngularDrag = 0.05f;
  bool mFreezeRotation = false;
  bool mContinuous = false;
  bool mFullKinematicContacts = false;
  bool mSimulated = true;
  bool mInterpolate = true;
  bool mSleepingAllowed = true;
  Vec2 mVelocity;          // kept while there is no body
  float mAngularVelocity = 0;
  uint64_t mSeenVersion = 0;  // transform version the body matches
  Vec2 mWrittenPosition;      // pose last written to the transform
  float mWrittenAngle = 0;
  Vec2 mStepStartPosition;    // the true pose before the last step
  float mStepStartAngle = 0;
  bool mShowingDrawnPose = false;
  uint64_t mDrawnVersion = 0;  // transform version when the drawn pose was put there
  Vec2 mDrawnPosition;
  float mDrawnAngle = 0;
};

}  // namespace gs
