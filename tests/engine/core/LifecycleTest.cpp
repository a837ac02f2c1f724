// The component lifecycle in real runs of the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::test::HeadlessEngine;

// Records every hook it receives into a shared journal.
class Recorder : public gs::Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string id) : mJournal(journal), mId(std::move(id)) {}
  std::function<void()> onUpdate;

 protected:
  void awake() override { log("awake"); }
  void onEnable() override { log("enable"); }
  void start() override { log("start"); }
  void update() override {
    log("update");
    if (onUpdate) onUpdate();
  }
  void fixedUpdate() override { log("fixed"); }
  void lateUpdate() override { log("late"); }
  void onDisable() override { log("disable"); }
  void onDestroy() override { log("destroy"); }

 private:
  void log(const char* what) { mJournal.push_back(mId + ":" + what); }
  std::vector<std::string>& mJournal;
  std::string mId;
};

std::vector<std::string> only(const std::vector<std::string>& all, const std::string& id) {
  std::vector<std::string> out;
  for (auto& s : all)
    if (s.rfind(id + ":", 0) == 0) out.push_back(s.substr(id.size() + 1));
  return out;
}

TEST(Lifecycle, FirstFrameRunsAwakeEnableStartThenUpdates) {
  std::vector<std::string> j;  // outlives the engine, which logs into it while tearing down
  HeadlessEngine h;
  h.scene().createObject("a")->addComponent<Recorder>(j, "a");
  EXPECT_EQ(only(j, "a"), (std::vector<std::string>{"awake", "enable"}));
  h.frames(1);  // 1/60 s: no fixed step is due yet
  EXPECT_EQ(only(j, "a"), (std::vector<std::string>{"awake", "enable", "start", "update", "late"}));
  h.frames(1);
  // 2/60 s > 0.02 s: one fixed step comes before the update.
  auto a = only(j, "a");
  EXPECT_EQ(std::vector<std::string>(a.begin() + 5, a.end()), (std::vector<std::string>{"fixed", "update", "late"}));
}

TEST(Lifecycle, ComponentCreatedMidUpdateStartsBeforeItsFirstUpdateNextFrame) {
  std::vector<std::string> j;  // outlives the engine, which logs into it while tearing down
  HeadlessEngine h;
  auto* spawner = h.scene().createObject("spawner")->addComponent<Recorder>(j, "s");
  bool spawned = false;
  spawner->onUpdate = [&] {
    if (spawned) return;
    spawned = true;
    h.scene().createObject("child")->addComponent<Recorder>(j, "c");
  };
  h.frames(1);
  EXPECT_EQ(only(j, "c"), (std::vector<std::string>{"awake", "enable"}));
  h.frames(1);
  auto c = only(j, "c");
  ASSERT_GE(c.size(), 4u);
  EXPECT_EQ(c[2], "start");
  EXPECT_TRUE(c[3] == "update" || c[3] == "fixed");  // start precedes any update of either kind
}

TEST(Lifecycle, InactiveObjectsAndDisabledComponentsGetNothing) {
  std::vector<std::string> j;  // outlives the engine, which logs into it while tearing down
  HeadlessEngine h;
  auto* parent = h.scene().createObject("p");
  parent->setActive(false);
  auto* child = h.scene().createObject("c", &parent->transform());
  child->addComponent<Recorder>(j, "c");
  auto* off = h.scene().createObject("o")->addComponent<Recorder>(j, "o");
  off->setEnabled(false);
  h.frames(5);
  EXPECT_TRUE(only(j, "c").empty()) << "awake waits until the object is active";
  // Added to an active object it woke and enabled at once; disabled, it gets no start or update.
  EXPECT_EQ(only(j, "o"), (std::vector<std::string>{"awake", "enable", "disable"}));

  parent->setActive(true);
  EXPECT_EQ(only(j, "c"), (std::vector<std::string>{"awake", "enable"}));
  j.clear();
  off->setEnabled(true);
  h.frames(1);
  auto o = only(j, "o");
  ASSERT_GE(o.size(), 3u);
  EXPECT_EQ(o[0], "enable");
  EXPECT_EQ(o[1], "start");
  EXPECT_EQ(o.back(), "late");

  j.clear();
  parent->setActive(false);
  h.frames(3);
  EXPECT_EQ(only(j, "c"), (std::vector<std::string>{"disable"}));
}

