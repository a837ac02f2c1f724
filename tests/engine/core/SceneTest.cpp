// Scene loading, objects that survive it, and transforms.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::test::HeadlessEngine;

// Scenes are built by registered functions, swapped, and inspected for what was destroyed, what
// survived and where objects ended up. The transform tests set up small trees, change parents or
// order, and compare world poses, sibling indexes and the callbacks components received. Many
// expected numbers come from short hand calculations. The last test checks the ranges and the
// repeatability of the random generator.
struct Counter : gs::Component {
  int* destroyed;
  explicit Counter(int* d) : destroyed(d) {}
  void onDestroy() override { ++*destroyed; }
};

TEST(SceneLoad, DropsTheOldSceneKeepsSurvivorsAndHappensAtEndOfFrame) {
  // Declared before the engine so that it outlives it: locals are destroyed in reverse order, and
  // a Counter still alive at teardown writes through this pointer in onDestroy.
  int destroyed = 0;
  HeadlessEngine h;
  auto& sm = h.engine.scenes();
  int builtMenu = 0;
  // The builder runs on each load of its scene. Here it makes one root that is moved to the
  // persistent scene, child included, and one object that stays behind, each with a Counter on the
  // same total.
  sm.registerScene(0, "Boot", [&](gs::Scene& s) {
    auto* root = s.createObject("PersistentRoot");
    root->createChild("UIRoot");
    root->addComponent<Counter>(&destroyed);
    sm.dontDestroyOnLoad(root);
    s.createObject("BootOnly")->addComponent<Counter>(&destroyed);
  });
  sm.registerScene(1, "Menu", [&](gs::Scene& s) {
    ++builtMenu;
    s.createObject("Home");
  });
  sm.loadSceneNow(0);
  EXPECT_EQ(sm.activeScene().name(), "Boot");
  gs::Ref<gs::GameObject> persistent(sm.persistentScene().find("PersistentRoot"));
  ASSERT_TRUE(persistent);

  int loadedEvents = 0;
  // The comparison adds 1 only for build index 1, so a load of another scene would not be counted.
  sm.addSceneLoadedListener([&](gs::Scene& s) { loadedEvents += s.buildIndex() == 1; });
  // loadScene only asks for the change, whereas loadSceneNow above had switched before it
  // returned.
  sm.loadScene(1);
  EXPECT_EQ(sm.activeScene().name(), "Boot") << "loading waits for the end of the frame";
  h.frames(1);
  EXPECT_EQ(sm.activeScene().name(), "Menu");
  EXPECT_EQ(builtMenu, 1);
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_EQ(destroyed, 1) << "only the boot scene's own object went";
  EXPECT_TRUE(persistent);
  // find takes a path with slashes; this shows that the child moved together with its root.
  EXPECT_NE(sm.persistentScene().find("PersistentRoot/UIRoot"), nullptr);
  EXPECT_NE(sm.activeScene().find("Home"), nullptr);
  EXPECT_EQ(sm.activeScene().find("BootOnly"), nullptr);

  // A child created under a survivor belongs to the survivors' scene.
  auto* panel = persistent->transform().find("UIRoot")->gameObject().createChild("Panel");
  EXPECT_EQ(panel->scene(), &sm.persistentScene());
  // Loading the scene that is already active is not skipped: it is built afresh, so builtMenu
  // reaches 2.
  sm.loadScene(1);
  h.frames(1);
  EXPECT_TRUE(persistent);
  EXPECT_EQ(builtMenu, 2);
}

TEST(SceneLoad, UnknownIndexIsLoggedAndKeepsTheScene) {
  HeadlessEngine h;
  gs::LogCapture log;
  h.engine.scenes().loadSceneNow(42);
  EXPECT_TRUE(log.contains("no scene is registered at build index 42"));
}

TEST(TransformTree, WorldPoseThroughRotatedScaledParents) {
  HeadlessEngine h;
  auto* p = h.scene().createObject("p");
  p->transform().setLocalPosition(gs::Vec2{2, 1});
  p->transform().setLocalRotation(90);
  p->transform().setLocalScale({2, 2});
  auto* c = p->createChild("c");
  c->transform().setLocalPosition(gs::Vec2{1, 0});
  // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (2, 1),
  // which gives (2, 3).
  gs::Vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 2, 1e-5);
  EXPECT_NEAR(w.y, 3, 1e-5);
  EXPECT_NEAR(c->transform().rotation(), 90, 1e-4);
  EXPECT_NEAR(c->transform().right().y, 1, 1e-5);
  EXPECT_NEAR(c->transform().up().x, -1, 1e-5);
  // The child's own world position must come back as its local origin.
  gs::Vec2 back = c->transform().inverseTransformPoint({2, 3});
  EXPECT_NEAR(back.x, 0, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
}

