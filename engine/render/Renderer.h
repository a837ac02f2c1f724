#pragma once
// The base of everything the render system draws in world space (sprites, lines). A renderer
// is drawn while it is enabled and its object is active; it sorts by its sorting layer and
// order, or, below a SortingGroup, as part of that group.
#include "engine/core/Math.h"
#include "engine/render/BlendMode.h"
#include "engine/render/DrawList.h"  // what emit() adds to
#include "engine/render/SortedComponent.h"

namespace gs {

class SortingGroup;

// What a renderer needs to draw for one camera.
struct DrawContext {
  Mat3 worldToScreen;  // world units to screen pixels (origin bottom-left, y up)
  Rect viewport;       // the camera's pixels on the output, for culling
  DrawList* list = nullptr;
};

class Renderer : public SortedComponent {
 public:
  ~Renderer() override;

  // The nearest enabled sorting group on this object or above it, or null.
  SortingGroup* sortingGroup();
  // True when the renderer was drawn by the last camera that looked at it.
  bool isVisible() const { return mVisible; }

  BlendMode blendMode() const { return mBlendMode; }
  void setBlendMode(BlendMode mode) { mBlendMode = mode; }

  // Called by the render system for each camera: work out the geometry and say whether any of
  // it is on screen; then, in draw order, add it to the list.
  virtual bool prepare(const DrawContext& ctx) = 0;
  virtual void emit(const DrawContext& ctx) = 0;

 protected:
  // Registration with the render system; subclasses that override these call them too.
  void onEnable() override;
  void onDisable() override;
  void onTransformParentChanged() override { mGroupVersion = 0; }
  void onLayerChanged() override;

 private:
  friend class RenderSystem;
  friend class SortingGroup;
  RenderSystem* mSystem = nullptr;  // set while registered
  size_t mSlot = 0;
  SortingGroup* mGroup = nullptr;
  uint64_t mGroupVersion = 0;  // the system's group version the cache was made at; 0: unknown
  bool mVisible = false;
  BlendMode mBlendMode = BlendMode::Alpha;
  uint32_t mLayerBit = 1;  // the object's layer as a culling-mask bit, kept here for the draw walk
};

// The axis-aligned box around some points (empty for none).
Rect boundsOf(const Vec2* points, int count);
// Culling helper: whether the box around `points` meets `viewport`.
bool touchesViewport(const Vec2* points, int count, const Rect& viewport);

}  // namespace gs
