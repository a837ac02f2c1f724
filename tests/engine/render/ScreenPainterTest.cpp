// Screen-space drawing for the UI: text, 9-slice and filled pictures, clipping, and a UI system
// drawing after the world.
#include "engine/io/Resources.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/TextCache.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using namespace gs;
using namespace gs::test;

// Taking the render fixture as a base lets the tests call draw(), at() and addSprite() directly,
// with a fresh engine for each test.
class Paint : public ::testing::Test, public RenderFixture {
 protected:
  std::shared_ptr<Font> font(const std::string& path) { return h.engine.system<Resources>().load<Font>(path); }

  // Draws the (empty) world, then whatever `fn` paints on top.
  template <class Fn>
  void paint(Fn fn) {
    // The world must be drawn first because this clears the target. Each call to paint therefore
    // starts from a black background, with nothing left from the call before.
    draw();
    ScreenPainter p(rs(), target.renderer(), W, H);
    fn(p);
  }
  // Pixels in a screen rectangle that are not the black background.
  int lit(Rect r) const {
    // The far edges are exclusive, so rectangles that share an edge count no pixel twice.
    int n = 0;
    for (int y = int(r.y); y < int(r.yMax()); ++y)
      for (int x = int(r.x); x < int(r.xMax()); ++x)
        if (!(at(x, y) == kBlack)) ++n;
    return n;
  }
  // The box around the lit pixels of the whole target.
  Rect litBox() const {
    // The box starts inside out, so the first lit pixel sets all four sides. If none is found, x1
    // stays -1 and the result is an empty rectangle.
    int x0 = W, y0 = H, x1 = -1, y1 = -1;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (!(at(x, y) == kBlack)) {
          x0 = std::min(x0, x); x1 = std::max(x1, x);
          y0 = std::min(y0, y); y1 = std::max(y1, y);
        }
    // The ends found are inclusive, hence the + 1: columns 20 to 24 are 5 wide.
    return x1 < 0 ? Rect{} : Rect(float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1));
  }
};

TEST_F(Paint, TextInEnglishAndChineseDrawsInItsColour) {
  auto dejavu = font("fonts/DejaVuSans");
  auto wqy = font("fonts/wqy-microhei");
  ASSERT_TRUE(dejavu && wqy);
  struct Case { std::shared_ptr<Font> font; const char* text; };
  // The last case mixes Chinese and digits in a font without the Chinese glyphs, so it passes only
  // if another font steps in.
  const Case cases[] = {{dejavu, "Gutshot 120"}, {wqy, "僵尸来了"}, {dejavu, "金币 120"}};
  for (const Case& c : cases) {
    paint([&](ScreenPainter& p) {
      TextDraw t;
      t.font = c.font;
      t.size = 24;
      t.text = c.text;
      t.color = Color(1, 0.5f, 0);
      t.rect = {10, 10, 180, 80};
      Vec2 size = p.drawText(t);
      EXPECT_GT(size.x, 30) << c.text;
    });
    EXPECT_GT(lit({10, 10, 180, 80}), 100) << c.text;
    EXPECT_EQ(lit({0, 0, 200, 10}) + lit({0, 90, 200, 10}), 0) << c.text << ": nothing outside its rect";
    // The strongest pixel has the colour asked for.
    Color32 best{};
    // Glyph edges are blended with the black behind them and come out darker. The pixel with the
    // most red is the one nearest to full cover, so it can be compared with the colour asked for.
    for (int y = 10; y < 90; ++y)
      for (int x = 10; x < 190; ++x)
        if (at(x, y).r > best.r) best = at(x, y);
    EXPECT_TRUE(near(best, Color32(255, 128, 0), 8)) << c.text << " " << best;
  }
  // Chinese in a Latin font falls back to WenQuanYi Micro Hei.
  EXPECT_EQ(rs().text().fontFor(dejavu, "金币 120"), wqy);
  // The font is chosen for a string as a whole, and text that the requested font can show keeps
  // that font.
  EXPECT_EQ(rs().text().fontFor(dejavu, "coins"), dejavu);
}

