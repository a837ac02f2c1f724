// The three zombie kinds and the player, put together from their rigs and layered part pictures
// and drawn headless; the man's head skin is stamped with blood and a bullet hole through the
// texture API, so the flesh below shows. Saved for people to look at as <test output>/figures.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/Figure.h"
#include "tests/scenario/FiguresStamp.h"
#include "tests/support/TestSupport.h"

namespace {
using namespace gs;

constexpr int W = 1200, H = 620;
constexpr float kPixelsPerUnit = 100;       // the camera shows one texel per pixel
constexpr float kColumn = 2.5f;             // world units between the figures' feet
const Color kBackground{0.22f, 0.40f, 0.44f};  // a colour none of the pictures uses

Color hex(unsigned rgb) { return Color::fromBytes((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff); }

struct Cast {
  const char* rig;
  Dressing dressing;
};

// The tints the art page gives per figure (arms, torso, legs), which match the heads' skin.
std::vector<Cast> cast() {
  auto dress = [](int head, int outfit, unsigned arm, unsigned body, unsigned leg) {
    Dressing d;
    d.head = head;
    d.outfit = outfit;
    d.upperArm = d.forearm = hex(arm);
    d.body = hex(body);
    d.leg = hex(leg);
    return d;
  };
  std::vector<Cast> c = {{"man", dress(1, 1, 0xB4C2A0, 0xC4BCAE, 0xA4ADC2)},
                         {"woman", dress(2, 2, 0xB8C4A8, 0xC8B8C0, 0xB4B0BC)},
                         {"doctor", dress(1, 1, 0xFAF4EE, 0xF4F4F4, 0xE8EEF6)},
                         {"player", dress(1, 1, 0xC4C8A8, 0xB8BCA0, 0xB0AE98)}};
  c[3].dressing.nodes = {{"gunSprite", "texture/guns/gun_14"}, {"backGun", "texture/guns/back/gun_31"}};
  return c;
}

struct FiguresScene {
  test::HeadlessEngine h{config()};
  OffscreenTarget target{W, H};
  Camera* camera = nullptr;
  std::vector<std::shared_ptr<Rig>> rigs;
  std::vector<Figure> figures;

  static EngineConfig config() {
    EngineConfig c;
    c.width = W;
    c.height = H;
    return c;
  }
  Resources& resources() { return h.engine.system<Resources>(); }

  FiguresScene() {
    GameObject* camObj = h.scene().createObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform().setPosition(Vec3(0.5f, 2.8f, -10));
    camera = camObj->addComponent<Camera>();
    camera->setOrthographicSize(H / kPixelsPerUnit / 2);
    camera->setBackgroundColor(kBackground);
    const std::vector<Cast> all = cast();
    for (size_t i = 0; i < all.size(); ++i) {
      auto rig = resources().load<Rig>(std::string("rigs/") + all[i].rig);
      if (!rig) {
        ADD_FAILURE() << "rigs/" << all[i].rig << " cannot be read";
        continue;
      }
      rigs.push_back(rig);
      figures.push_back(buildFigure(h.scene(), resources(), rig->file, all[i].dressing, feet(i), 10 * int(i)));
    }
  }
  // The player, last, aims to the right: leave its gun room.
  static Vec2 feet(size_t i) { return {(static_cast<float>(i) - 1.5f) * kColumn - 0.25f, 0}; }

  // Draws one frame; returns the picture, top row first, as RGBA bytes.
  std::vector<uint32_t> draw() {
    h.frames(1);
    target.clear(Color(1, 0, 1, 1));
    h.engine.render(target.renderer(), W, H);
    std::vector<uint32_t> px(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) px[static_cast<size_t>(y) * W + x] = target.pixelRGBA(x, y);
    return px;
  }
  // The screen pixel (top row first) showing texel (u, v) of a renderer's sprite.
  std::pair<int, int> screenOf(const SpriteRenderer& r, int u, int v) const {
    const Sprite& s = *r.sprite();
    Vec2 local((u + 0.5f - s.pivot().x) / s.pixelsPerUnit(), (v + 0.5f - s.pivot().y) / s.pixelsPerUnit());
    Vec3 screen = camera->WorldToScreenPoint(Vec3(r.transform().transformPoint(local), 0));
    return {static_cast<int>(std::floor(screen.x)), H - 1 - static_cast<int>(std::floor(screen.y))};
  }
};

Color32 rgba(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }
uint32_t at(const std::vector<uint32_t>& px, std::pair<int, int> p) { return px[static_cast<size_t>(p.second) * W + p.first]; }
bool near(Color32 a, Color32 b, int tol) {
  auto d = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)); };
  return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol;
}
// Whether the texel's colour is drawn at the pixel or next to it: where a sprite lands can round
// either way by a pixel.
bool shownAround(const std::vector<uint32_t>& px, std::pair<int, int> p, Color32 c, int tol) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (near(rgba(at(px, {p.first + dx, p.second + dy})), c, tol)) return true;
  return false;
}
// What a tinted, opaque texel looks like once drawn.
Color32 tinted(Color32 texel, Color tint) {
  auto m = [](uint8_t c, float t) { return static_cast<uint8_t>(std::lround(c * t)); };
  return {m(texel.r, tint.r), m(texel.g, tint.g), m(texel.b, tint.b), 255};
}
int redness(Color32 c) { return int(c.r) - (int(c.g) + int(c.b)) / 2; }

