// Rigid bodies in stepped worlds: gravity, forces, simulated flag, teleports, re-parenting.
#include "tests/engine/physics/PhysicsFixture.h"

namespace gs::test {
namespace {

class PhysicsBodies : public PhysicsTest {};

TEST_F(PhysicsBodies, FallUnderGravityAndWritePosesBack) {
  Rigidbody2D* rb = bodyBox("crate", {0, 10}, {1, 1});
  rb->setInterpolate(false);  // the pose written back at each step, not a drawn one between steps
  Rigidbody2D* light = bodyBox("feather", {5, 10}, {1, 1});
  light->setGravityScale(0.25f);
  Rigidbody2D* still = bodyBox("balloon", {10, 10}, {1, 1});
  still->setGravityScale(0);
  h.seconds(1.0f);
  // About g t^2 / 2 = 4.9 after one second (semi-implicit Euler overshoots a little).
  float fell = 10 - rb->transform().position().y;
  EXPECT_NEAR(fell, 4.9f, 0.3f);
  EXPECT_NEAR(10 - light->transform().position().y, fell * 0.25f, 0.1f);
  EXPECT_NEAR(still->transform().position().y, 10, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, -9.81f, 0.3f);
  expectNear(rb->position(), rb->transform().position().xy(), 1e-5f);
}

TEST_F(PhysicsBodies, MassVelocityAndForces) {
  physics().setGravity({0, 0});
  Rigidbody2D* rb = bodyBox("sled", {0, 0}, {1, 1});
  rb->setMass(4);
  rb->AddForce({2, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().x, 0.5f, 1e-5f);

  rb->setVelocity({0, 0});
  rb->AddForce({40, 0});  // a force acts over one step
  physics().simulate(0.02f);
  EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-4f);
  physics().simulate(0.02f);
  EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-4f);

  rb->setAngularVelocity(90);
  EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);
  rb->setSimulated(false);
  rb->AddForce({100, 0}, ForceMode2D::Impulse);  // ignored while out of the world
  rb->setSimulated(true);
  EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-4f);
}

TEST_F(PhysicsBodies, ImpulseAtAPointSpinsTheBody) {
  physics().setGravity({0, 0});
  Rigidbody2D* left = bodyBox("left", {0, 0}, {1, 1});
  Rigidbody2D* right = bodyBox("right", {5, 0}, {1, 1});
  left->AddForceAtPosition({0, 1}, {0.5f, 0}, ForceMode2D::Impulse);     // up at its right edge
  right->AddForceAtPosition({0, 1}, {4.5f, 0}, ForceMode2D::Impulse);    // up at its left edge
  EXPECT_GT(left->angularVelocity(), 0);  // counter-clockwise
  EXPECT_LT(right->angularVelocity(), 0);
  EXPECT_GT(left->velocity().y, 0);
  h.seconds(0.5f);
  EXPECT_GT(left->transform().rotation(), 10);
  EXPECT_LT(right->transform().rotation(), -10);
}

TEST_F(PhysicsBodies, NotSimulatedStopsAndLeavesTheWorldUntilSimulatedAgain) {
  Rigidbody2D* rb = bodyBox("part", {0, 10}, {1, 1}, RigidbodyType2D::Dynamic, kZombieani);
  GameObject* sensor = staticBox("sensor", {0, 4}, {4, 1}, kDefault, true);
  auto* seen = sensor->addComponent<Recorder>();
  h.seconds(0.5f);
  rb->setSimulated(false);
  float y = rb->transform().position().y;
  h.seconds(1.0f);
  EXPECT_FLOAT_EQ(rb->transform().position().y, y);
  EXPECT_FALSE(physics().Raycast({-5, y}, {1, 0}, 10, layerBit(kZombieani)));
  EXPECT_FALSE(rb->gameObject()->getComponent<Collider2D>()->inWorld());

  // Placed inside the sensor while off: nothing touches it.
  rb->transform().setPosition(Vec2{0, 4});
  h.seconds(0.3f);
  EXPECT_EQ(seen->count("triggerEnter"), 0);
  EXPECT_FALSE(physics().Raycast({-5, 4}, {1, 0}, 10, layerBit(kZombieani)));

  rb->setSimulated(true);
  EXPECT_TRUE(physics().Raycast({-5, 4}, {1, 0}, 10, layerBit(kZombieani)));
  h.seconds(0.1f);
  EXPECT_EQ(seen->count("triggerEnter"), 1);
  EXPECT_LT(rb->transform().position().y, 4);
}

