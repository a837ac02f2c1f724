/*
 * Keeps track of which sorting group encloses which. Each group caches its parent group together
 * with the render system's group version and searches upwards again when the two versions differ.
 * Enabling or disabling a group clears those versions on its object and everywhere below.
 */
#include "engine/render/SortingGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace gs {

SortingGroup::~SortingGroup() {
  if (!mSystem) return;
  // Gone without being disabled (the engine shutting down): every cached group is forgotten.
  mSystem->removeGroup(this);
  mSystem->groupsChanged();
}

SortingGroup* SortingGroup::enclosing(const Transform& t) {
  for (const Transform* p = &t; p; p = p->parent())
    for (const auto& c : p->gameObject().components())
      if (auto* g = dynamic_cast<SortingGroup*>(c.get()); g && g->mSystem && g->enabled()) return g;
  return nullptr;
}

SortingGroup* SortingGroup::parentGroup() {
  RenderSystem& sys = mSystem ? *mSystem : renderSystem();
  if (mParentVersion != sys.groupVersion()) {
    // The search starts at the parent object, so a group never finds itself as its parent.
    const Transform* above = transform().parent();
    mParent = above ? enclosing(*above) : nullptr;
    mParentVersion = sys.groupVersion();
  }
  return mParent;
}

void SortingGroup::onEnable() {
  renderSystem().addGroup(this);
  forgetBelow();
}

void SortingGroup::onDisable() {
  if (!mSystem) return;
  mSystem->removeGroup(this);
  forgetBelow();
}

void SortingGroup::onTransformParentChanged() {
  // The renderers and groups moved with it hear of the move themselves; nothing else changes.
  mParentVersion = 0;
}

void SortingGroup::forgetBelow() {
  // A stack instead of recursion walks the subtree. It starts with this object, because renderers
  // beside the group sort inside it too.
  std::vector<const Transform*> pending{&transform()};
  while (!pending.empty()) {
    const Transform* t = pending.back();
    pending.pop_back();
    for (const auto& c : t->gameObject().components()) {
      if (auto* r = dynamic_cast<Renderer*>(c.get())) r->mGroupVersion = 0;
      else if (auto* g = dynamic_cast<SortingGroup*>(c.get())) g->mParentVersion = 0;
    }
    for (const Transform* child : t->children()) pending.push_back(child);
  }
}

}  // namespace gs
