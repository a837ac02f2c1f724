#pragma once
// An armour piece a zombie wears: its own collider (tagged "DefensePart") and health. A shot that
// meets it first takes the gun's armour damage off it; once it is down to 0 the collider and
// picture go and later shots pass where it was. The shot that brought it to exactly 0 is still
// stopped (the hit reactions let a shot through only below 0).
#include "engine/core/Component.h"
#include "game/core/WeaponTypes.h"
#include "game/data/DataGun.h"
#include "game/flow/FightRoles.h"

namespace gs {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace gs

class DefensePart : public gs::Component, public ShotArmour {
 public:
  float mdefenseHP = 0;
  bool mIsHead = false;
  gs::BoxCollider2D* mBody = nullptr;
  gs::SpriteRenderer* mRenderer = nullptr;

  void setDefenseHp(float damage) override;
  float defenseHP() const override { return mdefenseHP; }
  float getDefenseHp() const { return mdefenseHP; }
  bool broken() const { return mdefenseHP <= 0; }

  // Puts the piece on whole with the given health (a reused zombie wears it anew); 0 or less
  // leaves it off.
  void wear(float health);

  // What a shot takes off armour: the gun's armour damage, but always 12 for a shotgun's third
  // cartridge.
  static constexpr float kShotgun3ArmourDamage = 12;
  static float armourDamage(DataGun::Type gunType, BulletType bullet, float gunArmourDamage);

 protected:
  void start() override;

 private:
  void takeParts();
  void show(bool on);
};
