#include "engine/render/AtlasPacking.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace gs {

AtlasLayout AtlasPacking::pack(const std::vector<AtlasSize>& sizes) {
  double area = 0;
  int widest = 0;
  for (const AtlasSize& s : sizes) {
    if (s.width <= 0 || s.height <= 0) continue;
    area += static_cast<double>(s.width + kGutter) * (s.height + kGutter);
    widest = std::max(widest, s.width + kGutter);
  }
  // Shelves leave some room unused above their shorter boxes; a tenth more width keeps the
  // result near square.
  int width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area * 1.1))));
  return packInto(sizes, (width + 7) / 8 * 8);
}

AtlasLayout AtlasPacking::packInto(const std::vector<AtlasSize>& sizes, int width) {
  AtlasLayout out;
  out.boxes.resize(sizes.size());
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Tallest first, so each shelf's height is set by its first box; ties keep the given order
  // and the same parts always land in the same places.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sizes[a].height > sizes[b].height; });
  int x = 0, y = 0, shelf = 0, used = 0;
  for (size_t i : order) {
    const AtlasSize& s = sizes[i];
    if (s.width <= 0 || s.height <= 0) continue;
    int w = s.width + kGutter, h = s.height + kGutter;
    if (x > 0 && x + w > width) {
      y += shelf;
      x = 0;
      shelf = 0;
    }
    out.boxes[i] = {x, y, x + s.width, y + s.height};
    x += w;
    shelf = std::max(shelf, h);
    used = std::max(used, x);
  }
  if (used == 0) return out;  // nothing to place
  out.width = std::max(width, used);  // wider only when one box alone is wider than asked
  out.height = y + shelf;
  return out;
}

}  // namespace gs
