/*
 * Scales and centres a canvas so that its rectangle covers the output, and registers it with the
 * UI system while enabled. The size is refitted only when the output, the factor or the transform
 * has changed.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace gs {

// Blending logarithms balances ratios: at match 0.5, twice the width and the same height give
// about 1.41, not 1.5.
float Canvas::scaleFor(Vec2 reference, float match, int width, int height) {
  if (width <= 0 || height <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  float lw = std::log(static_cast<float>(width) / reference.x);
  float lh = std::log(static_cast<float>(height) / reference.y);
  return std::exp(lerp(lw, lh, match));
}

RectTransform& Canvas::rectTransform() const { return rectOf(*gameObject()); }

void Canvas::awake() { rectOf(*gameObject()); }

void Canvas::onEnable() {
  engine().system<UISystem>().addCanvas(this);
  // Input for the UI comes through the event system; make sure there is one.
  engine().system<EventSystem>();
  // No real output size is -1, so the next fit is never skipped.
  mFitW = mFitH = -1;
}

void Canvas::onDisable() {
  if (auto* ui = engine().findSystem<UISystem>()) ui->removeCanvas(this);
}

void Canvas::fitToScreen(int width, int height) {
  float s = mConstant;
  if (mMode == CanvasScaleMode::ScaleWithScreenSize) s = scaleFor(mReference, mMatch, width, height);
  else if (mMode == CanvasScaleMode::Expand) s = scaleFor(mReference, width / mReference.x < height / mReference.y ? 0.0f : 1.0f, width, height);
  RectTransform& rt = rectTransform();
  Transform& t = transform();
  bool sameScreen = width == mFitW && height == mFitH && s == mScale;
  if (sameScreen && t.localScale() == Vec2(s, s) && t.localRotation() == 0) return;
  mScale = s;
  mFitW = width;
  mFitH = height;
  rt.setAnchors({0, 0}, {0, 0});
  rt.setPivot({0.5f, 0.5f});
  // Dividing by the scale cancels it, so the scaled rectangle measures exactly the output.
  rt.setSizeDelta({width / s, height / s});
  rt.setAnchoredPosition({width * 0.5f, height * 0.5f});
  t.setLocalRotation(0);
  t.setLocalScale({s, s});
}

}  // namespace gs
