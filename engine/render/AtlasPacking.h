#pragma once
// Places rectangles of pictures on one texture in shelves (rows of boxes sorted by height),
// with a gutter of empty pixels to the right of and above each box, so that nothing written
// into one box or sampled at its edge touches another.
#include <vector>

#include "engine/render/Texture2D.h"

namespace gs {

struct AtlasSize {
  int width = 0, height = 0;
};

struct AtlasLayout {
  int width = 0, height = 0;
  std::vector<PixelRect> boxes;  // in the order the sizes were given; empty for empty sizes
};

class AtlasPacking {
 public:
  static constexpr int kGutter = 1;

  // A layout about as wide as it is high.
  static AtlasLayout pack(const std::vector<AtlasSize>& sizes);
  // A layout `width` wide (wider only if one box is); its height says whether it fits a given
  // texture. An empty layout (0 x 0) when no size is above zero.
  static AtlasLayout packInto(const std::vector<AtlasSize>& sizes, int width);
};

}  // namespace gs
