/*
 * Turns a sprite, a rectangle and a shape into triangles appended to a mesh. buildImageMesh()
 * picks the path: one quad for a plain picture, up to nine for a sliced one, and a cropped quad or
 * a triangle fan for a filled one. Filled shapes are worked out in a unit square, and UnitMap then
 * carries each point to both the rectangle and the UVs, so the picture is cropped and not
 * squeezed.
 */
#include "engine/render/ImageGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace gs {
namespace {

// Maps a point of the unit square to the rectangle and to the sprite's UVs.
struct UnitMap {
  Rect rect, uv;
  Vec2 pos(Vec2 t) const { return {rect.x + t.x * rect.width, rect.y + t.y * rect.height}; }
  Vec2 tex(Vec2 t) const { return {uv.x + t.x * uv.width, uv.y + t.y * uv.height}; }
};

void addQuad(ImageMesh& m, Vec2 p0, Vec2 p1, Vec2 t0, Vec2 t1) {
  // Indices count from the vertices already in the mesh, so several pictures can share one. The
  // corners run round from p0, and the two triangles share the diagonal 0-2.
  int base = static_cast<int>(m.positions.size());
  m.positions.insert(m.positions.end(), {{p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}});
  m.uvs.insert(m.uvs.end(), {{t0.x, t0.y}, {t1.x, t0.y}, {t1.x, t1.y}, {t0.x, t1.y}});
  const int q[6] = {0, 1, 2, 0, 2, 3};
  for (int i : q) m.indices.push_back(base + i);
}

Rect fitAspect(Rect r, const Sprite* s) {
  if (!s || s->rect().width <= 0 || s->rect().height <= 0 || r.width <= 0 || r.height <= 0) return r;
  float want = s->rect().width / s->rect().height;
  // A 100x50 sprite wants 2; in a 100x100 rectangle the ratio is 1, so the width stays and the
  // height becomes 50, centred with 25 free below and above. Empty sizes returned early, which
  // keeps these divisions off zero.
  if (r.width / r.height > want) {
    float w = r.height * want;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / want;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

void buildSliced(const Sprite* s, Rect r, const ImageShape& shape, const Rect& uv, ImageMesh& out) {
  SpriteBorder b = s ? s->border() : SpriteBorder{};
  float texW = s ? static_cast<float>(s->texture()->width()) : 1, texH = s ? static_cast<float>(s->texture()->height()) : 1;
  float l = b.left * shape.borderScale, rr = b.right * shape.borderScale;
  float bo = b.bottom * shape.borderScale, t = b.top * shape.borderScale;
  // Borders wider than the rectangle shrink together.
  if (l + rr > r.width && l + rr > 0) { float k = r.width / (l + rr); l *= k; rr *= k; }
  if (bo + t > r.height && bo + t > 0) { float k = r.height / (bo + t); bo *= k; t *= k; }
  const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
  const float ys[4] = {r.y, r.y + bo, r.yMax() - t, r.yMax()};
  // The UV cuts use the unscaled border in texture pixels, so a scaled or shrunken border still
  // shows its whole part of the picture.
  const float us[4] = {uv.x, uv.x + (s ? b.left / texW : 0), uv.xMax() - (s ? b.right / texW : 0), uv.xMax()};
  const float vs[4] = {uv.y, uv.y + (s ? b.bottom / texH : 0), uv.yMax() - (s ? b.top / texH : 0), uv.yMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !shape.fillCenter) continue;
      // Columns and rows without extent, such as those of a zero border, add no quad.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      addQuad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    }
}

// Where a ray from p (inside the unit square or on its edge) leaves the square.
Vec2 leaveSquare(Vec2 p, Vec2 d) {
  // Takes the nearest of the edges the ray heads for. From (0.5, 0.5) along (1, 0), t is 0.5 and
  // the ray leaves at (1, 0.5). The 1e-6 limits ignore the rounding left in an axis-aligned
  // direction; from a point on an edge, that tiny component would otherwise give t = 0 and stop
  // the ray at once.
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - p.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -p.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - p.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -p.y / d.y);
  t = std::max(0.0f, t);
  return {clamp01(p.x + d.x * t), clamp01(p.y + d.y * t)};
}

void buildRadial(const UnitMap& map, Vec2 centre, float start, float sweep, ImageMesh& out) {
  if (std::fabs(sweep) < 1e-4f) return;
  std::vector<std::pair<float, Vec2>> ring;  // (degrees travelled, point)
  // The ring holds the point where the sweep starts, the corners it passes, and the point where it
  // ends. A quarter clockwise from the bottom centre has start -90 and sweep -90: it goes from
  // (0.5, 0) past corner (0, 0) at 45 degrees travelled to (0, 0.5), which makes two triangles.
  ring.push_back({0.0f, leaveSquare(centre, Vec2::fromAngleDeg(start))});
  const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  float span = std::fabs(sweep);
  for (Vec2 c : corners) {
    // A corner that is the centre itself, as in Radial90, has no angle.
    if ((c - centre).sqrLength() < 1e-8f) continue;
    float a = (c - centre).angleDeg();
    // Adding 720 keeps fmod's argument positive, so the result is the distance in the direction of
    // the sweep, from 0 to below 360.
    float travelled = std::fmod((sweep > 0 ? a - start : start - a) + 720.0f, 360.0f);
    // Corners at either end are left out because the start and end points already stand there.
    if (travelled > 1e-3f && travelled < span - 1e-3f) ring.push_back({travelled, c});
  }
  std::sort(ring.begin(), ring.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  ring.push_back({span, leaveSquare(centre, Vec2::fromAngleDeg(start + sweep))});
  int base = static_cast<int>(out.positions.size());
  out.positions.push_back(map.pos(centre));
  out.uvs.push_back(map.tex(centre));
  for (const auto& [deg, p] : ring) {
    (void)deg;
    out.positions.push_back(map.pos(p));
    out.uvs.push_back(map.tex(p));
  }
  for (size_t i = 0; i + 1 < ring.size(); ++i) {
    out.indices.push_back(base);
    out.indices.push_back(base + 1 + static_cast<int>(i));
    out.indices.push_back(base + 2 + static_cast<int>(i));
  }
}

void buildFilled(Rect r, const ImageShape& shape, const Rect& uv, ImageMesh& out) {
  float a = clamp01(shape.fillAmount);
  if (a <= 0) return;
  UnitMap map{r, uv};
  // The mask keeps the origin a valid index for the four-entry tables: 4 wraps to 0.
  int o = shape.fillOrigin & 3;
  switch (shape.fillMethod) {
    case FillMethod::Horizontal: {
      // With a fill of 0.25 from origin 1 the quad spans x from 0.75 to 1, in the UVs as well.
      Vec2 t0 = o == 1 ? Vec2{1 - a, 0} : Vec2{0, 0}, t1 = o == 1 ? Vec2{1, 1} : Vec2{a, 1};
      addQuad(out, map.pos(t0), map.pos(t1), map.tex(t0), map.tex(t1));
      return;
    }
    case FillMethod::Vertical: {
      Vec2 t0 = o == 1 ? Vec2{0, 1 - a} : Vec2{0, 0}, t1 = o == 1 ? Vec2{1, 1} : Vec2{1, a};
      addQuad(out, map.pos(t0), map.pos(t1), map.tex(t0), map.tex(t1));
      return;
    }
    case FillMethod::Radial90: {
      const Vec2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      const float lowest[4] = {0, -90, 180, 90};  // the 90 degrees open from each corner start here
      float lo = lowest[o];
      // A clockwise fill starts at the far end of the same 90 degrees and turns back, so both
      // directions cover the same area at a fill of 1.
      if (shape.fillClockwise) buildRadial(map, pivots[o], lo + 90, -a * 90, out);
      else buildRadial(map, pivots[o], lo, a * 90, out);
      return;
    }
    case FillMethod::Radial180: {
      const Vec2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      const float lowest[4] = {0, -90, 180, 90};
      float lo = lowest[o];
      if (shape.fillClockwise) buildRadial(map, pivots[o], lo + 180, -a * 180, out);
      else buildRadial(map, pivots[o], lo, a * 180, out);
      return;
    }
    case FillMethod::Radial360: {
      const float starts[4] = {-90, 0, 90, 180};
      buildRadial(map, {0.5f, 0.5f}, starts[o], (shape.fillClockwise ? -a : a) * 360, out);
      return;
    }
  }
}

}  // namespace

void buildImageMesh(const Sprite* sprite, Rect rect, const ImageShape& shape, ImageMesh& out) {
  if (rect.width <= 0 || rect.height <= 0) return;
  // out is not cleared here; callers that want a fresh mesh clear it themselves.
  Rect uv = sprite && sprite->texture() ? sprite->uvRect() : Rect{};
  switch (shape.type) {
    case ImageType::Sliced:
      if (sprite && !sprite->border().empty()) {
        buildSliced(sprite, rect, shape, uv, out);
        return;
      }
      [[fallthrough]];  // nothing to slice: drawn whole
    case ImageType::Simple: {
      Rect r = shape.preserveAspect ? fitAspect(rect, sprite) : rect;
      addQuad(out, {r.x, r.y}, {r.xMax(), r.yMax()}, {uv.x, uv.y}, {uv.xMax(), uv.yMax()});
      return;
    }
    case ImageType::Filled:
      buildFilled(shape.preserveAspect ? fitAspect(rect, sprite) : rect, shape, uv, out);
      return;
  }
}

}  // namespace gs