TEST(TransformTree, ReparentKeepsOrResetsTheWorldPose) {
  HeadlessEngine h;
  auto* a = h.scene().createObject("a");
  a->transform().setLocalPosition(gs::Vec2{5, 0});
  a->transform().setLocalRotation(30);
  auto* node = h.scene().createObject("node");
  node->transform().setLocalPosition(gs::Vec2{1, 2});
  node->transform().setLocalRotation(10);

  // With true the world pose stays and the local values are worked out again: under a parent
  // turned by 30, a world rotation of 10 becomes a local one of -20.
  node->transform().setParent(&a->transform(), true);
  EXPECT_NEAR(node->transform().position().x, 1, 1e-4);
  EXPECT_NEAR(node->transform().position().y, 2, 1e-4);
  EXPECT_NEAR(node->transform().rotation(), 10, 1e-3);

  node->transform().setParent(nullptr, true);
  EXPECT_NEAR(node->transform().position().x, 1, 1e-4);
  EXPECT_NEAR(node->transform().rotation(), 10, 1e-3);

  // With false the local values stay and the world pose follows the parent, so the rotation
  // becomes 30 + 10 = 40.
  node->transform().setParent(&a->transform(), false);
  EXPECT_NEAR(node->transform().localPosition().x, 1, 1e-4);
  EXPECT_NEAR(node->transform().rotation(), 40, 1e-3);
}

TEST(TransformTree, MovingTheParentUnderAKeptPoseGivesTheNumbersOfReparentingTwice) {
  // A figure's root follows its ragdoll: the ragdoll was taken off the root and put back each
  // step. The short way must leave the very same numbers (the pictures and the physics read
  // them), and the ragdoll last among the root's children, without a word to the parts below.
  struct Parents {
    const char* what;
    gs::Vec3 rootAt;
    float rootTurn;
    gs::Vec2 rootScale;
    gs::Vec3 movedTo;
  };
  const Parents cases[] = {
      {"plain", {1, 2, 0}, 0, {1, 1}, {3, 2, 0}},
      {"turned and deep", {-4.25f, 0.5f, 0.3f}, 37.5f, {1, 1}, {-1.1f, 0.5f, 0.3f}},
      {"mirrored", {2, -1.6f, 0}, 0, {-1, 1}, {5.3f, -1.6f, 0}},
      {"scaled and turned", {0.1f, 0.2f, -0.2f}, -170, {0.8f, 1.25f}, {0.7f, 0.2f, -0.2f}},
  };
  struct Listener : gs::Component {
    int heard = 0;
    void onTransformParentChanged() override { ++heard; }
  };
  for (const Parents& c : cases) {
    HeadlessEngine h;
    gs::Transform* pose[2];
    Listener* part = nullptr;
    // Way 0 detaches the ragdoll, moves the root and attaches it again; way 1 does it in one call.
    // Both start from the same numbers, so the first serves as the reference for the second.
    for (int way = 0; way < 2; ++way) {
      gs::GameObject* root = h.scene().createObject("root");
      root->transform().setPosition(c.rootAt);
      root->transform().setLocalRotation(c.rootTurn);
      root->transform().setLocalScale(c.rootScale);
      gs::GameObject* ragdoll = root->createChild("ragdoll");
      // This sibling is created after the ragdoll, which therefore starts at index 0 and must end
      // at 1 in both ways.
      root->createChild("colliders");
      ragdoll->transform().setLocalPosition(gs::Vec3(0.37f, -0.41f, 0.05f));
      ragdoll->transform().setLocalRotation(12.3f);
      ragdoll->transform().setLocalScale(gs::Vec2(1, 0.9f));
      gs::Transform& body = ragdoll->transform();
      if (way == 0) {
        body.setParent(nullptr, true);
        root->transform().setPosition(c.movedTo);
        body.setParent(&root->transform(), true);
      } else {
        // Only the single call has to stay silent. Reparenting tells the whole moved subtree, so a
        // listener in way 0 would hear of it.
        part = ragdoll->createChild("torso")->addComponent<Listener>();
        body.moveParentKeepingWorldPose(c.movedTo);
      }
      pose[way] = &body;
      EXPECT_EQ(body.siblingIndex(), 1) << c.what;
    }
    // No tolerance is given here, unlike the other transform tests: the two ways must agree
    // exactly, not just closely.
    EXPECT_EQ(pose[1]->localPosition(), pose[0]->localPosition()) << c.what;
    EXPECT_EQ(pose[1]->localRotation(), pose[0]->localRotation()) << c.what;
    EXPECT_EQ(pose[1]->localScale(), pose[0]->localScale()) << c.what;
    EXPECT_EQ(pose[1]->parent()->position(), pose[0]->parent()->position()) << c.what;
    EXPECT_EQ(part->heard, 0) << c.what;
  }
}

