// Colliders follow their transforms once per batch of queries, not once per query: a query syncs
// only when something changed since the last sync, and whatever changed is always seen by the
// very next query, however the change was made.
#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace gs::test {
namespace {

class QuerySync : public PhysicsTest {
 protected:
  // A figure standing at x: a root without a collider, a body box under it and a head box under
  // the body, the way animated hit boxes hang on a zombie.
  struct Figure {
    GameObject* root;
    GameObject* body;
    GameObject* head;
  };
  Figure figure(float x) {
    Figure f;
    f.root = object("zombie", {x, 0});
    f.body = object("body", {x, 1}, &f.root->transform(), kZombieani);
    addBox(f.body, {1, 2});
    f.head = object("head", {x, 2.5f}, &f.body->transform(), kZombieani);
    addBox(f.head, {0.6f, 0.6f});
    return f;
  }
  // Where a shot at height y from the far left first hits, or -1.
  float firstHitX(float y) {
    RaycastHit2D hit = physics().Raycast({-20, y}, {1, 0}, 60, layerBit(kZombieani));
    return hit ? hit.point.x : -1.0f;
  }
};

TEST_F(QuerySync, ABatchOfQueriesAfterAMoveSyncsOnceAndSeesTheNewPlace) {
  Figure f = figure(0);
  h.frames(2);
  physics().syncTransforms();
  uint64_t before = physics().syncCount();
  for (int i = 0; i < 20; ++i) EXPECT_NEAR(firstHitX(1), -0.5f, 1e-3f);
  EXPECT_EQ(physics().syncCount(), before) << "nothing moved, so nothing to sync";

  f.root->transform().translate({3, 0});
  std::vector<RaycastHit2D> hits;
  for (int i = 0; i < 20; ++i) {
    EXPECT_NEAR(firstHitX(1), 2.5f, 1e-3f);
    EXPECT_EQ(physics().RaycastAll({-20, 2.5f}, {1, 0}, 60, layerBit(kZombieani), hits), 1);
    EXPECT_EQ(physics().OverlapPoint({3, 2.5f}, layerBit(kZombieani)), f.head->getComponent<Collider2D>());
  }
  EXPECT_EQ(physics().syncCount(), before + 1) << "sixty queries after one move: one sync";
}

TEST_F(QuerySync, MovesBetweenQueriesInOneFrameAreEachSeen) {
  Figure f = figure(0);
  h.frames(1);
  // Walking one way, turning, a head nod: every query sees the pose set just before it.
  struct Step {
    Vec2 rootAt;
    float bodyTurn;
    float headY;  // local, under the body
    float rayY;
    float expectX;
  } steps[] = {
      {{1, 0}, 0, 1.5f, 1, 0.5f},      // the body box's left side
      {{2, 0}, 0, 1.5f, 2.5f, 1.7f},   // the head, moved with the root
      {{2, 0}, 0, 0.5f, 2.5f, -1},     // the head dropped below the ray
      {{2, 0}, 90, 0.5f, 1.2f, 1},     // the body turned about its origin (2, 1) lies from x = 1 to 3
      {{-3, 0}, 0, 1.5f, 1, -3.5f},    // and back the other way
  };
  for (const Step& s : steps) {
    f.root->transform().setPosition(s.rootAt);
    f.body->transform().setLocalRotation(s.bodyTurn);
    f.head->transform().setLocalPosition(Vec2{0, s.headY});
    EXPECT_NEAR(firstHitX(s.rayY), s.expectX, 1e-3f) << "root at " << s.rootAt.x << ", head at " << s.headY;
  }
}

TEST_F(QuerySync, ChangesThatAreNotMovesAreSeenByTheNextQuery) {
  struct Case {
    const char* what;
    std::function<void(Figure&)> change;
    float rayY;
    float before, after;  // first hit x of a ray at rayY
  };
  const Case cases[] = {
      {"the body box grows", [](Figure& f) { f.body->getComponent<BoxCollider2D>()->setSize({3, 2}); }, 1,
       -0.5f, -1.5f},
      {"the body box's offset moves", [](Figure& f) { f.body->getComponent<Collider2D>()->setOffset({1, 0}); },
       1, -0.5f, 0.5f},
      {"the head is switched off",
       [](Figure& f) { f.head->getComponent<Collider2D>()->setEnabled(false); }, 2.5f, -0.3f, -1},
      {"the head leaves the shot's layer", [](Figure& f) { f.head->setLayer(kDefault); }, 2.5f, -0.3f, -1},
      {"a box is added", [](Figure& f) {
         f.root->setLayer(kZombieani);
         f.root->addComponent<BoxCollider2D>()->setSize({0.4f, 0.4f});
       },
       -0.1f, -1, -0.2f},
      {"the head is hung elsewhere keeping its place",
       [](Figure& f) { f.head->transform().setParent(&f.root->transform(), true); }, 2.5f, -0.3f, -0.3f},
      {"the head is hung elsewhere keeping its local pose",
       [](Figure& f) { f.head->transform().setParent(&f.root->transform(), false); }, 1.5f, -0.5f, -0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Figure f = figure(0);
    h.frames(1);
    EXPECT_NEAR(firstHitX(c.rayY), c.before, 1e-3f);
    c.change(f);
    EXPECT_NEAR(firstHitX(c.rayY), c.after, 1e-3f);
    h.engine.scenes().destroyImmediate(f.root);
  }
}

TEST_F(QuerySync, ABodyComingBackIsQueriedWhereItsTransformWasMovedWhileOff) {
  Rigidbody2D* rb = bodyBox("meat", {0, 1}, {1, 1}, RigidbodyType2D::Kinematic, kZombieani);
  GameObject* hand = object("hand", {0, 2}, &rb->transform(), kZombieani);
  addBox(hand, {0.5f, 0.5f});
  h.frames(1);
  rb->setSimulated(false);
  EXPECT_EQ(physics().Raycast({-20, 1}, {1, 0}, 60, layerBit(kZombieani)).collider, nullptr);
  rb->transform().setPosition(Vec2{4, 1});
  hand->transform().setLocalPosition(Vec2{0, 1.5f});
  rb->setSimulated(true);
  EXPECT_NEAR(firstHitX(1), 3.5f, 1e-3f);
  EXPECT_NEAR(firstHitX(2.5f), 3.75f, 1e-3f);
}

TEST_F(QuerySync, AStepSeesMovesMadeAfterTheLastQuery) {
  Figure f = figure(0);
  GameObject* slug = object("slug", {3, 1}, nullptr, kDefault);
  auto* rb = slug->addComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  addBox(slug, {0.2f, 0.2f}, true);
  auto* seen = slug->addComponent<Recorder>();
  h.frames(2);
  EXPECT_NEAR(firstHitX(1), -0.5f, 1e-3f);  // synced, then moved onto the slug without a query
  f.root->transform().setPosition(Vec2{3, 0});
  h.frames(2);
  EXPECT_EQ(seen->count("triggerEnter"), 1);
}

}  // namespace
}  // namespace gs::test
