/*
 * Edits the pixels of one sprite inside its texture. stamp() is an edit() whose callback blends
 * the image in; edit() clips the area, reads the block, runs the callback on each pixel, then
 * writes the block back and applies it.
 */
#include "engine/render/SpriteStamp.h"

#include <cmath>

namespace gs {
namespace {

// Adding 127 before dividing rounds to the nearest value: from 0 to 255 at alpha 128 gives (32640
// + 127) / 255 = 128. Alpha 0 returns `from` and 255 returns `to` exactly.
uint8_t lerpByte(uint8_t from, uint8_t to, int alpha) {
  return static_cast<uint8_t>((from * (255 - alpha) + to * alpha + 127) / 255);
}

Color32 combine(Color32 dst, Color32 src, StampBlend blend) {
  switch (blend) {
    case StampBlend::Replace: return src;
    case StampBlend::Paint:
      return {lerpByte(dst.r, src.r, src.a), lerpByte(dst.g, src.g, src.a), lerpByte(dst.b, src.b, src.a), dst.a};
    case StampBlend::Erase:
      dst.a = static_cast<uint8_t>((dst.a * (255 - src.a) + 127) / 255);
      return dst;
  }
  return dst;
}

}  // namespace

PixelRect SpriteStamp::region(const Sprite& sprite) {
  Rect r = sprite.rect();
  auto px = [](float v) { return static_cast<int>(std::lround(v)); };
  return {px(r.x), px(r.y), px(r.xMax()), px(r.yMax())};
}

PixelRect SpriteStamp::edit(const Sprite& sprite, PixelRect area, const PixelEdit& edit) {
  Texture2D* tex = sprite.texture().get();
  if (!tex || !edit) return {};
  PixelRect own = region(sprite);
  // Sprite pixels become texture pixels: with the sprite at x 64, an area from 10 to 20 covers 74
  // to 84. Clipping to the sprite protects its neighbours.
  PixelRect target = PixelRect{own.x0 + area.x0, own.y0 + area.y0, own.x0 + area.x1, own.y0 + area.y1}
                         .clippedTo(own)
                         .clippedTo({0, 0, tex->width(), tex->height()});
  if (target.empty()) return {};
  std::vector<Color32> block;
  if (!tex->getPixels32(target.x0, target.y0, target.width(), target.height(), block)) return {};
  size_t i = 0;
  for (int y = target.y0; y < target.y1; ++y)
    for (int x = target.x0; x < target.x1; ++x) edit(x - own.x0, y - own.y0, block[i++]);
  tex->setPixels32(target.x0, target.y0, target.width(), target.height(), block);
  tex->apply();
  return target;
}

PixelRect SpriteStamp::stamp(const Sprite& sprite, int x, int y, const StampImage& image, StampBlend blend) {
  if (!image.pixels || image.width <= 0 || image.height <= 0) return {};
  const Color32* src = image.pixels;
  int w = image.width;
  return edit(sprite, {x, y, x + image.width, y + image.height},
              [&](int px, int py, Color32& pixel) {
                // edit() visits only pixels inside the stamp's area, so this index stays within
                // the image.
                pixel = combine(pixel, src[static_cast<size_t>(py - y) * w + (px - x)], blend);
              });
}

}  // namespace gs
