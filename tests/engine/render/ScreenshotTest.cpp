// A small scene with everything the renderer does, saved for a person to look at:
// <build>/test-output/render_scene.png
#include <cmath>
#include <cstdio>

#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/SortingGroup.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using namespace gs;
using namespace gs::test;

// Draws a filled circle with a soft rim. Coverage is the radius minus the distance from the
// pixel's centre, clamped to 0..1, so the last pixel of the radius fades out: with d = 46 the
// radius is 23, and a pixel 22.5 away gets alpha 127. The alpha passed in c is not used.
std::shared_ptr<Texture2D> disc(int d, Color32 c) {
  auto t = std::make_shared<Texture2D>(d, d);
  float r = d / 2.0f;
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < d; ++x) {
      float dist = std::hypot(x + 0.5f - r, y + 0.5f - r);
      Color32 p = c;
      p.a = static_cast<uint8_t>(255 * clamp01(r - dist));
      t->setPixel32(x, y, p);
    }
  return t;
}

// The edge is two pixels wide and painted over the fill, inside the given size.
std::shared_ptr<Texture2D> box(int w, int h, Color32 c, Color32 edge) {
  auto t = std::make_shared<Texture2D>(w, h, c);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) t->setPixel32(x, y, edge);
  return t;
}

// Draws the screen overlay through a ScreenPainter. The test must set panel before it renders, as
// both the status panel and the tilted image use it.
struct Hud : System {
  explicit Hud(Engine& e) : engine(e) {}
  int order() const override { return 100; }
  void render(SDL_Renderer* r, int w, int h) override {
    ScreenPainter p(engine.system<RenderSystem>(), r, w, h);
    Resources& res = engine.system<Resources>();
    auto latin = res.load<Font>("fonts/DejaVuSans");
    auto cjk = res.load<Font>("fonts/wqy-microhei");

    ImageDraw panelDraw;
    panelDraw.sprite = panel.get();
    panelDraw.rect = {8, float(h) - 72, 170, 64};
    panelDraw.shape.type = ImageType::Sliced;
    p.drawImage(panelDraw);
    TextDraw t;
    // One TextDraw serves both lines, so whatever the second must not inherit, such as bold, is
    // set again. The second line is Chinese and takes a font with those glyphs. At h = 270 the
    // title covers y 226 to 256 and the line below it 202 to 226, both within the panel's 198 to
    // 262.
    t.font = latin;
    t.size = 20;
    t.bold = true;
    t.text = "GUTSHOT";
    t.rect = {16, float(h) - 44, 160, 30};
    t.color = Color(1, 0.85f, 0.2f);
    p.drawText(t);
    t.font = cjk;
    t.bold = false;
    t.size = 18;
    t.text = "僵尸来了！金币 120";
    t.rect = {16, float(h) - 68, 160, 24};
    t.color = Color(1, 1, 1);
    p.drawText(t);

    // A reload gauge filling clockwise from the top, and a health bar filled from the left.
    ImageDraw gauge;
    gauge.rect = {float(w) - 58, float(h) - 58, 48, 48};
    gauge.color = Color(0.2f, 0.2f, 0.2f, 0.8f);
    // The full dark square goes first; the same ImageDraw, recoloured and cut to 62 %, then covers
    // part of it and leaves the rest showing as the empty share. The bar below works the same way,
    // with 64 of its 160 pixels lit.
    p.drawImage(gauge);
    gauge.color = Color(0.3f, 0.9f, 1.0f);
    gauge.shape.type = ImageType::Filled;
    gauge.shape.fillMethod = FillMethod::Radial360;
    gauge.shape.fillOrigin = 2;
    gauge.shape.fillAmount = 0.62f;
    p.drawImage(gauge);
    ImageDraw bar;
    bar.rect = {float(w) - 170, 12, 160, 14};
    bar.color = Color(0.3f, 0.05f, 0.05f);
    p.drawImage(bar);
    bar.color = Color(0.9f, 0.1f, 0.1f);
    bar.shape.type = ImageType::Filled;
    bar.shape.fillMethod = FillMethod::Horizontal;
    bar.shape.fillAmount = 0.4f;
    p.drawImage(bar);

    // A list clipped to its viewport, turned a little as a tween would.
    p.pushClip({10, 10, 120, 50});
    for (int i = 0; i < 4; ++i) {
      TextDraw row;
      row.font = latin;
      row.size = 14;
      row.text = str("Wave ", i + 1, " - 12 zombies");
      // The clip spans y 10 to 60. Row 0 covers 44 to 60 and just fits, row 2 covers 8 to 24 and
      // loses its lowest pixels, and row 3, at -10 to 6, is cut away whole.
      row.rect = {14, 44.0f - i * 18, 200, 16};
      row.color = Color(0.8f, 1, 0.8f);
      p.drawText(row);
    }
    p.popClip();
    ImageDraw tilted;
    tilted.sprite = panel.get();
    // The rectangle is centred on the origin so that the 20 degree turn is about its own middle;
    // the transform then moves it into place.
    tilted.rect = {-20, -12, 40, 24};
    tilted.transform = Mat3::trs({float(w) - 40, 60}, 20, {1, 1});
    tilted.color = Color(1, 0.6f, 0.6f);
    p.drawImage(tilted);
  }
  Engine& engine;
  // Keeps the sprite alive while the draws above hold only a raw pointer to it.
  std::shared_ptr<Sprite> panel;
};

