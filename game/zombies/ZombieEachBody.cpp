#include "game/zombies/ZombieEachBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieSplit.h"

ShotTarget* ZombieEachBody::shotTarget() const { return mZomController.get(); }
ZombieController* ZombieEachBody::getController() const { return mZomController.get(); }
ZombieSplit* ZombieEachBody::getSplit() const { return mZomSplit.get(); }

void ZombieEachBody::init(float blood) {
  bloodOfcomponent = maxBloodCompo = blood;
  multiple = isLimb() ? 0.03f : thisBody == EachBody::head ? 2.0f : 1.0f;
  mScoreRate = isLimb() ? 0.03f : thisBody == EachBody::head ? 2.7f : 1.0f;
}

float ZombieEachBody::takeDamage(float attack, gs::Vec2 forceDir, gs::Vec2 point) {
  ZombieController* z = mZomController.get();
  if (!z || mIsLost) return 0;
  bloodOfcomponent -= attack;
  return z->TakeDamage(*this, attack, forceDir, point, true);
}

void ZombieEachBody::takeFire(gs::Vec2 forceDir, gs::Vec2 point) {
  // A burn tick takes a fixed 5 until the burn routine exists.
  ZombieController* z = mZomController.get();
  if (!z || mIsLost) return;
  const float burn = 5;
  bloodOfcomponent -= burn;
  z->TakeDamage(*this, burn, forceDir, point, false);
}

void ZombieEachBody::AttackEachDeadBody(float, gs::Vec2, gs::Vec2) {}

void ZombieEachBody::OffBody(gs::Vec2, gs::Vec2) {}

void ZombieEachBody::lame() {
  if (!isLeg() || bloodOfcomponent > 0) return;
  if (gameObject()) gameObject()->sendMessageUpwards(isLeft ? "setLameLeft" : "setLameRight");
}

void ZombieEachBody::meatShow(gs::Vec2) {}
void ZombieEachBody::meatShow1(gs::Vec2) {}
void ZombieEachBody::meat2Show(gs::Vec2, bool) {}
void ZombieEachBody::headPlay() {}
void ZombieEachBody::headDis() {}

gs::Vec3 ZombieEachBody::GetRandExplosionPoint() const { return gs::Vec3(0, 0, 0); }

gs::Rigidbody2D* ZombieEachBody::physicsBody() const {
  gs::Transform* parent = gameObject() ? gameObject()->transform().parent() : nullptr;
  return parent ? parent->gameObject().getComponent<gs::Rigidbody2D>() : nullptr;
}
