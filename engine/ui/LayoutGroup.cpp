/*
 * Measures and places the children of rows, columns and grids, one axis at a time.
 * calculateLayoutInput must run before setLayout on the same axis: it stores the padded minimum,
 * preferred and flexible totals through setTotals, and the row and column placement reads them
 * back. Both passes gather children afresh with layoutChildren, and placement ends in placeChild
 * with offsets worked out by startOffset. The vertical passes also rely on the horizontal pass
 * being finished, since a flexible grid derives its row count from the width it was given.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace gs {

void LayoutGroup::awake() { rectOf(*gameObject()); }

RectTransform& LayoutGroup::rectTransform() const { return rectOf(*gameObject()); }

// A child without a RectTransform is skipped too. The list is built anew on every call, so changes
// to the hierarchy between passes are picked up and callers may reorder their copy.
std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform().children()) {
    GameObject& go = c->gameObject();
    if (!takesPartInLayout(go)) continue;
    if (auto* rt = go.getComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

float LayoutGroup::alignmentOnAxis(RectAxis a) const {
  return a == RectAxis::Horizontal ? anchorColumn(mAlignment) : anchorRow(mAlignment);
}

// The required length excludes padding, which is added here. With a width of 300, padding of 10 on
// both sides, content of 100 and an alignment of 0.5, the surplus is 180 and the start is 10 + 90
// = 100. Content that is too long gives a negative surplus, so an alignment above 0 moves the
// start back before the padding edge.
float LayoutGroup::startOffset(RectAxis a, float required) const {
  float withPadding = required + (a == RectAxis::Horizontal ? mPadding.horizontal() : mPadding.vertical());
  Vec2 size = rectTransform().size();
  float available = a == RectAxis::Horizontal ? size.x : size.y;
  float surplus = available - withPadding;
  return (a == RectAxis::Horizontal ? mPadding.left : mPadding.top) + surplus * alignmentOnAxis(a);
}

void LayoutGroup::placeChild(RectTransform& child, RectAxis a, float pos, float size) {
  if (size < 0) size = a == RectAxis::Horizontal ? child.size().x : child.size().y;
  child.setInsetAndSizeFromParentEdge(a == RectAxis::Horizontal ? RectEdge::Left : RectEdge::Top, pos, size);
}

// --- rows and columns ---

void HorizontalOrVerticalLayoutGroup::childSizes(RectTransform& child, RectAxis axis, float& min, float& preferred,
                                                 float& flexible) const {
  // An uncontrolled child reports its current size as both minimum and preferred, so it can
  // neither shrink nor grow. Expansion then raises flexible to at least 1, which widens the slot
  // the child sits in, not the child.
  int i = index(axis);
  if (!mControl[i]) {
    Vec2 s = child.size();
    min = preferred = axis == RectAxis::Horizontal ? s.x : s.y;
    flexible = 0;
  } else {
    LayoutSizes ls = layoutSizesOf(*child.gameObject(), axis);
    min = ls.min;
    preferred = ls.preferred;
    flexible = ls.flexible;
  }
  if (mExpand[i]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::calculateLayoutInput(RectAxis axis) {
  float pad = axis == RectAxis::Horizontal ? padding().horizontal() : padding().vertical();
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  // True when the axis runs across the stacking direction: the horizontal axis of a column or the
  // vertical axis of a row. Across, the largest child decides the totals; along, the children add
  // up.
  bool across = mIsVertical != (axis == RectAxis::Vertical);
  auto children = layoutChildren();
  for (RectTransform* c : children) {
    float mn, pr, fl;
    childSizes(*c, axis, mn, pr, fl);
    if (across) {
      totalMin = std::max(mn + pad, totalMin);
      totalPreferred = std::max(pr + pad, totalPreferred);
      totalFlexible = std::max(fl, totalFlexible);
    } else {
      totalMin += mn + mSpacing;
      totalPreferred += pr + mSpacing;
      totalFlexible += fl;
    }
  }
  // The loop adds one gap per child, but there is one gap fewer than children: three children of
  // 50 with spacing 10 sum to 180, less 10 makes 170. With no children nothing was added, so
  // nothing may be taken off.
  if (!across && !children.empty()) {
    totalMin -= mSpacing;
    totalPreferred -= mSpacing;
  }
  // Keeping preferred at or above the minimum keeps the divisor of the interpolation in setLayout
  // from going negative.
  setTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::setLayout(RectAxis axis) {
  int i = index(axis);
  Vec2 own = rectTransform().size();
  float size = axis == RectAxis::Horizontal ? own.x : own.y;
  float pad = axis == RectAxis::Horizontal ? padding().horizontal() : padding().vertical();
  bool across = mIsVertical != (axis == RectAxis::Vertical);
  auto children = layoutChildren();
  if (mReverse) std::reverse(children.begin(), children.end());
  float align = alignmentOnAxis(axis);
  if (across) {
    float inner = size - pad;
    for (RectTransform* c : children) {
      float mn, pr, fl;
      childSizes(*c, axis, mn, pr, fl);
      // Both upper bounds are at least mn, as std::clamp requires. With a size of 200, padding of
      // 20, a minimum of 50 and a preferred size of 100, an inflexible child gets 100 and a
      // flexible one the whole inner 180.
      float required = std::clamp(inner, mn, fl > 0 ? std::max(mn, size) : std::max(mn, pr));
      float start = startOffset(axis, required);
      if (mControl[i]) {
        placeChild(*c, axis, start, required);
      } else {
        float own = axis == RectAxis::Horizontal ? c->size().x : c->size().y;
        placeChild(*c, axis, start + (required - own) * align);
      }
    }
    return;
  }
  float pos = axis == RectAxis::Horizontal ? padding().left : padding().top;
  float flexMultiplier = 0;
  float surplus = size - totalPreferred(axis);
  if (surplus > 0) {
    // The stored totals include padding and startOffset adds it again, hence the subtraction. If a
    // child is flexible the spare room is shared out instead: a surplus of 100 over weights 1 and
    // 3 gives 25 per unit, so 25 and 75.
    if (totalFlexible(axis) == 0) pos = startOffset(axis, totalPreferred(axis) - pad);
    else flexMultiplier = surplus / totalFlexible(axis);
  }
  float minMaxLerp = 0;
  // Between minimum and preferred, the children grow in step: with totals of 100 and 200 and a
  // size of 150 the factor is 0.5. Below the minimum it stays 0 and the children run past the
  // edge.
  if (totalMin(axis) != totalPreferred(axis))
    minMaxLerp = clamp01((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)));
  for (RectTransform* c : children) {
    float mn, pr, fl;
    childSizes(*c, axis, mn, pr, fl);
    float childSize = lerp(mn, pr, minMaxLerp) + fl * flexMultiplier;
    if (mControl[i]) {
      placeChild(*c, axis, pos, childSize);
    } else {
      // The child keeps its size and is aligned inside its slot; the position still advances by
      // the slot's length.
      float own = axis == RectAxis::Horizontal ? c->size().x : c->size().y;
      placeChild(*c, axis, pos + (childSize - own) * align);
    }
    pos += childSize + mSpacing;
  }
}

// --- grid ---

void GridLayoutGroup::calculateLayoutInput(RectAxis axis) {
  int n = static_cast<int>(layoutChildren().size());
  if (axis == RectAxis::Horizontal) {
    int minColumns = 1, preferredColumns = 1;
    if (mConstraint == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = mCount;
    } else if (mConstraint == Constraint::FixedRowCount) {
      minColumns = preferredColumns = (n + mCount - 1) / mCount;
    } else {
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = padding().horizontal();
    setTotals(axis, pad + (mCell.x + mSpacing.x) * minColumns - mSpacing.x,
              pad + (mCell.x + mSpacing.x) * preferredColumns - mSpacing.x, 0);
    return;
  }
  int minRows = 1;
  if (mConstraint == Constraint::FixedColumnCount) {
    minRows = (n + mCount - 1) / mCount;
  } else if (mConstraint == Constraint::FixedRowCount) {
    minRows = mCount;
  } else {
    float width = rectTransform().size().x;
    // A row of k cells has k - 1 gaps, so one spacing is added before dividing: width 320, cells
    // of 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps rounding from losing a
    // column that fits exactly.
    int columns = std::max(1, static_cast<int>(std::floor((width - padding().horizontal() + mSpacing.x + 0.001f) /
                                                          (mCell.x + mSpacing.x))));
    minRows = (n + columns - 1) / columns;
  }
  float h = padding().vertical() + (mCell.y + mSpacing.y) * minRows - mSpacing.y;
  setTotals(axis, h, h, 0);
}

void GridLayoutGroup::setLayout(RectAxis axis) {
  // Cells are placed on both axes at once; doing it in the horizontal pass too gives children
  // their widths before their own vertical layout.
  (void)axis;
  auto children = layoutChildren();
  int n = static_cast<int>(children.size());
  // The clamps below need an upper bound of at least 1.
  if (n == 0) return;
  Vec2 size = rectTransform().size();
  int x = 1, y = 1;
  if (mConstraint == Constraint::FixedColumnCount) {
    x = mCount;
    y = (n + x - 1) / x;
  } else if (mConstraint == Constraint::FixedRowCount) {
    y = mCount;
    x = (n + y - 1) / y;
  } else {
    x = std::max(1, static_cast<int>(std::floor((size.x - padding().horizontal() + mSpacing.x + 0.001f) / (mCell.x + mSpacing.x))));
    y = std::max(1, static_cast<int>(std::floor((size.y - padding().vertical() + mSpacing.y + 0.001f) / (mCell.y + mSpacing.y))));
  }
  // Corner values count right as 1 and lower as 2, so the remainder gives the side and the
  // quotient the row end.
  int cornerX = static_cast<int>(mCorner) % 2, cornerY = static_cast<int>(mCorner) / 2;
  int perMain, actualX, actualY;
  if (mAxis == Axis::Horizontal) {
    perMain = x;
    // Counts of cells really used, so alignment centres the occupied block: room for 4 columns
    // with 3 children gives a block 3 wide.
    actualX = std::clamp(x, 1, n);
    actualY = std::clamp(y, 1, (n + perMain - 1) / perMain);
  } else {
    perMain = y;
    actualY = std::clamp(y, 1, n);
    actualX = std::clamp(x, 1, (n + perMain - 1) / perMain);
  }
  Vec2 required{actualX * mCell.x + (actualX - 1) * mSpacing.x, actualY * mCell.y + (actualY - 1) * mSpacing.y};
  Vec2 start{startOffset(RectAxis::Horizontal, required.x), startOffset(RectAxis::Vertical, required.y)};
  for (int i = 0; i < n; ++i) {
    // With perMain 3, child 5 lands at column 2, row 1 when filling horizontally, and at column 1,
    // row 2 when filling vertically. A right or lower corner then mirrors the index within the
    // used cells.
    int px = mAxis == Axis::Horizontal ? i % perMain : i / perMain;
    int py = mAxis == Axis::Horizontal ? i / perMain : i % perMain;
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    placeChild(*children[static_cast<size_t>(i)], RectAxis::Horizontal, start.x + (mCell.x + mSpacing.x) * px, mCell.x);
    placeChild(*children[static_cast<size_t>(i)], RectAxis::Vertical, start.y + (mCell.y + mSpacing.y) * py, mCell.y);
  }
}

}  // namespace gs
