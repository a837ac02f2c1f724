// Ray casts, overlaps and closest points against a real world.
#include "tests/engine/physics/PhysicsFixture.h"

namespace gs::test {
namespace {

class PhysicsQueries : public PhysicsTest {};

TEST_F(PhysicsQueries, RayThroughMixedLayersReturnsTheMaskedOnesNearestFirst) {
  // Made far to near, so the order must come from sorting.
  GameObject* far = staticBox("far", {8, 0}, {1, 1}, kZombieani);
  GameObject* middle = staticBox("middle", {5, 0}, {1, 1}, kEnemy);
  GameObject* near = staticBox("near", {2, 0}, {1, 1}, kDamagePart);
  // kEnemy is left out, so the middle box lies on the ray yet must not be reported.
  uint32_t mask = layerBit(kZombieani) | layerBit(kDamagePart);

  auto hits = physics().RaycastAll({0, 0}, {1, 0}, 30, mask);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject, near);
  EXPECT_EQ(hits[1].gameObject, far);
  // Each box is one unit wide, so the ray enters half a unit before its centre: 2 - 0.5 = 1.5 and
  // 8 - 0.5 = 7.5.
  expectNear(hits[0].point, {1.5f, 0});
  expectNear(hits[1].point, {7.5f, 0});
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 7.5f, 1e-3f);
  expectNear(hits[0].normal, {-1, 0});
  EXPECT_EQ(hits[0].collider, near->getComponent<Collider2D>());
  EXPECT_EQ(hits[0].rigidbody, nullptr);

  RaycastHit2D nearest = physics().Raycast({0, 0}, {1, 0}, 30, layerBit(kEnemy));
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest.gameObject, middle);
  EXPECT_NEAR(nearest.distance, 4.5f, 1e-3f);

  // The length counts; a direction needs no normalising.
  EXPECT_EQ(physics().RaycastAll({0, 0}, {3, 0}, 5, mask).size(), 1u);
  EXPECT_EQ(physics().RaycastAll({0, 0}, {1, 0}, 30, kAllLayers).size(), 3u);
  EXPECT_FALSE(physics().Raycast({0, 0}, {-1, 0}, 30, mask));
  EXPECT_TRUE(physics().RaycastAll({0, 0}, {0, 0}, 30, mask).empty());
}

TEST_F(PhysicsQueries, RayStartingInsideAColliderHitsItAtItsOrigin) {
  GameObject* around = staticBox("around", {0, 0}, {2, 2});
  GameObject* ahead = staticBox("ahead", {4, 0}, {1, 1});

  auto hits = physics().RaycastAll({0.2f, 0.1f}, {1, 0}, 10);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject, around);
  // The start lies within the box's span of -1 to 1, so no face is crossed: the distance is
  // exactly zero, the point is the ray's origin and the normal is its direction reversed.
  EXPECT_EQ(hits[0].distance, 0.0f);
  expectNear(hits[0].point, {0.2f, 0.1f});
  expectNear(hits[0].normal, {-1, 0});
  EXPECT_EQ(hits[1].gameObject, ahead);
  EXPECT_NEAR(hits[1].distance, 3.3f, 1e-3f);
  EXPECT_EQ(physics().Raycast({0.2f, 0.1f}, {1, 0}, 10).gameObject, around);

  // With the switch off the surrounding box drops out altogether; its far face at x = 1 is not
  // reported either, so the box ahead comes first.
  physics().setQueriesStartInColliders(false);
  EXPECT_EQ(physics().Raycast({0.2f, 0.1f}, {1, 0}, 10).gameObject, ahead);
}

// Moves its object in update and casts at once, as an animation event would.
class MoveThenCast : public Component {
 public:
  Vec2 to;
  RaycastHit2D atNew, atOld;
  bool done = false;
  void update() override {
    // Only the first update counts: a second one would read the new place as the old one and
    // overwrite both results.
    if (done) return;
    done = true;
    Vec2 from = transform().position().xy();
    transform().setPosition(to);
    auto& p = scene().system<Physics2D>();
    atNew = p.Raycast({to.x, -5}, {0, 1}, 10);
    atOld = p.Raycast({from.x, -5}, {0, 1}, 10);
  }
};

