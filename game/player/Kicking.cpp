/*
 * Casts two rays to the right from the player's position, one that sets off the kicked reaction of
 * zombies and one that shoves a single body. The two are independent: the second is cast even when
 * the first meets nothing. Messages lead to both the hit test and the clearing of the animator's
 * flag.
 */
#include "game/player/Kicking.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Constant.h"
#include "game/player/PlayerBehavior.h"

void Kicking::awake() {
  onMessage("kick", [this](const gs::Value&) { kick(); });
  onMessage("setkickFalse", [this](const gs::Value&) { setkickFalse(); });
}

void Kicking::setkickFalse() {
  if (animator) animator->setBool("kick", false);
}

void Kicking::kick() {
  auto& physics = scene().system<gs::Physics2D>();
  const gs::Vec2 p = transform().position().xy();
  const uint32_t enemy = gs::layerBit(static_cast<int>(Constant::LayerEnum::Enemy));
  const auto hits = physics.RaycastAll(p + gs::Vec2(0, kHitHeight), gs::Vec2(1, 0), kHitReach, enemy);
  const std::string whole = Constant::tagName(Constant::TagEnum::ZombieOfWhole);
  int met = 0;
  for (const gs::RaycastHit2D& h : hits) {
    // The limit counts colliders before their tag is looked at, so one that is not a whole zombie
    // takes up a place and also makes the hit sound.
    if (met == 2) break;
    if (!h.collider) continue;
    ++met;
    if (player) player->kickSound(true);
    if (!h.collider->compareTag(whole)) continue;
    auto* zombie = h.collider->gameObject()->getComponent<gs::Animator>();
    // The zombie's own animator decides through "allowKicked" whether it reacts now.
    if (zombie && zombie->isActiveAndEnabled() && zombie->getBool("allowKicked")) zombie->setTrigger("isKicked");
  }
  const uint32_t parts = gs::layerBit(static_cast<int>(Constant::LayerEnum::Zombieani));
  const gs::RaycastHit2D push = physics.Raycast(p + gs::Vec2(0, kPushHeight), gs::Vec2(1, 0), kPushReach, parts);
  if (!push.collider) return;
  // The body to push sits on the parent of the collider that was hit; a collider without a parent
  // is left alone.
  gs::Transform* parent = push.collider->gameObject()->transform().parent();
  if (!parent) return;
  if (auto* body = parent->gameObject().getComponent<gs::Rigidbody2D>())
    body->AddForce(gs::Vec2(kPushImpulse, 0), gs::ForceMode2D::Impulse);
}
