// The contact sheet of the screenshots: the tiling itself on a few known pictures, and the sheet
// of every screenshot the screen tests left in test-output/screens/ (contact_sheet.png there).
// A whole ctest run starts the sheet after the tests that take screenshots
// (tests/tools/screensheet orders it).
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "engine/io/Files.h"
#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"
#include "tests/scenario/ContactSheet.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr const char* kSheetName = "contact_sheet.png";

std::shared_ptr<gs::Font> labelFont() { return gs::Font::fromFile(gs::test::assetsDir() + "/fonts/DejaVuSans.ttf"); }

void writePicture(const std::string& file, int w, int h, gs::Color32 c) {
  gs::Texture2D picture(w, h, c);
  ASSERT_TRUE(picture.savePng(file)) << file;
}

// The sheet's pixel at a point from its top-left.
gs::Color32 at(const gs::Texture2D& sheet, int x, int y) { return sheet.getPixel32(x, sheet.height() - 1 - y); }

TEST(ContactSheet, TilesEachPictureInNameOrderShrunkToFitWithItsNameUnder) {
  gs::test::TempDir dir;
  writePicture(dir.file("b_red.png"), 640, 360, {220, 20, 20, 255});
  writePicture(dir.file("a_green.png"), 1280, 720, {20, 200, 20, 255});
  writePicture(dir.file("c_blue.png"), 300, 300, {20, 20, 220, 255});
  writePicture(dir.file(kSheetName), 10, 10, {255, 255, 255, 255});
  gs::files::writeAtomic(dir.file("notes.txt"), "not a picture");

  const auto files = scenario::ContactSheet::picturesIn(dir.path(), kSheetName);
  ASSERT_EQ(files.size(), 3u) << "the PNGs but the sheet itself";
  EXPECT_EQ(std::filesystem::path(files[0]).filename(), "a_green.png");
  EXPECT_EQ(std::filesystem::path(files[2]).filename(), "c_blue.png");

  scenario::ContactSheetLayout layout;
  layout.columns = 2;
  layout.tileWidth = 160;
  layout.tileHeight = 90;
  const scenario::ContactSheet sheetMaker(labelFont(), layout);
  auto sheet = sheetMaker.build(files);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->width(), sheetMaker.sheetWidth());
  EXPECT_EQ(sheet->height(), sheetMaker.sheetHeight(3)) << "two rows for three pictures";

  struct Tile {
    int index;
    gs::Color32 centre;
  };
  for (const Tile& t : {Tile{0, {20, 200, 20, 255}}, Tile{1, {220, 20, 20, 255}}, Tile{2, {20, 20, 220, 255}}}) {
    SCOPED_TRACE(t.index);
    int x, y;
    sheetMaker.tileOrigin(t.index, x, y);
    EXPECT_EQ(at(*sheet, x + layout.tileWidth / 2, y + layout.tileHeight / 2), t.centre);
    // The name is written under the tile: some of the label's pixels are light.
    int light = 0;
    for (int ly = y + layout.tileHeight; ly < y + layout.tileHeight + layout.labelHeight; ++ly)
      for (int lx = x; lx < x + layout.tileWidth; ++lx)
        if (at(*sheet, lx, ly).r > 150 && at(*sheet, lx, ly).g > 150) ++light;
    EXPECT_GT(light, 40);
  }
  // The square picture keeps its shape: the tile's sides stay empty.
  int x, y;
  sheetMaker.tileOrigin(2, x, y);
  EXPECT_NE(at(*sheet, x + 4, y + layout.tileHeight / 2), (gs::Color32{20, 20, 220, 255}));
}

TEST(ScreensContactSheet, OfEveryScreenshotInTheTestOutput) {
  const std::string dir = gs::test::outputDir() + "/screens";
  const auto files = scenario::ContactSheet::picturesIn(dir, kSheetName);
  if (files.empty()) GTEST_SKIP() << "no screenshots in " << dir << " yet (run the screen tests first)";
  auto sheet = scenario::ContactSheet(labelFont()).build(files);
  ASSERT_TRUE(sheet);
  const std::string out = dir + "/" + kSheetName;
  EXPECT_TRUE(sheet->savePng(out)) << out;
  std::cout << "contact sheet of " << files.size() << " screenshots: " << out << "\n";
}

}  // namespace
