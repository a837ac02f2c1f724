#pragma once
// The pixel work of a wound stamp on one layer picture: blood composited where the picture is
// drawn, holes cut to transparent, the outermost ring cleared. It works on a window of the
// layer's pixels (the rectangle a stamp can touch), so a stamp reads and uploads only that.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace gs {
class Resources;
class Sprite;
}  // namespace gs

// A stamp's picture: its pixels (bottom row first) and its pivot in pixels.
struct WoundStampPicture {
  int width = 0, height = 0;
  gs::Vec2 pivot;
  std::vector<gs::Color32> pixels;

  static std::shared_ptr<WoundStampPicture> of(const gs::Sprite& sprite);
  // The sprite at `path` read once (resource cache).
  static std::shared_ptr<WoundStampPicture> loadResource(gs::Resources& resources, const std::string& path);
};

// A window of a layer picture: `pixels` cover layer pixels [x0, x0 + w) x [y0, y0 + h) of a
// layer `layerWidth` x `layerHeight`.
struct WoundCanvas {
  gs::Color32* pixels = nullptr;
  int x0 = 0, y0 = 0, w = 0, h = 0;
  int layerWidth = 0, layerHeight = 0;
};

namespace WoundPaint {
// A pixel counts as drawn above this alpha.
constexpr float kDrawnAlpha = 0.1f;

// World-to-pixel rounding: the nearest integer, halves to the even neighbour.
int roundHalfEven(float v);

// The layer pixels a stamp placed at `position` can touch (its box, cut to the layer).
gs::PixelRect reach(const WoundStampPicture& stamp, gs::Vec2 position, int layerWidth, int layerHeight);

// Blood: the stamp's colour where both the picture and the stamp are drawn, alpha
// 1 - 2 (1 - e)(1 - f). False when the stamp lies wholly off the layer.
bool composite(WoundCanvas& canvas, gs::Vec2 position, const WoundStampPicture& stamp);
// A hole: alpha 0 where both are drawn. False when the stamp lies wholly off the layer.
bool mask(WoundCanvas& canvas, gs::Vec2 position, const WoundStampPicture& stamp);
// Alpha 0 on the layer's outermost pixel ring, inside the window.
void clearRing(WoundCanvas& canvas);
}  // namespace WoundPaint
