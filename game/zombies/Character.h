#pragma once
// A zombie's health. `Die` runs once health reaches 0; its first handler sets `isDead`, so the
// handlers appended later already see the zombie as dead.
#include <functional>
#include <vector>

class Character {
 public:
  explicit Character(float max);

  float CurrentHealth() const { return _currentHealth; }
  void setCurrentHealth(float value);
  float MaxHealth() const { return _maxHealth; }
  void setMaxHealth(float value) { _maxHealth = value; }

  // The damage really dealt: all of `attack` while health stays above 0, else what was left.
  float TakeDamage(float attack);

  std::vector<std::function<void()>> Die;
  bool isDead = false;

 private:
  void runDie();
  float _currentHealth;
  float _maxHealth;
};
