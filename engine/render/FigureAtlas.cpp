#include "engine/render/FigureAtlas.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "engine/core/Log.h"
#include "engine/render/AtlasPacking.h"

namespace gs {

PixelRect FigureAtlas::region(size_t i) const {
  return i < mSprites.size() && mSprites[i] ? SpriteStamp::region(*mSprites[i]) : PixelRect{};
}

PixelRect FigureAtlas::stamp(size_t i, int x, int y, const StampImage& image, StampBlend blend) const {
  return i < mSprites.size() && mSprites[i] ? SpriteStamp::stamp(*mSprites[i], x, y, image, blend) : PixelRect{};
}

struct FigureAtlases::Pool {
  size_t keepFree;
  std::deque<std::shared_ptr<Texture2D>> free;  // oldest first
  FigureAtlasStats stats;

  void giveBack(std::shared_ptr<Texture2D> texture) {
    if (!texture) return;
    free.push_back(std::move(texture));
    while (free.size() > keepFree) free.pop_front();
  }
};

FigureAtlases::FigureAtlases(size_t keepFree) : mPool(std::make_shared<Pool>()) { mPool->keepFree = keepFree; }

FigureAtlases::~FigureAtlases() = default;

FigureAtlasStats FigureAtlases::stats() const {
  FigureAtlasStats s = mPool->stats;
  s.free = mPool->free.size();
  return s;
}

void FigureAtlases::trim() { mPool->free.clear(); }

namespace {

struct PartPixels {
  PixelRect from;  // on the part's own texture
  std::vector<Color32> pixels;
};

// The part of `from` (whose pixels are `pixels`) that holds every visible pixel, with a clear
// pixel kept around it where `from` has one: the transparent margins of a part's picture take
// no room on the figure's atlas. Empty when nothing shows.
PixelRect visibleArea(const PixelRect& from, const std::vector<Color32>& pixels) {
  const int w = from.width(), h = from.height();
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const Color32* row = &pixels[static_cast<size_t>(y) * w];
    for (int x = 0; x < w; ++x)
      if (row[x].a != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  if (x1 < 0) return {};
  return {from.x0 + std::max(0, x0 - 1), from.y0 + std::max(0, y0 - 1), from.x0 + std::min(w, x1 + 2),
          from.y0 + std::min(h, y1 + 2)};
}

// Copies each part's pixels into `atlas` at its box (the rest of `atlas` stays as it is).
void blit(std::vector<Color32>& atlas, int atlasWidth, const AtlasLayout& layout, const std::vector<PartPixels>& parts) {
  for (size_t i = 0; i < parts.size(); ++i) {
    const PixelRect& box = layout.boxes[i];
    if (box.empty()) continue;
    for (int row = 0; row < box.height(); ++row)
      std::memcpy(&atlas[static_cast<size_t>(box.y0 + row) * atlasWidth + box.x0],
                  &parts[i].pixels[static_cast<size_t>(row) * box.width()], static_cast<size_t>(box.width()) * 4);
  }
}

}  // namespace

std::shared_ptr<FigureAtlas> FigureAtlases::acquire(const std::vector<std::shared_ptr<Sprite>>& parts, AtlasCut cut) {
  std::vector<PartPixels> pixels(parts.size());
  std::vector<AtlasSize> sizes(parts.size());
  FilterMode filter = FilterMode::Bilinear;
  bool filterSet = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i] || !parts[i]->texture()) continue;
    const Texture2D& tex = *parts[i]->texture();
    PixelRect from = SpriteStamp::region(*parts[i]).clippedTo({0, 0, tex.width(), tex.height()});
    if (from.empty() || !tex.getPixels32(from.x0, from.y0, from.width(), from.height(), pixels[i].pixels)) continue;
    // A 9-sliced part keeps its whole rectangle: its border counts from the edges.
    const bool whole = cut == AtlasCut::WholePicture || !parts[i]->border().empty();
    const PixelRect visible = whole ? from : visibleArea(from, pixels[i].pixels);
    if (visible.empty()) {
      pixels[i].pixels.clear();
      continue;
    }
    if (!(visible == from) && !tex.getPixels32(visible.x0, visible.y0, visible.width(), visible.height(), pixels[i].pixels)) continue;
    from = visible;
    pixels[i].from = from;
    sizes[i] = {from.width(), from.height()};
    if (!filterSet) filter = tex.filterMode();
    filterSet = true;
  }
  AtlasLayout layout = AtlasPacking::pack(sizes);
  if (layout.width == 0) return nullptr;

  // The smallest returned texture the parts fit, among those nothing draws any more.
  Pool& pool = *mPool;
  auto best = pool.free.end();
  AtlasLayout bestLayout;
  for (auto it = pool.free.begin(); it != pool.free.end(); ++it) {
    const Texture2D& t = **it;
    if (it->use_count() != 1 || t.width() < layout.width) continue;
    if (best != pool.free.end() &&
        static_cast<long>(t.width()) * t.height() >= static_cast<long>((*best)->width()) * (*best)->height())
      continue;
    AtlasLayout there = t.width() == layout.width ? layout : AtlasPacking::packInto(sizes, t.width());
    if (there.width > t.width() || there.height > t.height()) continue;
    best = it;
    bestLayout = std::move(there);
  }

  auto atlas = std::make_unique<FigureAtlas>();
  if (best != pool.free.end()) {
    atlas->mTexture = std::move(*best);
    pool.free.erase(best);
    layout = std::move(bestLayout);
    // Cleared: no old wound shows.
    std::vector<Color32> all(static_cast<size_t>(atlas->mTexture->width()) * atlas->mTexture->height());
    blit(all, atlas->mTexture->width(), layout, pixels);
    atlas->mTexture->setPixels32(all);
    atlas->mTexture->apply();
    ++pool.stats.reused;
  } else {
    std::vector<Color32> all(static_cast<size_t>(layout.width) * layout.height);
    blit(all, layout.width, layout, pixels);
    atlas->mTexture = std::make_shared<Texture2D>(layout.width, layout.height, std::move(all));
    if (atlas->mTexture->width() == 0) {
      Log::error(str("FigureAtlases: ", layout.width, "x", layout.height, " is too large for one texture"));
      return nullptr;
    }
    // Drawn and stamped in place, never read whole: one copy of its pixels is enough.
    atlas->mTexture->setPixelsInSoftwareCopy(true);
    ++pool.stats.made;
  }
  atlas->mTexture->setFilterMode(filter);
  atlas->mTexture->setName(str("figure atlas ", pool.stats.made, ".", pool.stats.reused));

  atlas->mSprites.resize(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    const PixelRect& box = layout.boxes[i];
    if (box.empty()) continue;
    const Sprite& part = *parts[i];
    // The part's pivot stays where it was on its picture, even if its rectangle lay partly
    // outside its texture and was cut.
    Vec2 pivot = part.pivot() - Vec2(pixels[i].from.x0 - part.rect().x, pixels[i].from.y0 - part.rect().y);
    Rect at(static_cast<float>(box.x0), static_cast<float>(box.y0), static_cast<float>(box.width()),
            static_cast<float>(box.height()));
    auto sprite = Sprite::create(atlas->mTexture, at, pivot, part.pixelsPerUnit(), part.border());
    sprite->setName(part.name());
    atlas->mSprites[i] = std::move(sprite);
  }

  // The texture comes back when the handle goes; it is reused once no sprite over it is left.
  std::weak_ptr<Pool> home = mPool;
  return std::shared_ptr<FigureAtlas>(atlas.release(), [home](FigureAtlas* gone) {
    std::shared_ptr<Texture2D> texture = std::move(gone->mTexture);
    delete gone;
    if (auto pool = home.lock()) pool->giveBack(std::move(texture));
  });
}

}  // namespace gs
