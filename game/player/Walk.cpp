/*
 * Moves the walker in two stages. The frame update turns the held-direction flags D and A into a
 * signed speed and the walk animation, and the physics step applies that speed unless a kick, a
 * border or a wall prevents it. Wall triggers report through hitWall, and each step that moves
 * announces the new position.
 */
#include "game/player/Walk.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/core/EventManager.h"
#include "game/flow/GameController.h"
#include "game/player/NewRayShoot.h"

void Walk::awake() {
  // Messages by name: the kick clip's key frames and the map's walls reach the walker this way.
  onMessage("k", [this](const gs::Value&) { k(); });
  onMessage("unk", [this](const gs::Value&) { unk(); });
}

void Walk::pause() {
  isWalking = false;
  if (animator) animator->setBool("walk", false);
}

void Walk::KICK() {
  if (iskicking || !animator) return;
  animator->setBool("kick", true);
  // Playing from time 0 starts the clip at its beginning; iskicking is not set here but by the
  // clip's own "k" message.
  animator->play("kick", 0, 0);
}

void Walk::Stop() {
  if (animator && controller) animator->setController(controller);
  if (line) line->lineDisable();
}

void Walk::update() {
  if (!allowWalk || !animator) return;
  const auto start = [this](float sign) {
    isWalking = true;
    animator->setBool("walk", true);
    animator->setFloat("speed", sign * (isHeavy ? 0.5f : 1.0f));
    speed = sign * (isHeavy ? slowSpeed : fastSpeed);
    allowDown = false;
  };
  // allowDown lets only the first press choose. Hold D, then add A: speed stays positive, even
  // after D is released, until both flags are down.
  if (D && allowDown) start(1);
  if (A) {
    if (!allowDown) return;
    start(-1);
    return;
  }
  if (D) return;
  animator->setBool("walk", false);
  isWalking = false;
  allowDown = true;
  speed = 0;
}

void Walk::fixedUpdate() { step(time().fixedDeltaTime()); }

void Walk::step(float dt) {
  if (!isWalking || iskicking || !allowWalk) return;
  GameController* fight = GameController::Instance();
  const float x = transform().position().x;
  // Only outward movement is refused: with mBorderRight at 10 the walker stops at x = 9 but can
  // still turn left.
  if (fight && ((x >= fight->mBorderRight - 1 && speed > 0) || (x <= fight->mBorderLeft + 1 && speed < 0))) return;
  // The clamp is written back to the field: 3 becomes 0, while -3 passes unchanged.
  if (hitWall) speed = std::clamp(speed, -100.0f, 0.0f);
  transform().translate(gs::Vec2(speed * dt, 0));
  EventManager::Instance().Emit(Constant::EventEnum::PlayePosition,
                                gs::Value::List{EventManager::boxVec3(transform().position())});
}

void Walk::onTriggerExit2D(gs::Collider2D& other) {
  if (other.gameObject()->getComponent<WallCollider>()) HitWallFalse();
}

void WallCollider::onTriggerEnter2D(gs::Collider2D& other) {
  if (Walk* w = other.gameObject()->getComponent<Walk>()) w->HitWallTrue();
}

void WallCollider::onTriggerExit2D(gs::Collider2D& other) {
  if (Walk* w = other.gameObject()->getComponent<Walk>()) w->HitWallFalse();
}