TEST_F(Paint, RenderedStringsAreCachedWithoutTheirColour) {
  TextCache& cache = rs().text();
  TextStyle style{font("fonts/DejaVuSans"), 20};
  auto first = cache.get(style, "Reload");
  // A baseline for the counter, so the checks below count just the pictures made from here on.
  uint64_t made = cache.renders();
  EXPECT_EQ(cache.get(style, "Reload"), first);
  paint([&](ScreenPainter& p) {
    TextDraw t;
    t.font = style.font;
    t.size = 20;
    t.text = "Reload";
    t.rect = {0, 0, 200, 100};
    t.color = Color(0, 1, 0);
    p.drawText(t);
    // Same text, font and size in another colour: the cached picture is tinted while drawing, so
    // colour is no part of the key.
    t.color = Color(0, 0, 1);
    p.drawText(t);
  });
  EXPECT_EQ(cache.renders(), made) << "tints of one picture";
  // Weight changes the shapes themselves, so it does belong to the key and costs exactly one more
  // picture.
  style.bold = true;
  EXPECT_NE(cache.get(style, "Reload"), first);
  EXPECT_EQ(cache.renders(), made + 1);
  EXPECT_EQ(cache.get(style, ""), nullptr);

  // Past its capacity the cache lets go of what was not used lately.
  cache.setCapacity(3);
  // Twice as many strings as the capacity allows.
  for (int i = 0; i < 6; ++i) cache.get(style, str("line ", i));
  // Frames in which none of these strings is used make them old enough to be dropped.
  for (int i = 0; i < 3; ++i) cache.beginFrame();
  EXPECT_LE(cache.size(), 3u);
  // Dropped or still cached, asking again gives a picture, so callers need not know which it was.
  auto again = cache.get(style, "line 5");
  EXPECT_NE(again, nullptr);
}

TEST_F(Paint, TextAlignsAndWrapsInsideItsRect) {
  auto f = font("fonts/DejaVuSans");
  TextDraw t;
  t.font = f;
  t.size = 16;
  t.text = "Hi";
  t.rect = {20, 10, 160, 80};
  struct Case { TextAlign h; VerticalAlign v; float cx, cy; };
  // The rectangle spans x 20 to 180 and y 10 to 90 with y pointing up, so the top is 90 and the
  // bottom 10.
  const Case cases[] = {{TextAlign::Left, VerticalAlign::Top, 20, 90},
                        {TextAlign::Center, VerticalAlign::Middle, 100, 50},
                        {TextAlign::Right, VerticalAlign::Bottom, 180, 10}};
  for (const Case& c : cases) {
    t.align = c.h;
    t.verticalAlign = c.v;
    paint([&](ScreenPainter& p) { p.drawText(t); });
    Rect box = litBox();
    // Measures the side the text is aligned to: the left edge for left, the right edge for right
    // and the middle for centred text.
    float x = c.h == TextAlign::Left ? box.x : c.h == TextAlign::Right ? box.xMax() : box.center().x;
    float y = c.v == VerticalAlign::Top ? box.yMax() : c.v == VerticalAlign::Bottom ? box.y : box.center().y;
    // Glyphs do not fill their line box to the edge, so a few pixels of distance are allowed, more
    // of them vertically.
    EXPECT_NEAR(x, c.cx, 6) << int(c.h);
    EXPECT_NEAR(y, c.cy, 8) << int(c.v);
  }

  t.text = "a line that does not fit in the width";
  t.align = TextAlign::Left;
  t.verticalAlign = VerticalAlign::Top;
  t.wrap = true;
  Vec2 wrapped, single;
  paint([&](ScreenPainter& p) {
    wrapped = p.drawText(t);
    // Measured without a width limit, which gives the size of the text on a single line.
    single = p.measureText(f, 16, t.text);
  });
  EXPECT_LE(wrapped.x, t.rect.width);
  // More than one and a half line heights means at least two lines. The check below shows that the
  // break was needed.
  EXPECT_GT(wrapped.y, single.y * 1.5f);
  EXPECT_GT(single.x, t.rect.width);
}

