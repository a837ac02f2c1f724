// Routines in the frame loop: waits on game and real time, frames, fixed steps, conditions.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::test::HeadlessEngine;

// Coroutines run inside the engine's frame loop write a word into steps at each stage, and the
// tests compare that list after a chosen number of frames or seconds. Starting a routine runs it
// at once up to its first wait, so the first word is there before any frame. The time scale, the
// flag and the object's active state are then changed between frames to see which waits go on and
// which routines end.
struct RoutineRunner : gs::Component {
  std::vector<std::string> steps;
  bool flag = false;

  gs::Routine waitGame(float s) {
    steps.push_back("begin");
    co_await gs::WaitForSeconds{s};
    steps.push_back("after");
  }
  gs::Routine waitReal(float s) {
    co_await gs::WaitForSecondsRealtime{s};
    steps.push_back("real");
  }
  gs::Routine child() {
    steps.push_back("child-begin");
    co_await gs::NextFrame{};
    steps.push_back("child-end");
  }
  gs::Routine parent() {
    co_await child();
    steps.push_back("parent-after-child");
    co_await gs::WaitUntil{[this] { return flag; }};
    steps.push_back("flag");
    co_await gs::NextFixedStep{};
    steps.push_back("fixed");
  }
  gs::Routine forever() {
    for (;;) {
      steps.push_back("tick");
      co_await gs::NextFrame{};
    }
  }
};

// Seconds of unscaled time until the routine wrote "after".
float timeUntilAfter(float scale, float wait) {
  HeadlessEngine h;
  auto* r = h.scene().createObject("r")->addComponent<RoutineRunner>();
  h.engine.time().setTimeScale(scale);
  r->startRoutine(r->waitGame(wait));
  // The cap turns a wait that never ends into the result -1, which fails the comparison instead of
  // hanging the run.
  for (int f = 1; f < 2000; ++f) {
    h.frames(1);
    if (!r->steps.empty() && r->steps.back() == "after") return f * h.frameTime;
  }
  return -1;
}

TEST(Routine, GameTimeWaitsFollowTheTimeScale) {
  // A wait can end only on a frame, so the result may be off by about one frame; the tolerance
  // allows for that.
  EXPECT_NEAR(timeUntilAfter(1.0f, 0.5f), 0.5f, 1.5f / 60);
  EXPECT_NEAR(timeUntilAfter(0.3f, 0.3f), 1.0f, 2.0f / 60) << "slow motion at 0.3 runs a 0.3 s wait in 1 s";
}

TEST(Routine, StandsStillAtTimeScaleZeroButRealTimeWaitsGoOn) {
  HeadlessEngine h;
  auto* r = h.scene().createObject("r")->addComponent<RoutineRunner>();
  r->startRoutine(r->waitGame(0.1f));
  r->startRoutine(r->waitReal(0.2f));
  EXPECT_EQ(r->steps, std::vector<std::string>{"begin"}) << "runs synchronously up to its first wait";
  h.engine.time().setTimeScale(0);
  // At scale 0 the 0.1 s game wait makes no progress, while the 0.2 s wait on real time runs out.
  h.seconds(1.0f);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"begin", "real"}));
  h.engine.time().setTimeScale(1);
  h.seconds(0.2f);
  EXPECT_EQ(r->steps.back(), "after");
}

TEST(Routine, NestedRoutinesConditionsAndFixedSteps) {
  HeadlessEngine h;
  auto* r = h.scene().createObject("r")->addComponent<RoutineRunner>();
  r->startRoutine(r->parent());
  EXPECT_EQ(r->steps, std::vector<std::string>{"child-begin"});
  // A single frame ends the child and resumes the parent, which goes on to its next wait within
  // that same frame.
  h.frames(1);
  EXPECT_EQ(r->steps, (std::vector<std::string>{"child-begin", "child-end", "parent-after-child"}));
  h.frames(5);
  EXPECT_EQ(r->steps.size(), 3u) << "waits for the condition";
  r->flag = true;
  h.frames(1);
  EXPECT_EQ(r->steps.back(), "flag");
  // Fixed steps keep their own rhythm, so two frames are allowed for one to come.
  h.frames(2);
  EXPECT_EQ(r->steps.back(), "fixed");
  EXPECT_EQ(r->runningRoutineCount(), 0);
}

TEST(Routine, NextFrameResumesOncePerFrame) {
  HeadlessEngine h;
  auto* r = h.scene().createObject("r")->addComponent<RoutineRunner>();
  r->startRoutine(r->forever());
  h.frames(10);
  // One tick is written by startRoutine itself and ten by the frames.
  EXPECT_EQ(r->steps.size(), 11u);
}

TEST(Routine, StopsWithStopRoutineDeactivationAndDestruction) {
  HeadlessEngine h;
  auto* obj = h.scene().createObject("r");
  auto* r = obj->addComponent<RoutineRunner>();
  auto id = r->startRoutine(r->forever());
  h.frames(2);
  r->stopRoutine(id);
  EXPECT_FALSE(r->isRoutineRunning(id));
  size_t n = r->steps.size();
  h.frames(3);
  EXPECT_EQ(r->steps.size(), n);

  r->startRoutine(r->forever());
  obj->setActive(false);
  // Read after the new routine has written its first tick at once, so any growth later could only
  // come from a resume.
  n = r->steps.size();
  obj->setActive(true);
  h.frames(3);
  EXPECT_EQ(r->steps.size(), n) << "deactivation stops routines for good";
  // An empty routine gives id 0, the same answer as a start on an inactive object.
  EXPECT_EQ(r->startRoutine(gs::Routine{}), 0u);

  r->startRoutine(r->forever());
  gs::destroy(obj);
  h.frames(3);  // the frame is freed with the component; ASan checks nothing dangles
}

TEST(Routine, CannotStartOnAnInactiveObject) {
  HeadlessEngine h;
  auto* obj = h.scene().createObject("r");
  auto* r = obj->addComponent<RoutineRunner>();
  obj->setActive(false);
  gs::LogCapture log;
  EXPECT_EQ(r->startRoutine(r->forever()), 0u);
  // The body must not run even as far as its first wait.
  EXPECT_TRUE(r->steps.empty());
  EXPECT_TRUE(log.contains("inactive"));
}

TEST(Routine, SelfDestroyingRoutineDoesNotCrash) {
  HeadlessEngine h;
  struct Suicide : gs::Component {
    gs::Routine run() {
      // This wait moves the destruction into the frame loop, so it happens while the engine is
      // resuming routines and not inside startRoutine.
      co_await gs::NextFrame{};
      // Destruction is put off to the end of the frame, so the coroutine still reaches its next
      // wait; it must then be dropped there, not resumed.
      gs::destroy(gameObject());
      co_await gs::NextFrame{};
      ADD_FAILURE() << "resumed after its object was destroyed";
    }
  };
  auto* s = h.scene().createObject("s")->addComponent<Suicide>();
  s->startRoutine(s->run());
  h.frames(5);
  EXPECT_EQ(h.engine.scenes().objectCount(), 0u);
}

}  // namespace
