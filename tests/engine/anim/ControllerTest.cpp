// Controllers as data and at run time: JSON files and their errors, removal and replacement,
// override controllers with a pose clip built in code, sprite swaps, alpha and active curves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/anim/AnimTestUtil.h"

namespace {
using namespace animtest;

// The blend on "status" puts the body at 1 for 0 and at 2 for 0.25, so with the default of 0.25, x
// = 2 marks the default pose. "empty" is a clip with nothing in it, which a test can override.
// physicalPosition leaves for getUp when isLoseLongLeg equals 0, its starting value, so a test
// that wants to stay there must first set it to something else.
const char* kZombieJson = R"({
  "parameters": [
    {"name": "status", "type": "float", "default": 0.25},
    {"name": "isHit", "type": "bool"},
    {"name": "isLoseLongLeg", "type": "int"},
    {"name": "hitBack", "type": "trigger"}
  ],
  "clips": {
    "walk1": {"loop": true, "length": 1, "curves": [{"path": "body", "property": "localPosition.x", "keys": [[0, 1], [1, 1]]}],
              "events": [{"time": 0.5, "function": "onFrameEvent", "string": "23|15|30|walk1"}]},
    "walk2": {"loop": true, "length": 1, "curves": [{"path": "body", "property": "localPosition.x", "keys": [[0, 2]]}]},
    "empty": {},
    "getup": {"length": 0.5, "curves": [{"path": "body", "property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 90]]}]}
  },
  "layers": [
    {"name": "Base", "defaultState": "Moving",
     "states": [
       {"name": "Moving", "blend": {"parameter": "status", "children": [{"clip": "walk1", "threshold": 0}, {"clip": "walk2", "threshold": 0.25}]}},
       {"name": "physicalPosition", "clip": "empty"},
       {"name": "getUp", "clip": "getup", "speed": 2}
     ],
     "transitions": [
       {"from": "any", "to": "getUp", "conditions": [{"parameter": "hitBack"}]},
       {"from": "physicalPosition", "to": "getUp", "conditions": [{"parameter": "isLoseLongLeg", "mode": "equals", "threshold": 0}], "duration": 0.1},
       {"from": "getUp", "to": "Moving", "exitTime": 1}
     ]},
    {"name": "Hit", "weight": 1, "states": [{"name": "normal"}, {"name": "8up"}]}
  ]
})";

std::shared_ptr<gs::AnimatorController> zombieController() {
  std::string error;
  auto c = gs::AnimatorController::fromJson(kZombieJson, "zombie", nullptr, &error);
  // A failed parse prints its error here, but the null pointer is still returned, because EXPECT
  // does not stop the test.
  EXPECT_TRUE(c) << error;
  return c;
}

TEST(AnimatorController, JsonControllerRunsWithItsDefaults) {
  gs::test::HeadlessEngine h;
  Figure f = makeFigure(h.scene(), zombieController());
  EXPECT_EQ(f.animator->layerCount(), 2);
  EXPECT_EQ(f.animator->getLayerIndex("Hit"), 1);
  EXPECT_FLOAT_EQ(f.animator->getFloat("status"), 0.25f);
  h.frames(1);
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("Moving"));
  // This layer names no defaultState and starts in the first state listed.
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(1).isName("normal"));
  EXPECT_FLOAT_EQ(x(f.body), 2);
  f.animator->setTrigger("hitBack");
  h.frames(1);
  // The transition from "any" gives no duration, so one frame is enough to arrive.
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("getUp"));
  h.seconds(0.3f);  // 0.5 s clip at speed 2, then back by exit time
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("Moving"));
}

