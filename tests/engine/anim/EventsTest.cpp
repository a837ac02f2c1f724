// Key-frame events in real frames: once each, in time order, across long frames and loop
// boundaries, at a clip's first frame, and delivered by name with their text.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/engine/anim/AnimTestUtil.h"

namespace {
using namespace animtest;
using Lines = std::vector<std::string>;

// Builds a one-second clip with a "step" event every quarter second, carrying "a" to "d". There is
// no key at 1.0, so in a looping clip the moment 1.0 belongs to "a" of the next pass and one
// crossing yields one line.
std::shared_ptr<gs::AnimationClip> stepper(bool loop) {
  auto c = hold("steps", "body", 0, 1.0f, loop);
  for (auto [t, s] : {std::pair{0.0f, "a"}, {0.25f, "b"}, {0.5f, "c"}, {0.75f, "d"}})
    c->addEvent({t, "step", gs::Value(s)});
  return c;
}

// The clip sits in the default state, so it plays from the first frame without a call to play().
// "idle" has no clip and gives a test somewhere else to go. The journal writes each message it
// listens for as "name:text".
struct EventRig {
  gs::test::HeadlessEngine h;
  Figure f;
  Journal* journal;
  explicit EventRig(std::shared_ptr<gs::AnimationClip> clip) {
    auto c = std::make_shared<gs::AnimatorController>("events");
    c->addLayer("Base");
    c->addState(0, "idle");
    c->addState(0, "run", std::move(clip));
    c->setDefaultState(0, "run");
    f = makeFigure(h.scene(), c);
    journal = f.root->addComponent<Journal>(Lines{"step", "onFrameEvent", "shoot"});
    // Raises the cap on a frame's delta so that the 0.6 to 2 second frames below count in full. A
    // cut frame would cover a shorter span and fewer keys would come due.
    h.engine.time().setMaximumDeltaTime(10);
  }
  Lines take() {
    Lines out;
    // Swapping empties the journal, so each take() returns just the lines written since the one
    // before.
    out.swap(journal->lines);
    return out;
  }
};

TEST(AnimatorEvents, LongFramesAndLoopsFireEachEventOnceInOrder) {
  EventRig r(stepper(true));
  r.h.frameTime = 0.6f;
  r.h.frames(1);  // [0, 0.6]: the start key too
  EXPECT_EQ(r.take(), (Lines{"step:a", "step:b", "step:c"}));
  r.h.frames(1);  // (0.6, 1.2]: across the loop
  EXPECT_EQ(r.take(), (Lines{"step:d", "step:a"}));
  r.h.frames(1);  // (1.2, 1.8]
  EXPECT_EQ(r.take(), (Lines{"step:b", "step:c", "step:d"}));
  r.h.frameTime = 2.0f;
  // Keys fall due at 2.0, 2.25, 2.5 and 2.75, then at 3.0 to 3.75, which makes eight lines in time
  // order.
  r.h.frames(1);  // (1.8, 3.8]: two whole loops in one frame
  EXPECT_EQ(r.take(), (Lines{"step:a", "step:b", "step:c", "step:d", "step:a", "step:b", "step:c", "step:d"}));
}

TEST(AnimatorEvents, ShortFramesSeeEveryKeyExactlyOnce) {
  EventRig r(stepper(true));
  // 1.9 s lies between the second "d" at 1.75 and the third "a" at 2.0, so exactly two rounds are
  // due, with room for rounding in the summed frame times.
  r.h.seconds(1.9f);
  Lines expected;
  for (int loop = 0; loop < 2; ++loop)
    for (const char* s : {"step:a", "step:b", "step:c", "step:d"}) expected.push_back(s);
  EXPECT_EQ(r.take(), expected);
}

TEST(AnimatorEvents, AClipThatDoesNotLoopFiresItsLastKeyOnce) {
  auto clip = stepper(false);
  // This key lies exactly on the clip's end, where a clip that does not loop comes to rest.
  clip->addEvent({1.0f, "step", gs::Value("end")});
  EventRig r(clip);
  r.h.frameTime = 0.9f;
  // The frames end at 0.9, 1.8 and 2.7. The first brings "a" to "d", the second passes the end and
  // brings "end", and the third must add nothing.
  r.h.frames(3);
  EXPECT_EQ(r.take(), (Lines{"step:a", "step:b", "step:c", "step:d", "step:end"}));
}

TEST(AnimatorEvents, EventCallsTheNamedHandlerWithItsText) {
  auto clip = hold("walk1", "body", 0);
  clip->addEvent({0.1f, "onFrameEvent", gs::Value("23|5|30|walk1")});
  EventRig r(clip);
  r.h.seconds(0.2f);
  EXPECT_EQ(r.take(), (Lines{"onFrameEvent:23|5|30|walk1"}));
}

TEST(AnimatorEvents, PlayingIdleThenShootInOneFrameRestartsTheShot) {
  auto shoot = hold("shoot", "body", 0, 0.5f, false);
  shoot->addEvent({0, "shoot", gs::Value("shoot")});
  EventRig r(shoot);
  r.h.frames(1);
  EXPECT_EQ(r.take(), (Lines{"shoot:shoot"}));
  r.f.animator->play("run");  // already playing: no restart
  r.h.frames(2);
  EXPECT_TRUE(r.take().empty());
  // No frame runs between the two calls, yet the detour through "idle" makes the second one a
  // fresh start, so the key at 0 fires again.
  r.f.animator->play("idle");
  r.f.animator->play("run");
  r.h.frames(1);
  EXPECT_EQ(r.take(), (Lines{"shoot:shoot"}));
}

TEST(AnimatorEvents, StartingAtANormalisedTimeFiresTheKeyLyingThere) {
  EventRig r(stepper(true));
  r.h.frames(1);
  // Throws away the "a" of the first frame, so the check below sees just what play() causes.
  r.take();
  // Half of a one-second clip is 0.5, exactly where "c" lies. The start point is included, while
  // "a" and "b" before it are skipped.
  r.f.animator->play("run", 0, 0.5f);
  r.h.frames(1);
  EXPECT_EQ(r.take(), (Lines{"step:c"}));
}

TEST(AnimatorEvents, NothingFiresWhileTimeStandsStill) {
  EventRig r(stepper(true));
  // With a time scale of 0 even the key at time 0 is held back. It must not be lost either: it
  // arrives with the first frame in which time moves.
  r.h.engine.time().setTimeScale(0);
  r.h.frames(10);
  EXPECT_TRUE(r.take().empty());
  r.h.engine.time().setTimeScale(1);
  r.h.frames(1);
  EXPECT_EQ(r.take(), (Lines{"step:a"}));
}

TEST(AnimatorEvents, OnlyTheStrongestClipOfABlendSpeaks) {
  gs::test::HeadlessEngine h;
  auto w1 = hold("walk1", "body", 1);
  w1->addEvent({0.5f, "step", gs::Value("walk1")});
  auto w2 = hold("walk2", "body", 2);
  w2->addEvent({0.5f, "step", gs::Value("walk2")});
  auto c = std::make_shared<gs::AnimatorController>("walk");
  c->addParameter("status", gs::AnimatorParameterType::Float, 0.3f);
  c->addLayer("Base");
  // A status of 0.3 lies beyond the last threshold, 0.25, so walk2 outweighs walk1. Both clips
  // have a key at 0.5, and a blend that let both speak would give two steps for one stride.
  c->addBlendState(0, "Moving", "status", {{w1, 0}, {w2, 0.25f}});
  Figure f = makeFigure(h.scene(), c);
  auto* j = f.root->addComponent<Journal>(Lines{"step"});
  h.seconds(1);
  EXPECT_EQ(j->lines, (Lines{"step:walk2"}));
}

TEST(AnimatorEvents, AHandlerThatRemovesTheControllerDoesNotBreakTheDelivery) {
  EventRig r(stepper(true));
  struct Stopper : gs::Component {
    void awake() override {
      onMessage("step", [this](const gs::Value& v) {
        if (v.asString() == "b") gameObject()->getComponent<gs::Animator>()->setController(nullptr);
      });
    }
  };
  r.f.root->addComponent<Stopper>();
  // A frame of 0.6 s makes "a", "b" and "c" due together, so the controller goes in the middle of
  // a delivery. The second frame shows that nothing more comes without it.
  r.h.frameTime = 0.6f;
  r.h.frames(2);
  // "c" was due in the same frame as "b"; it still arrives, copied before the controller went.
  EXPECT_EQ(r.take(), (Lines{"step:a", "step:b", "step:c"}));
  EXPECT_FALSE(r.f.animator->hasController());
}

}  // namespace
