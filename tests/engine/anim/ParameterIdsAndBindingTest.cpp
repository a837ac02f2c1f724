// Parameters by interned id agree with parameters by name; key-frame events reach handlers
// registered either way; colour and sprite channels write to the renderer found at binding.
#include <gtest/gtest.h>

#include "engine/core/Names.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/anim/AnimTestUtil.h"

namespace {
using namespace animtest;
using gs::NameId;

// One parameter of each kind, with "level" starting at 2. The single transition needs a speed
// above 0.5, and the body's x tells which state plays: 1 for walk, 2 for run.
std::shared_ptr<gs::AnimatorController> walkAndRun() {
  auto c = std::make_shared<gs::AnimatorController>("walker");
  c->addParameter("speed", gs::AnimatorParameterType::Float);
  c->addParameter("level", gs::AnimatorParameterType::Int, 2);
  c->addParameter("angry", gs::AnimatorParameterType::Bool);
  c->addParameter("bite", gs::AnimatorParameterType::Trigger);
  c->addLayer("Base");
  c->addState(0, "walk", hold("walk", "body", 1));
  c->addState(0, "run", hold("run", "body", 2));
  c->addTransition(0, "walk", "run").conditions.push_back(c->condition("speed", gs::ConditionMode::Greater, 0.5f));
  return c;
}

TEST(AnimatorParameterIds, IdAndNameFormsReadAndWriteTheSameParameter) {
  gs::test::HeadlessEngine h;
  Figure f = makeFigure(h.scene(), walkAndRun());
  gs::Animator& a = *f.animator;
  NameId speed("speed"), level("level"), angry("angry"), bite("bite");
  // Each value is written through one form and read through the other, so two separate stores
  // behind ids and names would show up as a mismatch.
  a.setFloat(speed, 0.25f);
  EXPECT_FLOAT_EQ(a.getFloat("speed"), 0.25f);
  // This also leaves speed at 0.75, above the threshold of 0.5, which is what moves the figure
  // into "run" at the end of the test.
  a.setFloat("speed", 0.75f);
  EXPECT_FLOAT_EQ(a.getFloat(speed), 0.75f);
  EXPECT_EQ(a.getInteger(level), 2);
  a.setInteger(level, 5);
  EXPECT_EQ(a.getInteger("level"), 5);
  a.setBool(angry, true);
  EXPECT_TRUE(a.getBool("angry"));
  a.setTrigger(bite);
  // A trigger reads as a bool: true once set, false after a reset.
  EXPECT_TRUE(a.getBool("bite"));
  a.resetTrigger(bite);
  EXPECT_FALSE(a.getBool(bite));
  EXPECT_TRUE(a.hasParameter(speed));
  h.frames(2);
  EXPECT_FLOAT_EQ(x(f.body), 2) << "the transition read the value set by id";
}

TEST(AnimatorParameterIds, UnknownOrMistypedIdsAreWarnedOnceByName) {
  gs::test::HeadlessEngine h;
  Figure f = makeFigure(h.scene(), walkAndRun());
  gs::LogCapture log;
  // "growl" has an id but no parameter in this controller, so having an id must not count as
  // existing. "neverInterned" takes the path by name instead.
  NameId growl("growl"), speed("speed");
  // Three rounds make each mistake three times, while the log may hold one warning for each name.
  for (int i = 0; i < 3; ++i) {
    f.animator->setFloat(growl, 1);
    f.animator->setBool(speed, true);  // a float
    f.animator->setFloat("neverInterned", 1);
  }
  EXPECT_EQ(log.count("\"growl\" does not exist"), 1);
  EXPECT_EQ(log.count("\"speed\" is of another type"), 1);
  EXPECT_EQ(log.count("\"neverInterned\" does not exist"), 1);
  EXPECT_FALSE(f.animator->hasParameter(growl));
}

TEST(AnimatorBinding, ColourAndSpriteChannelsWriteToTheRendererFoundAtBinding) {
  gs::test::HeadlessEngine h;
  auto texture = std::make_shared<gs::Texture2D>(8, 8, gs::Color32(255, 255, 255));
  auto picA = gs::Sprite::create(texture, {0, 0, 4, 8}, {2, 4});
  auto picB = gs::Sprite::create(texture, {4, 0, 4, 8}, {2, 4});
  auto clip = std::make_shared<gs::AnimationClip>("flash");
  // Green falls from 1 to 0 over one second, so it should read 0.75 after a quarter second and
  // 0.25 after three quarters.
  clip->setCurve("body", gs::AnimProperty::ColorG, gs::AnimationCurve::linear(0, 1, 1, 0));
  std::vector<gs::SpriteKey> keys(2);
  keys[0].time = 0;
  keys[0].sprite = picA;
  keys[1].time = 0.5f;
  keys[1].sprite = picB;
  // Sprites do not blend: picA holds from 0 until the key at 0.5 swaps in picB.
  clip->setSpriteKeys("body/arm", keys);
  clip->setLength(1);
  clip->setLooping(true);
  auto c = std::make_shared<gs::AnimatorController>("flash");
  c->addLayer("Base");
  c->addState(0, "flash", clip);
  Figure f = makeFigure(h.scene(), c);
  auto* bodyPicture = f.body->addComponent<gs::SpriteRenderer>();
  // The arm starts with picB, so finding picA after a quarter second proves that the clip wrote
  // it. Both renderers are added after the figure got its animator, so the binding has to find
  // them later than that.
  auto* armPicture = f.arm->addComponent<gs::SpriteRenderer>(picB);
  h.frames(15);  // a quarter second
  EXPECT_NEAR(bodyPicture->color().g, 0.75f, 0.02f);
  EXPECT_EQ(armPicture->sprite(), picA);
  // 45 frames in all, or 0.75 s: past the sprite key at 0.5 and before the loop.
  h.frames(30);
  EXPECT_NEAR(bodyPicture->color().g, 0.25f, 0.02f);
  EXPECT_EQ(armPicture->sprite(), picB);

  // A renderer that replaces the bound one is animated once the animator binds again.
  h.engine.scenes().destroyImmediate(armPicture);
  // It starts without a sprite, so a null sprite after 30 frames means that the clip has not
  // touched it.
  auto* newPicture = f.arm->addComponent<gs::SpriteRenderer>();
  h.frames(30);
  EXPECT_EQ(newPicture->sprite(), nullptr) << "bound to the one that is gone";
  // Looks the channels' targets up again. Which picture is due at that moment does not matter, so
  // the check below asks just for some sprite.
  f.animator->rebind();
  h.frames(1);
  EXPECT_NE(newPicture->sprite(), nullptr);
}

TEST(AnimatorBinding, EventsReachHandlersRegisteredByIdOrByName) {
  gs::test::HeadlessEngine h;
  auto clip = hold("bite", "body", 0);
  clip->addEvent({0.5f, "biteHit", gs::Value("jaw")});
  auto c = std::make_shared<gs::AnimatorController>("bite");
  c->addLayer("Base");
  c->addState(0, "bite", clip);
  Figure f = makeFigure(h.scene(), c);
  auto* journal = f.root->addComponent<Journal>(std::vector<std::string>{"biteHit"});
  int byId = 0;
  // A second handler for the same message, on the same component, this time registered by id. The
  // right text adds 1 and a wrong one 100, so a final value of 1 means one call with "jaw", and a
  // repeat or a mangled text cannot pass.
  journal->onMessage(NameId("biteHit"), [&byId](const gs::Value& v) { byId += v.asString() == "jaw" ? 1 : 100; });
  // Passes the key at 0.5 once and ends well before 1.5, where a looping one-second clip would
  // reach it again.
  h.seconds(1.1f);
  EXPECT_EQ(journal->lines, std::vector<std::string>{"biteHit:jaw"});
  EXPECT_EQ(byId, 1);
}

}  // namespace
