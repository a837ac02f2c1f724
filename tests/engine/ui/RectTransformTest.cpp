// Rectangles placed by anchors and pivots under a canvas scaled from 1920 x 1080.
#include <cmath>

#include "tests/engine/ui/UiFixture.h"

namespace gs::test {
namespace {

// Sets anchors, pivots, sizes and positions on boxes under a canvas and compares the resulting
// world rectangles with values worked out by hand. The origin is the bottom-left corner and y
// grows upwards, so in the default 1920 x 1080 fixture the centre is 960, 540 and one canvas unit
// is one pixel. Other sizes multiply canvas units by the canvas scale. A table of placements is
// tried at several output sizes, and the later tests cover parents, moved, turned and scaled
// transforms, and the canvas scale itself.
struct Placement {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, pos, size;
  // Expected screen rectangle from the output size and the canvas scale.
  Rect (*expect)(float w, float h, float s);
};

const Placement kPlacements[] = {
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
     [](float, float, float s) { return Rect{10 * s, 20 * s, 100 * s, 50 * s}; }},
    {"top-right corner, pivot at its own top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50},
     [](float w, float h, float s) { return Rect{w - 110 * s, h - 70 * s, 100 * s, 50 * s}; }},
    {"stretched with a 20 unit margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40},
     [](float w, float h, float s) { return Rect{20 * s, 20 * s, w - 40 * s, h - 40 * s}; }},
    {"bottom centre, hanging from its top edge", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, 100}, {200, 60},
     [](float w, float, float s) { return Rect{w / 2 - 100 * s, 40 * s, 200 * s, 60 * s}; }},
    {"stretched across the top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80},
     [](float w, float h, float s) { return Rect{0, h - 80 * s, w, 80 * s}; }},
};

struct ScreenSize {
  int w, h;
};
// The reference size, the same shape made smaller, a wider shape and a narrower one. The last two
// have different width and height ratios, so they show how the scale blends them.
const ScreenSize kScreens[] = {{1920, 1080}, {1280, 720}, {2400, 1080}, {800, 600}};

void expectRect(const Rect& got, const Rect& want, const std::string& why) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << why;
  EXPECT_NEAR(got.y, want.y, 0.01f) << why;
  EXPECT_NEAR(got.width, want.width, 0.01f) << why;
  EXPECT_NEAR(got.height, want.height, 0.01f) << why;
}

TEST(RectTransform, AnchorsAndPivotsPlaceRectanglesAtEveryOutputSize) {
  for (const ScreenSize& sc : kScreens) {
    UiFixture ui(sc.w, sc.h);
    // The expected scale is computed here independently of the canvas. Averaging the logarithms
    // gives the geometric mean of both ratios: for 800 x 600 these are 0.417 and 0.556, so s is
    // about 0.481.
    float s = std::exp(0.5f * std::log(sc.w / 1920.0f) + 0.5f * std::log(sc.h / 1080.0f));
    std::vector<GameObject*> boxes;
    for (const Placement& p : kPlacements) {
      GameObject* go = ui.canvasObject->createChild(p.what);
      auto* rt = go->addComponent<RectTransform>();
      rt->setAnchors(p.anchorMin, p.anchorMax);
      rt->setPivot(p.pivot);
      rt->setSizeDelta(p.size);
      rt->setAnchoredPosition(p.pos);
      boxes.push_back(go);
    }
    ui.layout();
    EXPECT_NEAR(ui.canvas->scaleFactor(), s, 1e-4f);
    // The boxes were added in table order, so the same index finds the placement for each.
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Placement& p = kPlacements[i];
      expectRect(rectOf(*boxes[i]).worldRect(), p.expect(sc.w, sc.h, s), str(p.what, " at ", sc.w, "x", sc.h));
    }
  }
}

TEST(RectTransform, ChildrenFollowTheirParentsRectangle) {
  UiFixture ui;
  GameObject* parent = ui.box("parent", {0, 0}, {400, 200});
  GameObject* child = ui.canvasObject->createChild("x");
  child->transform().setParent(&parent->transform(), false);
  auto* rt = child->addComponent<RectTransform>();
  rt->setAnchors({1, 0}, {1, 0});
  rt->setPivot({1, 0});
  rt->setSizeDelta({50, 50});
  ui.layout();
  // The parent is centred and 400 wide, so its right edge is at 1160 and the child starts at 1110.
  expectRect(rt->worldRect(), {960 + 200 - 50, 540 - 100, 50, 50}, "bottom-right of the parent");
  // No layout call follows, so the child's rectangle must be up to date as soon as it is read.
  rectOf(*parent).setSizeDelta({600, 200});
  expectRect(rt->worldRect(), {960 + 300 - 50, 540 - 100, 50, 50}, "moves out with the parent's right edge");
}

