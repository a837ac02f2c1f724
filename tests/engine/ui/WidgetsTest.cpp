// Toggles, sliders, drop-downs, scroll areas and scrollbars driven by touches.
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace gs::test {
namespace {

// Drives the widgets with simulated touches and checks their values, callbacks, geometry and drawn
// pixels. Each test builds its own headless engine and canvas through a fixture, so tests share no
// state. A tap or drag feeds pointer events to the input system and steps frames, and the widgets'
// listeners record what they report in plain variables for the checks. The slider and scroll
// fixtures assemble the nested objects those widgets need. Their listeners capture the fixture by
// pointer, so a fixture must stay where it was built.
RectTransform& stretchIn(GameObject* go) {
  RectTransform& rt = rectOf(*go);
  rt.setAnchors({0, 0}, {1, 1});
  rt.setSizeDelta({0, 0});
  rt.setAnchoredPosition({0, 0});
  return rt;
}

TEST(Toggle, AClickFlipsItAndReportsTheNewValue) {
  UiFixture ui;
  GameObject* go = ui.box("sound", {0, 0}, {80, 80});
  go->addComponent<Image>();
  auto* t = go->addComponent<Toggle>();
  GameObject* check = ui.box("check", {0, 0}, {60, 60}, go);
  auto* mark = check->addComponent<Image>();
  t->setGraphic(mark);
  std::vector<bool> heard;
  t->onValueChanged().addListener([&](bool on) { heard.push_back(on); });
  EXPECT_FALSE(mark->enabled()) << "off shows no check mark";
  ui.tap(ui.centreOf(go));
  ui.tap(ui.centreOf(go));
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  // The silent setter still has to update the check mark, while the log keeps its two entries from
  // the taps.
  t->setIsOnWithoutNotify(true);
  EXPECT_TRUE(mark->enabled());
  EXPECT_EQ(heard.size(), 2u);
}

TEST(Toggle, AGroupKeepsOneOn) {
  UiFixture ui;
  GameObject* groupObject = ui.box("tabs", {0, 0}, {600, 100});
  auto* group = groupObject->addComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 3; ++i) {
    // Centres at -200, 0 and 200 with a width of 180 leave gaps of 20, so a tap on one tab cannot
    // land on another.
    GameObject* go = ui.box(str("tab", i), {-200.0f + 200 * i, 0}, {180, 100}, groupObject);
    go->addComponent<Image>();
    auto* t = go->addComponent<Toggle>();
    t->setGroup(group);
    tabs.push_back(t);
    objects.push_back(go);
  }
  // Turned on before the listeners exist, so the log holds only what the tap below causes.
  tabs[0]->setIsOn(true);
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) tabs[i]->onValueChanged().addListener([&log, i](bool on) { log.push_back(str(i, on ? "+" : "-")); });
  ui.tap(ui.centreOf(objects[2]));
  EXPECT_TRUE(tabs[2]->isOn());
  EXPECT_FALSE(tabs[0]->isOn());
  // The order matters: the old tab reports off before the new one reports on, and the untouched
  // middle tab reports nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"}));
  ui.tap(ui.centreOf(objects[2]));
  EXPECT_TRUE(tabs[2]->isOn()) << "the last one on cannot be clicked off";
  group->setAllowSwitchOff(true);
  ui.tap(ui.centreOf(objects[2]));
  EXPECT_FALSE(group->anyTogglesOn());
}

struct SliderFixture : UiFixture {
  SliderFixture() {
    root = box("speed", {0, 0}, {500, 40});
    root->addComponent<Image>()->setColor({0.3f, 0.3f, 0.3f, 1});
    slider = root->addComponent<Slider>();
    GameObject* fillArea = root->createChild("Fill Area");
    stretchIn(fillArea);
    GameObject* fill = fillArea->createChild("Fill");
    stretchIn(fill);
    fill->addComponent<Image>()->setColor({0.2f, 0.8f, 0.2f, 1});
    GameObject* area = root->createChild("Handle Slide Area");
    stretchIn(area);
    handle = area->createChild("Handle");
    RectTransform& hr = rectOf(*handle);
    hr.setSizeDelta({40, 0});
    handle->addComponent<Image>();
    slider->setFillRect(&rectOf(*fill));
    slider->setHandleRect(&hr);
    slider->onValueChanged().addListener([this](float v) { heard.push_back(v); });
  }
  // The screen point at a share of the track's length.
  Vec2 at(float t) {
    Rect r = rectOf(*root).worldRect();
    return {r.x + r.width * t, r.center().y};
  }
  GameObject* root;
  GameObject* handle;
  Slider* slider;
  std::vector<float> heard;
};

