// A picture for people to look at: a walking figure of six parts caught mid-stride next to a
// burst of blood, drawn by the render system into an off-screen target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/anim/AnimTestUtil.h"

namespace {
using namespace gs;

// Fills the whole texture, then overwrites the outermost rows and columns, which leaves a
// one-pixel outline. Both sizes must be at least 1, since the far edge is written at w - 1 and h -
// 1.
std::shared_ptr<Texture2D> block(int w, int h, Color32 fill, Color32 edge) {
  auto t = std::make_shared<Texture2D>(w, h, fill);
  for (int x = 0; x < w; ++x) {
    t->setPixel32(x, 0, edge);
    t->setPixel32(x, h - 1, edge);
  }
  for (int y = 0; y < h; ++y) {
    t->setPixel32(0, y, edge);
    t->setPixel32(w - 1, y, edge);
  }
  return t;
}

// Tests each pixel by its centre, hence the 0.5. With d = 16 the radius is 8: the corner pixel's
// centre is 7.5 away on both axes, about 10.6 in all, and is left as the texture was created.
// Pixel (0, 8) is about 7.5 away and is painted.
std::shared_ptr<Texture2D> disc(int d, Color32 c) {
  auto t = std::make_shared<Texture2D>(d, d);
  float r = d / 2.0f;
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < d; ++x)
      if (std::hypot(x + 0.5f - r, y + 0.5f - r) <= r) t->setPixel32(x, y, c);
  return t;
}

// A limb hangs from its top edge, so turning it swings it about the joint.
std::shared_ptr<Sprite> limb(int w, int h, Color32 fill) {
  // The pivot is given in pixels: a limb of 22 by 100 gets (11, 100), the middle of its upper
  // edge.
  return Sprite::create(block(w, h, fill, Color32(20, 20, 20)), Rect(0, 0, float(w), float(h)), Vec2(w / 2.0f, float(h)));
}

// One second of walking. The paths start below the object that holds the animator, so they must
// match the names and nesting the test gives the body parts.
std::shared_ptr<AnimationClip> walkCycle() {
  auto c = std::make_shared<AnimationClip>("walk1");
  c->setLength(1);
  c->setLooping(true);
  // Samples a sine at nine evenly spaced keys. The first and the last are a full turn apart and
  // give the same angle, so the loop closes without a jump.
  auto swing = [&](const std::string& path, float amp, float phase) {
    std::vector<Keyframe> keys;
    for (int i = 0; i <= 8; ++i) {
      float t = i / 8.0f;
      keys.push_back({t, amp * std::sin(2 * kPi * (t + phase)), 0, 0});
    }
    c->setCurve(path, AnimProperty::RotationZ, AnimationCurve(keys));
  };
  // A phase of 0.5 is half a cycle and flips the sign: at t = 0.25 the front leg is at 28 degrees
  // and the back leg at -28. Each arm swings with the leg of the other side.
  swing("hips/legFront", 28, 0);
  swing("hips/legBack", 28, 0.5f);
  swing("hips/torso/armFront", 24, 0.5f);
  swing("hips/torso/armBack", 24, 0);
  std::vector<Keyframe> bob;
  // The hips rise at the odd keys, 0.25 and 0.75, so twice a cycle and just when the legs are
  // widest. The curve replaces the local y, which is why its base of 1.0 repeats the height the
  // test gives the hips.
  for (int i = 0; i <= 4; ++i) bob.push_back({i / 4.0f, (i % 2) ? 1.06f : 1.0f, 0, 0});
  c->setCurve("hips", AnimProperty::PositionY, AnimationCurve(bob));
  c->setCurve("hips/torso/head", AnimProperty::RotationZ, AnimationCurve::linear(0, -6, 1, 6));
  return c;
}

