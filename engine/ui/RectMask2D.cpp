/*
 * Recomputes the clip from the object's RectTransform on each call; awake adds one if absent.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace gs {

void RectMask2D::awake() { rectOf(*gameObject()); }

Rect RectMask2D::clipRect() const { return rectOf(*gameObject()).worldRect(); }

}  // namespace gs
