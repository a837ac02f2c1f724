#include "game/zombies/ZombieEachBody.h"

#include "engine/core/GameObject.h"
#include "game/zombies/ZombieController.h"

ZombieController* ZombieEachBody::controller() const { return dynamic_cast<ZombieController*>(mController.get()); }

ShotTarget* ZombieEachBody::shotTarget() const { return controller(); }

float ZombieEachBody::takeDamage(float attack, gs::Vec2 forceDir, gs::Vec2 point) {
  ZombieController* z = controller();
  if (!z || mIsLost) return 0;
  mHealth -= attack;
  return z->TakeDamage(*this, attack, forceDir, point, true);
}

float ZombieEachBody::takeFire(gs::Vec2 forceDir, gs::Vec2 point) {
  // A burn tick takes a fixed 5 until the burn routine of the body parts exists.
  ZombieController* z = controller();
  if (!z || mIsLost) return 0;
  const float burn = 5;
  mHealth -= burn;
  return z->TakeDamage(*this, burn, forceDir, point, false);
}

void ZombieEachBody::AttackEachDeadBody(float, gs::Vec2, gs::Vec2) {}

void ZombieEachBody::lame() {
  if (!mIsLeg || mHealth > 0) return;
  if (gameObject()) gameObject()->sendMessageUpwards(mIsLeftSide ? "setLameLeft" : "setLameRight");
}

void ZombieEachBody::takeBlood(gs::Vec2, int) {}
void ZombieEachBody::MonsterBeHitEffect(gs::Vec2) { ++mBloodStamps; }
void ZombieEachBody::meatShow(gs::Vec2) {}
void ZombieEachBody::meat2Show(gs::Vec2, bool) {}
void ZombieEachBody::OffBody() {}