// Several of these rows have fields of the right type that do not fit together: a transition to a
// state that is not there, "greater" asked of a bool, a transition with neither conditions nor an
// exit time.
TEST(AnimatorController, JsonErrorsNameWhatIsWrong) {
  const struct { const char* json; const char* says; } cases[] = {
      {"{", "not valid JSON"},
      {R"({"layers": []})", "\"layers\" must be a non-empty array"},
      {R"({"layers": [{"states": [{"name": "a", "clip": {"curves": [{"property": "wobble", "keys": [[0, 1]]}]}}]}]})",
       "unknown property \"wobble\""},
      {R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"to": "b", "exitTime": 1}]}]})", "state \"b\" does not exist"},
      {R"({"parameters": [{"name": "p", "type": "bool"}],
           "layers": [{"states": [{"name": "a"}], "transitions": [{"to": "a", "conditions": [{"parameter": "p", "mode": "greater"}]}]}]})",
       "does not fit parameter \"p\""},
      {R"({"parameters": [{"name": "p", "type": "vector"}], "layers": [{"states": [{"name": "a"}]}]})", "is not float, int, bool or trigger"},
      {R"({"layers": [{"states": [{"name": "a", "clip": "nowhere/clip"}]}]})", "clip \"nowhere/clip\""},
      {R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"to": "a"}]}]})", "needs conditions or an exit time"},
  };
  for (const auto& k : cases) {
    std::string error;
    // No resources are passed, so the clip named by path has nowhere to be loaded from.
    EXPECT_FALSE(gs::AnimatorController::fromJson(k.json, "bad", nullptr, &error)) << k.json;
    EXPECT_NE(error.find(k.says), std::string::npos) << "error was: " << error;
  }
}

TEST(AnimatorController, LoadsByResourcePathWithClipsInTheirOwnFiles) {
  gs::test::TempDir dir;
  std::filesystem::create_directories(dir.file("Animations/Gun/007"));
  std::ofstream(dir.file("Animations/Gun/007/shoot.json"))
      << R"({"length": 0.2, "events": [{"time": 0, "function": "onAnimationEvent", "string": "shoot|0|6|shoot"}]})";
  std::ofstream(dir.file("Animations/Gun/007/007.json"))
      << R"({"parameters": [{"name": "bullet", "type": "trigger"}],
            "layers": [{"states": [{"name": "idle"}, {"name": "shoot", "clip": "Animations/Gun/007/shoot"}],
                        "transitions": [{"from": "shoot", "to": "idle", "exitTime": 1}]}]})";
  // Valid JSON with a wrong type, so that the load fails on the content and not on a missing file.
  std::ofstream(dir.file("broken.json")) << R"({"layers": 3})";
  gs::EngineConfig config;
  // The directory goes into the config before the engine is built from it.
  config.assetsDir = dir.path();
  gs::test::HeadlessEngine h(config);
  auto& res = h.engine.system<gs::Resources>();
  auto c = res.load<gs::AnimatorController>("Animations/Gun/007/007");
  ASSERT_TRUE(c);
  // The clip is found by the last part of its path, and its length shows that its own file was
  // read.
  EXPECT_EQ(c->findClip("shoot")->length(), 0.2f);
  // Captures from here on, so the file name must come from the load that follows: the caller gets
  // null, and the reason goes to the log.
  gs::LogCapture log;
  EXPECT_FALSE(res.load<gs::AnimatorController>("broken"));
  EXPECT_TRUE(log.contains("broken.json"));

  Figure f = makeFigure(h.scene(), c);
  // Added before play, since the event stands at time 0 and could otherwise pass unheard.
  auto* j = f.root->addComponent<Journal>(std::vector<std::string>{"onAnimationEvent"});
  f.animator->play("shoot");
  h.seconds(0.5f);
  // The run of 0.5 s outlasts the 0.2 s clip, so a second firing of the event would show as
  // another line.
  EXPECT_EQ(j->lines, (std::vector<std::string>{"onAnimationEvent:shoot|0|6|shoot"}));
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("idle"));
}

