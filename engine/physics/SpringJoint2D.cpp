/*
 * Builds a distance joint that is a spring when the frequency is above zero and a rigid rod
 * otherwise. Stiffness and damping depend on the bodies' masses, so applySpring recomputes them
 * when a mass changes. Switching between spring and rod needs a rebuild, because createJoint sets
 * the length limits. An automatic distance is measured once from the anchors and survives rebuilds
 * until the connection changes.
 */
#include "engine/physics/SpringJoint2D.h"

#include <cfloat>

#include "engine/physics/PhysicsInternal.h"

namespace gs {
namespace {
b2DistanceJoint* distanceJoint(b2Joint* j) { return static_cast<b2DistanceJoint*>(j); }

// Stiffness and damping of a spring of `hz` between the two bodies' masses.
void springOf(const b2Body* a, const b2Body* b, float hz, float ratio, float& stiffness, float& damping) {
  float ma = a->GetMass(), mb = b->GetMass();
  // Masses of 2 and 2 act as 1; a body of mass 0 does not give way, so 2 and 0 act as 2. For m = 1
  // at 1 Hz and ratio 0.5, stiffness is about 39.5 and damping 6.28.
  float m = ma > 0 && mb > 0 ? ma * mb / (ma + mb) : (ma > 0 ? ma : mb);
  if (m <= 0) m = 1;
  float omega = 2.0f * kPi * hz;
  stiffness = m * omega * omega;
  damping = 2.0f * m * ratio * omega;
}
}  // namespace

void SpringJoint2D::setDistance(float distance) {
  mDistance = distance > b2_linearSlop ? distance : b2_linearSlop;
  mAutoDistance = false;
  mDistanceSet = true;
  rebuild();
}

void SpringJoint2D::setAutoConfigureDistance(bool on) {
  mAutoDistance = on;
  if (on) mDistanceSet = false;
  rebuild();
}

void SpringJoint2D::setFrequency(float hz) {
  bool wasSpring = mFrequency > 0;
  mFrequency = hz > 0 ? hz : 0;
  if (joint() && wasSpring == (mFrequency > 0)) applySpring();
  else rebuild();
}

void SpringJoint2D::setDampingRatio(float ratio) {
  mDampingRatio = ratio > 0 ? ratio : 0;
  applySpring();
}

void SpringJoint2D::connectionChanged() {
  if (mAutoDistance) mDistanceSet = false;
}

void SpringJoint2D::massChanged() { applySpring(); }

void SpringJoint2D::applySpring() {
  if (!joint() || mFrequency <= 0) return;
  float k, c;
  springOf(joint()->GetBodyA(), joint()->GetBodyB(), mFrequency, mDampingRatio, k, c);
  distanceJoint(joint())->SetStiffness(k);
  distanceJoint(joint())->SetDamping(c);
}

b2Joint* SpringJoint2D::createJoint(b2World& world, const Frames& f) {
  if (mAutoDistance && !mDistanceSet) {
    mDistance = (f.worldAnchorB - f.worldAnchorA).length();
    mDistanceSet = true;
  }
  b2DistanceJointDef d;
  setJointFrames(d, f);
  d.length = mDistance > b2_linearSlop ? mDistance : b2_linearSlop;
  if (mFrequency > 0) {
    // Open limits leave the length to the spring, while equal limits hold it fixed.
    d.minLength = 0;
    d.maxLength = FLT_MAX;
    springOf(f.bodyA, f.bodyB, mFrequency, mDampingRatio, d.stiffness, d.damping);
  } else {
    d.minLength = d.length;
    d.maxLength = d.length;
  }
  return world.CreateJoint(&d);
}

}  // namespace gs
