// The frame passes walk lists of their own (only the components that take part in a pass) and
// objects keep their activity flag up to date: the order and the hooks must stay as if every
// component were visited every pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::test::HeadlessEngine;
using Journal = std::vector<std::string>;

std::string flags(std::initializer_list<const gs::GameObject*> objects) {
  std::string out;
  for (const gs::GameObject* o : objects) out += o->activeInHierarchy() ? '1' : '0';
  return out;
}

TEST(ActiveInHierarchy, FollowsEveryParentThroughSetActiveAndReparenting) {
  HeadlessEngine h;
  gs::GameObject* a = h.scene().createObject("a");
  gs::GameObject* b = a->createChild("b");
  gs::GameObject* c = b->createChild("c");
  gs::GameObject* hidden = h.scene().createObject("hidden");
  hidden->setActive(false);
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* abc;  // a, b, c
  };
  const Step steps[] = {
      {"at first", [] {}, "111"},
      {"a off", [&] { a->setActive(false); }, "000"},
      {"b off under an inactive a", [&] { b->setActive(false); }, "000"},
      {"a on, b still off", [&] { a->setActive(true); }, "100"},
      {"b on", [&] { b->setActive(true); }, "111"},
      {"c under the hidden object", [&] { c->transform().setParent(&hidden->transform()); }, "110"},
      {"the hidden object shown", [&] { hidden->setActive(true); }, "111"},
      {"hidden again", [&] { hidden->setActive(false); }, "110"},
      {"b moved under the hidden object", [&] { b->transform().setParent(&hidden->transform()); }, "100"},
      {"c back to the root", [&] { c->transform().setParent(nullptr); }, "101"},
      {"b back under a", [&] { b->transform().setParent(&a->transform(), false); }, "111"},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(flags({a, b, c}), s.abc) << s.what;
  }
  EXPECT_FALSE(hidden->createChild("born hidden")->activeInHierarchy());
  EXPECT_TRUE(a->createChild("born shown")->activeInHierarchy());
}

// Hooks by choice: each kind overrides only some of them.
struct UpdateOnly : gs::Component {
  UpdateOnly(Journal& j, std::string id) : journal(j), name(std::move(id)) {}
  Journal& journal;
  std::string name;
  std::function<void()> onUpdate;
  void update() override {
    journal.push_back(name + ":update");
    if (onUpdate) onUpdate();
  }
};
struct NoHooks : gs::Component {};
struct StartAndLate : gs::Component {
  StartAndLate(Journal& j, std::string id) : journal(j), name(std::move(id)) {}
  Journal& journal;
  std::string name;
  void start() override { journal.push_back(name + ":start"); }
  void lateUpdate() override { journal.push_back(name + ":late"); }
};
struct LateOnly : gs::Component {
  LateOnly(Journal& j, std::string id) : journal(j), name(std::move(id)) {}
  Journal& journal;
  std::string name;
  void lateUpdate() override { journal.push_back(name + ":late"); }
};

TEST(FramePasses, OnlyTheHooksATypeOverridesRunInRegistrationOrder) {
  Journal j;
  HeadlessEngine h;
  gs::GameObject* o = h.scene().createObject("o");
  o->addComponent<UpdateOnly>(j, "u1");
  o->addComponent<NoHooks>();
  o->addComponent<StartAndLate>(j, "s1");
  o->addComponent<LateOnly>(j, "l1");
  o->addComponent<UpdateOnly>(j, "u2");
  h.frames(1);
  // The first frame has no fixed step: the start comes in the update pass, in its place.
  EXPECT_EQ(j, (Journal{"u1:update", "s1:start", "u2:update", "s1:late", "l1:late"}));
  j.clear();
  h.frames(1);
  EXPECT_EQ(j, (Journal{"u1:update", "u2:update", "s1:late", "l1:late"}));

  // Kinds the passes have already learnt about: newcomers still get their start and hooks, in
  // the order they came, and a component without hooks in between changes nothing.
  j.clear();
  gs::GameObject* late = h.scene().createObject("late");
  late->addComponent<LateOnly>(j, "l2");
  late->addComponent<NoHooks>();
  late->addComponent<StartAndLate>(j, "s2");
  late->addComponent<UpdateOnly>(j, "u3");
  h.frames(1);
  EXPECT_EQ(j, (Journal{"s2:start", "u1:update", "u2:update", "u3:update", "s1:late", "l1:late", "l2:late", "s2:late"}));

  // Switched off and on again, a learnt kind's hooks come back.
  j.clear();
  late->setActive(false);
  h.frames(1);
  EXPECT_EQ(j, (Journal{"u1:update", "u2:update", "s1:late", "l1:late"}));
  j.clear();
  late->setActive(true);
  h.frames(1);
  EXPECT_EQ(j, (Journal{"u1:update", "u2:update", "u3:update", "s1:late", "l1:late", "l2:late", "s2:late"}));
}

