#pragma once
// A pin between two bodies, optionally limited to an angle range and driven by a motor. The joint
// angle is the own body's rotation relative to the connected body's, measured from their relative
// rotation when the joint was first built, in degrees counter-clockwise.
#include "engine/physics/Joint2D.h"

namespace gs {

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 0;
};

struct JointMotor2D {
  float motorSpeed = 0;       // degrees per second
  float maxMotorTorque = 10000;
};

class HingeJoint2D : public Joint2D {
 public:
  bool useLimits() const { return mUseLimits; }
  void setUseLimits(bool on);
  JointAngleLimits2D limits() const { return mLimits; }
  void setLimits(JointAngleLimits2D limits);
  void setLimits(float minDeg, float maxDeg) { setLimits(JointAngleLimits2D{minDeg, maxDeg}); }
  bool useMotor() const { return mUseMotor; }
  void setUseMotor(bool on);
  JointMotor2D motor() const { return mMotor; }
  void setMotor(JointMotor2D motor);

  // 0 while the joint is not built.
  float jointAngle() const;
  float jointSpeed() const;
  float referenceAngle() const;

 protected:
  b2Joint* createJoint(b2World& world, const Frames& frames) override;
  void connectionChanged() override;

 private:
  bool mUseLimits = false;
  JointAngleLimits2D mLimits;
  bool mUseMotor = false;
  JointMotor2D mMotor;
  bool mReferenceSet = false;
  float mReferenceAngle = 0;  // radians
};

}  // namespace gs
