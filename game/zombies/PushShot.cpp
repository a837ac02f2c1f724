#include "game/zombies/PushShot.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

void PushShot::onCollisionEnter2D(const gs::Collision2D&) {
  // The step that met the piece has handed the push over already; it waits for its pool now.
  if (auto* body = gameObject()->getComponent<gs::Rigidbody2D>()) {
    body->setVelocity(gs::Vec2(0, 0));
    body->setSimulated(false);
  }
}
