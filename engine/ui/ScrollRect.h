#pragma once
// A scroll area: its content moves inside the viewport when dragged, with inertia, and stops
// at the content's edges (clamped) or springs back from past them (elastic). Scrollbars follow
// it and move it. Clipping is the viewport's job: give it a RectMask2D.
//
// Normalised position: 0 shows the content's left or bottom edge, 1 its right or top edge.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIEvent.h"

namespace gs {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  ~ScrollRect() override;

  RectTransform* content() const { return mContent.get(); }
  void setContent(RectTransform* r) { mContent = r; }
  // Null: this object's own rectangle.
  RectTransform* viewport() const { return mViewport.get(); }
  void setViewport(RectTransform* r) { mViewport = r; }
  bool horizontal() const { return mHorizontal; }
  void setHorizontal(bool on) { mHorizontal = on; }
  bool vertical() const { return mVertical; }
  void setVertical(bool on) { mVertical = on; }
  ScrollMovement movementType() const { return mMovement; }
  void setMovementType(ScrollMovement m) { mMovement = m; }
  float elasticity() const { return mElasticity; }
  void setElasticity(float seconds) { mElasticity = seconds; }
  bool inertia() const { return mInertia; }
  void setInertia(bool on) { mInertia = on; }
  // Share of the speed kept after one second.
  float decelerationRate() const { return mDeceleration; }
  void setDecelerationRate(float r) { mDeceleration = clamp01(r); }

  Scrollbar* horizontalScrollbar() const { return mHBar.get(); }
  Scrollbar* verticalScrollbar() const { return mVBar.get(); }
  void setHorizontalScrollbar(Scrollbar* bar);
  void setVerticalScrollbar(Scrollbar* bar);

  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float v) { setNormalizedOnAxis(v, 0); }
  void setVerticalNormalizedPosition(float v) { setNormalizedOnAxis(v, 1); }

  Vec2 velocity() const { return mVelocity; }
  void stopMovement() { mVelocity = {}; }
  bool dragging() const { return mDragging; }

  UIEvent<Vec2>& onValueChanged() { return mOnValueChanged; }

  void onInitializePotentialDrag(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;

 protected:
  void awake() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  RectTransform& view() const;
  void updateBounds() const;
  Vec2 calculateOffset(Vec2 delta) const;
  void setContentPosition(Vec2 p);
  void setNormalizedOnAxis(float v, int axis);
  void updateScrollbars();
  void unhookBar(Ref<Scrollbar>& bar, int& listener);

  Ref<RectTransform> mContent, mViewport;
  bool mHorizontal = true, mVertical = true;
  ScrollMovement mMovement = ScrollMovement::Elastic;
  float mElasticity = 0.1f;
  bool mInertia = true;
  float mDeceleration = 0.135f;
  Ref<Scrollbar> mHBar, mVBar;
  int mHListener = 0, mVListener = 0;
  bool mSettingBars = false;

  mutable Bounds mViewBounds, mContentBounds;
  Vec2 mVelocity;
  Vec2 mPointerStart, mContentStart;
  Vec2 mPrevPosition;
  Bounds mPrevView, mPrevContent;
  bool mHasPrev = false;
  bool mDragging = false;
  int mDragPointer = -1;
  UIEvent<Vec2> mOnValueChanged{"ScrollRect.onValueChanged"};
};

}  // namespace gs
