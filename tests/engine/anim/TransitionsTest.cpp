// State machines in real frames: conditions of every parameter kind, triggers, exit times,
// transitions from any state.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/anim/AnimTestUtil.h"

namespace {
using namespace animtest;
using gs::AnimatorParameterType;
using gs::ConditionMode;

// Two states told apart by the body's x, 0 for idle and 5 for run, and no transitions: each test
// adds its own. A run shorter than one second does not loop, so it can play out and leave by its
// exit time.
std::shared_ptr<gs::AnimatorController> idleRun(float runLength = 1.0f) {
  auto c = std::make_shared<gs::AnimatorController>("idleRun");
  c->addParameter("status", AnimatorParameterType::Float);
  c->addParameter("isLoseLongLeg", AnimatorParameterType::Int);
  c->addParameter("LieRun", AnimatorParameterType::Bool);
  c->addParameter("toLieUp", AnimatorParameterType::Trigger);
  c->addLayer("Base");
  c->addState(0, "idle", hold("idle", "body", 0));
  c->addState(0, "run", hold("run", "body", 5, runLength, runLength >= 1.0f));
  return c;
}

// One row of the table: a condition, an action that makes it true and one that leaves it false.
struct ConditionCase {
  const char* label;
  const char* parameter;
  ConditionMode mode;
  float threshold;
  std::function<void(gs::Animator&)> meetsIt;
  std::function<void(gs::Animator&)> missesIt;
};

TEST(AnimatorTransitions, EachParameterKindDrivesATransition) {
  // Where the mode has a threshold to sit on, the miss uses exactly that value: 0.75 for "greater
  // than 0.75", -0.5 for "less than -0.5", 1 for the integer "greater than 1". Greater and Less
  // must therefore be strict. A trigger uses the same If mode as a bool.
  const ConditionCase cases[] = {
      {"float greater", "status", ConditionMode::Greater, 0.75f, [](gs::Animator& a) { a.setFloat("status", 1); },
       [](gs::Animator& a) { a.setFloat("status", 0.75f); }},
      {"float less", "status", ConditionMode::Less, -0.5f, [](gs::Animator& a) { a.setFloat("status", -1); },
       [](gs::Animator& a) { a.setFloat("status", -0.5f); }},
      {"int equals", "isLoseLongLeg", ConditionMode::Equals, 1, [](gs::Animator& a) { a.setInteger("isLoseLongLeg", 1); },
       [](gs::Animator& a) { a.setInteger("isLoseLongLeg", 2); }},
      {"int not equal", "isLoseLongLeg", ConditionMode::NotEqual, 0, [](gs::Animator& a) { a.setInteger("isLoseLongLeg", 2); },
       [](gs::Animator& a) { a.setInteger("isLoseLongLeg", 0); }},
      {"int greater", "isLoseLongLeg", ConditionMode::Greater, 1, [](gs::Animator& a) { a.setInteger("isLoseLongLeg", 2); },
       [](gs::Animator& a) { a.setInteger("isLoseLongLeg", 1); }},
      {"bool if", "LieRun", ConditionMode::If, 0, [](gs::Animator& a) { a.setBool("LieRun", true); },
       [](gs::Animator& a) { a.setBool("LieRun", false); }},
      {"trigger", "toLieUp", ConditionMode::If, 0, [](gs::Animator& a) { a.setTrigger("toLieUp"); },
       [](gs::Animator& a) { a.resetTrigger("toLieUp"); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.label);
    // Every case gets its own engine, controller and figure, so a parameter set by one row cannot
    // move the next.
    gs::test::HeadlessEngine h;
    auto c = idleRun();
    auto& t = c->addTransition(0, "idle", "run");
    t.conditions.push_back(c->condition(k.parameter, k.mode, k.threshold));
    Figure f = makeFigure(h.scene(), c);
    // The miss comes first and gets three frames, to show that the state stays put. After that a
    // single frame must be enough for the switch.
    k.missesIt(*f.animator);
    h.frames(3);
    EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("idle"));
    EXPECT_FLOAT_EQ(x(f.body), 0);
    k.meetsIt(*f.animator);
    h.frames(1);
    EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("run"));
    // The transition is given no duration, so the body already stands at run's full value in the
    // frame of the switch and not at a blend of 0 and 5.
    EXPECT_FLOAT_EQ(x(f.body), 5);
  }
}

