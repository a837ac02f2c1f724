/*
 * Maps a value between two limits to anchors for the fill and handle, and maps pointer positions
 * back to a value. Pointer input becomes a share of the track in followPointer(), then passes
 * through setNormalizedValue() to set(), where it is clamped, rounded if asked, drawn and
 * announced. A press on the handle stores mGrabOffset, which later drags subtract.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace gs {

RectTransform& trackOf(RectTransform* handle, RectTransform* fill, RectTransform& fallback) {
  // The handle's parent wins; the fill's is tried when there is no handle or its parent has no
  // RectTransform.
  for (RectTransform* r : {handle, fill}) {
    if (!r) continue;
    if (Transform* p = r->transform().parent())
      if (auto* rt = p->gameObject().getComponent<RectTransform>()) return *rt;
  }
  return fallback;
}

float Slider::clampValue(float v) const {
  // The limits may be given in either order, so they are sorted before clamping.
  float lo = std::min(mMin, mMax), hi = std::max(mMin, mMax);
  v = clamp(v, lo, hi);
  if (mWhole) v = std::round(v);
  return v;
}

// The current value is fitted to the new range, and listeners hear of it if it moves: raising the
// minimum to 3 turns a value of 1 into 3.
void Slider::setMinValue(float v) {
  mMin = v;
  set(mValue, true);
  updateVisuals();
}

void Slider::setMaxValue(float v) {
  mMax = v;
  set(mValue, true);
  updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
  mWhole = on;
  set(mValue, true);
  updateVisuals();
}

void Slider::setDirection(SliderDirection d) {
  mDirection = d;
  updateVisuals();
}

void Slider::setFillRect(RectTransform* r) {
  mFill = r;
  updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
  mHandle = r;
  updateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. Swapped limits still work: from 10 to 0, a value of 7
  // gives -3 / -10 = 0.3.
  if (mMax == mMin) return 0;
  return clamp01((mValue - mMin) / (mMax - mMin));
}

void Slider::set(float v, bool notify) {
  v = clampValue(v);
  if (v == mValue) {
    updateVisuals();
    return;
  }
  mValue = v;
  updateVisuals();
  if (notify) mOnValueChanged.invoke(v);
}

void Slider::updateVisuals() {
  float t = normalizedValue();
  int axis = horizontal() ? 0 : 1;
  if (RectTransform* fill = mFill.get()) {
    Vec2 mn = fill->anchorMin(), mx = fill->anchorMax();
    float& lo = axis == 0 ? mn.x : mn.y;
    float& hi = axis == 0 ? mx.x : mx.y;
    // At t = 0.3 the fill covers 0 to 0.3, or 0.7 to 1 when reversed.
    if (reversed()) { lo = 1 - t; hi = 1; }
    else { lo = 0; hi = t; }
    fill->setAnchors(mn, mx);
  }
  if (RectTransform* handle = mHandle.get()) {
    Vec2 mn = handle->anchorMin(), mx = handle->anchorMax();
    // Both anchors get the same place, so the handle is positioned along the axis without being
    // stretched by the track.
    float at = reversed() ? 1 - t : t;
    (axis == 0 ? mn.x : mn.y) = at;
    (axis == 0 ? mx.x : mx.y) = at;
    handle->setAnchors(mn, mx);
  }
}

void Slider::onEnable() {
  Selectable::onEnable();
  set(mValue, false);
}

void Slider::followPointer(const PointerEventData& e) {
  RectTransform& track = trackOf(mHandle.get(), mFill.get(), rectTransform());
  Rect r = track.rect();
  Vec2 local = track.worldToLocal(e.position) - mGrabOffset;
  float span = horizontal() ? r.width : r.height;
  if (span <= 0) return;
  float t = horizontal() ? (local.x - r.x) / span : (local.y - r.y) / span;
  t = clamp01(t);
  if (reversed()) t = 1 - t;
  setNormalizedValue(t);
}

void Slider::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (!isInteractable()) return;
  mGrabOffset = {};
  // Taken by the handle: keep the grip; elsewhere: jump to the pointer.
  if (RectTransform* handle = mHandle.get(); handle && handle->containsWorldPoint(e.position)) {
    RectTransform& track = trackOf(handle, mFill.get(), rectTransform());
    // Centre and pointer are both brought into track space, the space in which followPointer()
    // subtracts the offset.
    Vec2 handleCentre = track.worldToLocal(handle->transform().transformPoint(handle->rect().center()));
    mGrabOffset = track.worldToLocal(e.position) - handleCentre;
    if (horizontal()) mGrabOffset.y = 0;
    else mGrabOffset.x = 0;
    return;
  }
  followPointer(e);
}

void Slider::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::onDrag(PointerEventData& e) {
  if (!isInteractable()) return;
  followPointer(e);
}

}  // namespace gs
