#pragma once
// Keeps the two anchors `distance` apart with a spring of the given frequency (Hz) and damping
// ratio; frequency 0 makes it a rigid rod. The distance is taken from the bodies when the joint is
// first built unless it was set.
#include "engine/physics/Joint2D.h"

namespace gs {

class SpringJoint2D : public Joint2D {
 public:
  float distance() const { return mDistance; }
  // Setting it switches the automatic distance off.
  void setDistance(float distance);
  bool autoConfigureDistance() const { return mAutoDistance; }
  void setAutoConfigureDistance(bool on);
  float frequency() const { return mFrequency; }
  void setFrequency(float hz);
  float dampingRatio() const { return mDampingRatio; }
  void setDampingRatio(float ratio);

 protected:
  b2Joint* createJoint(b2World& world, const Frames& frames) override;
  void connectionChanged() override;
  void massChanged() override;

 private:
  void applySpring();

  float mDistance = 0;
  bool mAutoDistance = true;
  bool mDistanceSet = false;
  float mFrequency = 1;
  float mDampingRatio = 0;
};

}  // namespace gs