TEST(RectTransform, MovingTheTransformIsTakenIntoTheAnchoredPosition) {
  UiFixture ui;
  GameObject* go = ui.box("b", {10, 10}, {100, 100});
  RectTransform& rt = rectOf(*go);
  go->transform().translate({25, -5});  // a tween or a drag moves the transform
  // 10 + 25 is 35 and 10 - 5 is 5.
  EXPECT_EQ(rt.anchoredPosition(), (Vec2{35, 5}));
  rt.setSizeDelta({120, 100});  // a later change of the rectangle keeps the move
  EXPECT_NEAR(go->transform().position().x, 960 + 35, 1e-3f);
}

TEST(RectTransform, ThePivotSitsWhereTheAnchoredPositionPoints) {
  UiFixture ui;
  GameObject* go = ui.box("b", {0, 0}, {200, 100});
  // The anchored position stays at 0, 0, so the new pivot takes the canvas centre and the box
  // shifts around it.
  rectOf(*go).setPivot({0, 1});
  expectRect(rectOf(*go).worldRect(), {960, 540 - 100, 200, 100}, "hangs right and down from the centre");
  EXPECT_NEAR(go->transform().position().x, 960, 1e-3f) << "the transform is the pivot's place";
  EXPECT_NEAR(go->transform().position().y, 540, 1e-3f);
}

TEST(RectTransform, ScaledAndTurnedRectanglesHitWhereTheyAreDrawn) {
  UiFixture ui;
  GameObject* go = ui.box("b", {0, 0}, {200, 20});
  // Turned by 90 degrees, the 200 x 20 box reaches 100 up and down but only 10 to each side, so a
  // point 90 above is inside and one 90 to the right is not.
  go->transform().setLocalRotation(90);
  ui.layout();
  RectTransform& rt = rectOf(*go);
  EXPECT_TRUE(rt.containsWorldPoint({960, 540 + 90}));
  EXPECT_FALSE(rt.containsWorldPoint({960 + 90, 540}));
  // Doubling the scale makes the reach 200, so 190 above the centre is now inside.
  go->transform().setLocalScale({2, 2});
  EXPECT_TRUE(rt.containsWorldPoint({960, 540 + 190}));
}

TEST(Canvas, ScaleMatchesWidthAndHeightHalfway) {
  EXPECT_NEAR(Canvas::scaleFor({1920, 1080}, 0.5f, 1920, 1080), 1.0f, 1e-6f);
  EXPECT_NEAR(Canvas::scaleFor({1920, 1080}, 0.5f, 960, 540), 0.5f, 1e-6f);
  // A wider screen: geometric mean of the width and height ratios.
  EXPECT_NEAR(Canvas::scaleFor({1920, 1080}, 0.5f, 2400, 1080), std::sqrt(2400.0f / 1920.0f), 1e-5f);
  // The second argument weighs the two ratios: 0 takes the width alone, here 1.25, and 1 takes the
  // height alone, here 1.
  EXPECT_NEAR(Canvas::scaleFor({1920, 1080}, 0.0f, 2400, 1080), 2400.0f / 1920.0f, 1e-5f);
  EXPECT_NEAR(Canvas::scaleFor({1920, 1080}, 1.0f, 2400, 1080), 1.0f, 1e-5f);
  // A ratio of zero has no finite logarithm, so an empty output gets the neutral scale 1.
  EXPECT_EQ(Canvas::scaleFor({1920, 1080}, 0.5f, 0, 0), 1.0f) << "a zero-sized output does not poison the layout";
}

TEST(Canvas, ExpandFitsTheWholeReferenceOnWideAndNarrowOutputs) {
  struct Case {
    int width, height;
    float scale;
  };
  // Expand takes the smaller ratio: 1024 x 768 gives 0.533 for the width and 0.711 for the height,
  // so the width decides.
  const Case cases[] = {{1920, 1080, 1}, {1280, 720, 2 / 3.0f}, {2400, 1080, 1}, {1024, 768, 1024 / 1920.0f}, {1280, 800, 1280 / 1920.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    UiFixture ui(c.width, c.height);
    ui.canvas->setScaleMode(CanvasScaleMode::Expand);
    GameObject* go = ui.box("reference", {0, 0}, {1920, 1080});
    ui.layout();
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-5f);
    const Rect r = rectOf(*go).worldRect();
    EXPECT_LE(r.width, c.width + 0.01f);
    EXPECT_LE(r.height, c.height + 0.01f) << "the 1920 x 1080 layout is never cut";
  }
}

TEST(Canvas, FollowsTheOutputWhenItChangesSize) {
  UiFixture ui(1920, 1080);
  GameObject* go = ui.box("corner", {0, 0}, {100, 100});
  rectOf(*go).setAnchors({1, 1}, {1, 1});
  rectOf(*go).setPivot({1, 1});
  // The size changes after the box is in place, so both the scale and the anchor's corner have to
  // be worked out again.
  ui.engine().setScreenSize(960, 540);
  ui.layout();
  expectRect(rectOf(*go).worldRect(), {960 - 50, 540 - 50, 50, 50}, "half the output, half the size");
}

}  // namespace
}  // namespace gs::test
