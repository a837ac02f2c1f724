/*
 * Keeps a renderer registered with the render system from enabling until it is disabled or
 * destroyed, and holds its layer bit and enclosing sorting group between changes. The free
 * functions at the end are a bounding-box test for culling.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"

namespace gs {

Renderer::~Renderer() {
  if (mSystem) mSystem->removeRenderer(this);
}

void Renderer::onEnable() {
  onLayerChanged();
  renderSystem().addRenderer(this);
}

// The & 31 keeps the shift inside 32 bits, so layer 33 gets the same bit as layer 1.
void Renderer::onLayerChanged() { mLayerBit = 1u << (gameObject()->layer() & 31); }

void Renderer::onDisable() {
  if (mSystem) mSystem->removeRenderer(this);
  mVisible = false;
}

SortingGroup* Renderer::sortingGroup() {
  RenderSystem& sys = mSystem ? *mSystem : renderSystem();
  // The system's version starts at 1 and only grows, so the 0 left by a parent change forces a new
  // search. A null result is cached too.
  if (mGroupVersion != sys.groupVersion()) {
    mGroup = SortingGroup::enclosing(transform());
    mGroupVersion = sys.groupVersion();
  }
  return mGroup;
}

Rect boundsOf(const Vec2* points, int count) {
  if (count <= 0) return {};
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, points[i].x);
    x1 = std::max(x1, points[i].x);
    y0 = std::min(y0, points[i].y);
    y1 = std::max(y1, points[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool touchesViewport(const Vec2* points, int count, const Rect& viewport) {
  if (count <= 0) return false;
  Rect b = boundsOf(points, count);
  // Touching edges count: with a viewport from x 0 to 640, a box starting at 640 still passes.
  return b.xMax() >= viewport.x && b.x <= viewport.xMax() && b.yMax() >= viewport.y && b.y <= viewport.yMax();
}

}  // namespace gs