TEST_F(Paint, ClipRectanglesNestAndIntersect) {
  paint([&](ScreenPainter& p) {
    // Clips stack, and each push must have its pop. The area drawn to is what all open clips have
    // in common, here x 0 to 99.
    p.pushClip({0, 0, 100, 100});
    p.fillRect({0, 0, 200, 100}, Color(1, 0, 0));
    // Spans x 50 to 149 and y 50 to 99 by itself. Cut by the outer clip, it leaves x 50 to 99.
    p.pushClip({50, 50, 100, 50});
    p.fillRect({0, 0, 200, 100}, Color(0, 1, 0));
    p.popClip();
    // The outer clip is in force again after the pop, and this square lies inside it.
    p.fillRect({0, 0, 20, 20}, Color(0, 0, 1));
    p.popClip();
    p.fillRect({190, 0, 10, 10}, Color(1, 1, 1));
    // An empty intersection must block everything. If it were taken to mean no clip, this white
    // fill would cover the whole target and the checks below would fail.
    p.pushClip({300, 300, 10, 10});  // off screen: nothing shows
    p.fillRect({0, 0, 200, 100}, Color(1, 1, 1));
    p.popClip();
  });
  EXPECT_EQ(at(25, 25), kRed);
  EXPECT_EQ(at(75, 75), kGreen) << "inside both";
  EXPECT_EQ(at(125, 75), kBlack) << "inside the inner only";
  EXPECT_EQ(at(10, 10), kBlue);
  EXPECT_EQ(at(195, 5), kWhite) << "unclipped again";
  EXPECT_EQ(at(150, 50), kBlack);
}

// A 30 x 30 picture with a 10-pixel border: red corners, green edges, blue middle.
std::shared_ptr<Sprite> framePicture() {
  auto t = std::make_shared<Texture2D>(30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      // Counts in how many directions the pixel lies in the border: 2 is a corner, 1 an edge and 0
      // the middle. Pixel (15, 5) counts 1 and is green.
      int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
      t->setPixel32(x, y, edges == 2 ? kRed : edges == 1 ? kGreen : kBlue);
    }
  // Point filtering keeps the colours unmixed when the picture is stretched, which the exact
  // comparisons rely on.
  t->setFilterMode(FilterMode::Point);
  return Sprite::create(t, {0, 0, 30, 30}, {15, 15}, 100, {10, 10, 10, 10});
}

TEST_F(Paint, SlicedPicturesKeepTheirCornersAndStretchTheRest) {
  auto frame = framePicture();
  ImageDraw d;
  // A plain pointer, so the sprite has to stay alive until the picture has been drawn.
  d.sprite = frame.get();
  d.rect = {10, 10, 120, 60};
  d.shape.type = ImageType::Sliced;
  paint([&](ScreenPainter& p) { p.drawImage(d); });
  EXPECT_EQ(at(15, 15), kRed);
  // The sliced corner ends at x 20. A plain stretch to a width of 120 would make each third 40
  // wide and keep red up to x 50.
  EXPECT_EQ(at(25, 15), kGreen) << "a plain stretch would still be in the corner here";
  EXPECT_EQ(at(115, 65), kGreen);
  EXPECT_EQ(at(125, 65), kRed);
  EXPECT_EQ(at(15, 40), kGreen);
  EXPECT_EQ(at(70, 40), kBlue);

  d.shape.fillCenter = false;
  d.shape.borderScale = 2;  // a canvas drawn at twice the reference size
  paint([&](ScreenPainter& p) { p.drawImage(d); });
  // With borders of 20 pixels the middle spans x 30 to 109 and y 30 to 49. It is left out, so the
  // background shows.
  EXPECT_EQ(at(70, 40), kBlack) << "no middle";
  EXPECT_EQ(at(25, 25), kRed) << "corners 20 pixels wide";
  EXPECT_EQ(at(35, 15), kGreen);

  // Simple ignores the border settings still left in the shape. Corners become 40 x 20, so (25,
  // 15) is red, and the middle is drawn although fillCenter is false.
  d.shape.type = ImageType::Simple;
  paint([&](ScreenPainter& p) { p.drawImage(d); });
  EXPECT_EQ(at(25, 15), kRed);
  EXPECT_EQ(at(70, 40), kBlue);
}

