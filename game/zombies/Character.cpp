/*
 * Tracks health and runs the death handlers whenever it is set to 0 or below, by TakeDamage or
 * directly.
 */
#include "game/zombies/Character.h"

Character::Character(float max) : _currentHealth(max), _maxHealth(max) {
  Die.push_back([this] { isDead = true; });
}

void Character::setCurrentHealth(float value) {
  _currentHealth = value;
  if (value <= 0) runDie();
}

void Character::runDie() {
  // A handler may append another; walk by index over a copy.
  const auto handlers = Die;
  for (const auto& h : handlers)
    if (h) h();
}

float Character::TakeDamage(float attack) {
  // A dead zombie takes nothing, so further hits don't run the handlers again.
  if (_currentHealth <= 0) return 0;
  if (_currentHealth - attack > 0) {
    _currentHealth -= attack;
    return attack;
  }
  // With 30 left, a hit of 50 returns 30.
  const float left = _currentHealth;
  setCurrentHealth(0);
  return left;
}
