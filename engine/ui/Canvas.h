#pragma once
// The root of a UI tree drawn over the world, scaled from a reference resolution.
//
// The canvas's rectangle covers the output; its scale factor is
//   exp(match * ln(h / refH) + (1 - match) * ln(w / refW))
// so a 1920 x 1080 layout keeps its proportions on any landscape screen. Children's world space is
// output pixels (origin bottom-left, y up): a widget's Transform position is where it is on screen.
// Put the canvas at the scene root (or under objects with no offset, turn or scale).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gs {

class RectTransform;

// Expand: the largest scale at which the whole reference rectangle fits the output, so a layout
// made for it is never cut on a screen wider or narrower than it (the extra room goes to the
// anchors).
enum class CanvasScaleMode { ScaleWithScreenSize, ConstantPixelSize, Expand };

class Canvas : public Component {
 public:
  Canvas() = default;

  Vec2 referenceResolution() const { return mReference; }
  void setReferenceResolution(Vec2 r) { mReference = r; }
  // 0 matches the width, 1 the height; 0.5 is halfway.
  float matchWidthOrHeight() const { return mMatch; }
  void setMatchWidthOrHeight(float m) { mMatch = clamp01(m); }
  CanvasScaleMode scaleMode() const { return mMode; }
  void setScaleMode(CanvasScaleMode m) { mMode = m; }
  // ConstantPixelSize uses this factor.
  void setConstantScaleFactor(float s) { mConstant = s > 0 ? s : 1; }
  // Canvases with a higher order draw above and are hit first.
  int sortingOrder() const { return mSortingOrder; }
  void setSortingOrder(int order) { mSortingOrder = order; }

  static float scaleFor(Vec2 reference, float match, int width, int height);
  // The factor last applied (output pixels per canvas unit).
  float scaleFactor() const { return mScale; }
  // Fits the canvas to an output of that size; the UI system calls it before layout and drawing.
  void fitToScreen(int width, int height);
  // Output pixels to canvas units and back (for drag deltas and the like).
  Vec2 screenToCanvasDelta(Vec2 pixels) const { return pixels / mScale; }

  RectTransform& rectTransform() const;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  Vec2 mReference{1920, 1080};
  float mMatch = 0.5f;
  CanvasScaleMode mMode = CanvasScaleMode::ScaleWithScreenSize;
  float mConstant = 1;
  int mSortingOrder = 0;
  float mScale = 1;
  int mFitW = -1, mFitH = -1;
};

}  // namespace gs
