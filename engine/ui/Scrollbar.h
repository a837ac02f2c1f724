#pragma once
// A handle that slides along a track: value 0..1 is where it is, size 0..1 how much of the track
// it covers. Scroll areas drive it and follow it.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIEvent.h"

namespace gs {

using ScrollbarDirection = SliderDirection;

class Scrollbar : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  float value() const { return mValue; }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  float size() const { return mSize; }
  void setSize(float s);
  // 0 or 1: any value; otherwise the value snaps to that many steps.
  int numberOfSteps() const { return mSteps; }
  void setNumberOfSteps(int n);
  ScrollbarDirection direction() const { return mDirection; }
  void setDirection(ScrollbarDirection d);

  RectTransform* handleRect() const { return mHandle.get(); }
  void setHandleRect(RectTransform* r);

  UIEvent<float>& onValueChanged() { return mOnValueChanged; }

  void onPointerDown(PointerEventData& e) override;
  void onInitializePotentialDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;

 protected:
  void onEnable() override;

 private:
  void set(float v, bool notify);
  void updateVisuals();
  RectTransform& track() const;
  // Moves the handle so that the grabbed point follows the pointer.
  void follow(Vec2 world);
  bool horizontal() const { return isHorizontal(mDirection); }
  bool reversed() const { return isReversed(mDirection); }

  float mValue = 0, mSize = 0.2f;
  int mSteps = 0;
  ScrollbarDirection mDirection = SliderDirection::LeftToRight;
  Ref<RectTransform> mHandle;
  float mGrab = 0;  // along the axis, from the handle's centre
  UIEvent<float> mOnValueChanged{"Scrollbar.onValueChanged"};
};

}  // namespace gs