TEST(FramePasses, ASleepingComponentGetsNothingUntilWokenEvenMidPass) {
  Journal j;
  HeadlessEngine h;
  gs::GameObject* o = h.scene().createObject("o");
  auto* waker = o->addComponent<UpdateOnly>(j, "waker");
  auto* sleeper = o->addComponent<StartAndLate>(j, "sleeper");
  auto* dozer = o->addComponent<UpdateOnly>(j, "dozer");
  sleeper->setUpdatesAsleep(true);
  dozer->setUpdatesAsleep(true);
  h.frames(3);
  EXPECT_EQ(j, (Journal{"waker:update", "waker:update", "waker:update"})) << "no start either while asleep";

  // Woken by a component earlier in the same pass: its update comes in this very pass.
  j.clear();
  waker->onUpdate = [&] {
    dozer->setUpdatesAsleep(false);
    sleeper->setUpdatesAsleep(false);
  };
  h.frames(1);
  EXPECT_EQ(j, (Journal{"waker:update", "sleeper:start", "dozer:update", "sleeper:late"}));

  // Put to sleep from its own update: the next frames pass it by.
  j.clear();
  waker->onUpdate = nullptr;
  dozer->onUpdate = [&] { dozer->setUpdatesAsleep(true); };
  h.frames(2);
  EXPECT_EQ(j, (Journal{"waker:update", "dozer:update", "sleeper:late", "waker:update", "sleeper:late"}));
  EXPECT_TRUE(dozer->updatesAsleep());
}

TEST(FramePasses, TimersFireInRegistrationOrderWhoeverSetThemFirst) {
  Journal j;
  HeadlessEngine h;
  gs::GameObject* o = h.scene().createObject("o");
  auto* first = o->addComponent<NoHooks>();
  auto* second = o->addComponent<NoHooks>();
  auto* third = o->addComponent<NoHooks>();
  third->invoke("t", 0, [&] { j.push_back("third"); });
  second->invoke("t", 0, [&] { j.push_back("second"); });
  first->invoke("t", 0, [&] { j.push_back("first"); });
  h.frames(1);
  EXPECT_EQ(j, (Journal{"first", "second", "third"}));

  // During the pass: a timer set on a component already passed, or on one still to come, waits
  // for the next frame; a component destroyed at once by an earlier timer fires nothing.
  j.clear();
  auto* doomed = o->addComponent<NoHooks>();
  doomed->invoke("t", 0, [&] { j.push_back("doomed"); });
  second->invoke("t", 0, [&] {
    j.push_back("second");
    first->invoke("t", 0, [&] { j.push_back("first again"); });
    third->invoke("t", 0, [&] { j.push_back("third again"); });
    gs::destroyImmediate(doomed);
    o->addComponent<NoHooks>()->invoke("t", 0, [&] { j.push_back("newcomer"); });
  });
  h.frames(1);
  EXPECT_EQ(j, (Journal{"second"}));
  j.clear();
  h.frames(1);
  EXPECT_EQ(j, (Journal{"first again", "third again", "newcomer"}));
  j.clear();
  h.frames(3);
  EXPECT_TRUE(j.empty()) << "timers that ran once are gone";
}

}  // namespace
