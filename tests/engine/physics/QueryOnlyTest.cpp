// Query-only layers: their colliders stay out of Box2D's broad phase, yet rays, overlap tests
// and kinematic triggers find them where they are drawn, and dynamic bodies pass through them.
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/PhysicsLayers.h"

namespace gs::test {
namespace {

class QueryOnly : public PhysicsTest {
 protected:
  void SetUp() override { physics().layers().setQueryOnly(kDamagePart); }

  // A figure as the game builds one: a kinematic root (so that triggers see it) and an arm
  // joint below it carrying a hit box on the query-only layer.
  struct Figure {
    GameObject* root;
    GameObject* arm;
    Collider2D* hitBox;
  };
  Figure figure(Vec2 at) {
    Figure f;
    f.root = object("zombie", at, nullptr, kEnemy);
    auto* rb = f.root->addComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setUseFullKinematicContacts(true);
    f.arm = object("arm", at + Vec2{0, 2}, &f.root->transform(), kDefault);
    GameObject* hit = object("hit", at + Vec2{0, 2}, &f.arm->transform(), kDamagePart);
    hit->setTag("Hand");
    f.hitBox = addBox(hit, {0.4f, 1}, true);
    return f;
  }
  Collider2D* firstHit(Vec2 origin, Vec2 dir) {
    RaycastHit2D h = physics().Raycast(origin, dir, 30, layerBit(kDamagePart));
    return h ? h.collider : nullptr;
  }
};

TEST_F(QueryOnly, QueriesFindAnAnimatedHitBoxWhereItIsDrawn) {
  Figure f = figure({0, 0});
  h.frames(2);
  EXPECT_TRUE(f.hitBox->isQueryOnly());
  EXPECT_TRUE(f.hitBox->inWorld());
  EXPECT_EQ(f.hitBox->attachedRigidbody(), f.root->getComponent<Rigidbody2D>());
  EXPECT_EQ(physics().contactCount(), 0);

  // The animator swings the arm forward and the walker moves on; no step runs in between.
  f.arm->transform().setLocalRotation(90);  // the hit box now lies along x, from the joint
  f.root->transform().translate({3, 0});
  const Vec2 drawn = f.hitBox->bounds().center();
  EXPECT_NEAR(drawn.x, 3, 1e-3f);
  EXPECT_NEAR(drawn.y, 2, 1e-3f);

  EXPECT_EQ(firstHit({-5, 2}, {1, 0}), f.hitBox);
  EXPECT_EQ(firstHit({-5, 2.6f}, {1, 0}), nullptr) << "the box lies flat now, 0.4 high";
  std::vector<RaycastHit2D> all = physics().RaycastAll({drawn.x, -5}, {0, 1}, 30, layerBit(kDamagePart));
  ASSERT_EQ(all.size(), 1u);
  EXPECT_NEAR(all[0].point.y, 1.8f, 1e-2f);
  EXPECT_EQ(all[0].collider->tag(), "Hand");
  EXPECT_EQ(physics().OverlapPoint(drawn, layerBit(kDamagePart)), f.hitBox);
  EXPECT_EQ(physics().OverlapCircle(drawn + Vec2{0.8f, 0}, 0.2f, layerBit(kDamagePart)), nullptr);
  EXPECT_EQ(physics().OverlapBoxAll(drawn, {3, 3}, 0, layerBit(kDamagePart)).size(), 1u);
  EXPECT_EQ(physics().OverlapCircle(drawn, 0.3f, layerBit(kEnemy)), nullptr) << "the mask still rules";
}

TEST_F(QueryOnly, DynamicBodiesPassThroughAndMeetNothing) {
  // A solid shelf on the query-only layer, and one on a normal layer beside it.
  GameObject* shelf = staticBox("shelf", {0, 0}, {3, 0.5f}, kDamagePart);
  auto* shelfSeen = shelf->addComponent<Recorder>();
  staticBox("ledge", {6, 0}, {3, 0.5f});
  Rigidbody2D* through = bodyBox("through", {0, 2}, {0.5f, 0.5f});
  Rigidbody2D* stopped = bodyBox("stopped", {6, 2}, {0.5f, 0.5f});
  auto* throughSeen = through->gameObject()->addComponent<Recorder>();
  h.seconds(1.5f);
  EXPECT_LT(through->position().y, -2);
  EXPECT_NEAR(stopped->position().y, 0.5f, 0.05f);
  EXPECT_TRUE(throughSeen->entries.empty());
  EXPECT_TRUE(shelfSeen->entries.empty());

  // Taking the layer back into the broad phase makes the shelf solid again.
  physics().layers().setQueryOnly(kDamagePart, false);
  through->transform().setPosition(Vec2{0, 2});
  through->setVelocity({0, 0});
  h.seconds(1.5f);
  EXPECT_FALSE(shelf->getComponent<Collider2D>()->isQueryOnly());
  EXPECT_NEAR(through->position().y, 0.5f, 0.05f);
  EXPECT_EQ(throughSeen->count("collisionEnter"), 1);
}

TEST_F(QueryOnly, KinematicTriggersMeetThemWhateverTheyRideOn) {
  physics().setGravity({0, 0});
  physics().ignoreLayerCollision(kDefault, kZombiea);  // the slug meets the hit boxes, not the piece
  // One standing figure, and one fallen: its hit box rides a simulated dynamic piece.
  Figure standing = figure({4, 0});
  GameObject* piece = object("rb_arm", {8, 2}, nullptr, kZombiea);
  piece->addComponent<Rigidbody2D>();
  addBox(piece, {0.2f, 0.2f});
  GameObject* fallenHit = object("hit", {8, 2}, &piece->transform(), kDamagePart);
  Collider2D* fallenBox = addBox(fallenHit, {0.4f, 1}, true);
  auto* standingSeen = standing.hitBox->gameObject()->addComponent<Recorder>();
  auto* fallenSeen = fallenHit->addComponent<Recorder>();

  // The slug: a kinematic trigger sent along the row by its velocity.
  GameObject* slug = object("slug", {0, 2});
  auto* rb = slug->addComponent<Rigidbody2D>();
  rb->setBodyType(RigidbodyType2D::Kinematic);
  rb->setUseFullKinematicContacts(true);
  addBox(slug, {0.3f, 0.12f}, true);
  auto* slugSeen = slug->addComponent<Recorder>();
  rb->setVelocity({10, 0});
  h.seconds(1.2f);

  ASSERT_EQ(slugSeen->count("triggerEnter"), 2);
  EXPECT_EQ(slugSeen->entries[0].other, "hit");
  EXPECT_EQ(slugSeen->count("triggerExit"), 2);
  EXPECT_EQ(standingSeen->count("triggerEnter"), 1);
  EXPECT_EQ(fallenSeen->count("triggerEnter"), 1);
  EXPECT_EQ(standing.root->getComponent<Rigidbody2D>()->attachedColliderCount(), 1);
  EXPECT_EQ(fallenBox->attachedRigidbody(), piece->getComponent<Rigidbody2D>());
}

TEST_F(QueryOnly, FollowTheirBodyInAndOutOfTheWorld) {
  GameObject* piece = object("rb_leg", {0, 5}, nullptr, kZombiea);
  auto* body = piece->addComponent<Rigidbody2D>();
  body->setInterpolate(true);
  addBox(piece, {0.2f, 0.2f});
  GameObject* hit = object("hit", {0, 5}, &piece->transform(), kDamagePart);
  Collider2D* box = addBox(hit, {1, 1}, true);

  // Falling: after the frame's steps the drawn pose lags the body, and rays hit the true one.
  body->setVelocity({0, -5});
  h.frames(7);
  const float truth = body->position().y;
  EXPECT_NE(piece->transform().position().y, truth);
  RaycastHit2D down = physics().Raycast({0, 20}, {0, -1}, 40, layerBit(kDamagePart));
  ASSERT_TRUE(down);
  EXPECT_NEAR(down.point.y, truth + 0.5f, 1e-3f);

  body->setSimulated(false);
  EXPECT_FALSE(box->inWorld());
  EXPECT_EQ(firstHit({-5, piece->transform().position().y}, {1, 0}), nullptr);
  piece->transform().setPosition(Vec2{3, 1});
  body->setSimulated(true);
  EXPECT_TRUE(box->inWorld());
  EXPECT_EQ(firstHit({-5, 1}, {1, 0}), box);

  // Its body goes: the hit box stays, a static collider now, where it is.
  piece->getComponent<Rigidbody2D>()->setEnabled(false);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  h.frames(2);
  EXPECT_TRUE(box->inWorld());
  EXPECT_EQ(firstHit({-5, piece->transform().position().y}, {1, 0}), box);
}

TEST_F(QueryOnly, ALayerChangeMovesAColliderInOrOutOfTheBroadPhase) {
  GameObject* shelf = staticBox("shelf", {0, 0}, {3, 0.5f});
  Rigidbody2D* crate = bodyBox("crate", {0, 1}, {0.5f, 0.5f});
  h.seconds(0.5f);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
  shelf->setLayer(kDamagePart);
  EXPECT_TRUE(shelf->getComponent<Collider2D>()->isQueryOnly());
  h.seconds(1.0f);
  EXPECT_LT(crate->position().y, -1) << "the resting crate falls through";
  EXPECT_TRUE(physics().OverlapPoint({0, 0}, layerBit(kDamagePart)));
}

}  // namespace
}  // namespace gs::test
