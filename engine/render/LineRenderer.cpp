/*
 * Builds a ribbon of triangles along a polyline. prepare() takes the points in world space, drops
 * repeats, and places two vertices per remaining point, offset to either side, already in screen
 * space; emit() hands those buffers to the draw list. emit() therefore relies on a prepare() that
 * returned true for the same camera.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace gs {
namespace {

Vec2 perpendicular(Vec2 d) { return {-d.y, d.x}; }

}  // namespace

std::vector<Vec2> LineRenderer::worldPoints() const {
  std::vector<Vec2> out;
  out.reserve(mPoints.size());
  // World-space points skip the transform. z is dropped in both cases.
  if (mWorldSpace) {
    for (const Vec3& p : mPoints) out.push_back(p.xy());
  } else {
    const Mat3& m = transform().localToWorld();
    for (const Vec3& p : mPoints) out.push_back(m.point(p.xy()));
  }
  return out;
}

bool LineRenderer::prepare(const DrawContext& ctx) {
  std::vector<Vec2> pts = worldPoints();
  // Repeated points have no direction.
  std::vector<Vec2> path;
  path.reserve(pts.size());
  for (const Vec2& p : pts)
    if (path.empty() || (p - path.back()).sqrLength() > 1e-12f) path.push_back(p);
  if (path.size() < 2 || (mStartWidth <= 0 && mEndWidth <= 0)) return false;

  // Width and colour follow the distance along the line, not the point index: with points at 0, 1
  // and 4 and widths 1 to 3, the middle point has t = 0.25 and width 1.5.
  std::vector<float> along(path.size(), 0.0f);
  for (size_t i = 1; i < path.size(); ++i) along[i] = along[i - 1] + Vec2::distance(path[i - 1], path[i]);
  float total = along.back();

  mStrip.clear();
  mColors.clear();
  mIndices.clear();
  for (size_t i = 0; i < path.size(); ++i) {
    Vec2 nPrev = i > 0 ? perpendicular((path[i] - path[i - 1]).normalized()) : Vec2{};
    Vec2 nNext = i + 1 < path.size() ? perpendicular((path[i + 1] - path[i]).normalized()) : Vec2{};
    Vec2 n;
    if (i == 0) n = nNext;
    else if (i + 1 == path.size()) n = nPrev;
    else {
      // Mitred join, limited so sharp turns do not spike.
      Vec2 miter = (nPrev + nNext).normalized();
      float cosHalf = Vec2::dot(miter, nPrev);
      // Dividing by the cosine of half the turn keeps the ribbon's width through the bend: 1.41
      // for a 90 degree turn. From 120 degrees on the length is held at 2, and a near reversal,
      // where the normals cancel out, uses the previous normal.
      n = cosHalf > 0.5f ? miter * (1.0f / cosHalf) : (cosHalf > 1e-3f ? miter * 2.0f : nPrev);
    }
    float t = total > 0 ? along[i] / total : 0.0f;
    float half = lerp(mStartWidth, mEndWidth, t) * 0.5f;
    // The offset is added before the camera matrix, so the line thickens on screen as the camera
    // zooms in.
    mStrip.push_back(ctx.worldToScreen.point(path[i] + n * half));
    mStrip.push_back(ctx.worldToScreen.point(path[i] - n * half));
    Color32 c = Color32::from(Color::lerp(mStartColor, mEndColor, t));
    mColors.push_back(c);
    mColors.push_back(c);
    if (i + 1 < path.size()) {
      // Point i owns vertices 2i and 2i + 1, so this quad joins them to the next point's pair, a +
      // 2 and a + 3.
      int a = static_cast<int>(2 * i);
      const int quad[6] = {a, a + 1, a + 3, a, a + 3, a + 2};
      mIndices.insert(mIndices.end(), quad, quad + 6);
    }
  }
  return touchesViewport(mStrip.data(), static_cast<int>(mStrip.size()), ctx.viewport);
}

void LineRenderer::emit(const DrawContext& ctx) {
  ctx.list->addTriangles(nullptr, mStrip.data(), nullptr, mColors.data(), static_cast<int>(mStrip.size()),
                         mIndices.data(), static_cast<int>(mIndices.size()), blendMode());
}

}  // namespace gs
