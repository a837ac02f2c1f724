/*
 * Drives a Box2D revolute joint from settings kept in degrees, converting to radians on the way in
 * and back on the way out. Each setter stores its value first and then passes it to the live joint
 * if there is one, so a change made while unbuilt is picked up by createJoint.
 */
#include "engine/physics/HingeJoint2D.h"

#include <algorithm>

#include "engine/physics/PhysicsInternal.h"

namespace gs {
namespace {
b2RevoluteJoint* revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}

void HingeJoint2D::setUseLimits(bool on) {
  mUseLimits = on;
  if (joint()) revolute(joint())->EnableLimit(on);
}

void HingeJoint2D::setLimits(JointAngleLimits2D limits) {
  mLimits = limits;
  // The two ends may come in either order: 30 and -10 go in as lower -10, upper 30, since Box2D
  // expects lower not above upper.
  if (joint())
    revolute(joint())->SetLimits(std::min(limits.min, limits.max) * kDeg2Rad,
                                 std::max(limits.min, limits.max) * kDeg2Rad);
}

void HingeJoint2D::setUseMotor(bool on) {
  mUseMotor = on;
  if (joint()) revolute(joint())->EnableMotor(on);
}

void HingeJoint2D::setMotor(JointMotor2D motor) {
  mMotor = motor;
  if (!joint()) return;
  revolute(joint())->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
  revolute(joint())->SetMaxMotorTorque(motor.maxMotorTorque);
}

float HingeJoint2D::jointAngle() const { return joint() ? revolute(joint())->GetJointAngle() * kRad2Deg : 0.0f; }
float HingeJoint2D::jointSpeed() const { return joint() ? revolute(joint())->GetJointSpeed() * kRad2Deg : 0.0f; }
float HingeJoint2D::referenceAngle() const { return mReferenceAngle * kRad2Deg; }

void HingeJoint2D::connectionChanged() { mReferenceSet = false; }

b2Joint* HingeJoint2D::createJoint(b2World& world, const Frames& f) {
  // Limits are relative to how the two bodies stood when the joint was first made.
  if (!mReferenceSet) {
    // With the own body at 90 degrees and the connected one at 30 this keeps 60, so the joint
    // reads 0. A rebuild after the own body turned to 100 still uses 60 and reads 10.
    mReferenceAngle = f.angleB - f.angleA;
    mReferenceSet = true;
  }
  b2RevoluteJointDef d;
  setJointFrames(d, f);
  d.referenceAngle = mReferenceAngle;
  d.enableLimit = mUseLimits;
  d.lowerAngle = std::min(mLimits.min, mLimits.max) * kDeg2Rad;
  d.upperAngle = std::max(mLimits.min, mLimits.max) * kDeg2Rad;
  d.enableMotor = mUseMotor;
  d.motorSpeed = mMotor.motorSpeed * kDeg2Rad;
  d.maxMotorTorque = mMotor.maxMotorTorque;
  return world.CreateJoint(&d);
}

}  // namespace gs
