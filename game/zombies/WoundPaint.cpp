/*
 * Reads a sprite into a plain pixel array and paints that array onto a window of a layer.
 * composite and mask share one clipped loop, apply, and differ only in what they do to a pixel
 * that is drawn on both sides. reach uses the same placement as that loop, so the rectangle it
 * reports covers the pixels a stamp can change. Pixels are edited in place in the caller's buffer,
 * and one whose alpha has been cut to 0 is skipped by later stamps, so blood does not refill a
 * hole.
 */
#include "game/zombies/WoundPaint.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteStamp.h"

// Returns null when there is no texture, when the region lies outside it or when the pixels cannot
// be read. Width and height are those of the clipped region.
std::shared_ptr<WoundStampPicture> WoundStampPicture::of(const gs::Sprite& sprite) {
  if (!sprite.texture()) return nullptr;
  const gs::Texture2D& tex = *sprite.texture();
  gs::PixelRect r = gs::SpriteStamp::region(sprite).clippedTo({0, 0, tex.width(), tex.height()});
  auto picture = std::make_shared<WoundStampPicture>();
  if (r.empty() || !tex.getPixels32(r.x0, r.y0, r.width(), r.height(), picture->pixels)) return nullptr;
  picture->width = r.width();
  picture->height = r.height();
  picture->pivot = sprite.pivot();
  return picture;
}

std::shared_ptr<WoundStampPicture> WoundStampPicture::loadResource(gs::Resources& resources, const std::string& path) {
  auto sprite = resources.load<gs::Sprite>(path);
  return sprite ? of(*sprite) : nullptr;
}

namespace WoundPaint {
namespace {

constexpr int kDrawnByte = 26;  // the first byte above 0.1 of 255

// The stamp's lower-left corner on the layer, and the whole-pixel offset of its pixels.
struct Placement {
  float x, y;
  int ix, iy;
};

Placement place(const WoundStampPicture& stamp, gs::Vec2 position) {
  Placement p{position.x - stamp.pivot.x, position.y - stamp.pivot.y, 0, 0};
  // The cast drops the fraction: 3.7 becomes 3 and -3.7 becomes -3. Using floor here would shift
  // stamps that hang over the left or lower edge by a pixel.
  p.ix = static_cast<int>(p.x);  // towards zero
  p.iy = static_cast<int>(p.y);
  return p;
}

bool overlaps(const Placement& p, const WoundStampPicture& stamp, int w, int h) {
  return p.x < static_cast<float>(w) && p.x + static_cast<float>(stamp.width) > 0 && p.y < static_cast<float>(h) &&
         p.y + static_cast<float>(stamp.height) > 0;
}

template <class PaintPixel>
bool apply(WoundCanvas& c, gs::Vec2 position, const WoundStampPicture& stamp, PaintPixel paint) {
  if (stamp.pixels.empty()) return false;
  const Placement p = place(stamp, position);
  if (!overlaps(p, stamp, c.layerWidth, c.layerHeight)) return false;
  // Limits in stamp coordinates that keep every index inside stamp, window and layer. With ix 5, a
  // stamp 20 wide and a window of 30 from x0 10, j runs from 5 to 19 and starts at window column
  // 0. If they do not meet, the loop body never runs.
  const int fromX = std::max({0, c.x0 - p.ix, -p.ix}), toX = std::min({stamp.width, c.x0 + c.w - p.ix, c.layerWidth - p.ix});
  const int fromY = std::max({0, c.y0 - p.iy, -p.iy}), toY = std::min({stamp.height, c.y0 + c.h - p.iy, c.layerHeight - p.iy});
  for (int i = fromY; i < toY; ++i) {
    const gs::Color32* src = &stamp.pixels[static_cast<size_t>(i) * stamp.width];
    const size_t row = static_cast<size_t>(i + p.iy - c.y0) * static_cast<size_t>(c.w);
    for (int j = fromX; j < toX; ++j) {
      gs::Color32& target = c.pixels[row + static_cast<size_t>(j + p.ix - c.x0)];
      if (target.a < kDrawnByte || src[j].a < kDrawnByte) continue;
      paint(target, src[j]);
    }
  }
  // True means the stamp's box meets the layer, even if no pixel was changed.
  return true;
}

}  // namespace

// Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(float v) { return static_cast<int>(std::nearbyint(static_cast<double>(v))); }

gs::PixelRect reach(const WoundStampPicture& stamp, gs::Vec2 position, int layerWidth, int layerHeight) {
  const Placement p = place(stamp, position);
  if (stamp.pixels.empty() || !overlaps(p, stamp, layerWidth, layerHeight)) return {};
  return gs::PixelRect{p.ix, p.iy, p.ix + stamp.width, p.iy + stamp.height}.clippedTo({0, 0, layerWidth, layerHeight});
}

bool composite(WoundCanvas& canvas, gs::Vec2 position, const WoundStampPicture& stamp) {
  return apply(canvas, position, stamp, [](gs::Color32& target, gs::Color32 s) {
    const float e = target.a / 255.0f, f = s.a / 255.0f;
    // Two alphas of 0.5 give 0.5, and two of 0.2 give -0.28, which the clamp raises to 0 before
    // the conversion to a byte.
    const float alpha = std::clamp(1.0f - 2.0f * (1.0f - e) * (1.0f - f), 0.0f, 1.0f);
    target = gs::Color32(s.r, s.g, s.b, static_cast<uint8_t>(std::lround(alpha * 255.0f)));
  });
}

bool mask(WoundCanvas& canvas, gs::Vec2 position, const WoundStampPicture& stamp) {
  return apply(canvas, position, stamp, [](gs::Color32& target, gs::Color32) { target.a = 0; });
}

void clearRing(WoundCanvas& c) {
  // Ring pixels outside the window are skipped, since writing them would run past the buffer.
  auto clear = [&](int x, int y) {
    if (x >= c.x0 && y >= c.y0 && x < c.x0 + c.w && y < c.y0 + c.h)
      c.pixels[static_cast<size_t>(y - c.y0) * c.w + (x - c.x0)].a = 0;
  };
  for (int x = 0; x < c.layerWidth; ++x) {
    clear(x, 0);
    clear(x, c.layerHeight - 1);
  }
  for (int y = 0; y < c.layerHeight; ++y) {
    clear(0, y);
    clear(c.layerWidth - 1, y);
  }
}

}  // namespace WoundPaint
