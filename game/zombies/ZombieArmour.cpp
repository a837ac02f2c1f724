/*
 * Subtracts damage from a worn piece and deactivates its game object once nothing is left; only
 * monsters 4 and 14 get starting health above zero.
 */
#include "game/zombies/ZombieArmour.h"

#include "engine/core/GameObject.h"

namespace {
bool armoured(int monsterId) { return monsterId == 4 || monsterId == 14; }
}  // namespace

void ZombieArmour::setDefenseHp(float damage) {
  mdefenseHP -= damage;
  if (mdefenseHP <= 0) gameObject()->setActive(false);
}

float ZombieArmour::helmetHealthOf(int monsterId) { return armoured(monsterId) ? 40.0f : 0.0f; }
float ZombieArmour::vestHealthOf(int monsterId) { return armoured(monsterId) ? 80.0f : 0.0f; }