TEST(Slider, APressJumpsToThePointerAndADragFollowsIt) {
  SliderFixture ui;
  ui.slider->setMinValue(0);
  ui.slider->setMaxValue(10);
  // On a range of 0 to 10, a share of 0.3 of the track gives 3.
  ui.tap(ui.at(0.3f));
  EXPECT_NEAR(ui.slider->value(), 3, 1e-3f);
  ui.drag(ui.at(0.3f), ui.at(0.8f), 4);
  EXPECT_NEAR(ui.slider->value(), 8, 1e-3f);
  ASSERT_FALSE(ui.heard.empty());
  EXPECT_NEAR(ui.heard.back(), 8, 1e-3f);
  EXPECT_NEAR(ui.centreOf(ui.handle).x, ui.at(0.8f).x, 0.01f) << "the handle sits at the value";
  // A share of 1.5 is 250 units beyond the right end of the 500 wide track, so the value must
  // clamp to exactly the maximum.
  ui.drag(ui.at(0.8f), ui.at(1.5f), 2);
  EXPECT_EQ(ui.slider->value(), 10) << "past the end is the end";
}

TEST(Slider, WholeNumbersReportEachStepOnce) {
  SliderFixture ui;
  ui.slider->setMinValue(0);
  ui.slider->setMaxValue(4);
  ui.slider->setWholeNumbers(true);
  // Drops anything the range setters may have reported, so only the drag counts.
  ui.heard.clear();
  // Small moves inside one step are not news.
  ui.drag(ui.at(0.0f), ui.at(0.55f), 11);
  // Eleven moves of 0.05 of the track raise the raw value by 0.2 each, from 0 to 2.2. Rounding
  // first gives 1 at 0.6 and 2 at 1.6, hence two reports.
  EXPECT_EQ(ui.slider->value(), 2);
  EXPECT_EQ(ui.heard, (std::vector<float>{1, 2}));
  // 2.4 rounds to the 2 already held, so no third report may follow.
  ui.slider->setValue(2.4f);
  EXPECT_EQ(ui.slider->value(), 2);
  EXPECT_EQ(ui.heard.size(), 2u);
}

TEST(Slider, TakenByItsHandleItDoesNotJump) {
  SliderFixture ui;
  ui.slider->setValue(0.5f);
  // 12 is inside the 40 wide handle, which reaches 20 to each side. A jump to the pointer would
  // give 0.5 + 12 / 500 = 0.524, well outside the tolerance below.
  Vec2 grip = ui.centreOf(ui.handle) + Vec2{12, 0};  // off the handle's centre
  ui.input().pointerDown(0, grip);
  ui.h.frames(1);
  EXPECT_NEAR(ui.slider->value(), 0.5f, 1e-4f);
  ui.input().pointerMove(0, grip + Vec2{50, 0});
  ui.h.frames(1);
  // The grip offset is kept through the move: 0.6, not the 0.624 found under the pointer itself.
  EXPECT_NEAR(ui.slider->value(), 0.6f, 1e-4f) << "moves by the drag: 50 of 500";
  ui.input().pointerUp(0, grip + Vec2{50, 0});
  ui.h.frames(1);
}

TEST(Dropdown, OpensAListAndChoosesAnOption) {
  UiFixture ui;
  GameObject* go = ui.box("language", {0, 200}, {300, 60});
  go->addComponent<Image>();
  auto* dd = go->addComponent<Dropdown>();
  GameObject* label = go->createChild("Label");
  stretchIn(label);
  auto* caption = label->addComponent<Text>();
  dd->setCaptionText(caption);
  dd->addOptions({"English", "繁體中文", "简体中文"});
  // No option has index -1, so a listener that was never called shows up.
  int heard = -1;
  dd->onValueChanged().addListener([&](int v) { heard = v; });
  EXPECT_EQ(caption->text(), "English");
  ui.tap(ui.centreOf(go));
  ASSERT_TRUE(dd->isExpanded());
  GameObject* list = dd->list();
  ASSERT_EQ(list->transform().childCount(), 3);
  // World y grows upwards, so the smaller y is the lower one.
  EXPECT_LT(ui.centreOf(list).y, ui.centreOf(go).y) << "opens below";
  ui.tap(ui.centreOf(&list->transform().child(2)->gameObject()));
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(caption->text(), "简体中文");
  EXPECT_FALSE(dd->isExpanded());
  // A click beside an open list closes it and changes nothing.
  ui.tap(ui.centreOf(go));
  ASSERT_TRUE(dd->isExpanded());
  // A point near the screen's corner, far from both the drop-down and its list.
  ui.tap({50, 50});
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(dd->value(), 2);
}

