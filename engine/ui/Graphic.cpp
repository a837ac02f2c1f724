/*
 * Gives a drawn element its rectangle, hit test and final colour. A tint fade is set up by
 * crossFadeTint(), advanced by update() and multiplied in by drawColor().
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace gs {

void Graphic::awake() { rectOf(*gameObject()); }

RectTransform& Graphic::rectTransform() const { return rectOf(*gameObject()); }

Canvas* Graphic::canvas() const { return gameObject()->getComponentInParent<Canvas>(); }

void Graphic::crossFadeTint(Color target, float duration) {
  // Without a duration, or while inactive, the target is taken at once.
  if (duration <= 0 || !gameObject() || !isActiveAndEnabled()) {
    mTint = mTintFrom = mTintTo = target;
    mTintDuration = 0;
    return;
  }
  // Starts from the tint shown now, so interrupting a fade causes no jump.
  mTintFrom = mTint;
  mTintTo = target;
  mTintTime = 0;
  mTintDuration = duration;
}

void Graphic::update() {
  if (mTintDuration <= 0) return;
  // State fades run on real time so they still play while the game is paused.
  mTintTime += time().unscaledDeltaTime();
  // Halfway through a 0.2 second fade, 0.1 / 0.2 gives 0.5.
  float t = clamp01(mTintTime / mTintDuration);
  mTint = Color::lerp(mTintFrom, mTintTo, t);
  if (t >= 1) mTintDuration = 0;
}

Color Graphic::drawColor(float groupAlpha) const {
  Color c = mColor * mTint;
  c.a *= groupAlpha;
  return c;
}

bool Graphic::hitTest(Vec2 world) const { return rectTransform().containsWorldPoint(world); }

}  // namespace gs
