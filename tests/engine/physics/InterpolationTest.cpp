// Simulated bodies drawn between their last two physics poses: 50 steps a second at 60 frames.
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace gs::test {
namespace {

class Interpolation : public PhysicsTest {
 protected:
  // Where the transform stands after each of `n` frames.
  std::vector<Transform*> watched;
  std::vector<std::vector<Vec3>> record(int n) {
    std::vector<std::vector<Vec3>> out(watched.size());
    for (int f = 0; f < n; ++f) {
      h.frames(1);
      for (size_t i = 0; i < watched.size(); ++i)
        out[i].push_back({watched[i]->position().xy(), watched[i]->rotation()});
    }
    return out;
  }
};

TEST_F(Interpolation, ABodyAtConstantSpeedIsDrawnAdvancingEquallyEachFrame) {
  physics().setGravity({0, 0});
  struct Case {
    bool interpolate;
    bool smooth;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.interpolate ? "interpolated" : "not interpolated");
    Rigidbody2D* rb = bodyBox(c.interpolate ? "smooth" : "stepped", {0, 20}, {1, 1});
    rb->setInterpolate(c.interpolate);
    rb->setVelocity({1.5f, -3});
    rb->setAngularDrag(0);
    rb->setAngularVelocity(90);  // crosses 180 degrees on the way
    watched = {&rb->transform()};
    h.frames(3);  // under way
    std::vector<Vec3> poses = record(60)[0];
    int uneven = 0;
    for (size_t i = 1; i < poses.size(); ++i) {
      Vec3 d = poses[i] - poses[i - 1];
      float turn = wrapAngle(d.z);
      bool even = std::fabs(d.x - 1.5f / 60) < 1e-4f && std::fabs(d.y + 3.0f / 60) < 1e-4f &&
                  std::fabs(turn - 90.0f / 60) < 1e-2f;
      uneven += even ? 0 : 1;
    }
    if (c.smooth) EXPECT_EQ(uneven, 0);
    else EXPECT_GT(uneven, 10) << "without it every sixth frame stands still";
    destroyImmediate(rb->gameObject());
  }
}

// Compares the transform with the body where game code runs.
class Witness : public Component {
 public:
  Rigidbody2D* body = nullptr;
  float worstInFixedUpdate = 0, worstInUpdate = 0;
  void fixedUpdate() override { worstInFixedUpdate = std::max(worstInFixedUpdate, gap()); }
  void update() override { worstInUpdate = std::max(worstInUpdate, gap()); }
  float gap() const { return (transform().position().xy() - body->position()).length(); }
};

TEST_F(Interpolation, FixedUpdatesSeeTheTruePoseAndTheDrawnOneIsAtMostAStepBehind) {
  Rigidbody2D* rb = bodyBox("crate", {0, 30}, {1, 1});
  auto* w = rb->gameObject()->addComponent<Witness>();
  w->body = rb;
  h.seconds(1.0f);
  EXPECT_LT(w->worstInFixedUpdate, 1e-5f);
  EXPECT_GT(w->worstInUpdate, 0.05f) << "drawn between steps";
  EXPECT_LE(w->worstInUpdate, rb->velocity().length() * Time::kFixedDeltaTime + 1e-4f);
}

TEST_F(Interpolation, DrawingDoesNotChangeTheSimulation) {
  // Two identical heaps of boxes, one drawn smoothly: the bodies end in the same places.
  floor();
  std::vector<Rigidbody2D*> smooth, stepped;
  for (int i = 0; i < 6; ++i) {
    smooth.push_back(bodyBox("s", {-10 + 0.3f * i, 1.0f + 1.1f * i}, {1, 1}));
    stepped.push_back(bodyBox("t", {10 + 0.3f * i, 1.0f + 1.1f * i}, {1, 1}));
    stepped.back()->setInterpolate(false);
  }
  h.seconds(2.0f);
  for (int i = 0; i < 6; ++i) {
    expectNear(smooth[i]->position() + Vec2{20, 0}, stepped[i]->position(), 1e-4f);
    EXPECT_NEAR(smooth[i]->rotation(), stepped[i]->rotation(), 1e-2f);
  }
}

// Moves its object by hand in the update.
class Mover : public Component {
 public:
  bool go = false;
  Vec2 to;
  void update() override {
    if (!go) return;
    go = false;
    transform().setPosition(to);
  }
};

TEST_F(Interpolation, ATransformMovedByHandMovesTheBody) {
  physics().setGravity({0, 0});
  Rigidbody2D* rb = bodyBox("ball", {0, 0}, {1, 1});
  rb->setVelocity({2, 0});
  auto* m = rb->gameObject()->addComponent<Mover>();
  h.frames(10);
  m->go = true;
  m->to = {5, 5};
  h.frames(1);
  EXPECT_NEAR(rb->transform().position().x, 5, 1e-5f) << "the hand-set pose is not drawn over";
  h.frames(1);  // the next step starts from there
  EXPECT_NEAR(rb->position().y, 5, 1e-4f);
  EXPECT_GT(rb->position().x, 5);
  EXPECT_LT(rb->position().x, 5 + 2 * 2 * Time::kFixedDeltaTime + 1e-4f);
  // Between frames a move by hand (a script, a test) works too.
  rb->transform().setPosition(Vec2{-5, 0});
  h.frames(2);  // one of them steps
  EXPECT_NEAR(rb->position().y, 0, 1e-4f);
  EXPECT_LT(rb->position().x, -4.9f);
}

TEST_F(Interpolation, ReparentingAWhileDrawnNodeKeepsTheBodysMotion) {
  // A ragdoll lets go of a part: the world pose is kept, and the body must not be pulled back to
  // where it was drawn.
  physics().setGravity({0, 0});
  GameObject* ragdoll = object("ragdoll", {0, 0});
  GameObject* node = object("arm", {0, 0}, &ragdoll->transform());
  auto* rb = node->addComponent<Rigidbody2D>();
  addBox(node, {0.5f, 0.5f});
  rb->setVelocity({3, 0});
  Rigidbody2D* twin = bodyBox("twin", {0, 5}, {0.5f, 0.5f});
  twin->setVelocity({3, 0});
  h.frames(7);
  node->transform().setParent(nullptr, true);
  physics().Raycast({-20, 5}, {1, 0}, 40);  // a query syncs in the middle of the frame
  h.frames(7);
  EXPECT_NEAR(rb->position().x, twin->position().x, 1e-4f);
  EXPECT_NEAR(node->transform().position().x, twin->transform().position().x, 1e-4f);
}

TEST_F(Interpolation, BodiesAtRestAreLeftAlone) {
  floor();
  Rigidbody2D* rb = bodyBox("crate", {0, 0.5f}, {1, 1});
  h.seconds(2.0f);
  ASSERT_TRUE(rb->isSleeping());
  uint64_t version = rb->transform().worldVersion();
  h.frames(10);
  EXPECT_EQ(rb->transform().worldVersion(), version) << "a sleeping body's transform is not rewritten";

  // A paused game leaves a moving body where it was drawn.
  Rigidbody2D* thrown = bodyBox("thrown", {5, 5}, {1, 1});
  h.frames(4);
  h.engine.time().setTimeScale(0);
  h.frames(1);
  Vec3 drawn = thrown->transform().position();
  version = thrown->transform().worldVersion();
  h.frames(10);
  EXPECT_EQ(thrown->transform().worldVersion(), version);
  EXPECT_EQ(thrown->transform().position().y, drawn.y);
}

TEST_F(Interpolation, ParentAndChildBodiesAreBothDrawnBetweenTheirSteps) {
  physics().setGravity({0, 0});
  Rigidbody2D* parent = bodyBox("hips", {0, 0}, {1, 1});
  GameObject* childObject = object("thigh", {0, -1}, &parent->transform());
  auto* child = childObject->addComponent<Rigidbody2D>();
  addBox(childObject, {0.4f, 1});
  parent->setVelocity({0, 3});
  child->setVelocity({3, 0});
  watched = {&parent->transform(), &childObject->transform()};
  h.frames(3);
  auto poses = record(30);
  for (size_t i = 1; i < poses[0].size(); ++i) {
    EXPECT_NEAR(poses[0][i].y - poses[0][i - 1].y, 3.0f / 60, 1e-4f);
    EXPECT_NEAR(poses[1][i].x - poses[1][i - 1].x, 3.0f / 60, 1e-4f);
    EXPECT_NEAR(poses[1][i].y - poses[1][i - 1].y, 0, 1e-4f) << "the child does not ride on its parent";
  }
}

}  // namespace
}  // namespace gs::test