// A 540-high list of 150-high rows in a masked viewport with a vertical scrollbar.
struct ScrollFixture : UiFixture {
  ScrollFixture(int rows = 8) {
    view = box("Scroll View", {0, 0}, {600, 540});
    view->addComponent<Image>()->setColor({0.2f, 0.2f, 0.2f, 1});
    scroll = view->addComponent<ScrollRect>();
    GameObject* viewport = view->createChild("Viewport");
    stretchIn(viewport);
    viewport->addComponent<RectMask2D>();
    content = viewport->createChild("Content");
    RectTransform& cr = rectOf(*content);
    // Anchored to the viewport's top edge with the pivot on its own top edge, the content has an
    // anchored y of 0 at the start of the list, and y grows by the distance scrolled.
    cr.setAnchors({0, 1}, {1, 1});
    cr.setPivot({0.5f, 1});
    // With stretched anchors a width delta of 0 means the viewport's width. The height is the sum
    // of the rows: 8 * 150 = 1200.
    cr.setSizeDelta({0, 150.0f * rows});
    auto* layout = content->addComponent<VerticalLayoutGroup>();
    layout->setChildControlWidth(true);
    layout->setChildForceExpandWidth(true);
    for (int i = 0; i < rows; ++i) {
      GameObject* row = box(str("row", i), {0, 0}, {600, 150}, content);
      row->addComponent<Image>()->setColor({0.1f * i, 0.5f, 0.5f, 1});
      row->addComponent<Button>()->onClick().addListener([this, i] { clickedRow = i; });
    }
    // A child of the canvas, not of the viewport, so the mask does not cut it. It spans 310 to
    // 350, just right of the view's edge at 300.
    GameObject* bar = box("Scrollbar", {330, 0}, {40, 540});
    bar->addComponent<Image>();
    scrollbar = bar->addComponent<Scrollbar>();
    // Bottom to top makes 1 the top of the list, the same sense as the normalized scroll position.
    scrollbar->setDirection(SliderDirection::BottomToTop);
    GameObject* area = bar->createChild("Sliding Area");
    stretchIn(area);
    GameObject* handle = area->createChild("Handle");
    stretchIn(handle);
    handle->addComponent<Image>();
    scrollbar->setHandleRect(&rectOf(*handle));
    scroll->setContent(&cr);
    scroll->setViewport(&rectOf(*viewport));
    scroll->setHorizontal(false);
    // Clamping, with inertia off, makes the end position depend on the drag distance alone, so the
    // tests can expect exact offsets.
    scroll->setMovementType(ScrollMovement::Clamped);
    scroll->setInertia(false);
    scroll->setVerticalScrollbar(scrollbar);
    // One frame with everything connected, so the tests start from a settled layout.
    h.frames(1);
  }
  GameObject* view;
  GameObject* content;
  ScrollRect* scroll;
  Scrollbar* scrollbar;
  int clickedRow = -1;
};