TEST_F(PhysicsBodies, ChangingTheTransformTeleportsASimulatedBody) {
  physics().setGravity({0, 0});
  Rigidbody2D* rb = bodyBox("ball", {0, 0}, {1, 1});
  rb->setVelocity({1, 0});
  h.seconds(0.2f);
  rb->transform().setPosition(Vec2{20, 5});
  rb->transform().setRotation(30);
  physics().simulate(0.02f);
  EXPECT_NEAR(rb->position().x, 20.02f, 1e-3f);  // the velocity is kept
  EXPECT_NEAR(rb->position().y, 5, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
  EXPECT_TRUE(physics().OverlapPoint({20, 5}));
}

TEST_F(PhysicsBodies, ColliderReparentedUnderABodyMovesWithIt) {
  Rigidbody2D* torso = bodyBox("torso", {0, 5}, {1, 1});
  torso->setInterpolate(false);  // hit boxes are where the step left them, as drawn without it
  GameObject* arm = staticBox("arm", {3, 5}, {0.5f, 0.5f}, kZombieani);
  auto* armCollider = arm->getComponent<Collider2D>();
  EXPECT_EQ(armCollider->attachedRigidbody(), nullptr);

  arm->transform().setParent(&torso->transform(), true);
  EXPECT_EQ(armCollider->attachedRigidbody(), torso);
  EXPECT_EQ(torso->attachedColliderCount(), 2);
  h.seconds(0.5f);
  float dropped = 5 - torso->transform().position().y;
  EXPECT_GT(dropped, 0.8f);
  EXPECT_NEAR(arm->transform().position().y, 5 - dropped, 1e-3f);
  RaycastHit2D hit = physics().Raycast({3, -5}, {0, 1}, 20, layerBit(kZombieani));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, armCollider);
  EXPECT_EQ(hit.rigidbody, torso);
  EXPECT_NEAR(hit.point.y, 5 - dropped - 0.25f, 1e-3f);

  // Back out again: a static collider that stays where it was left.
  arm->transform().setParent(nullptr, true);
  EXPECT_EQ(armCollider->attachedRigidbody(), nullptr);
  float y = arm->transform().position().y;
  h.seconds(0.3f);
  EXPECT_FLOAT_EQ(arm->transform().position().y, y);
  EXPECT_TRUE(physics().Raycast({3, -5}, {0, 1}, 20, layerBit(kZombieani)));
  EXPECT_EQ(torso->attachedColliderCount(), 1);
}

TEST_F(PhysicsBodies, DetachingANodeFromItsParentKeepsItsWorldPose) {
  GameObject* ragdoll = object("ragdoll", {3, 2});
  ragdoll->transform().setRotation(30);
  GameObject* node = object("RBbody", {0, 0}, &ragdoll->transform());
  node->transform().setLocalPosition(Vec2{1, 0});
  node->transform().setLocalRotation(10);
  auto* rb = node->addComponent<Rigidbody2D>();
  rb->setInterpolate(false);  // the transform holds the body's own pose between steps
  addBox(node, {0.5f, 1});
  rb->setAngularVelocity(45);
  h.seconds(0.3f);

  Vec2 pos = node->transform().position().xy();
  float angle = rb->rotation();
  Vec2 vel = rb->velocity();
  node->transform().setParent(nullptr, true);
  expectNear(node->transform().position().xy(), pos, 1e-4f);
  physics().syncTransforms();
  expectNear(rb->position(), pos, 1e-4f);
  EXPECT_NEAR(rb->rotation(), angle, 1e-2f);
  expectNear(rb->velocity(), vel, 1e-4f);
  physics().simulate(0.02f);
  expectNear(rb->position(), pos + (vel + Vec2{0, -9.81f * 0.02f}) * 0.02f, 1e-3f);
}

