#pragma once
// A helmet or vest an armoured zombie wears over a body part: it takes the shot's armour damage
// and stops the shot while its health stays at 0 or above; at 0 or below it comes off, and the
// shot that took it below 0 goes through. Worn by the monsters the armour table names.
#include "engine/core/Component.h"
#include "game/flow/FightRoles.h"

class ZombieArmour : public gs::Component, public ShotArmour {
 public:
  float mdefenseHP = 0;

  void setDefenseHp(float damage) override;
  float defenseHP() const override { return mdefenseHP; }

  // Helmet 40, vest 80 for the armoured monsters; none for the others.
  static float helmetHealthOf(int monsterId);
  static float vestHealthOf(int monsterId);
};