TEST(ScrollRect, ADragScrollsTheListAndIsNoClickOnARow) {
  ScrollFixture ui;
  EXPECT_NEAR(ui.scroll->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";
  Vec2 c = ui.centreOf(ui.view);
  ui.drag(c, c + Vec2{0, 300}, 6);
  EXPECT_EQ(ui.clickedRow, -1) << "the drag belongs to the list";
  EXPECT_NEAR(rectOf(*ui.content).anchoredPosition().y, 300, 0.5f);
  // 1200 of rows less 540 of view leaves 660 to scroll. A drag of 300 therefore gives 1 - 300 /
  // 660, about 0.545.
  float hidden = 8 * 150 - 540;
  EXPECT_NEAR(ui.scroll->verticalNormalizedPosition(), 1 - 300 / hidden, 1e-3f);
  ui.h.frames(1);
  EXPECT_NEAR(ui.scrollbar->value(), 1 - 300 / hidden, 1e-3f) << "the scrollbar follows";
  // The handle's size is the visible share of the content, 0.45 here.
  EXPECT_NEAR(ui.scrollbar->size(), 540.0f / 1200.0f, 1e-3f);
  // Starting from 300, this would reach 2300, so it must stop at the limit of 660.
  ui.drag(c, c + Vec2{0, 2000}, 4);
  EXPECT_NEAR(ui.scroll->verticalNormalizedPosition(), 0, 1e-3f) << "clamped at the bottom";
  EXPECT_NEAR(rectOf(*ui.content).anchoredPosition().y, hidden, 0.5f);
}

TEST(ScrollRect, TheScrollbarMovesTheList) {
  ScrollFixture ui;
  ui.scrollbar->setValue(0.5f);
  // Half of the 660 hidden units is 330, checked without a frame in between: the list must move at
  // once.
  EXPECT_NEAR(rectOf(*ui.content).anchoredPosition().y, (1200 - 540) * 0.5f, 0.5f);
  // Dragging the handle to the bottom of its track shows the list's end.
  GameObject* handle = &ui.scrollbar->handleRect()->transform().gameObject();
  Vec2 grip = ui.centreOf(handle);
  // 1000 is more than the whole 540 high track, so the handle reaches the bottom wherever it was
  // gripped.
  ui.drag(grip, grip - Vec2{0, 1000}, 3);
  EXPECT_NEAR(ui.scroll->verticalNormalizedPosition(), 0, 1e-3f);
}

TEST(ScrollRect, RowsOutsideTheViewportAreNotHit) {
  ScrollFixture ui;
  Rect view = rectOf(*ui.view).worldRect();
  // Row 4 lies below the viewport (rows 0-3 fill the 540 high view, row 3 only in part).
  GameObject* row4 = &rectOf(*ui.content).transform().child(4)->gameObject();
  // Row 4 covers 600 to 750 from the content's top, so its centre at 675 is 135 below the view's
  // bottom edge.
  Vec2 below = ui.centreOf(row4);
  ASSERT_LT(below.y, view.y);
  ui.tap(below);
  EXPECT_EQ(ui.clickedRow, -1);
  // A visible row does take the tap, which shows that the -1 above comes from the clipping and not
  // from dead buttons.
  ui.tap(ui.centreOf(&rectOf(*ui.content).transform().child(1)->gameObject()));
  EXPECT_EQ(ui.clickedRow, 1);
}

TEST(ScrollRect, ClipsItsContentToTheViewport) {
  ScrollFixture ui;
  OffscreenTarget target(1920, 1080);
  target.clear(Color::black());
  ui.engine().render(target.renderer(), 1920, 1080);
  Rect view = rectOf(*ui.view).worldRect();
  // World y counts up from the bottom and pixel rows count down from the top, so y 0 is row 1079.
  auto pixelAt = [&](Vec2 p) { return target.pixel(static_cast<int>(p.x), 1079 - static_cast<int>(p.y)); };
  // Rows have a green of 0.5 and the view's own background 0.2, so 0.4 tells a row from an empty
  // view.
  EXPECT_GT(pixelAt({view.center().x, view.y + 20}).g, 0.4f) << "a row inside the view";
  Color below = pixelAt({view.center().x, view.y - 20});
  EXPECT_LT(below.g, 0.05f) << "rows below the view are not drawn";
  // The content does reach the dark point, so the mask, not a lack of rows, keeps it black.
  EXPECT_TRUE(rectOf(*ui.content).worldRect().contains({view.center().x, view.y - 20}));
}

// Two rows make 300 in a 540 high view, so there is nothing to scroll and the drag must leave the
// offset at 0.
TEST(ScrollRect, AShortListStaysAtTheTop) {
  ScrollFixture ui(2);
  Vec2 c = ui.centreOf(ui.view);
  ui.drag(c, c + Vec2{0, 200}, 4);
  EXPECT_NEAR(rectOf(*ui.content).anchoredPosition().y, 0, 0.5f);
}

}  // namespace
}  // namespace gs::test
