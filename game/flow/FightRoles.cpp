/*
 * Finds the target that takes a shot from the collider that was hit, by looking for role
 * interfaces among components with dynamic_cast.
 */
#include "game/flow/FightRoles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace {
template <class Role>
Role* roleOn(const gs::GameObject& go) {
  for (const auto& c : go.components())
    if (auto* r = dynamic_cast<Role*>(c.get())) return r;
  return nullptr;
}
}  // namespace

ShotTarget* shotTargetOf(const gs::Collider2D& collider) {
  const gs::GameObject* go = collider.gameObject();
  if (!go) return nullptr;
  if (ShotPart* part = roleOn<ShotPart>(*go))
    if (ShotTarget* t = part->shotTarget()) return t;
  // The walk starts at the collider's own object, so a target there wins over one on a parent.
  for (const gs::Transform* t = &go->transform(); t; t = t->parent())
    if (ShotTarget* target = roleOn<ShotTarget>(t->gameObject())) return target;
  return nullptr;
}
