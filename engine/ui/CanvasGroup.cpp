/*
 * Clamps the alpha, and decides use by climbing from the object to the root, where a locked group
 * refuses before its own ignore flag is considered.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace gs {

void CanvasGroup::setAlpha(float a) { mAlpha = clamp01(a); }

bool CanvasGroup::allowsInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (auto* g : t->gameObject().getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable()) return false;
      if (g->ignoreParentGroups()) return true;
    }
  }
  return true;
}

}  // namespace gs
