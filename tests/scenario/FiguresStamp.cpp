#include "tests/scenario/FiguresStamp.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace figures {
namespace {

// Both the target and the stamp count a pixel as drawn above this alpha.
constexpr int kDrawn = 26;  // 0.1 of 255

// Runs `paint` on every pixel where the placed stamp overlaps the target, with the overlap read
// and written back as one block.
int overlap(gs::Texture2D& target, const gs::Sprite& stamp, gs::Vec2 at,
            const std::function<bool(gs::Color32& pixel, gs::Color32 stampPixel)>& paint) {
  const gs::Texture2D& st = *stamp.texture();
  const gs::Rect r = stamp.rect();
  // The stamp's corner lands at the pivot's offset; fractions are cut towards zero.
  const int x0 = static_cast<int>(at.x - stamp.pivot().x), y0 = static_cast<int>(at.y - stamp.pivot().y);
  const int sw = static_cast<int>(r.width), sh = static_cast<int>(r.height);
  const int bx = std::max(x0, 0), by = std::max(y0, 0);
  const int bw = std::min(x0 + sw, target.width()) - bx, bh = std::min(y0 + sh, target.height()) - by;
  if (bw <= 0 || bh <= 0) return 0;
  std::vector<gs::Color32> block;
  if (!target.getPixels32(bx, by, bw, bh, block)) return 0;
  int changed = 0;
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) {
      const gs::Color32 s = st.getPixel32(static_cast<int>(r.x) + bx + x - x0, static_cast<int>(r.y) + by + y - y0);
      gs::Color32& p = block[static_cast<size_t>(y) * bw + x];
      if (s.a > kDrawn && p.a > kDrawn && paint(p, s)) ++changed;
    }
  target.setPixels32(bx, by, bw, bh, block);
  return changed;
}

}  // namespace

gs::Texture2D& ownTexture(gs::SpriteRenderer& renderer) {
  const std::shared_ptr<gs::Sprite> old = renderer.sprite();
  const gs::Texture2D& shared = *old->texture();
  auto own = std::make_shared<gs::Texture2D>(shared.width(), shared.height(), shared.pixels32());
  own->setName(shared.name());
  renderer.setSprite(gs::Sprite::createNormalized(own, old->rect(), old->pivotNormalized(), old->pixelsPerUnit()));
  return *own;
}

int stampBlood(gs::Texture2D& target, const gs::Sprite& stamp, gs::Vec2 at) {
  return overlap(target, stamp, at, [](gs::Color32& p, gs::Color32 s) {
    const int a = s.a;
    auto mix = [a](uint8_t under, uint8_t over) { return static_cast<uint8_t>((over * a + under * (255 - a) + 127) / 255); };
    const gs::Color32 before = p;
    p = {mix(p.r, s.r), mix(p.g, s.g), mix(p.b, s.b), p.a};
    return !(p == before);
  });
}

int cutHole(gs::Texture2D& target, const gs::Sprite& stamp, gs::Vec2 at) {
  return overlap(target, stamp, at, [](gs::Color32& p, gs::Color32) {
    p.a = 0;
    return true;
  });
}

}  // namespace figures
