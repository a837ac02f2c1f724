// Tween calls that reach an object other than the one animated: once that owner is destroyed
// the calls are dropped, never made, while the tween itself goes on (the sanitizer build proves
// that nothing touches the freed owner).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::Ease;
namespace tween = gs::tween;

// A screen that asks for a tween of a panel it does not own, and counts what reaches it.
struct Screen : gs::Component {
  int calls = 0;
  float value = 0;
};

struct Rig {
  int heard = 0;  // counts calls outside the owner, so they can be counted after it died
  gs::test::HeadlessEngine h;
  gs::GameObject* panel = h.scene().createObject("panel");
  gs::GameObject* screenObject = h.scene().createObject("screen");
  Screen* screen = screenObject->addComponent<Screen>();
};

// Starts, over 0.5 s, a tween with one call owned by the screen; hands back the tween.
struct OwnedCall {
  const char* name;
  std::function<gs::TweenHandle(Rig&)> start;
};

const OwnedCall kCalls[] = {
    {"completion",
     [](Rig& r) {
       Screen* s = r.screen;
       int* n = &r.heard;
       return tween::localMoveX(r.panel->transform(), 10, 0.5f).onComplete([s, n] { ++*n; ++s->calls; }, s);
     }},
    {"update",
     [](Rig& r) {
       Screen* s = r.screen;
       int* n = &r.heard;
       return tween::localMoveX(r.panel->transform(), 10, 0.5f).onUpdate([s, n] { ++*n; ++s->calls; }, s);
     }},
    {"sequence call",
     [](Rig& r) {
       Screen* s = r.screen;
       int* n = &r.heard;
       gs::SequenceHandle seq = tween::sequence(r.h.engine);
       seq.append(tween::localMoveX(r.panel->transform(), 10, 0.25f))
           .appendCallback([s, n] { ++*n; ++s->calls; }, s)
           .append(tween::localMoveY(r.panel->transform(), 10, 0.25f))
           .appendCallback([s, n] { ++*n; ++s->calls; }, s);
       return gs::TweenHandle(seq.get());
     }},
    {"sequence completion",
     [](Rig& r) {
       Screen* s = r.screen;
       int* n = &r.heard;
       gs::SequenceHandle seq = tween::sequence(r.h.engine);
       seq.append(tween::localMoveX(r.panel->transform(), 10, 0.5f));
       return seq.onComplete([s, n] { ++*n; ++s->calls; }, s);
     }},
    {"delayed call",
     [](Rig& r) {
       Screen* s = r.screen;
       int* n = &r.heard;
       return tween::delayedCall(r.h.engine, 0.5f, [s, n] { ++*n; ++s->calls; }, s);
     }},
    {"value through the owner's getter and setter",
     [](Rig& r) {
       Screen* s = r.screen;
       int* n = &r.heard;
       return tween::to(
           r.h.engine, [s] { return s->value; }, [s, n](float v) {
             ++*n;
             s->value = v;
             ++s->calls;
           },
           1.0f, 0.5f, s);
     }},
};

TEST(TweenOwner, CallsDieWithTheirOwnerMidFlight) {
  for (bool immediate : {true, false}) {
    for (const OwnedCall& c : kCalls) {
      SCOPED_TRACE(std::string(c.name) + (immediate ? ", destroyed at once" : ", destroyed at the end of a frame"));
      Rig r;
      gs::TweenHandle t = c.start(r);
      r.h.seconds(0.1f);
      if (immediate) {
        gs::destroyImmediate(r.screenObject);
      } else {
        gs::destroy(r.screenObject);
        r.h.frames(1);  // the owner lives to the end of this frame
      }
      int before = r.heard;
      r.h.seconds(1.0f);
      tween::killAll(r.h.engine, true);  // completing what is left must not reach the owner either
      EXPECT_EQ(r.heard, before);
      EXPECT_EQ(r.h.engine.system<gs::TweenSystem>().count(), 0);
      EXPECT_FALSE(t.isActive());
    }
  }
}

TEST(TweenOwner, TheTweenGoesOnWithoutItsCallsOwner) {
  Rig r;
  Screen* s = r.screen;
  int* n = &r.heard;
  auto t = tween::localMoveX(r.panel->transform(), 10, 0.5f).setEase(Ease::Linear).onComplete([s, n] { ++*n; ++s->calls; }, s);
  r.h.seconds(0.25f);
  gs::destroyImmediate(r.screenObject);
  EXPECT_TRUE(t.isActive()) << "the panel still lives";
  r.h.seconds(0.5f);
  EXPECT_FLOAT_EQ(r.panel->transform().localPosition().x, 10);
  EXPECT_EQ(r.heard, 0);
}

TEST(TweenOwner, AnOwnerKilledByAnEarlierCallOfTheSameStepIsNotCalled) {
  Rig r;
  Screen* s = r.screen;
  int* n = &r.heard;
  gs::GameObject* so = r.screenObject;
  int first = 0;
  tween::localMoveX(r.panel->transform(), 10, 0.2f).onComplete([so, &first] {
    ++first;
    gs::destroyImmediate(so);
  });
  tween::localMoveY(r.panel->transform(), 10, 0.2f).onComplete([s, n] { ++*n; ++s->calls; }, s);
  auto seq = tween::sequence(r.h.engine);
  seq.appendInterval(0.2f).appendCallback([s, n] { ++*n; ++s->calls; }, s);
  r.h.seconds(0.5f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(r.heard, 0);
}

TEST(TweenOwner, CallsWithALivingOwnerAreMade) {
  Rig r;
  for (const OwnedCall& c : kCalls) c.start(r);
  r.h.seconds(1.0f);
  // completion, sequence calls (2), sequence completion, delayed call; updates and setter calls each frame
  EXPECT_GT(r.screen->calls, 5 + 2 * 25);
  EXPECT_FLOAT_EQ(r.screen->value, 1.0f);
}

}  // namespace
