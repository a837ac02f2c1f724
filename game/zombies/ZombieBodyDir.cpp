/*
 * Casts up to two rays from the body's position, along its right axis and then against it, and
 * names the pose by which one hits.
 */
#include "game/zombies/ZombieBodyDir.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "game/core/Constant.h"

std::string ZombieBodyDir::considerDir() {
  if (!gameObject()) return "toKneel";
  auto& physics = scene().system<gs::Physics2D>();
  const uint32_t mask = 1u << static_cast<int>(Constant::LayerEnum::Dir);
  const gs::Vec2 from = transform().position().xy();
  const gs::Vec2 along = transform().right();
  constexpr float kReach = 4.5f;
  // The right side wins if both would hit, and only this case plays a clip.
  if (physics.Raycast(from, along, kReach, mask)) {
    if (gs::Animator* a = animator.get(); a && a->isActiveAndEnabled()) a->play("hitSpecial");
    return "toLieUp";
  }
  return physics.Raycast(from, gs::Vec2(-along.x, -along.y), kReach, mask) ? "toLieDown" : "toKneel";
}