struct FillCase {
  const char* what;
  FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  // One point that must be covered and one that must not. A negative x in the first means there is
  // no covered point to check.
  Vec2 filled, empty;
};

class Filled : public Paint, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Filled, CoversTheRightPart) {
  const FillCase& c = GetParam();
  ImageDraw d;
  // No sprite is set, so the plain colour is drawn. The rectangle spans x 50 to 149, and its
  // centre is (100, 50).
  d.rect = {50, 0, 100, 100};
  d.color = Color(1, 1, 1);
  d.shape.type = ImageType::Filled;
  d.shape.fillMethod = c.method;
  d.shape.fillOrigin = c.origin;
  d.shape.fillAmount = c.amount;
  d.shape.fillClockwise = c.clockwise;
  paint([&](ScreenPainter& p) { p.drawImage(d); });
  if (c.filled.x >= 0) {
    EXPECT_EQ(at(int(c.filled.x), int(c.filled.y)), kWhite) << c.what;
  }
  EXPECT_EQ(at(int(c.empty.x), int(c.empty.y)), kBlack) << c.what;
}

// Amounts are shares of the rectangle or the sweep: 0.3 from the left fills x 50 to 80, so 60 is
// covered and 90 is not. Origin 2 of the full circle is the top, where a quarter turn clockwise
// covers the upper right. Origin 0 is the bottom, where a clockwise turn goes left first, so three
// quarters leave the lower right empty.
INSTANTIATE_TEST_SUITE_P(
    Methods, Filled,
    ::testing::Values(
        FillCase{"horizontal from the left", FillMethod::Horizontal, 0, 0.3f, true, {60, 50}, {90, 50}},
        FillCase{"horizontal from the right", FillMethod::Horizontal, 1, 0.3f, true, {140, 50}, {110, 50}},
        FillCase{"vertical from the top", FillMethod::Vertical, 1, 0.5f, true, {100, 80}, {100, 20}},
        FillCase{"radial 360 clockwise from the top", FillMethod::Radial360, 2, 0.25f, true, {130, 80}, {70, 80}},
        FillCase{"radial 360 the other way", FillMethod::Radial360, 2, 0.25f, false, {70, 80}, {130, 80}},
        FillCase{"radial 360 clockwise three quarters from the bottom", FillMethod::Radial360, 0, 0.75f, true,
                 {70, 20}, {130, 20}},
        FillCase{"radial 90 about the bottom-left corner", FillMethod::Radial90, 0, 0.5f, true, {60, 90}, {140, 10}},
        FillCase{"radial 180 about the bottom edge", FillMethod::Radial180, 0, 0.5f, true, {70, 50}, {130, 50}},
        FillCase{"nothing at zero", FillMethod::Radial360, 0, 0.0f, true, {-1, -1}, {100, 50}}));

// The UI module's way in: a system drawing after the world with a higher order.
struct Overlay : System {
  // The reference is kept for as long as the system lives; the engine passes itself in.
  explicit Overlay(Engine& e) : engine(e) {}
  int order() const override { return 100; }
  void render(SDL_Renderer* r, int w, int h) override {
    // The painter is built anew for each frame, from the renderer and size handed to this call.
    ScreenPainter p(engine.system<RenderSystem>(), r, w, h);
    p.fillRect({0, 0, 50, 50}, Color(0, 1, 0));
  }
  Engine& engine;
};

TEST_F(Paint, AUiSystemDrawsOverTheWorld) {
  // At 100 pixels per unit the square is 2 units wide and centred, so it covers the whole target.
  addSprite("world", solidSprite(200, kRed));
  // Asking for the system is enough to create it and have the engine call it in the next draw.
  h.engine.system<Overlay>();
  draw();
  EXPECT_EQ(at(25, 25), kGreen);
  // Outside the 50 x 50 overlay the world still shows, so the overlay was added on top and did not
  // clear the target.
  EXPECT_EQ(at(75, 75), kRed);
}

}  // namespace
