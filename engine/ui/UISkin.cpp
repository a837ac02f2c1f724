/*
 * Draws greyscale sprites in code from signed distances, which are negative inside a shape. make()
 * picks the shape by name, paint() turns its distance at each pixel into opacity and an optional
 * grey outline, and sliced() wraps the texture in a sprite with nine-slice borders. install() runs
 * make() over names(), so a name added to that list also needs a branch in make(), which returns
 * null for a name it does not know.
 */
#include "engine/ui/UISkin.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace gs::UISkin {
namespace {

// Coverage of a shape given by its signed distance (negative inside), smoothed over a pixel.
float cover(float d) { return clamp01(0.5f - d); }

// Measures from the centre of the nearest corner circle, folding the box into one quadrant with
// fabs. For the 48x48 panel with r 14, the point (0, 24) gives qx 14 and qy -10, so 14 + 0 - 14 =
// 0, right on the rim; the centre gives 0 - 10 - 14 = -24. r must not exceed half the shorter
// side.
float roundedBox(float x, float y, float w, float h, float r) {
  float qx = std::fabs(x - w / 2) - (w / 2 - r), qy = std::fabs(y - h / 2) - (h / 2 - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Projects the point onto the line and clamps to its ends, which rounds the caps. The result is
// never negative, so the caller subtracts half the stroke's thickness. The two ends must differ,
// or the division is by zero.
float segment(float px, float py, float ax, float ay, float bx, float by) {
  float dx = bx - ax, dy = by - ay;
  float t = clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
  float cx = ax + dx * t - px, cy = ay + dy * t - py;
  return std::sqrt(cx * cx + cy * cy);
}

// Fill colour inside the shape, an outline of `edge` grey near its rim.
using Distance = std::function<float(float, float)>;
std::shared_ptr<Texture2D> paint(int w, int h, const Distance& dist, float outline, uint8_t edge) {
  std::vector<Color32> px(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Samples at the pixel's centre, so shapes given in whole pixels come out symmetric.
      float d = dist(x + 0.5f, y + 0.5f);
      float a = cover(d);
      // Ramps from fill to edge grey over one pixel: with outline 3, d = -3.5 gives 0 and d = -2.5
      // gives 1. Without an outline the whole picture stays white and only alpha shapes it.
      float rim = outline > 0 ? clamp01(d + outline + 0.5f) : 0;
      uint8_t v = static_cast<uint8_t>(255 - (255 - edge) * rim);
      // Fully transparent pixels keep the rim's grey or white instead of black, so blending
      // neighbours when the sprite is scaled does not darken the edge.
      px[static_cast<size_t>(y * w + x)] = {v, v, v, static_cast<uint8_t>(a * 255 + 0.5f)};
    }
  auto t = std::make_shared<Texture2D>(w, h, std::move(px));
  return t;
}

// The border is in pixels on all four sides and has to cover the corner radius, or stretching
// would bend the corners: the panel uses 16 for a radius of 14. Shapes that are not meant to
// stretch by parts pass 0.
std::shared_ptr<Sprite> sliced(std::shared_ptr<Texture2D> t, float border, const std::string& name) {
  auto s = Sprite::createNormalized(t, {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())},
                                    {0.5f, 0.5f}, 100, {border, border, border, border});
  t->setName("ui/skin/" + name);
  s->setName("ui/skin/" + name);
  return s;
}

}  // namespace

const std::vector<std::string>& names() {
  static const std::vector<std::string> all = {"white", "panel", "button", "box", "checkmark", "track", "knob", "ring", "arrow"};
  return all;
}

std::shared_ptr<Sprite> make(const std::string& name) {
  if (name == "white") return sliced(std::make_shared<Texture2D>(4, 4, Color32{255, 255, 255, 255}), 0, name);
  if (name == "panel")
    return sliced(paint(48, 48, [](float x, float y) { return roundedBox(x, y, 48, 48, 14); }, 3, 150), 16, name);
  if (name == "button")
    return sliced(paint(40, 40, [](float x, float y) { return roundedBox(x, y, 40, 40, 10); }, 2, 120), 12, name);
  if (name == "box")
    return sliced(paint(32, 32, [](float x, float y) { return roundedBox(x, y, 32, 32, 6); }, 3, 90), 9, name);
  if (name == "track")
    return sliced(paint(24, 24, [](float x, float y) { return roundedBox(x, y, 24, 24, 10); }, 0, 255), 11, name);
  if (name == "knob")
    return sliced(paint(48, 48, [](float x, float y) { return std::hypot(x - 24, y - 24) - 22; }, 3, 110), 0, name);
  // A band 8 to either side of a circle of radius 38, so it covers 30 to 46 pixels from the centre
  // and stays inside the 48 available.
  if (name == "ring")
    return sliced(paint(96, 96, [](float x, float y) { return std::fabs(std::hypot(x - 48, y - 48) - 38) - 8; }, 0, 255),
                  0, name);
  if (name == "checkmark")
    return sliced(paint(40, 40,
                        [](float x, float y) {
                          // The smaller of two distances joins the strokes into one shape; taking
                          // 4 off makes them 8 pixels thick. Row 0 is the bottom, so (16, 11) is
                          // the low point of the tick.
                          float d = std::min(segment(x, y, 8, 21, 16, 11), segment(x, y, 16, 11, 32, 30));
                          return d - 4;
                        },
                        0, 255),
                  0, name);
  if (name == "arrow")
    return sliced(paint(32, 20,
                        [](float x, float y) {
                          // Pointing down: the apex at the bottom, the flat side on top.
                          float dx = std::fabs(x - 16);
                          // The half width grows from 0 at y = 2 to 14 at y = 18, where the flat
                          // side cuts it off. The 0.75 turns the horizontal gap into roughly the
                          // distance square to the slanted side (16 / sqrt(16² + 14²) is about
                          // 0.753), which keeps the smoothing one pixel wide.
                          return std::max(y - 18.0f, (dx - (y - 2) * 14.0f / 16.0f) * 0.75f);
                        },
                        0, 255),
                  0, name);
  return nullptr;
}

void install(Resources& resources) {
  for (const auto& n : names()) resources.put<Sprite>("ui/skin/" + n, make(n));
}

}  // namespace gs::UISkin
