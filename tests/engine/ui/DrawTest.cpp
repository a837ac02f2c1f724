// What the UI puts on screen, read back from an off-screen target (pixel rows from the top).
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace gs::test {
namespace {

// Renders small UI scenes into an off-screen target and checks single pixels or counts them. A
// test builds widgets on a DrawFixture, calls draw, and samples points worked out from a widget's
// world rectangle. Those points have their origin at the bottom left, while the target counts rows
// from the top, so at() flips y: a point at y 0.5 reads row 269. A changed property shows in the
// pixels after another draw.
constexpr int kW = 480, kH = 270;  // a quarter of the reference: one canvas unit is 0.25 pixels

struct DrawFixture : UiFixture {
  DrawFixture() : UiFixture(kW, kH), target(kW, kH) {}
  // Clearing to black first keeps one draw from showing through in the next, and gives translucent
  // widgets a known background.
  void draw() {
    target.clear(Color::black());
    engine().render(target.renderer(), kW, kH);
  }
  // Screen point (origin bottom-left) to the target's pixel.
  Color at(Vec2 p) { return target.pixel(static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y)); }
  // The thresholds leave room for rounding but reject black, blue and half-faded red.
  bool isRed(Vec2 p) {
    Color c = at(p);
    return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
  }
  // The image gets no sprite, so its colour alone fills the rectangle. The object is returned so
  // that a test can fetch the Image and change it.
  GameObject* redImage(Vec2 pos, Vec2 size) {
    GameObject* go = box("bar", pos, size);
    go->addComponent<Image>()->setColor({1, 0, 0, 1});
    return go;
  }
  OffscreenTarget target;
};

TEST(UIDraw, AFilledImageAtPointThreeDrawsThirtyPercentOfItsWidth) {
  DrawFixture ui;
  GameObject* go = ui.redImage({0, 0}, {1600, 200});  // 400 x 50 pixels on this output
  auto* img = go->getComponent<Image>();
  img->setType(ImageType::Filled);
  img->setFillMethod(FillMethod::Horizontal);
  img->setFillAmount(0.3f);
  ui.draw();
  Rect r = rectOf(*go).worldRect();
  // The counts below are in pixels and mean nothing unless the bar really is 400 wide, so the test
  // stops here otherwise.
  ASSERT_NEAR(r.width, 400, 0.01f);
  int red = 0;
  // Samples pixel centres along one row over the full width of the target, so red outside the bar
  // would be counted too.
  for (int x = 0; x < kW; ++x) red += ui.isRed({x + 0.5f, r.center().y}) ? 1 : 0;
  EXPECT_NEAR(red, 120, 1) << "30 % of 400 pixels";
  EXPECT_TRUE(ui.isRed({r.x + 2, r.center().y})) << "filled from the left";
  // The fill ends 0.3 * 400 = 120 pixels from the left edge; 125 is just past it.
  EXPECT_FALSE(ui.isRed({r.x + 125, r.center().y}));
  // From the right, the red part runs from 280 to 400 pixels, so the two samples swap their
  // results.
  img->setFillOrigin(1);
  ui.draw();
  EXPECT_TRUE(ui.isRed({r.xMax() - 2, r.center().y})) << "origin 1 fills from the right";
  EXPECT_FALSE(ui.isRed({r.x + 2, r.center().y}));
}

TEST(UIDraw, VerticalAndRadialFills) {
  DrawFixture ui;
  GameObject* go = ui.redImage({0, 0}, {600, 600});  // 150 pixels square
  auto* img = go->getComponent<Image>();
  img->setType(ImageType::Filled);
  img->setFillMethod(FillMethod::Vertical);
  img->setFillAmount(0.5f);
  ui.draw();
  Rect r = rectOf(*go).worldRect();
  Vec2 c = r.center();
  // Half of 150 is 75 pixels, filled from the bottom: 20 above the lower edge is red, 20 below the
  // upper edge is not.
  EXPECT_TRUE(ui.isRed({c.x, r.y + 20}));
  EXPECT_FALSE(ui.isRed({c.x, r.yMax() - 20}));
  // The advert countdown ring: a quarter left, from the top, clockwise.
  img->setFillMethod(FillMethod::Radial360);
  // For the radial method, origin 2 starts the sweep at the top. A quarter clockwise covers the
  // top right, so the top-left and bottom-right samples stay black.
  img->setFillOrigin(2);
  img->setFillAmount(0.25f);
  ui.draw();
  EXPECT_TRUE(ui.isRed(c + Vec2{30, 30})) << "the top-right quarter";
  EXPECT_FALSE(ui.isRed(c + Vec2{-30, 30}));
  EXPECT_FALSE(ui.isRed(c + Vec2{30, -30}));
  img->setFillAmount(0);
  ui.draw();
  EXPECT_FALSE(ui.isRed(c + Vec2{30, 30})) << "an empty fill draws nothing";
}

TEST(UIDraw, ASlicedImageKeepsItsBordersWhenStretched) {
  DrawFixture ui;
  // 9 x 9 pixels: a 3-pixel red frame round a blue middle.
  std::vector<Color32> px(81);
  // Rows and columns 3 to 5 form the middle: pixel (4, 4) is blue, pixel (2, 4) is red.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      px[static_cast<size_t>(y * 9 + x)] = (x < 3 || y < 3 || x > 5 || y > 5) ? Color32{255, 0, 0} : Color32{0, 0, 255};
  auto tex = std::make_shared<Texture2D>(9, 9, px);
  // Without blending between texels the edge from red to blue stays hard, so samples near it are
  // pure colours.
  tex->setFilterMode(FilterMode::Point);
  auto sprite = Sprite::create(tex, {0, 0, 9, 9}, {4.5f, 4.5f}, 100, {3, 3, 3, 3});
  GameObject* go = ui.box("frame", {0, 0}, {1200, 600});  // 300 x 150 pixels
  auto* img = go->addComponent<Image>(sprite);
  img->setType(ImageType::Sliced);
  img->setBorderScale(8);  // 24 canvas units of frame: 6 pixels here
  ui.draw();
  Rect r = rectOf(*go).worldRect();
  // 3 pixels in is the middle of the 6-pixel border; 9 pixels in is already past it and must be
  // blue.
  EXPECT_TRUE(ui.isRed({r.x + 3, r.center().y})) << "the left border";
  EXPECT_TRUE(ui.isRed({r.center().x, r.yMax() - 3})) << "the top border";
  Color inside = ui.at({r.x + 9, r.center().y});
  EXPECT_GT(inside.b, 0.9f) << "the border did not stretch with the rectangle";
  EXPECT_GT(ui.at(r.center()).b, 0.9f);
  // Stretched as a whole, the frame takes 3 of 9 parts of the width, 100 of 300 pixels, so the
  // same point 9 pixels in turns red.
  img->setType(ImageType::Simple);
  ui.draw();
  EXPECT_TRUE(ui.isRed({r.x + 9, r.center().y})) << "stretched whole, the frame grows";
}

TEST(UIDraw, LaterSiblingsDrawOverEarlierOnes) {
  DrawFixture ui;
  ui.redImage({0, 0}, {400, 400});
  GameObject* blue = ui.box("blue", {0, 0}, {200, 200});
  blue->addComponent<Image>()->setColor({0, 0, 1, 1});
  ui.draw();
  Vec2 c{kW / 2.0f, kH / 2.0f};
  EXPECT_GT(ui.at(c).b, 0.9f);
  // As first sibling the blue square is drawn first, and the larger red one then covers it.
  blue->transform().setAsFirstSibling();
  ui.draw();
  EXPECT_TRUE(ui.isRed(c));
}

TEST(UIDraw, AMaskClipsWhatLiesBelowIt) {
  DrawFixture ui;
  GameObject* viewport = ui.box("viewport", {0, 0}, {400, 400});  // 100 pixels square
  viewport->addComponent<RectMask2D>();
  // The content is 300 pixels tall against 100 for the viewport, so it reaches well past the
  // mask's lower edge.
  GameObject* content = ui.box("content", {0, -300}, {400, 1200}, viewport);
  content->addComponent<Image>()->setColor({1, 0, 0, 1});
  ui.draw();
  Rect v = rectOf(*viewport).worldRect();
  EXPECT_TRUE(ui.isRed(v.center()));
  EXPECT_FALSE(ui.isRed({v.center().x, v.y - 10})) << "content below the viewport is clipped";
  // Confirms that the content does cover the sampled point. Otherwise the pixel would be black
  // without any clipping and the check above would prove nothing.
  EXPECT_TRUE(rectOf(*content).worldRect().contains({v.center().x, v.y - 10}));
}

TEST(UIDraw, ACanvasGroupFadesItsSubtree) {
  DrawFixture ui;
  GameObject* panel = ui.redImage({0, 0}, {400, 400});
  auto* group = panel->addComponent<CanvasGroup>();
  // The group's alpha multiplies that of the image on the same object: 1 * 0.5 over black leaves
  // red at 0.5.
  group->setAlpha(0.5f);
  ui.draw();
  Color c = ui.at({kW / 2.0f, kH / 2.0f});
  EXPECT_NEAR(c.r, 0.5f, 0.02f) << "half red over black";
  group->setAlpha(0);
  ui.draw();
  EXPECT_LT(ui.at({kW / 2.0f, kH / 2.0f}).r, 0.02f);
  // Hit testing does not look at alpha; a fade to 0 therefore still leaves the panel in the way of
  // touches.
  EXPECT_TRUE(ui.engine().system<UISystem>().hitsAnything({kW / 2.0f, kH / 2.0f})) << "invisible is not untouchable";
}

TEST(UIDraw, TextInEnglishAndChineseLeavesInk) {
  DrawFixture ui;
  for (const char* s : {"Start", "开始游戏"}) {
    GameObject* go = ui.box(s, {0, 0}, {1200, 200});
    auto* t = go->addComponent<Text>(s);
    t->setFontSize(120);
    t->setColor(Color::white());
    t->setAlignment(TextAnchor::MiddleCenter);
    ui.draw();
    Rect r = rectOf(*go).worldRect();
    int ink = 0;
    // Counts the bright pixels inside the text's own rectangle. The text is white on black, so red
    // above 0.5 is enough to tell a glyph.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) ink += ui.at({x + 0.5f, y + 0.5f}).r > 0.5f;
    EXPECT_GT(ink, 100) << s;
    // Removed at once, so that the ink of the first string cannot be counted for the second.
    destroyImmediate(go);
  }
}

}  // namespace
}  // namespace gs::test
