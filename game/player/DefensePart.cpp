/*
 * Keeps one armour piece's collider and picture switched on or off together, fetching both on
 * demand so that wear() or a hit works even before start() has run.
 */
#include "game/player/DefensePart.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

void DefensePart::takeParts() {
  if (!mBody) mBody = gameObject()->getComponent<gs::BoxCollider2D>();
  if (!mRenderer) mRenderer = gameObject()->getComponent<gs::SpriteRenderer>();
}

void DefensePart::start() { takeParts(); }

void DefensePart::show(bool on) {
  if (mBody) mBody->setEnabled(on);
  if (mRenderer) mRenderer->setEnabled(on);
}

// Subtracts an amount and does not set the health: from 20, a damage of 12 leaves 8; a second 12
// gives -4 and hides the piece.
void DefensePart::setDefenseHp(float damage) {
  mdefenseHP -= damage;
  if (mdefenseHP > 0) return;
  takeParts();
  show(false);
}

void DefensePart::wear(float health) {
  takeParts();
  mdefenseHP = health;
  show(health > 0);
}

float DefensePart::armourDamage(DataGun::Type gunType, BulletType bullet, float gunArmourDamage) {
  if (gunType == DataGun::Type::Group3 && bullet == BulletType::Shotgun3) return kShotgun3ArmourDamage;
  return gunArmourDamage;
}
