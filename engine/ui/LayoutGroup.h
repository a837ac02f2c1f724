#pragma once
// Places the active children of an object in a row, a column or a grid. Inactive children and
// those whose LayoutElement ignores layout leave no gap. The group also tells its own parent (or
// a ContentSizeFitter) how big it wants to be: its children's sizes plus padding and spacing.
//
// Children are anchored to the group's top-left corner as they are placed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace gs {

struct LayoutPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public LayoutSource, public LayoutController {
 public:
  const LayoutPadding& padding() const { return mPadding; }
  void setPadding(const LayoutPadding& p) { mPadding = p; }
  TextAnchor childAlignment() const { return mAlignment; }
  void setChildAlignment(TextAnchor a) { mAlignment = a; }

  float minSize(RectAxis a) const override { return mTotals[index(a)].min; }
  float preferredSize(RectAxis a) const override { return mTotals[index(a)].preferred; }
  float flexibleSize(RectAxis a) const override { return mTotals[index(a)].flexible; }

  // The children that take part, in sibling order.
  std::vector<RectTransform*> layoutChildren() const;

 protected:
  LayoutGroup() = default;
  void awake() override;
  static int index(RectAxis a) { return a == RectAxis::Horizontal ? 0 : 1; }
  RectTransform& rectTransform() const;
  void setTotals(RectAxis a, float min, float preferred, float flexible) { mTotals[index(a)] = {min, preferred, flexible}; }
  float totalPreferred(RectAxis a) const { return mTotals[index(a)].preferred; }
  float totalMin(RectAxis a) const { return mTotals[index(a)].min; }
  float totalFlexible(RectAxis a) const { return mTotals[index(a)].flexible; }
  // Where content `required` long (without padding) starts along the axis, by the alignment.
  float startOffset(RectAxis a, float required) const;
  float alignmentOnAxis(RectAxis a) const;
  // Places a child `pos` from the left or top edge; with size < 0 it keeps its size.
  static void placeChild(RectTransform& child, RectAxis a, float pos, float size = -1);

 private:
  LayoutPadding mPadding;
  TextAnchor mAlignment = TextAnchor::UpperLeft;
  LayoutSizes mTotals[2];
};

// A row (horizontal) or a column (vertical) with spacing between children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return mSpacing; }
  void setSpacing(float s) { mSpacing = s; }
  // Whether the group sets the children's sizes (from their layout sizes) or keeps them.
  bool childControlWidth() const { return mControl[0]; }
  bool childControlHeight() const { return mControl[1]; }
  void setChildControlWidth(bool on) { mControl[0] = on; }
  void setChildControlHeight(bool on) { mControl[1] = on; }
  // Whether children share out spare room.
  bool childForceExpandWidth() const { return mExpand[0]; }
  bool childForceExpandHeight() const { return mExpand[1]; }
  void setChildForceExpandWidth(bool on) { mExpand[0] = on; }
  void setChildForceExpandHeight(bool on) { mExpand[1] = on; }
  bool reverseArrangement() const { return mReverse; }
  void setReverseArrangement(bool on) { mReverse = on; }

  void calculateLayoutInput(RectAxis axis) override;
  void setLayout(RectAxis axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : mIsVertical(vertical) {}

 private:
  void childSizes(RectTransform& child, RectAxis axis, float& min, float& preferred, float& flexible) const;

  bool mIsVertical;
  float mSpacing = 0;
  bool mControl[2] = {false, false};
  bool mExpand[2] = {false, false};
  bool mReverse = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size in rows and columns.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };  // which way cells are filled first
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize() const { return mCell; }
  void setCellSize(Vec2 s) { mCell = s; }
  Vec2 spacing() const { return mSpacing; }
  void setSpacing(Vec2 s) { mSpacing = s; }
  Corner startCorner() const { return mCorner; }
  void setStartCorner(Corner c) { mCorner = c; }
  Axis startAxis() const { return mAxis; }
  void setStartAxis(Axis a) { mAxis = a; }
  Constraint constraint() const { return mConstraint; }
  void setConstraint(Constraint c) { mConstraint = c; }
  int constraintCount() const { return mCount; }
  void setConstraintCount(int n) { mCount = n < 1 ? 1 : n; }

  void calculateLayoutInput(RectAxis axis) override;
  void setLayout(RectAxis axis) override;

 private:
  Vec2 mCell{100, 100};
  Vec2 mSpacing;
  Corner mCorner = Corner::UpperLeft;
  Axis mAxis = Axis::Horizontal;
  Constraint mConstraint = Constraint::Flexible;
  int mCount = 2;
};

}  // namespace gs
