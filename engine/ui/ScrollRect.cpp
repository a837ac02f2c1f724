/*
 * Moves a content rectangle behind a view by dragging, gliding, springing back and scrollbars.
 * updateBounds() measures view and content in the view's own space; offsets, normalized positions
 * and bar sizes are worked out from those two boxes, so they must be fresh before use. Drag events
 * set the position directly, while lateUpdate() tracks the drag's speed, runs inertia or the
 * spring after release, and reports changes since the previous frame to bars and listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace gs {
namespace {

float get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void put(Vec2& v, int axis, float x) { (axis == 0 ? v.x : v.y) = x; }

// How far content dragged `overStretch` past its edge is drawn: less and less the further it goes.
float rubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  float s = overStretch < 0 ? -1.0f : 1.0f;
  // Grows towards viewSize without reaching it: 100 past the edge of a 200 view gives (1 - 1 /
  // 1.275) * 200, about 43.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * s;
}

// A critically damped spring towards `target` taking about `smoothTime` seconds.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step passed the target; it then lands exactly there with no speed left, so the
  // spring does not swing over.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

}  // namespace

// The bars' listeners capture this, so they must be removed from bars that outlive it.
ScrollRect::~ScrollRect() {
  unhookBar(mHBar, mHListener);
  unhookBar(mVBar, mVListener);
}

void ScrollRect::awake() { rectOf(*gameObject()); }

RectTransform& ScrollRect::view() const {
  if (RectTransform* v = mViewport.get()) return *v;
  return rectOf(*gameObject());
}

void ScrollRect::unhookBar(Ref<Scrollbar>& bar, int& listener) {
  // A bar that is already gone needs no removal, and listener 0 stands for none added.
  if (Scrollbar* b = bar.get(); b && listener) b->onValueChanged().removeListener(listener);
  listener = 0;
  bar.reset();
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* bar) {
  unhookBar(mHBar, mHListener);
  mHBar = bar;
  if (bar)
    mHListener = bar->onValueChanged().addListener(
        [this](float v) {
          if (!mSettingBars) setNormalizedOnAxis(v, 0);
        },
        this);
  updateScrollbars();
}

void ScrollRect::setVerticalScrollbar(Scrollbar* bar) {
  unhookBar(mVBar, mVListener);
  mVBar = bar;
  if (bar)
    mVListener = bar->onValueChanged().addListener(
        [this](float v) {
          if (!mSettingBars) setNormalizedOnAxis(v, 1);
        },
        this);
  updateScrollbars();
}

void ScrollRect::updateBounds() const {
  RectTransform& v = view();
  Rect vr = v.rect();
  mViewBounds = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
  RectTransform* c = mContent.get();
  if (!c) {
    mContentBounds = mViewBounds;
    return;
  }
  Vec2 corners[4];
  c->getWorldCorners(corners);
  Vec2 lo = v.worldToLocal(corners[0]), hi = lo;
  for (int i = 1; i < 4; ++i) {
    Vec2 p = v.worldToLocal(corners[i]);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, grown away from its pivot, so a short
  // list stays at its top (for a top pivot) instead of being pushed around.
  Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
  Vec2 viewSize = mViewBounds.size();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = get(viewSize, axis) - get(size, axis);
    if (excess > 0) {
      // View 300 high, content from -100 to 0, pivot 1: the excess is 200 and the centre goes from
      // -50 to -150, giving -300 to 0 with the top edge unmoved.
      put(centre, axis, get(centre, axis) - excess * (get(c->pivot(), axis) - 0.5f));
      put(size, axis, get(viewSize, axis));
    }
  }
  mContentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// The correction that brings the content back to the view's edge after a move by delta; zero on an
// axis that is in range or does not scroll. A view of 0 to 100 with content at 10 to 210 gives -10
// along x.
Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (mMovement == ScrollMovement::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? mHorizontal : mVertical)) continue;
    float mn = get(mContentBounds.min, axis) + get(delta, axis);
    float mx = get(mContentBounds.max, axis) + get(delta, axis);
    float minOffset = get(mViewBounds.min, axis) - mn;
    float maxOffset = get(mViewBounds.max, axis) - mx;
    // Along x the content's left edge may not come right of the view's; along y its top edge
    // may not come below the view's.
    if (axis == 0) {
      if (minOffset < -0.001f) put(offset, axis, minOffset);
      else if (maxOffset > 0.001f) put(offset, axis, maxOffset);
    } else {
      if (maxOffset > 0.001f) put(offset, axis, maxOffset);
      else if (minOffset < -0.001f) put(offset, axis, minOffset);
    }
  }
  return offset;
}

void ScrollRect::setContentPosition(Vec2 p) {
  RectTransform* c = mContent.get();
  if (!c) return;
  Vec2 now = c->anchoredPosition();
  if (!mHorizontal) p.x = now.x;
  if (!mVertical) p.y = now.y;
  if (p != now) {
    c->setAnchoredPosition(p);
    updateBounds();
  }
}

Vec2 ScrollRect::normalizedPosition() const {
  updateBounds();
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = get(mContentBounds.size(), axis) - get(mViewBounds.size(), axis);
    if (hidden <= 0.001f) {
      put(out, axis, get(mViewBounds.min, axis) > get(mContentBounds.min, axis) + 0.001f ? 1.0f : 0.0f);
      continue;
    }
    // 0 puts the min edges (left, bottom) together, 1 the max edges. View 0 to 100 and content -50
    // to 250 give 50 / 200 = 0.25.
    put(out, axis, (get(mViewBounds.min, axis) - get(mContentBounds.min, axis)) / hidden);
  }
  return out;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  setNormalizedOnAxis(p.x, 0);
  setNormalizedOnAxis(p.y, 1);
}

void ScrollRect::setNormalizedOnAxis(float v, int axis) {
  RectTransform* c = mContent.get();
  if (!c) return;
  updateBounds();
  float hidden = get(mContentBounds.size(), axis) - get(mViewBounds.size(), axis);
  float wantMin = get(mViewBounds.min, axis) - v * hidden;
  float delta = wantMin - get(mContentBounds.min, axis);
  if (std::fabs(delta) <= 0.01f) return;
  Vec2 pos = c->anchoredPosition();
  put(pos, axis, get(pos, axis) + delta);
  c->setAnchoredPosition(pos);
  mVelocity = {};
  updateBounds();
  updateScrollbars();
  mOnValueChanged.invoke(normalizedPosition());
}

void ScrollRect::updateScrollbars() {
  if (!mContent) return;
  updateBounds();
  Vec2 n = normalizedPosition();
  // The bars' listeners ignore changes while this is set; otherwise placing a bar could feed back
  // into setNormalizedOnAxis() and clear the velocity mid-glide.
  mSettingBars = true;
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = axis == 0 ? mHBar.get() : mVBar.get();
    if (!bar) continue;
    float content = get(mContentBounds.size(), axis);
    float offset = get(calculateOffset({}), axis);
    // Overshoot shortens the handle: a view of 100 over content of 400 gives 0.25, but 20 past the
    // edge gives 80 / 400 = 0.2.
    bar->setSize(content > 0 ? clamp01((get(mViewBounds.size(), axis) - std::fabs(offset)) / content) : 1);
    bar->setValue(get(n, axis));
  }
  mSettingBars = false;
}

void ScrollRect::onInitializePotentialDrag(PointerEventData&) { mVelocity = {}; }

void ScrollRect::onBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !mContent) return;
  updateBounds();
  // From where the finger went down, so the content stays under it once the drag is recognised.
  mPointerStart = view().worldToLocal(e.pressPosition);
  mContentStart = mContent->anchoredPosition();
  mDragging = true;
  mDragPointer = e.pointerId;
}

void ScrollRect::onDrag(PointerEventData& e) {
  if (!mDragging || e.pointerId != mDragPointer || !isActiveAndEnabled() || !mContent) return;
  updateBounds();
  // Measured from the start of the drag, not added up per event, so edge corrections do not build
  // up into drift.
  Vec2 pointerDelta = view().worldToLocal(e.position) - mPointerStart;
  Vec2 position = mContentStart + pointerDelta;
  Vec2 offset = calculateOffset(position - mContent->anchoredPosition());
  position += offset;
  if (mMovement == ScrollMovement::Elastic) {
    Vec2 viewSize = mViewBounds.size();
    // The content is at its edge by now; this lets it show part of the way past. Dragged 100 too
    // far right in a 200 view, offset.x is -100 and it ends about 43 past.
    if (offset.x != 0) position.x -= rubberDelta(offset.x, viewSize.x);
    if (offset.y != 0) position.y -= rubberDelta(offset.y, viewSize.y);
  }
  setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData& e) {
  if (e.pointerId == mDragPointer) mDragging = false;
}

void ScrollRect::onDisable() {
  // Otherwise a drag cut off here would still count as running once enabled again.
  mDragging = false;
  mVelocity = {};
}

void ScrollRect::lateUpdate() {
  RectTransform* c = mContent.get();
  if (!c) return;
  updateBounds();
  float dt = time().unscaledDeltaTime();
  Vec2 offset = calculateOffset({});
  if (!mDragging && dt > 0 && (offset != Vec2{} || mVelocity != Vec2{})) {
    Vec2 pos = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float v = get(mVelocity, axis);
      // Out of range, the spring takes over from inertia on that axis and starts with the glide's
      // speed.
      if (mMovement == ScrollMovement::Elastic && get(offset, axis) != 0) {
        float p = smoothDamp(get(pos, axis), get(pos, axis) + get(offset, axis), v, mElasticity, dt);
        if (std::fabs(v) < 1) v = 0;
        put(pos, axis, p);
      } else if (mInertia) {
        // Raising to dt keeps the slowdown independent of frame rate: with 0.5, a speed of 1000
        // falls to 500 in one second however many frames that takes.
        v *= std::pow(mDeceleration, dt);
        if (std::fabs(v) < 1) v = 0;
        put(pos, axis, get(pos, axis) + v * dt);
      } else {
        v = 0;
      }
      put(mVelocity, axis, v);
    }
    if (mMovement == ScrollMovement::Clamped) {
      updateBounds();
      pos += calculateOffset(pos - c->anchoredPosition());
    }
    setContentPosition(pos);
  }
  if (mDragging && mInertia && dt > 0) {
    Vec2 fresh = (c->anchoredPosition() - mPrevPosition) / dt;
    // Blended so that one uneven frame does not decide the throw: at dt 0.02 a fifth of the way to
    // the fresh speed is taken. Inertia starts from this on release.
    mVelocity = Vec2::lerp(mVelocity, fresh, std::min(1.0f, dt * 10));
  }
  // Also true on the first run and when view or content is resized, since the bars depend on both
  // sizes.
  bool moved = !mHasPrev || c->anchoredPosition() != mPrevPosition || mViewBounds.min != mPrevView.min ||
               mViewBounds.max != mPrevView.max || mContentBounds.min != mPrevContent.min ||
               mContentBounds.max != mPrevContent.max;
  if (moved) {
    updateScrollbars();
    mOnValueChanged.invoke(normalizedPosition());
  }
  // Stored last, because the drag speed and the moved test above need the previous frame's values.
  mPrevPosition = c->anchoredPosition();
  mPrevView = mViewBounds;
  mPrevContent = mContentBounds;
  mHasPrev = true;
}

}  // namespace gs
