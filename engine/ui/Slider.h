#pragma once
// A value between min and max, set by pressing or dragging along the slider. The fill rectangle
// is stretched up to the value and the handle placed at it.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace gs {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline bool isHorizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
inline bool isReversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
// The rectangle a handle (or fill) runs along: its parent's, else `fallback`.
RectTransform& trackOf(RectTransform* handle, RectTransform* fill, RectTransform& fallback);

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  float minValue() const { return mMin; }
  float maxValue() const { return mMax; }
  void setMinValue(float v);
  void setMaxValue(float v);
  // Values are rounded to whole numbers.
  bool wholeNumbers() const { return mWhole; }
  void setWholeNumbers(bool on);
  SliderDirection direction() const { return mDirection; }
  void setDirection(SliderDirection d);

  float value() const { return mValue; }
  // Clamped (and rounded); listeners hear of a change.
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(lerp(mMin, mMax, t)); }

  RectTransform* fillRect() const { return mFill.get(); }
  void setFillRect(RectTransform* r);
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
  float clampValue(float v) const;
  void updateVisuals();
  void followPointer(const PointerEventData& e);
  bool horizontal() const { return isHorizontal(mDirection); }
  bool reversed() const { return isReversed(mDirection); }

  float mMin = 0, mMax = 1, mValue = 0;
  bool mWhole = false;
  SliderDirection mDirection = SliderDirection::LeftToRight;
  Ref<RectTransform> mFill, mHandle;
  Vec2 mGrabOffset;  // where on the handle it was taken, so it does not jump
  UIEvent<float> mOnValueChanged{"Slider.onValueChanged"};
};

}  // namespace gs