TEST(TransformTree, DetachingFromAMirroredParentKeepsTheDrawnPose) {
  HeadlessEngine h;
  auto* zombie = h.scene().createObject("zombie");
  zombie->transform().setLocalPosition(gs::Vec2{3, 1});
  zombie->transform().setLocalRotation(20);
  zombie->transform().setLocalScale({-1, 1});  // facing left
  auto* arm = zombie->createChild("arm");
  arm->transform().setLocalPosition(gs::Vec2{0.5f, 2});
  arm->transform().setLocalRotation(35);
  arm->transform().setLocalScale({1.5f, 1});
  // The matrices are compared, not rotation and scale, because under a mirrored parent the same
  // drawn pose can be written with different pairs of rotation and scale.
  gs::Mat3 before = arm->transform().localToWorld();
  arm->transform().setParent(nullptr, true);
  gs::Mat3 after = arm->transform().localToWorld();
  for (auto [x, y] : {std::pair{before.a, after.a}, {before.b, after.b}, {before.c, after.c}, {before.d, after.d},
                      {before.tx, after.tx}, {before.ty, after.ty}})
    EXPECT_NEAR(x, y, 1e-4);
  arm->transform().setParent(&zombie->transform(), true);
  after = arm->transform().localToWorld();
  EXPECT_NEAR(before.a, after.a, 1e-4);
  EXPECT_NEAR(before.b, after.b, 1e-4);
  // Coming back under the mirrored parent must also restore the original local angle, not just an
  // equivalent pose.
  EXPECT_NEAR(arm->transform().localRotation(), 35, 1e-3);
}

TEST(TransformTree, SiblingOrderCanBeReadAndChanged) {
  HeadlessEngine h;
  auto* root = h.scene().createObject("root");
  auto* a = root->createChild("a");
  auto* b = root->createChild("b");
  auto* c = root->createChild("c");
  EXPECT_EQ(c->transform().siblingIndex(), 2);
  // The order goes from a, b, c to c, a, b here, and to c, b, a once a is made last, which leaves
  // b at index 1.
  c->transform().setSiblingIndex(0);
  EXPECT_EQ(root->transform().child(0), &c->transform());
  a->transform().setAsLastSibling();
  EXPECT_EQ(root->transform().child(2), &a->transform());
  EXPECT_EQ(b->transform().siblingIndex(), 1);
  b->transform().setParent(&a->transform());
  EXPECT_EQ(root->transform().childCount(), 2);
  EXPECT_FALSE(root->transform().isChildOf(&b->transform()));
  // b now sits under a, and a under root, so this would make root its own ancestor; the call
  // leaves the parent as it was.
  root->transform().setParent(&b->transform());  // a cycle is refused
  EXPECT_EQ(root->transform().parent(), nullptr);
}

TEST(TransformTree, ReparentingUnderAnInactiveParentDisables) {
  HeadlessEngine h;
  struct Flags : gs::Component {
    int enables = 0, disables = 0, parentChanges = 0;
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
    void onTransformParentChanged() override { ++parentChanges; }
  };
  auto* hidden = h.scene().createObject("hidden");
  hidden->setActive(false);
  auto* o = h.scene().createObject("o");
  // The component sits on a child of the object that is moved, so the test shows that the changes
  // reach below the moved node itself.
  auto* f = o->createChild("kid")->addComponent<Flags>();
  o->transform().setParent(&hidden->transform());
  EXPECT_EQ(f->disables, 1);
  EXPECT_EQ(f->parentChanges, 1) << "the whole moved subtree hears of it";
  o->transform().setParent(nullptr);
  // The first enable came when the component was added to an active object, the second comes now
  // on leaving the hidden parent.
  EXPECT_EQ(f->enables, 2);
}

TEST(RandomNumbers, RangesAndSeeds) {
  gs::Random r(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6) << "the upper bound of an integer range is excluded";
    // Shows that the lower bound can really be drawn; with three possible values, 2000 draws
    // practically cannot miss it.
    sawLow |= v == 3;
    float f = r.range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow);
  // Equal bounds are accepted and give that value, although the upper bound is otherwise excluded
  // for integers.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(gs::Random(1).range(0.0f, 0.0f), 0.0f);
  gs::Random a(99), b(99), c(100);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    uint32_t x = a.nextU32();
    EXPECT_EQ(x, b.nextU32());
    // One difference in 50 draws is enough, since two different streams may agree on a single
    // number by chance.
    differs |= x != c.nextU32();
  }
  EXPECT_TRUE(differs);
}

}  // namespace
