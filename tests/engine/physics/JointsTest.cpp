// Hinge and spring joints, switched on and off while the world runs.
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace gs::test {
namespace {

class PhysicsJoints : public PhysicsTest {
 protected:
  // A bar two units long, pinned to the world at its left end, starting level.
  HingeJoint2D* pinnedBar(Rigidbody2D** out = nullptr) {
    Rigidbody2D* bar = bodyBox("bar", {1, 0}, {2, 0.2f});
    auto* hinge = bar->gameObject()->addComponent<HingeJoint2D>();
    hinge->setAnchor({-1, 0});
    if (out) *out = bar;
    return hinge;
  }
};

TEST_F(PhysicsJoints, HingeWithLimitsHoldsItsRangeAndSwingsPastItWithout) {
  Rigidbody2D* bar = nullptr;
  HingeJoint2D* hinge = pinnedBar(&bar);
  hinge->setLimits(-30, 30);
  hinge->setUseLimits(true);
  ASSERT_TRUE(hinge->isBuilt());
  expectNear(hinge->connectedAnchor(), {0, 0});

  float lowest = 0;
  for (int i = 0; i < 120; ++i) {
    h.frames(1);
    lowest = std::min(lowest, hinge->jointAngle());
  }
  EXPECT_GT(lowest, -32);
  EXPECT_NEAR(hinge->jointAngle(), -30, 2);
  EXPECT_NEAR(bar->rotation(), -30, 2);
  // The pinned end stays at the pin.
  expectNear(bar->transform().transformPoint({-1, 0}), {0, 0}, 0.02f);

  hinge->setUseLimits(false);
  for (int i = 0; i < 90; ++i) {
    h.frames(1);
    lowest = std::min(lowest, hinge->jointAngle());
  }
  EXPECT_LT(lowest, -80);
}

TEST_F(PhysicsJoints, HingeBetweenTwoBodiesMeasuresFromItsFirstPose) {
  Rigidbody2D* thigh = bodyBox("thigh", {0, 5}, {0.3f, 1}, RigidbodyType2D::Static);
  thigh->transform().setRotation(20);
  Rigidbody2D* shin = bodyBox("shin", {0, 4}, {0.3f, 1});
  shin->transform().setRotation(20);
  auto* knee = shin->gameObject()->addComponent<HingeJoint2D>();
  knee->setConnectedBody(thigh);
  knee->setAnchor({0, 0.5f});
  knee->setLimits(-5, 5);
  knee->setUseLimits(true);
  EXPECT_NEAR(knee->referenceAngle(), 0, 1e-3f);
  EXPECT_NEAR(knee->jointAngle(), 0, 1e-3f);
  h.seconds(1.5f);
  EXPECT_GE(knee->jointAngle(), -6);
  EXPECT_LE(knee->jointAngle(), 6);
  EXPECT_EQ(knee->connectedBody(), thigh);
}

TEST_F(PhysicsJoints, SpringJointSwitchedOffLetsItsBodyFall) {
  Rigidbody2D* weight = bodyBox("weight", {0, -2}, {0.5f, 0.5f});
  auto* spring = weight->gameObject()->addComponent<SpringJoint2D>();
  spring->setFrequency(3);
  spring->setDampingRatio(0.8f);
  ASSERT_TRUE(spring->isBuilt());
  expectNear(spring->connectedAnchor(), {0, -2});  // the world point under the weight
  spring->setConnectedAnchor({0, 0});
  spring->setDistance(2);
  h.seconds(2.0f);
  float sag = 9.81f / ((2 * kPi * 3) * (2 * kPi * 3));
  EXPECT_NEAR(weight->transform().position().y, -2 - sag, 0.05f);

  spring->setEnabled(false);
  EXPECT_FALSE(spring->isBuilt());
  h.seconds(1.0f);
  EXPECT_LT(weight->transform().position().y, -5);
}

TEST_F(PhysicsJoints, SwitchingJointsWorksAtAnyTime) {
  Rigidbody2D* bar = nullptr;
  HingeJoint2D* hinge = pinnedBar(&bar);
  // Off and on within a frame, and while its body is out of the world.
  hinge->setEnabled(false);
  hinge->setEnabled(true);
  EXPECT_TRUE(hinge->isBuilt());
  bar->setSimulated(false);
  hinge->setEnabled(false);
  hinge->setEnabled(true);
  bar->setSimulated(true);
  h.seconds(1.0f);
  expectNear(bar->transform().transformPoint({-1, 0}), {0, 0}, 0.03f);

  // A body that is disabled and enabled again gets its joint back.
  bar->setEnabled(false);
  EXPECT_FALSE(hinge->isBuilt());
  bar->setEnabled(true);
  EXPECT_TRUE(hinge->isBuilt());

  // A connected body that dies leaves the joint unbuilt, not dangling.
  Rigidbody2D* post = bodyBox("post", {5, 0}, {0.2f, 0.2f}, RigidbodyType2D::Static);
  Rigidbody2D* flag = bodyBox("flag", {6, 0}, {1, 0.5f});
  auto* pin = flag->gameObject()->addComponent<HingeJoint2D>();
  pin->setConnectedBody(post);
  pin->setAnchor({-1, 0});
  EXPECT_TRUE(pin->isBuilt());
  destroyImmediate(post->gameObject());
  EXPECT_FALSE(pin->isBuilt());
  h.seconds(0.5f);
  EXPECT_FALSE(pin->isBuilt());
  EXPECT_LT(flag->transform().position().y, -0.5f);
}

// Turns its hinge's limits off from a collision callback, as a dying zombie does.
class LimpOnImpact : public Component {
 public:
  HingeJoint2D* hinge = nullptr;
  void onCollisionEnter2D(const Collision2D&) override { hinge->setUseLimits(false); }
};

TEST_F(PhysicsJoints, LimitsMaySwitchOffFromACallback) {
  Rigidbody2D* bar = nullptr;
  HingeJoint2D* hinge = pinnedBar(&bar);
  hinge->setLimits(-10, 10);
  hinge->setUseLimits(true);
  staticBox("rock", {1.5f, -0.6f}, {0.5f, 0.5f});
  bar->gameObject()->addComponent<LimpOnImpact>()->hinge = hinge;
  h.seconds(0.5f);
  EXPECT_FALSE(hinge->useLimits());
}

}  // namespace
}  // namespace gs::test