TEST(AnimatorTransitions, ATriggerIsConsumedByOneTransitionOnly) {
  gs::test::HeadlessEngine h;
  auto c = idleRun(0.25f);
  c->addTransition(0, "idle", "run").conditions.push_back(c->condition("toLieUp", ConditionMode::If));
  // run lasts 0.25 s, then goes back to idle by exit time.
  auto& back = c->addTransition(0, "run", "idle");
  // No condition is added here, so the exit time alone sends run back. It counts in clip lengths:
  // 1 means the end of the 0.25 s clip.
  back.hasExitTime = true;
  back.exitTime = 1;
  Figure f = makeFigure(h.scene(), c);

  f.animator->setTrigger("toLieUp");
  EXPECT_TRUE(f.animator->getBool("toLieUp"));
  // The transition that uses the trigger also clears it, within the same frame. Until then it
  // reads as true.
  h.frames(1);
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("run"));
  EXPECT_FALSE(f.animator->getBool("toLieUp"));
  // Twice the length of run, so the way back to idle has been taken.
  h.seconds(0.5f);
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("idle"));
  // Idle is again the state that listens for the trigger. One that was still set would now have
  // another half second to send the figure off.
  h.seconds(0.5f);
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("idle")) << "the trigger fired a second time";
}

TEST(AnimatorTransitions, ATriggerWaitsUntilSomeTransitionUsesIt) {
  gs::test::HeadlessEngine h;
  auto c = idleRun();
  c->addState(0, "fall", hold("fall", "body", 9));
  c->addTransition(0, "idle", "run").conditions.push_back(c->condition("LieRun", ConditionMode::If));
  c->addTransition(0, "run", "fall").conditions.push_back(c->condition("toLieUp", ConditionMode::If));
  Figure f = makeFigure(h.scene(), c);
  // The only way out of idle asks for LieRun, so no transition uses the trigger during the five
  // frames and it must stay set.
  f.animator->setTrigger("toLieUp");
  h.frames(5);
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("idle"));
  f.animator->setBool("LieRun", true);
  // The trigger that run waits for is already set, yet the figure is in run after this frame and
  // reaches fall in the next: the two transitions take a frame each.
  h.frames(1);
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("run"));
  h.frames(1);
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("fall"));
}

TEST(AnimatorTransitions, ExitTimeOnALoopingStateFiresAtTheNextCrossing) {
  gs::test::HeadlessEngine h;
  auto c = idleRun();
  auto& t = c->addTransition(0, "idle", "run");
  // Both have to hold in the same frame: the clip crosses 0.5 of a pass and LieRun is true. Being
  // somewhere past 0.5 is not enough, which is why 0.9 still shows idle and the change waits for
  // 1.5.
  t.hasExitTime = true;
  t.exitTime = 0.5f;
  t.conditions.push_back(c->condition("LieRun", ConditionMode::If));
  Figure f = makeFigure(h.scene(), c);
  h.seconds(0.6f);  // past 0.5 with the condition off: no transition
  f.animator->setBool("LieRun", true);
  h.seconds(0.3f);  // 0.9: still waiting for the next 0.5
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("idle"));
  h.seconds(0.7f);  // 1.6: crossed 1.5
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("run"));
}

TEST(AnimatorTransitions, AnyStateTransitionReachesFromEveryStateButNotItself) {
  gs::test::HeadlessEngine h;
  auto c = idleRun();
  c->addState(0, "hit", hold("hit", "body", 7));
  c->addTransition(0, "idle", "run").conditions.push_back(c->condition("LieRun", ConditionMode::If));
  // No state called "any" is added: the name stands for whichever state is current, here run.
  auto& any = c->addTransition(0, "any", "hit");
  any.conditions.push_back(c->condition("status", ConditionMode::Greater, 0.5f));
  // The blend time keeps run current for a while, so one frame after the condition is met hit
  // shows up as the next state and not yet as the current one.
  any.duration = 0.1f;
  Figure f = makeFigure(h.scene(), c);
  f.animator->setBool("LieRun", true);
  h.frames(2);
  // Run has to be reached first, or the rest would test the transition from idle instead.
  ASSERT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("run"));
  f.animator->setFloat("status", 1);
  h.frames(1);
  EXPECT_TRUE(f.animator->getNextAnimatorStateInfo(0).isName("hit"));
  h.seconds(0.5f);
  // The condition still holds, yet hit does not restart itself every frame.
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("hit"));
  EXPECT_FALSE(f.animator->isInTransition(0));
  // Restarting in every frame would hold the time close to 0. A value above 0.3 shows that hit has
  // played on undisturbed.
  EXPECT_GT(f.animator->getCurrentAnimatorStateInfo(0).normalizedTime, 0.3f);
}

TEST(AnimatorTransitions, UnknownParametersAreWarnedAboutOnce) {
  gs::test::HeadlessEngine h;
  Figure f = makeFigure(h.scene(), idleRun());
  gs::LogCapture log;
  f.animator->setBool("nope", true);
  f.animator->setBool("nope", true);
  // The mismatch must be refused and not converted: status still reads 0 at the end, not 3.
  f.animator->setInteger("status", 3);  // a float parameter
  EXPECT_EQ(log.count("\"nope\" does not exist"), 1);
  EXPECT_EQ(log.count("\"status\" is of another type"), 1);
  EXPECT_FLOAT_EQ(f.animator->getFloat("status"), 0);
}

}  // namespace
