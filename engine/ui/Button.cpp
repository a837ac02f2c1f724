/*
 * Runs the click listeners, for pointer clicks and direct presses alike, while the button is
 * active and interactable.
 */
#include "engine/ui/Button.h"

namespace gs {

void Button::press() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  mOnClick.invoke();
}

void Button::onPointerClick(PointerEventData&) { press(); }

}  // namespace gs