TEST(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
  std::vector<std::string> j;  // outlives the engine, which logs into it while tearing down
  HeadlessEngine h;
  auto* victim = h.scene().createObject("v");
  victim->addComponent<Recorder>(j, "v");
  h.scene().createObject("kid", &victim->transform())->addComponent<Recorder>(j, "k");
  auto* killer = h.scene().createObject("killer")->addComponent<Recorder>(j, "x");
  gs::Ref<gs::GameObject> ref(victim);
  killer->onUpdate = [&] {
    if (ref) gs::destroy(ref.get());
  };
  h.frames(1);
  // The victim still got this frame's late update, then disable and destroy; children too.
  auto v = only(j, "v");
  ASSERT_GE(v.size(), 3u);
  EXPECT_EQ(v[v.size() - 2], "disable");
  EXPECT_EQ(v.back(), "destroy");
  EXPECT_EQ(only(j, "k").back(), "destroy");
  EXPECT_FALSE(ref) << "references read as null once the object is gone";
  EXPECT_EQ(h.engine.scenes().objectCount(), 1u);
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
  HeadlessEngine h;
  gs::Ref<gs::GameObject> obj(h.scene().createObject("later"));
  gs::destroy(obj.get(), 0.5f);
  h.seconds(0.4f);
  EXPECT_TRUE(obj);
  h.seconds(0.2f);
  EXPECT_FALSE(obj);
}

TEST(Lifecycle, DestroyImmediateRunsHooksAtOnceAndTheLoopSurvives) {
  std::vector<std::string> j;  // outlives the engine, which logs into it while tearing down
  HeadlessEngine h;
  auto* a = h.scene().createObject("a");
  a->addComponent<Recorder>(j, "a");
  auto* b = h.scene().createObject("b")->addComponent<Recorder>(j, "b");
  gs::Ref<gs::GameObject> ra(a);
  b->onUpdate = [&] {
    if (ra) gs::destroyImmediate(ra.get());
  };
  h.frames(2);
  EXPECT_FALSE(ra);
  EXPECT_EQ(only(j, "a").back(), "destroy");
}

TEST(Lifecycle, ComponentDestroyedAloneLeavesItsObject) {
  std::vector<std::string> j;  // outlives the engine, which logs into it while tearing down
  HeadlessEngine h;
  auto* o = h.scene().createObject("o");
  auto* r = o->addComponent<Recorder>(j, "r");
  gs::destroy(r);
  EXPECT_EQ(o->getComponent<Recorder>(), nullptr) << "a component marked for destruction is no longer found";
  h.frames(1);
  EXPECT_EQ(only(j, "r").back(), "destroy");
  EXPECT_TRUE(o->components().empty());
}

struct Tagged : gs::Component {};
struct Other : gs::Component {};

TEST(Lifecycle, ComponentLookupOnObjectChildrenAndParents) {
  HeadlessEngine h;
  auto* root = h.scene().createObject("root");
  auto* mid = root->createChild("mid");
  auto* leaf = mid->createChild("leaf");
  auto* top = root->addComponent<Other>();
  auto* deep = leaf->addComponent<Tagged>();
  EXPECT_EQ(root->getComponentInChildren<Tagged>(), deep);
  EXPECT_EQ(leaf->getComponentInParent<Other>(), top);
  EXPECT_EQ(leaf->getComponent<Other>(), nullptr);
  mid->setActive(false);
  EXPECT_EQ(root->getComponentInChildren<Tagged>(), nullptr);
  EXPECT_EQ(root->getComponentInChildren<Tagged>(true), deep);
  EXPECT_EQ(root->getComponentsInChildren<gs::Component>(true).size(), 2u);
  EXPECT_EQ(root->transform().find("mid/leaf"), &leaf->transform());
  EXPECT_EQ(h.scene().find("root/mid/leaf"), leaf);
  EXPECT_EQ(h.scene().find("root/nothing"), nullptr);
}

}  // namespace