TEST(FiguresScreenshot, EveryFigureFromItsLayeredPartsWithAWoundThatShowsTheFlesh) {
  FiguresScene s;
  ASSERT_TRUE(s.target.valid());
  ASSERT_EQ(s.figures.size(), 4u);

  // Every layer of every part loaded, at the size and joint its rig gives.
  for (size_t i = 0; i < s.figures.size(); ++i) {
    EXPECT_TRUE(s.figures[i].missing.empty()) << s.rigs[i]->file.figure << " lacks " << s.figures[i].missing.front();
    for (const RigPart& part : s.rigs[i]->file.parts)
      for (const auto& [layer, info] : part.layers) {
        const SpriteRenderer* r = s.figures[i].layer(part.name, layer);
        if (!r) continue;
        const Sprite& sp = *r->sprite();
        EXPECT_EQ(Vec2(sp.rect().width, sp.rect().height), Vec2(float(part.size.x), float(part.size.y))) << s.rigs[i]->file.figure << " " << part.name << " " << layer;
        EXPECT_EQ(sp.pivot(), Vec2(float(part.pivot.x), float(part.pivot.y))) << s.rigs[i]->file.figure << " " << part.name << " " << layer;
      }
  }

  // The man's head skin gets a texture of its own, drawn once before it is stamped.
  SpriteRenderer* skin = s.figures[0].layer("head", "skin");
  SpriteRenderer* flesh = s.figures[0].layer("head", "flesh");
  ASSERT_TRUE(skin && flesh);
  const std::shared_ptr<Texture2D> shared = skin->sprite()->texture();
  Texture2D& own = figures::ownTexture(*skin);
  const std::vector<uint32_t> before = s.draw();

  auto blood = s.resources().load<Sprite>("texture/stamps/blood_3");
  auto hole = s.resources().load<Sprite>("texture/stamps/hole_5");
  ASSERT_TRUE(blood && hole);
  // Behind the eye, above the ear.
  const Vec2 wound(118, 122), splash(112, 128);
  EXPECT_GT(figures::stampBlood(own, *blood, splash), 1500);
  EXPECT_GT(figures::cutHole(own, *hole, wound), 1200);
  own.apply();
  const std::vector<uint32_t> after = s.draw();
  ASSERT_TRUE(s.target.savePng(test::outputDir() + "/figures.png"));

  // Inside the hole the head's flesh shows where its skin was.
  const Texture2D& meat = *flesh->sprite()->texture();
  int checked = 0, differ = 0;  // outlines can look alike on both layers
  for (int dy = -10; dy <= 10; dy += 5)
    for (int dx = -10; dx <= 10; dx += 5) {
      const int u = int(wound.x) + dx, v = int(wound.y) + dy;
      ASSERT_GT(shared->getPixel32(u, v).a, 250) << "the skin is drawn at " << u << "," << v;
      ASSERT_GT(meat.getPixel32(u, v).a, 250) << "the flesh is drawn at " << u << "," << v;
      const auto p = s.screenOf(*skin, u, v);
      EXPECT_TRUE(shownAround(before, p, tinted(shared->getPixel32(u, v), skin->color()), 4)) << "skin at " << u << "," << v;
      EXPECT_TRUE(shownAround(after, p, meat.getPixel32(u, v), 4)) << "flesh at " << u << "," << v;
      if (!near(rgba(at(before, p)), rgba(at(after, p)), 20)) ++differ;
      ++checked;
    }
  EXPECT_EQ(checked, 25);
  EXPECT_GE(differ, 20);

  // Around the hole the skin is bloodied; nothing changed outside the splash, and the picture
  // every other zombie would share kept its pixels.
  int changed = 0, outside = 0, redder = 0;
  const Rect splashRect(splash.x - blood->pivot().x, splash.y - blood->pivot().y, blood->rect().width, blood->rect().height);
  for (int v = 0; v < own.height(); ++v)
    for (int u = 0; u < own.width(); ++u) {
      const auto p = s.screenOf(*skin, u, v);
      if (at(before, p) == at(after, p)) continue;
      ++changed;
      if (!splashRect.contains(Vec2(u + 0.5f, v + 0.5f))) ++outside;
      if (own.getPixel32(u, v).a > 0 && redness(rgba(at(after, p))) > redness(rgba(at(before, p))) + 30) ++redder;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(changed, 2500);
  EXPECT_GT(redder, 800) << "blood shows around the hole";
  EXPECT_EQ(shared->getPixel32(int(wound.x), int(wound.y)).a, 255);

  // Each figure drew, stands on its feet at its root and is about 5.25 units tall.
  const Color32 b = Color32::from(kBackground);
  const uint32_t bg = uint32_t(b.r) << 24 | uint32_t(b.g) << 16 | uint32_t(b.b) << 8 | 0xff;
  for (size_t i = 0; i < s.figures.size(); ++i) {
    const Vec3 c = s.camera->WorldToScreenPoint(Vec3(FiguresScene::feet(i), 0));
    const int x0 = int(c.x - kColumn / 2 * kPixelsPerUnit), x1 = int(c.x + kColumn / 2 * kPixelsPerUnit);
    int drawn = 0, top = H, bottom = -1;
    for (int y = 0; y < H; ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, W); ++x)
        if (after[static_cast<size_t>(y) * W + x] != bg) {
          ++drawn;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    const std::string who = s.rigs[i]->file.figure;
    EXPECT_GT(drawn, 30000) << who;
    const float tall = (bottom - top + 1) / kPixelsPerUnit;
    EXPECT_NEAR(tall, 5.25f, 0.3f) << who;  // hair and helmets reach above the crown
    EXPECT_NEAR((H - 1 - bottom) - c.y, 0, 10) << who << " stands on its root";
    std::printf("%s: %.2f units tall (%.2f to %.2f), %d pixels\n", who.c_str(), tall,
                s.camera->ScreenToWorldPoint(Vec3(0, float(H - 1 - bottom), 10)).y,
                s.camera->ScreenToWorldPoint(Vec3(0, float(H - top), 10)).y, drawn);
  }
}

}  // namespace
