// Blend modes drawn by SDL's software renderer: alpha, additive and multiply over a known
// background, upright (its exact copy path) and turned (its triangle path), for sprites,
// lines and particles; and batches that break where the mode changes.
#include <SDL.h>

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using namespace gs;
using namespace gs::test;

// The three channels differ and sit away from 0 and 255, so a mode has room to darken or brighten
// each one, and a swapped channel would show.
constexpr Color32 kGround{100, 150, 200};

// What each mode should leave over kGround, worked out by hand from the mode's formula.
Color32 expected(BlendMode mode, Color32 src) {
  // Works out one channel, with s and d from 0 to 255 and the alpha scaled to 0..1. The 0.5 added
  // before the cast rounds to nearest: 200 at alpha 128 over 100 gives 100.4 + 49.8 + 0.5, so 150.
  auto mix = [&](uint8_t s, uint8_t d) -> int {
    float a = src.a / 255.0f;
    switch (mode) {
      case BlendMode::Alpha: return static_cast<int>(s * a + d * (1 - a) + 0.5f);
      // The cap matters because the result is narrowed to a byte afterwards: 255 over 100 is 355,
      // which would wrap to 99 instead of staying at 255.
      case BlendMode::Additive: return std::min(255, static_cast<int>(d + s * a + 0.5f));
      // The source colour is not scaled by its alpha here; alpha just decides how much ground is
      // added back. Opaque 128 over 100 gives 50, while transparent black gives 0 + 100 and so
      // leaves the ground.
      case BlendMode::Multiply: return static_cast<int>(s * d / 255.0f + d * (1 - a) + 0.5f);
    }
    return 0;
  };
  return {uint8_t(mix(src.r, kGround.r)), uint8_t(mix(src.g, kGround.g)), uint8_t(mix(src.b, kGround.b)), 255};
}

struct BlendCase {
  const char* what;
  BlendMode mode;
  Color32 src;
};

const BlendCase kBlendCases[] = {
    {"alpha, opaque", BlendMode::Alpha, {200, 50, 0, 255}},
    {"alpha, half", BlendMode::Alpha, {200, 50, 0, 128}},
    {"additive, opaque", BlendMode::Additive, {100, 60, 20, 255}},
    {"additive, saturating", BlendMode::Additive, {255, 255, 255, 255}},
    {"additive, half", BlendMode::Additive, {200, 100, 40, 128}},
    {"multiply, opaque", BlendMode::Multiply, {128, 255, 0, 255}},
    {"multiply, transparent black keeps the ground", BlendMode::Multiply, {0, 0, 0, 0}},
};

// The ground is 100 px, or 1 unit, stretched to 3 x 1 units, so it lies behind every point the
// tests sample.
struct Blend : RenderFixture {
  SpriteRenderer* ground = nullptr;
  Blend() {
    ground = addSprite("ground", solidSprite(100, kGround));
    ground->transform().setLocalScale({3, 1});
  }
};

TEST(BlendModes, SpritesCombineWithWhatIsBehindByTheirMode) {
  for (float angle : {0.0f, 30.0f})
    for (const BlendCase& c : kBlendCases) {
      // A new scene for each case, so that one case's sprite can't blend over another's.
      Blend f;
      SpriteRenderer* top = f.addSprite("top", solidSprite(40, c.src));
      top->transform().setLocalRotation(angle);
      top->setSortingOrder(1);
      top->setBlendMode(c.mode);
      f.draw();
      EXPECT_TRUE(near(f.atWorld({0, 0}), expected(c.mode, c.src), 4))
          << c.what << " at " << angle << " degrees: " << f.atWorld({0, 0}) << " for "
          << expected(c.mode, c.src);
      // The top sprite reaches 0.2 from the centre, or 0.28 at its corners when turned, so this
      // point lies clear of it at both angles and must match the ground exactly.
      EXPECT_EQ(f.atWorld({0.4f, 0.4f}), kGround) << c.what << ": outside the sprite";
    }
}