TEST(AnimatorController, RemovedAndPutBackStartsFromTheDefaults) {
  gs::test::HeadlessEngine h;
  auto c = zombieController();
  Figure f = makeFigure(h.scene(), c);
  // Values other than the defaults, so that a leftover would be seen afterwards. The 2 below also
  // keeps physicalPosition from passing on to getUp.
  f.animator->setFloat("status", 1);
  f.animator->setInteger("isLoseLongLeg", 2);
  f.animator->play("physicalPosition", 0);
  h.frames(2);
  // Read before the controller goes, because putting it back sets the parameters to their
  // defaults.
  int saved = f.animator->getInteger("isLoseLongLeg");

  f.animator->setController(nullptr);
  f.animator->setEnabled(false);
  EXPECT_FALSE(f.animator->hasController());
  EXPECT_EQ(f.animator->layerCount(), 0);
  EXPECT_FALSE(f.animator->getCurrentAnimatorStateInfo(0).valid());
  f.body->transform().setLocalPosition(gs::Vec2(7, 0));  // the ragdoll moves the part
  h.frames(5);
  // With the controller gone, nothing writes a pose over the part during the five frames.
  EXPECT_FLOAT_EQ(x(f.body), 7);

  f.animator->setController(c);
  f.animator->setEnabled(true);
  EXPECT_FLOAT_EQ(f.animator->getFloat("status"), 0.25f);
  EXPECT_EQ(f.animator->getInteger("isLoseLongLeg"), 0);
  // The default state is current at once, without a play or a frame, although physicalPosition was
  // playing at removal.
  EXPECT_TRUE(f.animator->getCurrentAnimatorStateInfo(0).isName("Moving"));
  f.animator->setInteger("isLoseLongLeg", saved);  // the caller restores what it saved
  EXPECT_EQ(f.animator->getInteger("isLoseLongLeg"), 2);
  h.frames(1);
  // status is 0.25 again, so the blend gives 2 and takes the body back from 7.
  EXPECT_FLOAT_EQ(x(f.body), 2);
}

TEST(AnimatorController, OverridePutsARunTimePoseInPlaceOfEmpty) {
  gs::test::HeadlessEngine h;
  auto base = zombieController();
  Figure f = makeFigure(h.scene(), base);
  f.animator->setInteger("isLoseLongLeg", 1);  // keep physicalPosition from moving on

  // The pose where the part lies: constant curves on its path, rotation as a quaternion.
  auto pose = std::make_shared<gs::AnimationClip>("pose");
  // A turn about z has the quaternion (0, 0, sin(angle / 2), cos(angle / 2)), so 30 degrees needs
  // the sine and cosine of 15 degrees, here in radians.
  float half = 30 * gs::kDeg2Rad / 2;
  const std::pair<const char*, float> values[] = {
      {"localPosition.x", 3.5f}, {"localPosition.y", -1}, {"localPosition.z", 0},
      {"localRotation.x", 0},    {"localRotation.y", 0},  {"localRotation.z", std::sin(half)},
      {"localRotation.w", std::cos(half)}};
  // ASSERT stops at the first property that is refused, before a pose with a missing channel is
  // played.
  for (auto [property, v] : values) ASSERT_TRUE(pose->setCurve("body", property, gs::AnimationCurve::constant(v)));
  auto over = std::make_shared<gs::AnimatorOverrideController>(base);
  // The key is the name of the clip being replaced, not of the state that plays it.
  over->setOverride("empty", pose);
  EXPECT_EQ(over->getOverride("empty"), pose);

  f.animator->setController(over);
  // Set again for the new controller: at the default of 0 the transition to getUp would fire, and
  // the body would leave the pose.
  f.animator->setInteger("isLoseLongLeg", 1);
  f.animator->play("physicalPosition", 0);
  h.frames(2);
  EXPECT_FLOAT_EQ(x(f.body), 3.5f);
  EXPECT_FLOAT_EQ(f.body->transform().localPosition().y, -1);
  EXPECT_NEAR(f.body->transform().localRotation(), 30, 1e-3f);

  // The base controller itself is untouched: "empty" still animates nothing.
  auto* other = h.scene().createObject("other");
  auto* otherBody = other->createChild("body");
  auto* a = other->addComponent<gs::Animator>(base);
  a->setInteger("isLoseLongLeg", 1);
  a->play("physicalPosition", 0);
  h.frames(2);
  // This body still stands where it was created, at 0; an override written into the shared base
  // would have moved it to 3.5.
  EXPECT_FLOAT_EQ(otherBody->transform().localPosition().x, 0);
}