TEST(Screenshot, SmallSceneWithEveryFeature) {
  constexpr int W = 480, H = 270;
  HeadlessEngine h(outputConfig(W, H));
  OffscreenTarget target(W, H);
  Scene& scene = h.scene();
  RenderSystem& rs = h.engine.system<RenderSystem>();
  // Listed from back to front.
  rs.sortingLayers().setOrder({"Background", "Default", "Foreground"});

  GameObject* camObj = scene.createObject("Main Camera");
  camObj->setTag("MainCamera");
  camObj->transform().setPosition(Vec3(0, 0.9f, -10));
  Camera* cam = camObj->addComponent<Camera>();
  cam->setOrthographicSize(1.35f);
  cam->setBackgroundColor(Color(0.16f, 0.18f, 0.24f));
  // A shot's tilt: clockwise about the left edge of the view at height 0.
  float halfWidth = cam->orthographicSize() * cam->aspect();
  camObj->transform().rotateAround(Vec2(-halfWidth, 0), -3);

  // Creates an object with a sprite, placed relative to its parent if it has one, and returns the
  // renderer so the caller can set order, layer or scale.
  auto make = [&](const std::string& name, std::shared_ptr<Sprite> s, Vec2 pos, Transform* parent = nullptr) {
    GameObject* o = scene.createObject(name, parent);
    o->transform().setLocalPosition(pos);
    return o->addComponent<SpriteRenderer>(std::move(s));
  };
  // Back wall and floor on the background layer.
  auto wall = std::make_shared<Texture2D>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      wall->setPixel32(x, y, ((x / 16 + y / 8) % 2) ? Color32(70, 64, 60) : Color32(82, 75, 70));
  // Point sampling keeps the brick edges hard when the small texture is scaled up.
  wall->setFilterMode(FilterMode::Point);
  SpriteRenderer* back = make("wall", Sprite::whole(wall, {0.5f, 0}), {0, 0});
  back->transform().setLocalScale({9, 3.5f});
  back->setSortingLayerName("Background");
  SpriteRenderer* floor = make("floor", Sprite::whole(box(64, 16, Color32(50, 40, 34), Color32(30, 24, 20))), {0, -0.1f});
  floor->transform().setLocalScale({9, 2});
  floor->setSortingLayerName("Background");
  floor->setSortingOrder(1);

  // Two zombies overlapping, each drawn as one unit by its sorting group: the lower one (nearer
  // the viewer) sorts in front. Arms hang from a shoulder stretched wider than it is tall.
  auto buildFigure = [&](const std::string& name, Vec2 at, Color32 skin, int order, bool left) {
    GameObject* root = scene.createObject(name);
    root->transform().setPosition(at);
    root->addComponent<SortingGroup>()->setSortingOrder(order);
    // The order o ranks a part within its figure's sorting group: back arm 5, torso 10, head 20,
    // front arm 30. A null parent means the figure's root.
    auto part = [&](const char* n, std::shared_ptr<Sprite> s, Vec2 pos, float rot, int o, Transform* parent) {
      SpriteRenderer* r = make(n, std::move(s), pos, parent ? parent : &root->transform());
      r->transform().setLocalRotation(rot);
      r->setSortingOrder(o);
      r->setFlipX(left);
      return r;
    };
    part("torso", Sprite::whole(box(50, 80, skin, Color32(40, 30, 30)), {0.5f, 0}), {0, 0.2f}, 0, 10, nullptr);
    SpriteRenderer* head =
        part("head", Sprite::whole(disc(46, skin), {0.5f, 0.2f}), {0, 0.95f}, left ? 8.0f : -8.0f, 20, nullptr);
    GameObject* shoulder = scene.createObject("shoulder", &root->transform());
    shoulder->transform().setLocalPosition(Vec2(0, 0.9f));
    // An arm turned under this uneven scale comes out skewed, which no single rotation and scale
    // of its own can express, so the parent's full matrix has to reach the sprite.
    shoulder->transform().setLocalScale({1.4f, 0.8f});
    Color32 darker(uint8_t(skin.r * 0.7f), uint8_t(skin.g * 0.7f), uint8_t(skin.b * 0.7f));
    // Mirrors the arms' offsets and angles for a figure facing left; setFlipX mirrors only the
    // picture.
    float reach = left ? -1.0f : 1.0f;
    part("armBack", Sprite::whole(box(16, 60, darker, Color32(30, 20, 20)), {0.5f, 1}), {0.1f * reach, 0},
         60 * reach, 5, &shoulder->transform());
    part("armFront", Sprite::whole(box(16, 60, skin, Color32(30, 20, 20)), {0.5f, 1}), {-0.05f * reach, 0},
         75 * reach, 30, &shoulder->transform());
    return head;
  };
  SpriteRenderer* headA = buildFigure("ZombieA", {1.2f, 0.15f}, Color32(120, 160, 110), 99, true);
  buildFigure("ZombieB", {0.85f, -0.05f}, Color32(150, 140, 120), 100, true);

  // Sprite damage on A's head: a hole cut through and blood around it, in a fresh texture.
  {
    auto old = headA->sprite();
    auto tex = std::make_shared<Texture2D>(old->texture()->width(), old->texture()->height(),
                                           old->texture()->pixels32());
    for (int y = 0; y < tex->height(); ++y)
      for (int x = 0; x < tex->width(); ++x) {
        float d = std::hypot(x - 30.0f, y - 26.0f);
        Color32 p = tex->getPixel32(x, y);
        // Skips the clear surroundings and the faintest rim, so blood stays on the head. Around
        // (30, 26), pixels closer than 5 become the hole and those from 5 up to 10 turn red but
        // keep their alpha.
        if (p.a <= 26) continue;
        if (d < 5) p.a = 0;
        else if (d < 10) p = Color32(150, 10, 10, p.a);
        tex->setPixel32(x, y, p);
      }
    tex->apply();
    // Same rectangle, pivot and scale as before, so the head stays where it was.
    headA->setSprite(Sprite::createNormalized(tex, old->rect(), old->pivotNormalized(), old->pixelsPerUnit()));
  }

  // The player with a gun and its aim line in the gun's own space.
  GameObject* player = scene.createObject("Player");
  player->transform().setPosition(Vec2(-1.6f, -0.05f));
  make("body", Sprite::whole(box(44, 110, Color32(60, 90, 140), Color32(20, 30, 50)), {0.5f, 0}), {0, 0},
       &player->transform());
  make("head", Sprite::whole(disc(40, Color32(230, 190, 160)), {0.5f, 0.1f}), {0, 1.1f}, &player->transform())
      ->setSortingOrder(1);
  GameObject* gun = scene.createObject("Gun", &player->transform());
  gun->transform().setLocalPosition(Vec2(0.15f, 0.8f));
  gun->transform().setLocalRotation(6);
  SpriteRenderer* gunSprite = make("gunSprite", Sprite::whole(box(60, 14, Color32(40, 40, 44), Color32(10, 10, 10)), {0.1f, 0.5f}),
                                   {0, 0}, &gun->transform());
  gunSprite->setSortingOrder(2);
  GameObject* muzzle = scene.createObject("muzzle", &gun->transform());
  muzzle->transform().setLocalPosition(Vec2(0.55f, 0));
  LineRenderer* aim = muzzle->addComponent<LineRenderer>();
  aim->setUseWorldSpace(false);
  // Far longer than the view is wide, so the line leaves the picture at the right. Its alpha falls
  // from 0.9 to 0 over all 32 units, so the visible part hardly fades.
  aim->setPositions({Vec3(0, 0, 0), Vec3(32, 0, 0)});
  aim->setWidth(0.012f);
  aim->setColors(Color(1, 0.1f, 0.1f, 0.9f), Color(1, 0.1f, 0.1f, 0.0f));
  aim->setSortingLayerName("Foreground");

  // A tinted, half-transparent splat in front of everything.
  SpriteRenderer* splat = make("splat", Sprite::whole(disc(60, kWhite)), {-0.4f, 0.1f});
  splat->setColor(Color(0.6f, 0.0f, 0.0f, 0.55f));
  splat->setSortingLayerName("Foreground");
  splat->transform().setLocalScale({1.6f, 0.5f});

  // Hud is known only here, so asking for it is what adds it to the engine; it must happen before
  // the render below.
  Hud& hud = h.engine.system<Hud>();
  // The 6 pixel borders hold the whole 2 pixel edge, so slicing stretches only plain fill and the
  // frame keeps its thickness.
  hud.panel = Sprite::create(box(24, 24, Color32(30, 30, 36, 220), Color32(200, 170, 90)), {0, 0, 24, 24}, {12, 12}, 100,
                             {6, 6, 6, 6});

  h.frames(2);
  // Neither the wall nor the camera's background is black, so a centre pixel still black at the
  // end means nothing was drawn there.
  target.clear(Color::black());
  h.engine.render(target.renderer(), W, H);
  std::string file = files::join(outputDir(), "render_scene.png");
  // Saved before the checks on the picture, so a failing one still leaves the file to look at.
  ASSERT_TRUE(target.savePng(file));
  EXPECT_TRUE(files::exists(file));
  EXPECT_EQ(rs.lastFrame().renderers, 15) << "everything in the scene is in view";
  EXPECT_FALSE(target.pixel(W / 2, H / 2) == Color::black()) << "the backdrop is drawn";
  std::printf("screenshot: %s\n", file.c_str());
}

}  // namespace
