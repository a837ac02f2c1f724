/*
 * Draws many PNG files into one labelled grid. The pixels are built in a plain buffer with the top
 * row first, while textures keep the bottom row first, so rows are flipped when a picture or label
 * is read and once more when the finished sheet becomes a texture. The layout alone decides every
 * position: build sizes the sheet, asks tileOrigin for each tile's corner, then paints the
 * background, the shrunk picture and the name in that order.
 */
#include "tests/scenario/ContactSheet.h"

#include <algorithm>
#include <filesystem>

#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

namespace scenario {
namespace {

const gs::Color32 kBackground{28, 30, 36, 255};
const gs::Color32 kTileBackground{12, 12, 14, 255};
const gs::Color32 kLabel{235, 232, 220, 255};

// The sheet's pixels while it is drawn, top row first (a texture takes them at the end).
struct Pixels {
  int width, height;
  std::vector<gs::Color32> data;
  Pixels(int w, int h, gs::Color32 fill) : width(w), height(h), data(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
  // Does no bounds check; put is the clipped way to write.
  gs::Color32& at(int x, int y) { return data[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

void put(Pixels& sheet, int x, int y, gs::Color32 c) {
  if (x >= 0 && y >= 0 && x < sheet.width && y < sheet.height) sheet.at(x, y) = c;
}

// Mixes each channel and rounds to nearest: 12 under 200 at alpha 0.5 gives 106. The result is
// opaque whatever the inputs' alpha.
gs::Color32 over(gs::Color32 below, gs::Color32 above, float alpha) {
  auto mix = [alpha](uint8_t b, uint8_t a) { return static_cast<uint8_t>(b + (a - b) * alpha + 0.5f); };
  return {mix(below.r, above.r), mix(below.g, above.g), mix(below.b, above.b), 255};
}

// Each pixel of the tile is the average of a 2 x 2 grid of points of the block of the picture it
// covers: smooth enough for a review picture, and cheap for a hundred screenshots.
void shrinkInto(Pixels& sheet, const gs::Texture2D& picture, int x0, int y0, int w, int h) {
  // Picture pixels per tile pixel. From 1280 x 720 to 320 x 180 both are 4, so tile pixel 0
  // samples picture pixels 1 and 3 on each axis.
  const double sx = static_cast<double>(picture.width()) / w, sy = static_cast<double>(picture.height()) / h;
  const std::vector<gs::Color32>& pixels = picture.pixels32();
  const int pw = picture.width(), ph = picture.height();
  for (int ty = 0; ty < h; ++ty) {
    for (int tx = 0; tx < w; ++tx) {
      unsigned r = 0, g = 0, b = 0;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          const int px = std::min(pw - 1, static_cast<int>((tx + 0.25 + 0.5 * i) * sx));
          const int py = std::min(ph - 1, static_cast<int>((ty + 0.25 + 0.5 * j) * sy));  // from the top
          // The row is counted from the top but stored from the bottom, hence the flip.
          const gs::Color32 c = pixels[static_cast<size_t>(ph - 1 - py) * static_cast<size_t>(pw) + static_cast<size_t>(px)];
          // Transparent parts show the tile's background.
          const gs::Color32 shown = over(kTileBackground, c, c.a / 255.0f);
          r += shown.r;
          g += shown.g;
          b += shown.b;
        }
      put(sheet, x0 + tx, y0 + ty, {static_cast<uint8_t>(r / 4), static_cast<uint8_t>(g / 4), static_cast<uint8_t>(b / 4), 255});
    }
  }
}

// White-on-clear text, tinted and blended over the sheet, centred on the tile below the picture.
void label(Pixels& sheet, const gs::Texture2D& text, int centreX, int top, int maxWidth) {
  // A name wider than the tile loses its right end, so it cannot run into the neighbouring label.
  const int w = std::min(text.width(), maxWidth);
  const int x0 = centreX - w / 2;
  for (int y = 0; y < text.height(); ++y)
    for (int x = 0; x < w; ++x) {
      const gs::Color32 t = text.getPixel32(x, text.height() - 1 - y);
      if (t.a == 0) continue;
      // put would clip the write, but the blend first reads the sheet through at, which does not
      // check.
      if (x0 + x < 0 || top + y < 0 || x0 + x >= sheet.width || top + y >= sheet.height) continue;
      put(sheet, x0 + x, top + y, over(sheet.at(x0 + x, top + y), kLabel, t.a / 255.0f));
    }
}

}  // namespace

ContactSheet::ContactSheet(std::shared_ptr<gs::Font> font, ContactSheetLayout layout)
    : mFont(std::move(font)), mLayout(layout) {}

std::vector<std::string> ContactSheet::picturesIn(const std::string& dir, const std::string& skip) {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    if (!skip.empty() && entry.path().filename() == skip) continue;
    out.push_back(entry.path().string());
  }
  // Directory iteration has no set order; sorting keeps the tiles in the same places from run to
  // run.
  std::sort(out.begin(), out.end());
  return out;
}

// With the default layout, index 9 is column 1, row 1: x = 16 + 336 = 352 and y = 16 + 226 = 242.
// The column count must be above zero.
void ContactSheet::tileOrigin(int index, int& x, int& y) const {
  const int column = index % mLayout.columns, row = index / mLayout.columns;
  x = mLayout.gap + column * (mLayout.tileWidth + mLayout.gap);
  y = mLayout.gap + row * (mLayout.tileHeight + mLayout.labelHeight + mLayout.gap);
}

int ContactSheet::sheetWidth() const { return mLayout.gap + mLayout.columns * (mLayout.tileWidth + mLayout.gap); }

int ContactSheet::sheetHeight(int count) const {
  // Rounds up, so 9 files in 8 columns take 2 rows. No files still give one row, never a sheet
  // without tiles.
  const int rows = std::max(1, (count + mLayout.columns - 1) / mLayout.columns);
  return mLayout.gap + rows * (mLayout.tileHeight + mLayout.labelHeight + mLayout.gap);
}

std::shared_ptr<gs::Texture2D> ContactSheet::build(const std::vector<std::string>& files) const {
  Pixels sheet(sheetWidth(), sheetHeight(static_cast<int>(files.size())), kBackground);
  for (size_t i = 0; i < files.size(); ++i) {
    int x, y;
    tileOrigin(static_cast<int>(i), x, y);
    // Painted before the picture is loaded, so an unreadable file leaves a plain tile that still
    // gets its name.
    for (int ty = 0; ty < mLayout.tileHeight; ++ty)
      for (int tx = 0; tx < mLayout.tileWidth; ++tx) put(sheet, x + tx, y + ty, kTileBackground);
    if (auto picture = gs::Texture2D::loadPng(files[i]); picture && picture->width() > 0 && picture->height() > 0) {
      // The smaller ratio keeps the whole picture inside the tile: 1080 x 1920 gives 0.09375, so
      // 101 x 180, centred 109 pixels in. A picture smaller than the tile is enlarged.
      const double k = std::min(static_cast<double>(mLayout.tileWidth) / picture->width(),
                                static_cast<double>(mLayout.tileHeight) / picture->height());
      // A very long, thin picture would round down to no pixels on one side; it keeps at least
      // one.
      const int w = std::max(1, static_cast<int>(picture->width() * k)), h = std::max(1, static_cast<int>(picture->height() * k));
      shrinkInto(sheet, *picture, x + (mLayout.tileWidth - w) / 2, y + (mLayout.tileHeight - h) / 2, w, h);
    }
    const std::string name = std::filesystem::path(files[i]).filename().string();
    // Without a font, or when the name cannot be rendered, the tile simply stays unlabelled.
    if (mFont)
      if (auto text = mFont->render(name, mLayout.labelSize))
        label(sheet, *text, x + mLayout.tileWidth / 2, y + mLayout.tileHeight + (mLayout.labelHeight - text->height()) / 2,
              mLayout.tileWidth);
  }
  // Textures keep their bottom row first.
  std::vector<gs::Color32> rows(sheet.data.size());
  for (int y = 0; y < sheet.height; ++y)
    std::copy_n(&sheet.at(0, y), sheet.width, &rows[static_cast<size_t>(sheet.height - 1 - y) * static_cast<size_t>(sheet.width)]);
  return std::make_shared<gs::Texture2D>(sheet.width, sheet.height, std::move(rows));
}

}  // namespace scenario
