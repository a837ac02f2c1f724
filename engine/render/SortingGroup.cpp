#include "engine/render/SortingGroup.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace gs {

SortingGroup::~SortingGroup() {
  if (mSystem) mSystem->removeGroup(this);
}

SortingGroup* SortingGroup::enclosing(const Transform& t) {
  for (const Transform* p = &t; p; p = p->parent())
    for (const auto& c : p->gameObject().components())
      if (auto* g = dynamic_cast<SortingGroup*>(c.get()); g && g->mSystem && g->enabled()) return g;
  return nullptr;
}

SortingGroup* SortingGroup::parentGroup() {
  RenderSystem& sys = renderSystem();
  if (mParentVersion != sys.groupVersion()) {
    const Transform* above = transform().parent();
    mParent = above ? enclosing(*above) : nullptr;
    mParentVersion = sys.groupVersion();
  }
  return mParent;
}

void SortingGroup::onEnable() { renderSystem().addGroup(this); }

void SortingGroup::onDisable() {
  if (mSystem) mSystem->removeGroup(this);
}

void SortingGroup::onTransformParentChanged() {
  // Renderers below may now meet another group first.
  if (mSystem) mSystem->groupsChanged();
}

}  // namespace gs
