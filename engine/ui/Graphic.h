#pragma once
// The base of everything the UI draws (images, texts): a colour, whether pointer hits stop here,
// and a tint that selectables fade for their states.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutElement.h"

namespace gs {

class Canvas;
class RectTransform;
class ScreenPainter;

struct UIPaint {
  ScreenPainter& painter;
  float alpha = 1;        // product of the canvas groups above
  float canvasScale = 1;  // output pixels per canvas unit
};

class Graphic : public Component, public LayoutSource {
 public:
  Color color() const { return mColor; }
  void setColor(Color c) { mColor = c; }
  // Whether pointers hit this graphic (and stop here rather than reaching what lies below).
  bool raycastTarget() const { return mRaycastTarget; }
  void setRaycastTarget(bool on) { mRaycastTarget = on; }

  // The colour a selectable's state transition multiplies in; faded over `duration` real seconds.
  Color stateTint() const { return mTint; }
  void crossFadeTint(Color target, float duration);

  // The colour drawn: colour times tint, alpha times the canvas groups' alpha.
  Color drawColor(float groupAlpha) const;

  RectTransform& rectTransform() const;
  Canvas* canvas() const;

  virtual void paint(UIPaint& paint) = 0;
  // Whether a point in world (output pixel) space hits the graphic; its rectangle by default.
  virtual bool hitTest(Vec2 world) const;

 protected:
  Graphic() = default;
  explicit Graphic(bool raycastTarget) : mRaycastTarget(raycastTarget) {}
  void awake() override;
  void update() override;

 private:
  Color mColor = Color::white();
  bool mRaycastTarget = true;
  Color mTint = Color::white();
  Color mTintFrom = Color::white(), mTintTo = Color::white();
  float mTintTime = 0, mTintDuration = 0;
};

}  // namespace gs
