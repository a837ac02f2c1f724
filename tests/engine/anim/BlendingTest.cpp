// Poses in real frames: cross-fades and their queries, starting at a normalised time, 1D blends,
// layers with weight, and time scale 0.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/engine/anim/AnimTestUtil.h"

namespace {
using namespace animtest;
using gs::AnimatorParameterType;

// Three states on one layer. A and B hold the body at 0 and 10, so during a fade x is ten times
// the share of B. The slide covers 0 to 10 in one second without looping, so x reads as ten times
// the normalised time.
std::shared_ptr<gs::AnimatorController> twoStates() {
  auto c = std::make_shared<gs::AnimatorController>("two");
  c->addLayer("Base");
  c->addState(0, "A", hold("A", "body", 0));
  c->addState(0, "B", hold("B", "body", 10));
  c->addState(0, "slide", slide("slide", "body", 0, 10, 1.0f, false));
  return c;
}

TEST(AnimatorBlending, CrossFadeBlendsTwoStatesAndReportsTheNextOne) {
  gs::test::HeadlessEngine h;
  Figure f = makeFigure(h.scene(), twoStates());
  h.frames(1);
  f.animator->crossFadeInFixedTime("B", 0.5f);
  h.frames(15);  // 0.25 s into 0.5 s
  EXPECT_TRUE(f.animator->isInTransition(0));
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("A"));
  EXPECT_TRUE(f.animator->getNextAnimatorStateInfo(0).isName("B"));
  EXPECT_NEAR(x(f.body), 5, 0.05f);
  // 31 frames in all, one more than half a second takes, so rounding in the frame times cannot
  // leave the fade unfinished.
  h.frames(16);
  EXPECT_FALSE(f.animator->isInTransition(0));
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("B"));
  EXPECT_FALSE(f.animator->getNextAnimatorStateInfo(0).valid());
  EXPECT_FLOAT_EQ(x(f.body), 10);
}

// A is two seconds long so that the two readings of 0.25 differ. As a fraction it gives a 0.5 s
// fade, with x near 5 after 0.25 s; as seconds, the fade would be over by then and x would be 10.
TEST(AnimatorBlending, NormalisedCrossFadeIsAFractionOfTheCurrentState) {
  gs::test::HeadlessEngine h;
  auto c = std::make_shared<gs::AnimatorController>("long");
  c->addLayer("Base");
  c->addState(0, "A", hold("A", "body", 0, 2.0f));  // 2 s long
  c->addState(0, "B", hold("B", "body", 10));
  Figure f = makeFigure(h.scene(), c);
  h.frames(1);
  f.animator->crossFade("B", 0.25f, 0);  // a quarter of 2 s
  h.seconds(0.25f);
  EXPECT_NEAR(x(f.body), 5, 0.1f);
  h.seconds(0.3f);
  EXPECT_FALSE(f.animator->isInTransition(0));
}

TEST(AnimatorBlending, PlayStartsAtTheGivenNormalisedTime) {
  gs::test::HeadlessEngine h;
  Figure f = makeFigure(h.scene(), twoStates());
  f.animator->play("slide", 0, 0.3f);
  EXPECT_FLOAT_EQ(f.animator->getCurrentAnimatorStateInfo(0).normalizedTime, 0.3f);
  h.frames(1);
  // The first frame already advances the clip: 1/60 s past 0.3 adds 10/60 to x.
  EXPECT_NEAR(x(f.body), 3 + 10.0f / 60, 1e-3f);
  h.seconds(1);
  EXPECT_FLOAT_EQ(x(f.body), 10) << "a clip that does not loop holds its last frame";
  // The normalised time keeps counting past 1 although the pose is held.
  EXPECT_GT(f.animator->getCurrentAnimatorStateInfo(0).normalizedTime, 1);
}

