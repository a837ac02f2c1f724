// Layout groups, size fitters and texts' preferred sizes.
#include "engine/io/Resources.h"
#include "engine/render/Font.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace gs::test {
namespace {

// Builds small trees of rectangles, runs the layout and compares the resulting positions and sizes
// with sums done by hand. ColumnFixture holds a vertical group with four items 50, 60, 70 and 80
// high, 10 apart and 20 below the top; the other tests build their own trees on a plain UiFixture.
// A change to a group, child or text reaches the rectangles when layout() runs, so it has to come
// between the change and the check. topOf does that itself. A text's preferred size, in contrast,
// can be read directly after a change.
struct ColumnFixture : UiFixture {
  ColumnFixture() {
    column = box("column", {0, 0}, {300, 800});
    group = column->addComponent<VerticalLayoutGroup>();
    group->setSpacing(10);
    // The first value is the left padding and the third the top one, as the checks on item 0 show.
    group->setPadding({5, 5, 20, 0});
    for (int i = 0; i < 4; ++i) items.push_back(box(str("item", i), {0, 0}, {100, 50.0f + 10 * i}, column));
    layout();
  }
  // Distance of an item's top edge below the column's top edge.
  float topOf(int i) {
    // Laying out first lets a test change the group or an item and ask at once.
    layout();
    // World y grows upwards, so yMax is the top edge and the difference is positive for an item
    // below the column's top.
    return rectOf(*column).worldRect().yMax() - rectOf(*items[static_cast<size_t>(i)]).worldRect().yMax();
  }
  GameObject* column;
  VerticalLayoutGroup* group;
  std::vector<GameObject*> items;
};

TEST(LayoutGroup, AColumnPlacesChildrenWithSpacing) {
  ColumnFixture ui;
  EXPECT_NEAR(ui.topOf(0), 20, 0.01f);
  EXPECT_NEAR(ui.topOf(1), 20 + 50 + 10, 0.01f);
  // The tops add up padding, heights and gaps: 20, then 80, then 150 for item 2.
  EXPECT_NEAR(ui.topOf(2), 20 + 50 + 10 + 60 + 10, 0.01f);
  EXPECT_NEAR(rectOf(*ui.items[0]).worldRect().x, rectOf(*ui.column).worldRect().x + 5, 0.01f) << "left padding";
  EXPECT_EQ(rectOf(*ui.items[3]).size(), (Vec2{100, 80})) << "sizes are kept unless the group controls them";
}

TEST(LayoutGroup, AHiddenChildLeavesNoGap) {
  ColumnFixture ui;
  // 150 at first, kept so that the column can be compared after item 1 has been hidden and shown
  // again.
  float third = ui.topOf(2);
  ui.items[1]->setActive(false);
  EXPECT_NEAR(ui.topOf(2), 20 + 50 + 10, 0.01f) << "item 2 moves up into item 1's place";
  ui.items[1]->setActive(true);
  EXPECT_NEAR(ui.topOf(2), third, 0.01f);
  // The item stays active and visible here; it merely no longer counts, so item 1 begins right at
  // the top padding.
  ui.items[0]->addComponent<LayoutElement>()->setIgnoreLayout(true);
  EXPECT_NEAR(ui.topOf(1), 20, 0.01f) << "a child that ignores layout leaves no gap either";
}

TEST(LayoutGroup, SpacingMayBeChangedAndMayBeNegative) {
  ColumnFixture ui;
  // With -20 the items overlap: item 0 ends at 20 + 50 = 70, while item 1 starts at 50.
  ui.group->setSpacing(-20);
  EXPECT_NEAR(ui.topOf(1), 20 + 50 - 20, 0.01f);
}

TEST(LayoutGroup, ARowAlignedToTheRightAndStretchedChildren) {
  UiFixture ui;
  GameObject* row = ui.box("row", {0, 0}, {1000, 100});
  auto* g = row->addComponent<HorizontalLayoutGroup>();
  g->setSpacing(20);
  // The children take 100 + 20 + 200 = 320 of the 1000 units, and the spare 680 goes to their
  // left.
  g->setChildAlignment(TextAnchor::MiddleRight);
  GameObject* a = ui.box("a", {0, 0}, {100, 40}, row);
  GameObject* b = ui.box("b", {0, 0}, {200, 60}, row);
  ui.layout();
  Rect rr = rectOf(*row).worldRect();
  EXPECT_NEAR(rectOf(*b).worldRect().xMax(), rr.xMax(), 0.01f);
  // The order of the children is kept: a comes first and ends one gap before b, 220 from the right
  // edge.
  EXPECT_NEAR(rectOf(*a).worldRect().xMax(), rr.xMax() - 200 - 20, 0.01f);
  EXPECT_NEAR(rectOf(*a).worldRect().center().y, rr.center().y, 0.01f) << "centred across the row";
  // From here the group sets the widths itself: the 1000 units less one gap of 20 are split in
  // two, 490 each, whatever the children's own widths were.
  g->setChildControlWidth(true);
  g->setChildForceExpandWidth(true);
  ui.layout();
  EXPECT_NEAR(rectOf(*a).size().x, (1000 - 20) / 2.0f, 0.01f) << "spare room shared out";
}

TEST(LayoutGroup, AGridFillsRowsOfCells) {
  UiFixture ui;
  // 620 is exactly two cells and one gap: 2 * 300 + 20.
  GameObject* grid = ui.box("guns", {0, 0}, {620, 800});
  rectOf(*grid).setPivot({0.5f, 1});
  auto* g = grid->addComponent<GridLayoutGroup>();
  g->setCellSize({300, 150});
  g->setSpacing({20, 0});
  g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  g->setConstraintCount(2);
  std::vector<GameObject*> cells;
  // The cells start at 10 x 10 so that the later size check shows the grid has resized them.
  for (int i = 0; i < 5; ++i) cells.push_back(ui.box(str("E_Gun", i + 1), {0, 0}, {10, 10}, grid));
  ui.layout();
  Rect gr = rectOf(*grid).worldRect();
  // Index 3 in two columns is column 3 % 2 = 1 and row 3 / 2 = 1, so it starts 300 + 20 = 320 to
  // the right and, with no vertical gap, 150 down.
  Rect c3 = rectOf(*cells[3]).worldRect();
  EXPECT_NEAR(c3.x, gr.x + 320, 0.01f) << "second column";
  EXPECT_NEAR(gr.yMax() - c3.yMax(), 150, 0.01f) << "second row";
  EXPECT_EQ(rectOf(*cells[4]).size(), (Vec2{300, 150}));
  // The last row holds a single cell but counts in full: 5 / 2 rounded up is 3 rows, 450 high.
  EXPECT_NEAR(g->preferredSize(RectAxis::Vertical), 3 * 150, 0.01f) << "5 guns in 2 columns are 3 rows";
}

TEST(ContentSizeFitter, AContentAreaGrowsWithItsRows) {
  UiFixture ui;
  GameObject* content = ui.box("content", {0, 0}, {400, 10});
  // With the pivot on the top edge the area grows downwards and its first row stays in place.
  rectOf(*content).setPivot({0.5f, 1});
  auto* g = content->addComponent<VerticalLayoutGroup>();
  g->setSpacing(5);
  auto* fit = content->addComponent<ContentSizeFitter>();
  // The fitter asks the group on the same object for its preferred height, 3 * 150 + 2 * 5 = 460,
  // which replaces the initial 10.
  fit->setVerticalFit(FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i) ui.box(str("row", i), {0, 0}, {400, 150}, content);
  ui.layout();
  EXPECT_NEAR(rectOf(*content).size().y, 3 * 150 + 2 * 5, 0.01f);
  EXPECT_NEAR(rectOf(*content).size().x, 400, 0.01f) << "the other axis is left alone";
}

TEST(ContentSizeFitter, ATipStripIsAsWideAsItsText) {
  UiFixture ui;
  GameObject* tip = ui.box("tip", {0, 0}, {10, 50});
  auto* text = tip->addComponent<Text>("Short");
  text->setFontSize(30);
  // Without wrapping the text stays on one line, so its preferred width does not depend on the 10
  // units the box starts with.
  text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
  tip->addComponent<ContentSizeFitter>()->setHorizontalFit(FitMode::PreferredSize);
  ui.layout();
  float shortWidth = rectOf(*tip).size().x;
  // The test stops if the text has no real width, since the comparisons below would then say
  // little.
  ASSERT_GT(shortWidth, 30) << "fonts come from " << assetsDir();
  EXPECT_NEAR(shortWidth, text->preferredWidth(), 0.01f);
  text->setText("A much longer tip about reloading");
  ui.layout();
  EXPECT_GT(rectOf(*tip).size().x, 4 * shortWidth);
  text->setBold(true);
  // No layout has run since setBold, so the rectangle still has the width of the regular text
  // while preferredWidth already answers for the bold one.
  EXPECT_GT(text->preferredWidth(), rectOf(*tip).size().x) << "bold text is wider";
}

TEST(Text, WrappedTextIsTallerAndChineseUsesTheCjkFont) {
  UiFixture ui;
  GameObject* go = ui.box("description", {0, 0}, {300, 50});
  auto* text = go->addComponent<Text>("Zombies walk in from the right; aim, shoot and reload before they reach you.");
  text->setFontSize(28);
  // The height at a width of 300, taken as the measure for the narrower rectangle below.
  float oneLine = text->preferredHeight();
  // preferredHeight reads the current width of the rectangle, so no layout is needed between the
  // two calls.
  rectOf(*go).setSizeDelta({150, 50});
  EXPECT_GT(text->preferredHeight(), oneLine * 1.5f) << "a narrower rectangle needs more lines";
  text->setText("僵尸从右边走来");
  ASSERT_TRUE(text->resolvedFont());
  // The check compares with what Resources hands out, so it relies on repeated loads of one path
  // giving the same font.
  EXPECT_EQ(text->resolvedFont(), ui.engine().system<Resources>().load<Font>(Text::kCjkFont));
  // The bound of 140 is below seven full-width characters at size 28, 196, and leaves room for the
  // font's own metrics.
  EXPECT_GT(text->preferredWidth(), 28 * 5) << "seven CJK characters have width";
  text->setText("Level 3");
  EXPECT_EQ(text->resolvedFont(), ui.engine().system<Resources>().load<Font>(Text::kDefaultFont));
  // Without a hint the font follows the characters; the hint overrides that even where the text
  // has no CJK characters.
  text->setLanguageHint(Language::Chinese);
  EXPECT_EQ(text->resolvedFont(), ui.engine().system<Resources>().load<Font>(Text::kCjkFont))
      << "Latin text in a Chinese screen keeps the screen's font";
  EXPECT_TRUE(containsCjk("金币：100"));
  // The full-width colon counts although it is punctuation, so a string holding nothing else still
  // gets the CJK font.
  EXPECT_TRUE(containsCjk("："));
  // The last two bytes are an accented Latin letter in UTF-8: being outside ASCII is not enough to
  // count as CJK.
  EXPECT_FALSE(containsCjk("Coins: 100 \xC3\xA9"));
}

}  // namespace
}  // namespace gs::test