TEST_F(PhysicsQueries, AnimatedColliderIsHitWhereItWasMovedThisFrame) {
  GameObject* box = staticBox("hitbox", {0, 0}, {1, 1}, kZombieani);
  // The box spends three frames at the origin first, so a cast against a stale pose would hit
  // there and miss at x = 6.
  h.frames(3);
  auto* mover = box->addComponent<MoveThenCast>();
  mover->to = {6, 0};
  h.frames(1);
  ASSERT_TRUE(mover->done);
  ASSERT_TRUE(mover->atNew);
  EXPECT_EQ(mover->atNew.gameObject, box);
  expectNear(mover->atNew.point, {6, -0.5f});
  EXPECT_FALSE(mover->atOld);

  // A child hit box follows its animated parent the same way.
  GameObject* root = object("zombie", {0, 0});
  GameObject* arm = object("arm", {10, 2}, &root->transform(), kZombieani);
  addBox(arm, {0.4f, 0.4f});
  EXPECT_TRUE(physics().Raycast({10, -5}, {0, 1}, 10));
  root->transform().setRotation(90);  // about the root: the arm swings to (-2, 10)
  EXPECT_FALSE(physics().Raycast({10, -5}, {0, 1}, 10));
  RaycastHit2D swung = physics().Raycast({-2, 0}, {0, 1}, 20, layerBit(kZombieani));
  ASSERT_TRUE(swung);
  EXPECT_EQ(swung.gameObject, arm);
  // The arm's centre is at y = 10 and its side is 0.4, so a ray from below meets it at 10 - 0.2 =
  // 9.8; the quarter turn leaves the square's outline unchanged.
  EXPECT_NEAR(swung.point.y, 9.8f, 1e-3f);
}

TEST_F(PhysicsQueries, LayerChangeTakesEffectOnTheNextQuery) {
  GameObject* box = staticBox("part", {3, 0}, {1, 1}, kDamagePart);
  EXPECT_TRUE(physics().Raycast({0, 0}, {1, 0}, 10, layerBit(kDamagePart)));
  // No frame runs between the change and the queries, so the new layer must take effect without a
  // step.
  box->setLayer(kEnemy);
  EXPECT_FALSE(physics().Raycast({0, 0}, {1, 0}, 10, layerBit(kDamagePart)));
  EXPECT_TRUE(physics().Raycast({0, 0}, {1, 0}, 10, layerBit(kEnemy)));
  EXPECT_EQ(physics().OverlapPoint({3, 0}, layerBit(kDamagePart)), nullptr);
}

TEST_F(PhysicsQueries, TriggersAndDisabledCollidersInQueries) {
  GameObject* trig = staticBox("trigger", {3, 0}, {1, 1}, kDefault, true);
  EXPECT_EQ(physics().Raycast({0, 0}, {1, 0}, 10).gameObject, trig);
  physics().setQueriesHitTriggers(false);
  EXPECT_FALSE(physics().Raycast({0, 0}, {1, 0}, 10));
  // Triggers are let back in so that the misses below come from the disabled collider and the
  // inactive object alone.
  physics().setQueriesHitTriggers(true);

  trig->getComponent<Collider2D>()->setEnabled(false);
  EXPECT_FALSE(physics().Raycast({0, 0}, {1, 0}, 10));
  trig->getComponent<Collider2D>()->setEnabled(true);
  EXPECT_TRUE(physics().Raycast({0, 0}, {1, 0}, 10));
  trig->setActive(false);
  EXPECT_FALSE(physics().Raycast({0, 0}, {1, 0}, 10));
}

