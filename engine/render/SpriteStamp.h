#pragma once
// Writing into the pixels of one sprite's picture, cut to the sprite's rectangle of its texture:
// on an atlas the neighbouring pictures never change. Positions are in pixels from the
// bottom-left corner of the sprite's rectangle (the space its pivot is in). Each call hands the
// changed rectangle to the texture (apply()), so the next draw uploads just that.
#include <functional>
#include <vector>

#include "engine/render/Sprite.h"

namespace gs {

// A picture to stamp: `width` x `height` pixels, bottom row first.
struct StampImage {
  int width = 0, height = 0;
  const Color32* pixels = nullptr;
  static StampImage of(const std::vector<Color32>& pixels, int width, int height) {
    bool fits = width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * height;
    return fits ? StampImage{width, height, pixels.data()} : StampImage{};
  }
};

enum class StampBlend {
  Replace,  // the stamp's pixels, alpha included
  Paint,    // the stamp over the picture, inside its outline: the picture's alpha stays
  Erase,    // cuts the picture's alpha by the stamp's (holes that show the layer below)
};

class SpriteStamp {
 public:
  // The sprite's rectangle in whole texture pixels.
  static PixelRect region(const Sprite& sprite);

  // Stamps `image` with its bottom-left corner at (x, y). Returns the texture pixels changed
  // (empty when the stamp lies wholly outside the sprite).
  static PixelRect stamp(const Sprite& sprite, int x, int y, const StampImage& image, StampBlend blend);

  // Calls `edit` for each pixel of `area` (sprite pixels) that lies inside the sprite, with the
  // pixel's sprite coordinates, and stores what it leaves. Returns the texture pixels visited.
  using PixelEdit = std::function<void(int x, int y, Color32& pixel)>;
  static PixelRect edit(const Sprite& sprite, PixelRect area, const PixelEdit& edit);
};

}  // namespace gs