TEST(AnimatorBlending, PlayOfTheCurrentStateKeepsItsTimeUnlessAskedToRestart) {
  gs::test::HeadlessEngine h;
  Figure f = makeFigure(h.scene(), twoStates());
  f.animator->play("slide");
  h.seconds(0.5f);
  // Without a time, play leaves a state that is already current where it is, at 0.5; an explicit 0
  // sends it back to the start.
  f.animator->play("slide");
  EXPECT_NEAR(f.animator->getCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
  f.animator->play("slide", 0, 0);
  EXPECT_FLOAT_EQ(f.animator->getCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST(AnimatorBlending, CrossFadeIntoTheCurrentStateRestartsItOnlyWhenGivenAnOffset) {
  gs::test::HeadlessEngine h;
  Figure f = makeFigure(h.scene(), twoStates());
  f.animator->play("slide");
  h.seconds(0.8f);
  f.animator->crossFade("slide", 0.5f, 0);  // no offset: already there, nothing to do
  EXPECT_FALSE(f.animator->isInTransition(0));
  // A shell-by-shell reload loops back into itself at 0.3.
  f.animator->crossFade("slide", 0.1f, 0, 0.3f);
  EXPECT_TRUE(f.animator->isInTransition(0));
  EXPECT_TRUE(f.animator->getNextAnimatorStateInfo(0).isName("slide"));
  h.seconds(0.05f);
  // Halfway through the 0.1 s fade the old pass is at 0.85 and the new one at 0.35, so x is about
  // 6.
  EXPECT_NEAR(x(f.body), (8.5f + 3.5f) / 2, 0.3f) << "the old and the new time blend";
  h.seconds(0.1f);
  EXPECT_FALSE(f.animator->isInTransition(0));
  // The new pass started at 0.3 and has run for 0.15 s.
  EXPECT_NEAR(f.animator->getCurrentAnimatorStateInfo(0).normalizedTime, 0.45f, 0.02f);
}

TEST(AnimatorBlending, OneDimensionalBlendFollowsItsFloat) {
  gs::test::HeadlessEngine h;
  auto c = std::make_shared<gs::AnimatorController>("walk");
  c->addParameter("status", AnimatorParameterType::Float);
  c->addLayer("Base");
  c->addBlendState(0, "Moving", "status",
                   {{hold("walk1", "body", 1), 0}, {hold("walk2", "body", 2), 0.25f},
                    {hold("walk3", "body", 3), 0.5f}, {hold("walkFast", "body", 4), 1}});
  Figure f = makeFigure(h.scene(), c);
  // Between two thresholds x is interpolated: 0.125 is halfway from 0 to 0.25 and gives 1.5.
  // Outside the range the nearest end is held, so -1 gives 1 and 2 gives 4.
  const struct { float status, x; } cases[] = {{0, 1}, {0.25f, 2}, {0.5f, 3}, {1, 4}, {0.125f, 1.5f}, {0.75f, 3.5f},
                                               {-1, 1}, {2, 4}};
  for (const auto& k : cases) {
    f.animator->setFloat("status", k.status);
    h.frames(1);
    EXPECT_NEAR(x(f.body), k.x, 1e-4f) << "status " << k.status;
  }
}

TEST(AnimatorBlending, UpperLayerOverridesByItsWeightAndLetsGoInAnEmptyState) {
  gs::test::HeadlessEngine h;
  auto c = std::make_shared<gs::AnimatorController>("layers");
  c->addLayer("Base");
  c->addState(0, "walk", hold("walk", "body/arm", 2));
  c->addLayer("Hit");
  // A state without a clip: while it plays, the layer adds nothing and the layer below shows
  // through.
  c->addState(1, "normal");
  c->addState(1, "8up", hold("8up", "body/arm", 10));
  c->addLayer("Shake");
  c->addState(2, "normal");
  c->addState(2, "shakeUp", hold("shakeUp", "body", 4));  // a node the lower layers leave alone
  Figure f = makeFigure(h.scene(), c);
  // A position other than 0, so that going back to it can be told from a reset to zero.
  f.body->transform().setLocalPosition(gs::Vec2(-1, 0));
  h.frames(1);
  EXPECT_FLOAT_EQ(x(f.arm), 2);
  f.animator->play("8up", 1);
  h.frames(1);
  EXPECT_FLOAT_EQ(x(f.arm), 10);
  f.animator->setLayerWeight(1, 0.5f);
  h.frames(1);
  // The arm is mixed with the layer below: 2 + 0.5 * (10 - 2) = 6.
  EXPECT_FLOAT_EQ(x(f.arm), 6);
  f.animator->play("normal", 1);
  h.frames(1);
  EXPECT_FLOAT_EQ(x(f.arm), 2);

  f.animator->play("shakeUp", 2);
  h.frames(1);
  EXPECT_FLOAT_EQ(x(f.body), 4);
  f.animator->crossFadeInFixedTime("normal", 0.2f, 2);
  h.seconds(0.1f);
  // Halfway between the clip's 4 and the node's own -1.
  EXPECT_NEAR(x(f.body), 1.5f, 0.1f) << "fading out towards the value the node had";
  h.seconds(0.2f);
  EXPECT_FLOAT_EQ(x(f.body), -1);
}

TEST(AnimatorBlending, TimeScaleZeroFreezesTheAnimator) {
  gs::test::HeadlessEngine h;
  Figure f = makeFigure(h.scene(), twoStates());
  f.animator->play("slide");
  h.frames(6);
  float before = x(f.body);
  h.engine.time().setTimeScale(0);
  h.frames(30);
  EXPECT_FLOAT_EQ(x(f.body), before);
  EXPECT_NEAR(f.animator->getCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-4f);
  h.engine.time().setTimeScale(1);
  h.frames(6);
  // Six frames before the freeze and six after make 0.2 s; the 30 frozen ones add nothing.
  EXPECT_NEAR(x(f.body), 2, 1e-3f);
}

TEST(AnimatorBlending, UnscaledAnimatorsKeepRunningWhileTheGameIsPaused) {
  gs::test::HeadlessEngine h;
  Figure f = makeFigure(h.scene(), twoStates());
  f.animator->setUpdateMode(gs::AnimatorUpdateMode::UnscaledTime);
  f.animator->play("slide");
  h.engine.time().setTimeScale(0);
  h.frames(30);
  // 30 frames are 0.5 s, half of the slide.
  EXPECT_NEAR(x(f.body), 5, 1e-3f);
}

}  // namespace
