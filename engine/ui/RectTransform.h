#pragma once
// The rectangle of a UI object, placed in its parent's rectangle by anchors and a pivot.
//
// Anchors (min and max, fractions of the parent's rectangle) mark a reference area in the parent;
// the size is that area's size plus sizeDelta, and the pivot (a fraction of the object's own
// rectangle) sits at the point the pivot picks in the reference area plus anchoredPosition.
//
// The object's Transform stays the place of the pivot: its local position is written whenever the
// rectangle or the parent's rectangle changes. Moving the Transform directly (a tween, a drag)
// is adopted into anchoredPosition the next time the rectangle is read or laid out, so both may be
// used. Rotation and scale are the Transform's own.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace gs {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Component {
 public:
  RectTransform() = default;

  Vec2 anchorMin() const { return mAnchorMin; }
  Vec2 anchorMax() const { return mAnchorMax; }
  Vec2 pivot() const { return mPivot; }
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return mSizeDelta; }
  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setAnchors(Vec2 min, Vec2 max);
  // The anchored position stays, so the rectangle moves around its new pivot.
  void setPivot(Vec2 v);
  void setAnchoredPosition(Vec2 v);
  void setSizeDelta(Vec2 v);
  // Offsets of the rectangle's corners from their anchors (another way to give size and place).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);

  // The rectangle in the object's own space: the pivot is at the origin.
  Rect rect() const;
  Vec2 size() const;
  // Sets the size along one axis whatever the anchors are.
  void setSizeWithCurrentAnchors(RectAxis axis, float size);
  // Anchors to one edge of the parent, `inset` from it, with that size along the edge's axis.
  void setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // Corners in world space, which is screen pixels under a screen-space canvas:
  // bottom-left, top-left, top-right, bottom-right.
  void getWorldCorners(Vec2 out[4]) const;
  // The axis-aligned bounds of the world corners.
  Rect worldRect() const;
  // A world (screen) point in the rectangle's own space, and whether it lies inside.
  Vec2 worldToLocal(Vec2 world) const { return transform().inverseTransformPoint(world); }
  bool containsWorldPoint(Vec2 world) const;

  // The parent's rectangle in the parent's space (empty when the parent is no UI object).
  Rect parentRect() const;
  // Writes the pivot's place into the Transform, and does so for every UI object below.
  void apply();

 protected:
  void awake() override { apply(); }
  void onTransformParentChanged() override;

 private:
  // Takes a move of the Transform made by someone else into anchoredPosition.
  void adoptTransformMove() const;
  void changed() { apply(); }

  Vec2 mAnchorMin{0.5f, 0.5f};
  Vec2 mAnchorMax{0.5f, 0.5f};
  Vec2 mPivot{0.5f, 0.5f};
  mutable Vec2 mAnchoredPosition;
  Vec2 mSizeDelta{100, 100};
  mutable Vec2 mWritten;  // the local position this last wrote
  mutable bool mHasWritten = false;
};

// The RectTransform of an object, added when it has none.
RectTransform& rectOf(GameObject& object);

}  // namespace gs
