/*
 * Turns anchors, pivot, anchored position and size delta into a size and a Transform position, and
 * carries changes down the tree. Setters adopt any outside move of the Transform, store the new
 * value and call apply(), which writes the local position and goes on to child rectangles.
 * mWritten holds the last position written, so a difference from it means someone else moved the
 * Transform. Sizes and corners are not cached but worked out on each read.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace gs {
namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

RectTransform& rectOf(GameObject& object) {
  if (auto* rt = object.getComponent<RectTransform>()) return *rt;
  return *object.addComponent<RectTransform>();
}

Rect RectTransform::parentRect() const {
  Transform* p = gameObject() ? transform().parent() : nullptr;
  if (!p) return {};
  auto* prt = p->gameObject().getComponent<RectTransform>();
  return prt ? prt->rect() : Rect{};
}

Vec2 RectTransform::size() const {
  Rect pr = parentRect();
  // Anchors 0 to 1 in a parent 400 wide with a size delta of -20 give 380; with equal anchors the
  // size is the delta alone.
  return mul({pr.width, pr.height}, mAnchorMax - mAnchorMin) + mSizeDelta;
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-mPivot.x * s.x, -mPivot.y * s.y, s.x, s.y};
}

// If the last write was x = 10 and a tween left x = 25, the anchored position gains 15. Before the
// first write there is nothing to compare with.
void RectTransform::adoptTransformMove() const {
  if (!gameObject() || !mHasWritten) return;
  Vec2 now = gameObject()->transform().localPosition().xy();
  if (now == mWritten) return;
  mAnchoredPosition += now - mWritten;
  mWritten = now;
}

Vec2 RectTransform::anchoredPosition() const {
  adoptTransformMove();
  return mAnchoredPosition;
}

void RectTransform::apply() {
  if (!gameObject()) return;
  // Must come before the write below, which would otherwise wipe out an outside move.
  adoptTransformMove();
  Rect pr = parentRect();
  Vec2 prMin{pr.x, pr.y}, prSize{pr.width, pr.height};
  Vec2 refPoint = prMin + mul(prSize, lerp2(mAnchorMin, mAnchorMax, mPivot));
  Vec2 local = refPoint + mAnchoredPosition;
  Transform& t = transform();
  if (t.localPosition().xy() != local) t.setLocalPosition(local);
  mWritten = local;
  mHasWritten = true;
  // Children depend on this rectangle's size and pivot, so they are placed again even when this
  // position stayed the same.
  for (Transform* c : t.children())
    if (auto* crt = c->gameObject().getComponent<RectTransform>()) crt->apply();
}

void RectTransform::onTransformParentChanged() {
  // The Transform kept its world place (or its local values); read the pivot's place anew against
  // the new parent's rectangle.
  Rect pr = parentRect();
  Vec2 refPoint = Vec2{pr.x, pr.y} + mul({pr.width, pr.height}, lerp2(mAnchorMin, mAnchorMax, mPivot));
  mAnchoredPosition = transform().localPosition().xy() - refPoint;
  // Recorded so that apply() does not take the same shift for an outside move and add it again.
  mWritten = transform().localPosition().xy();
  mHasWritten = true;
  apply();
}

void RectTransform::setAnchorMin(Vec2 v) {
  adoptTransformMove();
  if (v == mAnchorMin) return;
  mAnchorMin = v;
  changed();
}
void RectTransform::setAnchorMax(Vec2 v) {
  adoptTransformMove();
  if (v == mAnchorMax) return;
  mAnchorMax = v;
  changed();
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  adoptTransformMove();
  if (min == mAnchorMin && max == mAnchorMax) return;
  mAnchorMin = min;
  mAnchorMax = max;
  changed();
}

void RectTransform::setPivot(Vec2 v) {
  adoptTransformMove();
  if (v == mPivot) return;
  mPivot = v;
  changed();
}

void RectTransform::setAnchoredPosition(Vec2 v) {
  adoptTransformMove();
  // Before the first write even an equal value goes through, so the Transform gets placed.
  if (v == mAnchoredPosition && mHasWritten) return;
  mAnchoredPosition = v;
  changed();
}

void RectTransform::setSizeDelta(Vec2 v) {
  adoptTransformMove();
  if (v == mSizeDelta && mHasWritten) return;
  mSizeDelta = v;
  changed();
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - mul(mSizeDelta, mPivot); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + mul(mSizeDelta, Vec2{1, 1} - mPivot); }

// Moves the min corner alone. With size delta 100, pivot 0.5 and position 0, changing the min
// offset from -50 to -30 gives size delta 80 and position 10, so the max offset stays 50.
void RectTransform::setOffsetMin(Vec2 v) {
  Vec2 offset = v - offsetMin();
  mSizeDelta -= offset;
  mAnchoredPosition += mul(offset, Vec2{1, 1} - mPivot);
  changed();
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 offset = v - offsetMax();
  mSizeDelta += offset;
  mAnchoredPosition += mul(offset, mPivot);
  changed();
}

void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float s) {
  Rect pr = parentRect();
  Vec2 d = mSizeDelta;
  if (axis == RectAxis::Horizontal) d.x = s - pr.width * (mAnchorMax.x - mAnchorMin.x);
  else d.y = s - pr.height * (mAnchorMax.y - mAnchorMin.y);
  setSizeDelta(d);
}

void RectTransform::setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float s) {
  adoptTransformMove();
  bool horizontal = edge == RectEdge::Left || edge == RectEdge::Right;
  // Right and Top count from the far edge.
  bool far = edge == RectEdge::Right || edge == RectEdge::Top;
  float anchor = far ? 1.0f : 0.0f;
  Vec2 mn = mAnchorMin, mx = mAnchorMax, sd = mSizeDelta, ap = mAnchoredPosition;
  if (horizontal) {
    mn.x = mx.x = anchor;
    sd.x = s;
    // Right edge, inset 10, size 100, pivot 0.5: the pivot sits at -10 - 50 = -60 from the
    // parent's right edge.
    ap.x = far ? -inset - s * (1 - mPivot.x) : inset + s * mPivot.x;
  } else {
    mn.y = mx.y = anchor;
    sd.y = s;
    ap.y = far ? -inset - s * (1 - mPivot.y) : inset + s * mPivot.y;
  }
  // Layout groups place their children every frame; most frames nothing moves.
  if (mHasWritten && mn == mAnchorMin && mx == mAnchorMax && sd == mSizeDelta && ap == mAnchoredPosition) return;
  mAnchorMin = mn;
  mAnchorMax = mx;
  mSizeDelta = sd;
  mAnchoredPosition = ap;
  changed();
}

void RectTransform::getWorldCorners(Vec2 out[4]) const {
  Rect r = rect();
  const Mat3& m = transform().localToWorld();
  out[0] = m.point({r.x, r.y});
  out[1] = m.point({r.x, r.yMax()});
  out[2] = m.point({r.xMax(), r.yMax()});
  out[3] = m.point({r.xMax(), r.y});
}

Rect RectTransform::worldRect() const {
  Vec2 c[4];
  getWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::containsWorldPoint(Vec2 world) const {
  // A zero scale leaves the matrix without an inverse, so no point counts as inside.
  if (transform().localToWorld().determinant() == 0) return false;
  return rect().contains(worldToLocal(world));
}

}  // namespace gs
