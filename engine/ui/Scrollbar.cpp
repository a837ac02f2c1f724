/*
 * Keeps a value from 0 to 1 and shows it through the handle's anchors along its track. Value
 * changes from callers and from the pointer all end in set(), which clamps, snaps, redraws and
 * then notifies. A press stores the grip in mGrab, and later drags use it in follow() to find the
 * new value.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace gs {

RectTransform& Scrollbar::track() const { return trackOf(mHandle.get(), nullptr, rectTransform()); }

void Scrollbar::set(float v, bool notify) {
  v = clamp01(v);
  // With 5 steps, 0.3 becomes round(1.2) / 4 = 0.25.
  if (mSteps > 1) v = std::round(v * (mSteps - 1)) / (mSteps - 1);
  // An unchanged value raises no event, so a listener that writes the same value back does not
  // loop.
  if (v == mValue) {
    updateVisuals();
    return;
  }
  mValue = v;
  updateVisuals();
  if (notify) mOnValueChanged.invoke(v);
}

void Scrollbar::setSize(float s) {
  mSize = clamp01(s);
  updateVisuals();
}

void Scrollbar::setNumberOfSteps(int n) {
  mSteps = n;
  set(mValue, true);
}

void Scrollbar::setDirection(ScrollbarDirection d) {
  mDirection = d;
  updateVisuals();
}

void Scrollbar::setHandleRect(RectTransform* r) {
  mHandle = r;
  updateVisuals();
}

void Scrollbar::updateVisuals() {
  RectTransform* h = mHandle.get();
  if (!h) return;
  float v = mSteps > 1 ? std::round(mValue * (mSteps - 1)) / (mSteps - 1) : mValue;
  float lo = v * (1 - mSize);
  // Size 0.2 and value 0.25 put the low edge at 0.2, or at 0.6 when reversed.
  if (reversed()) lo = 1 - mSize - lo;
  Vec2 mn = h->anchorMin(), mx = h->anchorMax();
  int axis = horizontal() ? 0 : 1;
  (axis == 0 ? mn.x : mn.y) = lo;
  (axis == 0 ? mx.x : mx.y) = lo + mSize;
  h->setAnchors(mn, mx);
}

void Scrollbar::onEnable() {
  Selectable::onEnable();
  updateVisuals();
}

void Scrollbar::follow(Vec2 world) {
  RectTransform& t = track();
  Rect r = t.rect();
  Vec2 local = t.worldToLocal(world);
  float span = horizontal() ? r.width : r.height;
  float along = horizontal() ? local.x - r.x : local.y - r.y;
  float free = span * (1 - mSize);
  // A handle that fills the track has no room to move, and the division below needs a positive
  // length.
  if (free <= 0) return;
  // Where the handle's low edge would go, as a share of the free length.
  float lowEdge = along - mGrab - span * mSize * 0.5f;
  float v = lowEdge / free;
  if (reversed()) v = 1 - v;
  setValue(v);
}

void Scrollbar::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (!isInteractable()) return;
  mGrab = 0;
  RectTransform* h = mHandle.get();
  // Gripping the handle moves nothing yet: only the pointer's offset from its centre is kept, in
  // track space, so the first drag does not make it jump.
  if (h && h->containsWorldPoint(e.position)) {
    RectTransform& t = track();
    Vec2 centre = t.worldToLocal(h->transform().transformPoint(h->rect().center()));
    Vec2 at = t.worldToLocal(e.position);
    mGrab = horizontal() ? at.x - centre.x : at.y - centre.y;
    return;
  }
  // A press on the track brings the handle's centre there.
  follow(e.position);
}

void Scrollbar::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::onDrag(PointerEventData& e) {
  if (!isInteractable()) return;
  follow(e.position);
}

}  // namespace gs