TEST(BlendModes, TintIsPartOfTheColourThatBlends) {
  Blend f;
  SpriteRenderer* top = f.addSprite("flash", solidSprite(40, kWhite));
  top->setSortingOrder(1);
  top->setBlendMode(BlendMode::Additive);
  top->setColor(Color::fromBytes(80, 40, 0, 255));
  f.draw();
  // White times the tint is (80, 40, 0), and adding the ground's (100, 150, 200) gives this. A
  // tint applied after blending would give another colour.
  EXPECT_TRUE(near(f.atWorld({0, 0}), Color32(180, 190, 200)));
}

TEST(BlendModes, LinesAndParticlesUseTheirRenderersMode) {
  for (BlendMode mode : {BlendMode::Alpha, BlendMode::Additive, BlendMode::Multiply}) {
    Blend f;
    const Color32 src{120, 60, 255, 255};
    auto* line = f.scene().createObject("trail")->addComponent<LineRenderer>();
    line->setPositions({Vec3(-0.8f, 0, 0), Vec3(-0.4f, 0, 0)});
    line->setWidth(0.1f);
    line->setColor(src.toColor());
    line->setSortingOrder(1);
    line->setBlendMode(mode);

    GameObject* fx = f.scene().createObject("sparks");
    fx->transform().setLocalPosition(Vec2(0.6f, 0));
    auto* ps = fx->addComponent<ParticleSystem>();
    // Neither starting on its own nor emitting over time leaves emit(1) as the one source of
    // particles. A second particle on the same spot would blend twice and miss the expected
    // colour.
    ps->main().playOnAwake = false;
    ps->main().startSpeed = 0;
    ps->main().startLifetime = 10;
    ps->main().startSize = 0.2f;
    // Equal ends of the range leave nothing to chance in the particle's colour.
    ps->main().startColorMin = ps->main().startColorMax = src.toColor();
    ps->emission().rateOverTime = 0;
    ps->setSortingOrder(1);
    ps->setBlendMode(mode);
    ps->emit(1);
    f.draw();
    EXPECT_TRUE(near(f.atWorld({-0.6f, 0}), expected(mode, src), 4)) << "line " << int(mode) << ": " << f.atWorld({-0.6f, 0});
    EXPECT_TRUE(near(f.atWorld({0.6f, 0}), expected(mode, src), 4)) << "particle " << int(mode) << ": " << f.atWorld({0.6f, 0});
  }
}

TEST(BlendModes, UntexturedBlendLeavesTheRenderersDrawModeAsItWas) {
  OffscreenTarget target(8, 8);
  DrawList list;
  list.reset(8);
  const Vec2 quad[4] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
  const Vec2 uv[4] = {};
  list.addQuad(nullptr, quad, uv, kWhite, BlendMode::Additive);
  list.submit(target.renderer());
  // Starts at a value the test does not expect, so a query that failed to fill it in would not
  // pass.
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(target.renderer(), &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
}

TEST(BlendModes, ABatchEndsWhereTheModeChanges) {
  Blend f;
  // One sprite for all six, so that a change of texture can't be what ends a batch between them.
  auto shared = solidSprite(10, kWhite);
  const BlendMode modes[] = {BlendMode::Alpha, BlendMode::Alpha, BlendMode::Additive, BlendMode::Additive,
                             BlendMode::Multiply, BlendMode::Alpha};
  for (int i = 0; i < 6; ++i) {
    // The sprites are 0.1 wide and 0.3 apart, from -0.9 to 0.6, so none overlap. Their rising
    // orders keep them drawn in the order of the modes array.
    SpriteRenderer* r = f.addSprite("s", shared, {-0.9f + 0.3f * i, 0});
    r->setSortingOrder(10 + i);
    r->setBlendMode(modes[i]);
  }
  f.draw();
  // The six modes form four runs (two alpha, two additive, one multiply, one alpha). The last
  // alpha can't join the first run, because that would change the drawing order.
  EXPECT_EQ(f.rs().lastFrame().batches, 1 + 4) << "the ground, then alpha, additive, multiply, alpha";
}

}  // namespace