TEST_F(PhysicsBodies, PosesWrittenUnderAMirroredParentMatchTheBody) {
  physics().setGravity({0, 0});
  GameObject* root = object("zombie", {2, 0});
  root->transform().setLocalScale({-1, 1});
  GameObject* node = object("shin", {0, 0}, &root->transform());
  node->transform().setLocalPosition(Vec2{1, 1});
  auto* rb = node->addComponent<Rigidbody2D>();
  rb->setInterpolate(false);  // the pose written back at each step, not a drawn one between steps
  addBox(node, {0.2f, 1});
  rb->setAngularVelocity(90);
  rb->setVelocity({1, 0});
  h.seconds(0.5f);
  // The drawn x axis of the node turns the way the body does.
  Vec2 axis = node->transform().localToWorld().vector({1, 0}).normalized();
  EXPECT_NEAR(axis.angleDeg(), wrapAngle(rb->rotation()), 0.05f);
  expectNear(node->transform().position().xy(), rb->position(), 1e-4f);
  EXPECT_NEAR(rb->position().x, 1.5f, 0.02f);
  // A box 0.2 wide and 1 tall, turned by the body: the hit box is where the node is drawn.
  Vec2 up = node->transform().localToWorld().vector({0, 1}).normalized();
  EXPECT_EQ(physics().OverlapPoint(rb->position() + up * 0.45f), node->getComponent<Collider2D>());
}

// A push projectile: 0.24 across at 60 units a second, 1.2 units a step, shot at a plank 0.1
// thick. Continuous, it stays on its side of the plank, a wall or a lying piece it shoves; stepped
// discretely it passes; so does a continuous one that flies past the plank's end, many steps in
// the air before and after (Box2D's continuous pass need not run for it).
TEST_F(PhysicsBodies, ContinuousBodiesStopAtThinCollidersOthersMayPass) {
  struct Case {
    bool continuous;
    bool plankIsDynamic;
    float aimY;
    bool stops;
  };
  const Case cases[] = {
      {true, false, 0, true}, {true, true, 0, true}, {false, false, 0, false}, {true, false, 3, false}};
  for (const Case& c : cases) {
    HeadlessEngine local;
    Scene& scene = local.scene();
    Physics2D& world = scene.system<Physics2D>();
    world.setGravity({0, 0});
    GameObject* plank = scene.createObject("plank");
    plank->transform().setPosition(Vec2{5.05f, 0});
    if (c.plankIsDynamic) plank->addComponent<Rigidbody2D>()->setMass(50);
    plank->addComponent<BoxCollider2D>()->setSize({0.1f, 2});
    GameObject* shot = scene.createObject("shot");
    shot->transform().setPosition(Vec2{-20, c.aimY});
    auto* rb = shot->addComponent<Rigidbody2D>();
    rb->setContinuous(c.continuous);
    shot->addComponent<CircleCollider2D>()->setRadius(0.12f);
    rb->setVelocity({60, 0});
    local.seconds(1.0f);
    SCOPED_TRACE(str("continuous ", c.continuous, ", dynamic plank ", c.plankIsDynamic, ", aimed at y ", c.aimY));
    const float plankX = plank->transform().position().x;
    if (c.stops) EXPECT_LT(rb->position().x, plankX) << "it stays on its side of the plank";
    else EXPECT_GT(rb->position().x, 30);
  }
}