TEST_F(PhysicsQueries, OverlapsOfPointBoxAndCircle) {
  GameObject* a = staticBox("a", {0, 0}, {2, 2}, kEnemy);
  GameObject* b = object("b", {5, 0}, nullptr, kZombieani);
  b->addComponent<CircleCollider2D>()->setRadius(1);

  EXPECT_EQ(physics().OverlapPoint({0.9f, 0.9f}), a->getComponent<Collider2D>());
  EXPECT_EQ(physics().OverlapPoint({1.1f, 0}), nullptr);
  EXPECT_EQ(physics().OverlapPoint({5.7f, 0}), b->getComponent<Collider2D>());
  EXPECT_EQ(physics().OverlapPoint({5.8f, 0.8f}), nullptr);  // inside the circle's box, outside the circle

  // The probe covers x from 0 to 5, reaching box a, which ends at 1, and the circle, which begins
  // at 4.
  EXPECT_EQ(physics().OverlapBoxAll({2.5f, 0}, {5, 1}, 0).size(), 2u);
  EXPECT_EQ(physics().OverlapBoxAll({2.5f, 0}, {5, 1}, 0, layerBit(kZombieani)).size(), 1u);
  // This probe spans x from 1.1 to 3.9, a tenth short of both shapes.
  EXPECT_EQ(physics().OverlapBox({2.5f, 0}, {2.8f, 0.2f}, 0), nullptr);  // the gap between them
  EXPECT_EQ(physics().OverlapBox({2.5f, 0}, {2.8f, 0.2f}, 90), nullptr);
  // A turned bar from (0.4, 4.6) to (4.6, 0.4) ends inside the circle.
  EXPECT_EQ(physics().OverlapBox({2.5f, 2.5f}, {6, 0.2f}, -45), b->getComponent<Collider2D>());
  // From (3, 0) the circle's rim is 1 away and box a's right side 2 away, so radii of 0.9, 1.1 and
  // 2.1 find none, one and both.
  EXPECT_EQ(physics().OverlapCircle({3, 0}, 0.9f), nullptr);
  EXPECT_EQ(physics().OverlapCircleAll({3, 0}, 1.1f).size(), 1u);
  EXPECT_EQ(physics().OverlapCircleAll({3, 0}, 2.1f).size(), 2u);
}

TEST_F(PhysicsQueries, ClosestPointOfBoxesAndCircles) {
  GameObject* box = staticBox("box", {5, 0}, {2, 2});
  auto* bc = box->getComponent<Collider2D>();
  expectNear(physics().ClosestPoint({0, 0}, *bc), {4, 0});
  // Beyond a corner both coordinates are clamped to the box, which covers x from 4 to 6 and y from
  // -1 to 1: (7, 3) becomes (6, 1).
  expectNear(bc->ClosestPoint({7, 3}), {6, 1});
  expectNear(bc->ClosestPoint({5.5f, 0.2f}), {5.5f, 0.2f});  // inside: the point itself

  box->transform().setRotation(45);
  Vec2 c = bc->ClosestPoint({0, 0});
  // Turned by 45 degrees, the box points a corner at the origin; half its diagonal is the square
  // root of 2, so the corner is at about x = 3.586.
  EXPECT_NEAR(c.x, 5 - std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(c.y, 0, 1e-3f);

  GameObject* ball = object("ball", {0, 5});
  ball->transform().setLocalScale({2, 2});
  auto* cc = ball->addComponent<CircleCollider2D>();
  cc->setRadius(1);
  // The scale doubles the radius to 2, so the ball's lowest point is at 5 - 2 = 3 and its bounds
  // run from x = -2 to 2.
  expectNear(cc->ClosestPoint({0, 0}), {0, 3});
  Rect r = cc->bounds();
  EXPECT_NEAR(r.width, 4, 1e-4f);
  EXPECT_NEAR(r.x, -2, 1e-4f);
}

TEST_F(PhysicsQueries, ScaledAndMirroredCollidersKeepTheirDrawnShape) {
  GameObject* root = object("figure", {10, 0});
  root->transform().setLocalScale({-2, 1});  // faces left, twice as wide
  GameObject* part = object("part", {0, 0}, &root->transform());
  part->transform().setLocalPosition(Vec2{1, 0});  // drawn at x = 8
  auto* c = addBox(part, {1, 1});
  c->setOffset({0.25f, 0});  // drawn half a unit further left

  auto hits = physics().RaycastAll({0, 0}, {1, 0}, 30);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].point.x, 6.5f, 1e-3f);  // centre 7.5, two units wide
  // The bounds keep a positive width, and x as the left edge, even though the parent's x scale is
  // negative.
  Rect b = c->bounds();
  EXPECT_NEAR(b.x, 6.5f, 1e-4f);
  EXPECT_NEAR(b.width, 2, 1e-4f);
}

}  // namespace
}  // namespace gs::test
