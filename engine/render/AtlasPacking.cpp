#include "engine/render/AtlasPacking.h"

#include <algorithm>
#include <numeric>

namespace gs {

namespace {

int powerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

}  // namespace

AtlasLayout AtlasPacking::pack(const std::vector<AtlasSize>& sizes) {
  int widest = 0;
  for (const AtlasSize& s : sizes)
    if (s.width > 0 && s.height > 0) widest = std::max(widest, s.width + kGutter);
  if (widest == 0) return packInto(sizes, 0);
  // Each width from the narrowest that holds every box, keeping the smallest texture (then the
  // squarer one).
  AtlasLayout best;
  long bestArea = 0;
  for (int width = powerOfTwoAtLeast(widest); width <= kMaxSide; width <<= 1) {
    AtlasLayout layout = packInto(sizes, width);
    layout.height = powerOfTwoAtLeast(layout.height);
    bool tallerThanWide = layout.height > width;
    long area = static_cast<long>(layout.width) * layout.height;
    bool better = best.width == 0 || area < bestArea ||
                  (area == bestArea && std::max(layout.width, layout.height) < std::max(best.width, best.height));
    if (better) {
      best = std::move(layout);
      bestArea = area;
    }
    if (!tallerThanWide) break;  // wider only gets emptier
  }
  return best;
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