TEST_F(PhysicsBodies, KinematicAndStaticBodies) {
  Rigidbody2D* lift = bodyBox("lift", {0, 0}, {2, 0.5f}, RigidbodyType2D::Kinematic);
  lift->setVelocity({0, 1});
  Rigidbody2D* wall = bodyBox("wall", {5, 0}, {1, 4}, RigidbodyType2D::Static);
  h.seconds(1.0f);
  EXPECT_NEAR(lift->transform().position().y, 1, 0.03f);  // kinematic: moved by velocity, not gravity
  EXPECT_EQ(wall->transform().position().y, 0);
  wall->transform().setPosition(Vec2{6, 0});
  EXPECT_NEAR(physics().Raycast({0, 0}, {1, 0}, 20).point.x, 5.5f, 1e-3f);

  lift->setBodyType(RigidbodyType2D::Dynamic);
  float y = lift->transform().position().y;
  h.seconds(1.0f);
  EXPECT_LT(lift->transform().position().y, y - 2);
}

TEST_F(PhysicsBodies, RestingBodySleepsAndWakesWhenItsSupportGoesAway) {
  GameObject* ground = floor(0);
  Rigidbody2D* rb = bodyBox("crate", {0, 0.5f}, {1, 1});
  h.seconds(2.0f);
  EXPECT_TRUE(rb->isSleeping());
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
  ground->transform().setPosition(Vec2{0, -10});
  h.seconds(0.5f);
  EXPECT_FALSE(rb->isSleeping());
  EXPECT_LT(rb->transform().position().y, 0);

  rb->setSleepingAllowed(false);
  EXPECT_FALSE(rb->isSleeping());
}

TEST_F(PhysicsBodies, DisabledBodyHandsItsCollidersBackToTheTransform) {
  Rigidbody2D* rb = bodyBox("crate", {0, 5}, {1, 1});
  GameObject* child = staticBox("lid", {0, 6}, {1, 0.2f});
  child->transform().setParent(&rb->transform(), true);
  h.seconds(0.2f);
  rb->setEnabled(false);
  EXPECT_FALSE(rb->inWorld());
  EXPECT_EQ(child->getComponent<Collider2D>()->attachedRigidbody(), nullptr);
  float y = rb->transform().position().y;
  h.seconds(0.3f);
  EXPECT_FLOAT_EQ(rb->transform().position().y, y);
  EXPECT_TRUE(physics().OverlapPoint({0, y}));  // its own collider stays, as a static one
  rb->setEnabled(true);
  EXPECT_EQ(child->getComponent<Collider2D>()->attachedRigidbody(), rb);
  EXPECT_EQ(rb->attachedColliderCount(), 2);
  h.seconds(0.3f);
  EXPECT_LT(rb->transform().position().y, y - 0.2f);
}

}  // namespace
}  // namespace gs::test

namespace gs::test {
namespace {

TEST_F(PhysicsBodies, ColliderAddedBeforeItsBodyJoinsThatBody) {
  GameObject* o = object("crate", {0, 5});
  auto* box = addBox(o, {1, 1});
  h.frames(2);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  auto* rb = o->addComponent<Rigidbody2D>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  h.seconds(0.5f);
  EXPECT_LT(o->transform().position().y, 4);
  EXPECT_EQ(physics().OverlapPoint(o->transform().position().xy()), box);
}

TEST_F(PhysicsBodies, BodyKeptAcrossASceneLoadMovesToThePersistentWorld) {
  h.engine.scenes().registerScene(1, "next", [](Scene&) {});
  Rigidbody2D* rb = bodyBox("keeper", {0, 10}, {1, 1});
  h.engine.scenes().dontDestroyOnLoad(rb->gameObject());
  h.seconds(0.2f);
  h.engine.scenes().loadSceneNow(1);
  Physics2D& kept = h.engine.scenes().persistentScene().system<Physics2D>();
  EXPECT_TRUE(rb->inWorld());
  float y = rb->transform().position().y;
  h.seconds(0.3f);
  EXPECT_LT(rb->transform().position().y, y - 0.5f);
  EXPECT_TRUE(kept.Raycast({-5, rb->transform().position().y}, {1, 0}, 10));
}

}  // namespace
}  // namespace gs::test