TEST(AnimationScreenshot, WalkingFigureMidStrideAndABloodBurst) {
  constexpr int W = 480, H = 270;
  EngineConfig config;
  config.width = W;
  config.height = H;
  test::HeadlessEngine h(config);
  OffscreenTarget target(W, H);
  Scene& scene = h.scene();
  GameObject* camObj = scene.createObject("Main Camera");
  camObj->setTag("MainCamera");
  camObj->transform().setPosition(Vec3(0.5f, 1.25f, -10));
  Camera* cam = camObj->addComponent<Camera>();
  cam->setOrthographicSize(1.35f);
  cam->setBackgroundColor(Color(0.16f, 0.18f, 0.24f));

  // Returns the new object so that a call can serve as the parent of another. A null parent makes
  // an object at the top of the scene.
  auto sprite = [&](const char* name, GameObject* parent, std::shared_ptr<Sprite> s, Vec2 at, int order) {
    GameObject* o = scene.createObject(name, parent ? &parent->transform() : nullptr);
    o->transform().setLocalPosition(at);
    auto* r = o->addComponent<SpriteRenderer>(std::move(s));
    r->setSortingOrder(order);
    return o;
  };
  Color32 skin(120, 150, 100), cloth(70, 80, 120), dark(50, 55, 80);
  GameObject* zombie = scene.createObject("zombie");
  zombie->transform().setPosition(Vec2(-0.4f, 0.15f));
  GameObject* hips = scene.createObject("hips", &zombie->transform());
  hips->transform().setLocalPosition(Vec2(0, 1.0f));
  sprite("legBack", hips, limb(22, 100, dark), Vec2(0, 0), 0);
  // The inner call makes the torso, and the back arm is hung on it. The orders put the arm (1)
  // behind the torso (2) and in front of the back leg (0).
  sprite("armBack", sprite("torso", hips, Sprite::create(block(46, 90, cloth, Color32(20, 20, 20)), Rect(0, 0, 46, 90), Vec2(23, 0)),
                           Vec2(0, 0), 2),
         limb(16, 80, skin), Vec2(0, 0.8f), 1);
  // The nested call returned the arm, so the torso is looked up by name. The assertion stops the
  // test before a missing one is used as a parent.
  GameObject* torso = hips->transform().find("torso") ? &hips->transform().find("torso")->gameObject() : nullptr;
  ASSERT_TRUE(torso);
  sprite("head", torso, Sprite::create(disc(52, skin), Rect(0, 0, 52, 52), Vec2(26, 6)), Vec2(0, 0.86f), 3);
  sprite("legFront", hips, limb(22, 100, cloth), Vec2(0, 0), 4);
  sprite("armFront", torso, limb(16, 80, skin), Vec2(0, 0.8f), 5);

  auto controller = std::make_shared<AnimatorController>("zombie");
  controller->addLayer("Base");
  controller->addState(0, "walk1", walkCycle());
  auto* animator = zombie->addComponent<Animator>(controller);

  GameObject* fx = scene.createObject("bloodEffect2");
  fx->transform().setPosition(Vec2(1.1f, 1.6f));
  auto* ps = fx->addComponent<ParticleSystem>();
  ps->setSortingOrder(10);
  ps->setSprite(Sprite::whole(disc(16, Color32(255, 255, 255))));
  // A fixed seed keeps the random speeds, sizes and colours the same from run to run, so the
  // counts below are judged on the same burst.
  ps->setRandomSeed(7);
  ps->main().loop = false;
  ps->main().duration = 0.5f;
  // The shortest life, 0.6 s, is longer than the 0.25 s simulated after play(), so none of the 70
  // particles should have died when they are counted.
  ps->main().startLifetime = {0.6f, 1.0f};
  ps->main().startSpeed = {1.0f, 3.0f};
  ps->main().startSize = {0.05f, 0.16f};
  ps->main().startColorMin = Color(0.55f, 0.0f, 0.0f);
  ps->main().startColorMax = Color(0.95f, 0.1f, 0.05f);
  ps->main().gravityModifier = 0.6f;
  ps->main().space = SimulationSpace::World;
  // With no steady rate, the single burst of 70 at time 0 is the whole supply.
  ps->emission().rateOverTime = 0;
  ps->emission().bursts = {{0, 70}};
  ps->shape().angle = 60;
  ps->shape().arc = 110;
  ps->colorOverLifetime().enabled = true;
  ps->colorOverLifetime().end = Color(1, 1, 1, 0.3f);

  h.seconds(1.0f);
  ps->play();
  h.seconds(0.25f);  // the walk a quarter into its second cycle: legs at their widest
  EXPECT_NEAR(animator->getCurrentAnimatorStateInfo(0).normalizedTime, 1.25f, 0.02f);
  EXPECT_GT(ps->particleCount(), 60);
  // The swing peaks near 28 degrees at this point. The magnitude is checked, so the test does not
  // depend on which way the leg points.
  float legAngle = hips->transform().find("legFront")->localRotation();
  EXPECT_GT(std::abs(legAngle), 20) << "mid-stride, the front leg is well off vertical";

  target.clear(Color::black());
  h.engine.render(target.renderer(), W, H);
  std::string file = files::join(test::outputDir(), "anim_walk_and_burst.png");
  ASSERT_TRUE(target.savePng(file));
  // The figure alone has six renderers, so more than six means that something beyond it was drawn
  // too. The figure is read after render(), which produces it.
  EXPECT_GT(h.engine.system<RenderSystem>().lastFrame().renderers, 6);
  // Some red where the burst flies.
  int red = 0;
  // The camera stands at x = 0.5 and the burst at 1.1, so the blood starts right of the centre and
  // the left half can be skipped.
  for (int y = 0; y < H; ++y)
    for (int x = W / 2; x < W; ++x) {
      Color c = target.pixel(x, y);
      // The burst's colours have red from 0.55 to 0.95 and green up to 0.1, with some slack for
      // fading into the background. The background has too little red to count, and the skin, at
      // about 0.47 red, has far too much green.
      if (c.r > 0.45f && c.g < 0.2f) ++red;
    }
  EXPECT_GT(red, 200);
  std::printf("screenshot: %s\n", file.c_str());
}

}  // namespace
