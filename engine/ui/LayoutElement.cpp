/*
 * Works out the sizes an object asks for from its layout sources, and runs the layout pass that
 * lets controllers act on them. rebuildLayout() lists the active objects once, then finishes the
 * horizontal axis before the vertical, so heights can depend on widths already set.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace gs {
namespace {

template <class Get>
float pick(const GameObject& object, Get get) {
  int bestPriority = -1000000;
  float best = -1;
  for (const auto& c : object.components()) {
    auto* src = dynamic_cast<const LayoutSource*>(c.get());
    if (!src || !c->enabled()) continue;
    float v = get(*src);
    // A negative size means no opinion. Otherwise the highest priority wins, even with a smaller
    // value, and equal priorities take the larger: 80 and 120 give 120.
    if (v < 0) continue;
    int p = src->layoutPriority();
    if (p > bestPriority) {
      bestPriority = p;
      best = v;
    } else if (p == bestPriority) {
      best = std::max(best, v);
    }
  }
  return best < 0 ? 0 : best;
}

}  // namespace

LayoutSizes layoutSizesOf(const GameObject& object, RectAxis axis) {
  LayoutSizes s;
  s.min = pick(object, [axis](const LayoutSource& l) { return l.minSize(axis); });
  // Never below the minimum: a minimum of 50 with a preferred 30 gives 50.
  s.preferred = std::max(s.min, pick(object, [axis](const LayoutSource& l) { return l.preferredSize(axis); }));
  s.flexible = pick(object, [axis](const LayoutSource& l) { return l.flexibleSize(axis); });
  return s;
}

bool takesPartInLayout(const GameObject& object) {
  if (!object.activeSelf() || object.isDestroyed()) return false;
  auto* le = object.getComponent<LayoutElement>();
  return !(le && le->enabled() && le->ignoreLayout());
}

}  // namespace gs

namespace gs {
namespace {

void collectLayoutNodes(GameObject& object, std::vector<GameObject*>& out) {
  // An inactive object leaves out its whole subtree.
  if (!object.activeSelf() || object.isDestroyed()) return;
  out.push_back(&object);
  for (Transform* c : object.transform().children()) collectLayoutNodes(c->gameObject(), out);
}

}  // namespace

void rebuildLayout(GameObject& root) {
  std::vector<GameObject*> nodes;
  collectLayoutNodes(root, nodes);
  std::vector<LayoutController*> self, others;
  for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
    // The list has parents before children, so walking it backwards lets children work out their
    // input first.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
      for (const auto& c : (*it)->components())
        if (auto* src = dynamic_cast<LayoutSource*>(c.get()); src && c->enabled()) src->calculateLayoutInput(axis);
    // Forwards again: a parent sets its children's sizes before they lay out their own.
    for (GameObject* node : nodes) {
      self.clear();
      others.clear();
      for (const auto& c : node->components()) {
        auto* ctl = dynamic_cast<LayoutController*>(c.get());
        if (!ctl || !c->enabled()) continue;
        (ctl->controlsSelf() ? self : others).push_back(ctl);
      }
      // The object's own size is settled before its other controllers run.
      for (auto* ctl : self) ctl->setLayout(axis);
      for (auto* ctl : others) ctl->setLayout(axis);
    }
  }
}

}  // namespace gs
