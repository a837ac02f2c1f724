/*
 * Derives a selection state from the interactable, pressed and hovered flags and fades the target
 * graphic to that state's colour. The pointer handlers change the flags and call applyState(),
 * which does nothing if the state is already shown. update() repeats that call, which picks up
 * changes that reach no handler here, such as a canvas group forbidding interaction.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace gs {

RectTransform& Selectable::rectTransform() const { return rectOf(*gameObject()); }

void Selectable::awake() {
  rectOf(*gameObject());
  if (!mTarget) mTarget = gameObject()->getComponent<Graphic>();
}

void Selectable::setInteractable(bool on) {
  mInteractable = on;
  if (gameObject() && isActiveAndEnabled()) applyState(false);
}

bool Selectable::isInteractable() const {
  return mInteractable && gameObject() && CanvasGroup::allowsInteraction(*gameObject());
}

// The order is the priority: a pressed widget that stops being interactable shows as disabled.
SelectionState Selectable::currentState() const {
  if (!isInteractable()) return SelectionState::Disabled;
  if (mPressed) return SelectionState::Pressed;
  if (mHovered) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::applyState(bool instant) {
  SelectionState s = currentState();
  if (mShownValid && s == mShown && !instant) return;
  mShown = s;
  mShownValid = true;
  Graphic* g = mTarget.get();
  if (!g || mTransition != SelectableTransition::ColorTint) return;
  Color c = s == SelectionState::Disabled      ? mColors.disabled
            : s == SelectionState::Pressed     ? mColors.pressed
            : s == SelectionState::Highlighted ? mColors.highlighted
                                               : mColors.normal;
  // The multiplier scales alpha too: disabled alpha 0.5 with a multiplier of 2 gives 1.
  float m = mColors.colorMultiplier;
  g->crossFadeTint({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0 : mColors.fadeDuration);
}

void Selectable::onEnable() { applyState(true); }

void Selectable::onDisable() {
  // A release or exit may not arrive while disabled, so neither flag may outlive this call.
  mPressed = mHovered = false;
  if (Graphic* g = mTarget.get()) g->crossFadeTint(Color::white(), 0);
  mShownValid = false;
}

void Selectable::update() { applyState(false); }

void Selectable::onPointerDown(PointerEventData&) {
  if (!isInteractable()) return;
  mPressed = true;
  applyState(false);
}

void Selectable::onPointerUp(PointerEventData&) {
  // Cleared without asking isInteractable(), so a widget disabled during a press does not stay
  // pressed.
  mPressed = false;
  applyState(false);
}

void Selectable::onPointerEnter(PointerEventData&) {
  mHovered = true;
  applyState(false);
}

void Selectable::onPointerExit(PointerEventData&) {
  mHovered = false;
  applyState(false);
}

}  // namespace gs
