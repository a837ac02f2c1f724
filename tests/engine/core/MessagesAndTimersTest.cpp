// Messages by name, timed calls by name.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::test::HeadlessEngine;

// Named messages and named timed calls are run through a headless engine and judged by what their
// receivers recorded. The Listener registers its handler in its constructor, so it can hear its
// message as soon as addComponent returns, and it keeps each payload as describe() text. The
// message tests compare that text and the handler count returned by a send. The timer tests count
// in callbacks while the engine is advanced by simulated seconds.
struct Listener : gs::Component {
  std::vector<std::string> got;
  explicit Listener(const std::string& name) {
    onMessage(name, [this](const gs::Value& v) { got.push_back(v.describe()); });
  }
};

TEST(Messages, SendUpwardsAndBroadcastReachEveryHandlerOfThatName) {
  HeadlessEngine h;
  auto* root = h.scene().createObject("root");
  auto* mid = root->createChild("mid");
  auto* leaf = mid->createChild("leaf");
  auto* lr = root->addComponent<Listener>("shakeCamera");
  auto* lm1 = mid->addComponent<Listener>("shakeCamera");
  auto* lm2 = mid->addComponent<Listener>("shakeCamera");
  auto* ll = leaf->addComponent<Listener>("shakeCamera");
  mid->addComponent<Listener>("somethingElse");

  // The result counts handlers, not objects: mid has two listeners for this name and a third for
  // another, so the send gives 2.
  EXPECT_EQ(mid->sendMessage("shakeCamera", 3), 2);
  EXPECT_EQ(lm1->got, std::vector<std::string>{"3"});
  EXPECT_EQ(lm2->got, std::vector<std::string>{"3"});
  EXPECT_TRUE(lr->got.empty());

  // One handler on leaf, two on mid and one on root make 4; the broadcast from root meets the same
  // four going down.
  EXPECT_EQ(leaf->sendMessageUpwards("shakeCamera", "up"), 4);
  EXPECT_EQ(lr->got.back(), "\"up\"");
  EXPECT_EQ(root->broadcastMessage("shakeCamera"), 4);
  EXPECT_EQ(ll->got.back(), "none");
}

TEST(Messages, NoReceiverIsNotAnErrorAndInactiveObjectsHearNothing) {
  HeadlessEngine h;
  auto* o = h.scene().createObject("o");
  gs::LogCapture log;
  EXPECT_EQ(o->sendMessage("nobodyListens", 1), 0);
  EXPECT_TRUE(log.lines().empty());
  auto* l = o->addComponent<Listener>("x");
  o->setActive(false);
  EXPECT_EQ(o->sendMessage("x"), 0);
  EXPECT_TRUE(l->got.empty());
}

TEST(Messages, HandlerDestroyingItsReceiverMidDeliveryIsSafe) {
  HeadlessEngine h;
  auto* o = h.scene().createObject("o");
  struct SelfDestruct : gs::Component {
    SelfDestruct() {
      onMessage("boom", [this](const gs::Value&) { gs::destroyImmediate(gameObject()); });
    }
  };
  o->addComponent<SelfDestruct>();
  // A second receiver leaves delivery with something still ahead when the first handler destroys
  // the object. Its pointer dangles after the send and must not be read.
  auto* second = o->addComponent<Listener>("boom");
  (void)second;
  gs::Ref<gs::GameObject> ref(o);
  o->sendMessage("boom");
  EXPECT_FALSE(ref);
  h.frames(1);
}

struct Timed : gs::Component {
  std::vector<float> fired;
};

TEST(Invoke, OnceAfterDelayRepeatingAndCancelled) {
  HeadlessEngine h;
  auto* t = h.scene().createObject("t")->addComponent<Timed>();
  int once = 0, repeats = 0;
  t->invoke("once", 0.25f, [&] { ++once; });
  // The first number is the delay and the second the interval, so calls fall due at 0.1, 0.6 and
  // 1.1 s.
  t->invokeRepeating("ChangeSort", 0.1f, 0.5f, [&] { ++repeats; });
  EXPECT_TRUE(t->isInvoking("ChangeSort"));
  h.seconds(0.2f);
  EXPECT_EQ(once, 0);
  EXPECT_EQ(repeats, 1);  // at 0.1 s
  h.seconds(0.1f);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(t->isInvoking("once"));
  h.seconds(1.0f);  // 0.6 and 1.1
  EXPECT_EQ(repeats, 3);
  t->cancelInvoke("ChangeSort");
  EXPECT_FALSE(t->isInvoking("ChangeSort"));
  h.seconds(2.0f);
  EXPECT_EQ(repeats, 3);
  EXPECT_EQ(once, 1);
}

TEST(Invoke, RunsOnGameTimeAndDiesWithItsComponent) {
  HeadlessEngine h;
  auto* obj = h.scene().createObject("t");
  auto* t = obj->addComponent<Timed>();
  int n = 0;
  t->invokeRepeating("tick", 0.1f, 0.1f, [&] { ++n; });
  h.engine.time().setTimeScale(0);
  h.seconds(1.0f);
  EXPECT_EQ(n, 0) << "time scale 0 stops timed calls";
  h.engine.time().setTimeScale(1);
  h.seconds(0.55f);
  // Only a lower bound is checked, since the exact count depends on how frames fall; the count
  // reached then becomes the baseline.
  int before = n;
  EXPECT_GE(before, 5);
  gs::destroy(obj);
  h.seconds(1.0f);
  EXPECT_EQ(n, before);
}

TEST(Invoke, CallbackMayAddAndCancelTimers) {
  HeadlessEngine h;
  auto* t = h.scene().createObject("t")->addComponent<Timed>();
  int chained = 0;
  // This callback changes the set of timers while one of them is being run: it cancels a pending
  // one and adds another, due at about 0.1 s.
  t->invoke("first", 0.05f, [&] {
    t->cancelInvoke("never");
    t->invoke("second", 0.05f, [&] { ++chained; });
  });
  t->invoke("never", 0.5f, [&] { ADD_FAILURE() << "cancelled timer fired"; });
  h.seconds(1.0f);
  EXPECT_EQ(chained, 1);
}

}  // namespace
