/*
 * Sets its own rectangle, one axis per call, to the minimum or preferred size reported by the
 * object's layout sources; an unconstrained axis is left alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace gs {

void ContentSizeFitter::awake() { rectOf(*gameObject()); }

void ContentSizeFitter::setLayout(RectAxis axis) {
  FitMode m = mFit[axis == RectAxis::Horizontal ? 0 : 1];
  if (m == FitMode::Unconstrained) return;
  LayoutSizes s = layoutSizesOf(*gameObject(), axis);
  rectOf(*gameObject()).setSizeWithCurrentAnchors(axis, m == FitMode::MinSize ? s.min : s.preferred);
}

}  // namespace gs