TEST(AnimatorController, ClipsSwapSpritesFadeAlphaAndSwitchNodes) {
  gs::test::HeadlessEngine h;
  auto tex = std::make_shared<gs::Texture2D>(4, 4);
  // Two sprites of one texture are still different objects, which is enough for the pointer checks
  // below.
  auto head1 = gs::Sprite::whole(tex), head2 = gs::Sprite::whole(tex);
  auto clip = std::make_shared<gs::AnimationClip>("headMeat");
  clip->setLength(1);
  std::vector<gs::SpriteKey> keys(2);
  keys[0].time = 0;
  keys[0].sprite = head1;
  keys[1].time = 0.5f;
  keys[1].sprite = head2;
  clip->setSpriteKeys("body/arm", std::move(keys));
  clip->setCurve("body/arm", gs::AnimProperty::ColorA, gs::AnimationCurve::linear(0, 1, 1, 0));
  // Constant interpolation makes a step: on until 0.75 s, then off, with no values in between.
  gs::AnimationCurve active({{0, 1}, {0.75f, 0}}, gs::AnimationCurve::Interpolation::Constant);
  clip->setCurve("body", gs::AnimProperty::Active, active);
  auto c = std::make_shared<gs::AnimatorController>("meat");
  c->addLayer("Base");
  c->addState(0, "play", clip);
  c->addState(0, "empty");
  // Starting in the state without a clip leaves the nodes as they were built until play is called.
  c->setDefaultState(0, "empty");

  gs::GameObject* root = h.scene().createObject("HeadMeat");
  gs::GameObject* body = root->createChild("body");
  gs::GameObject* arm = body->createChild("arm");
  auto* sr = arm->addComponent<gs::SpriteRenderer>();
  auto* animator = root->addComponent<gs::Animator>(c);
  h.frames(1);
  animator->play("play");
  h.seconds(0.25f);
  EXPECT_EQ(sr->sprite(), head1);
  EXPECT_NEAR(sr->color().a, 0.75f, 0.02f);
  // Now 0.6 s in: past the sprite change at 0.5 and before the switch-off at 0.75.
  h.seconds(0.35f);
  EXPECT_EQ(sr->sprite(), head2);
  EXPECT_TRUE(body->activeSelf());
  // At 0.8 s the body is off. The animator sits on the root, so it stays active and can give the
  // body its state back.
  h.seconds(0.2f);
  EXPECT_FALSE(body->activeSelf());
  animator->play("empty");
  h.frames(1);
  // Nothing animates them now: they get back what they had.
  EXPECT_TRUE(body->activeSelf());
  // The renderer was created without a sprite, so getting back what it had means null.
  EXPECT_EQ(sr->sprite(), nullptr);
  EXPECT_FLOAT_EQ(sr->color().a, 1);
}

TEST(AnimatorController, SampleAnimationPosesWithoutAnAnimator) {
  gs::test::HeadlessEngine h;
  gs::GameObject* root = h.scene().createObject("gun");
  gs::GameObject* body = root->createChild("body");
  auto clip = slide("recoil", "body", 0, 1, 1, false);
  // This curve scales the object handed to sampleAnimation itself, while the slide moves its
  // child. Halfway through, the scale between 1 and 2 is 1.5.
  clip->setCurve("", gs::AnimProperty::ScaleY, gs::AnimationCurve::linear(0, 1, 1, 2));
  clip->sampleAnimation(*root, 0.5f);
  EXPECT_FLOAT_EQ(body->transform().localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(root->transform().localScale().y, 1.5f);
}

}  // namespace
