#include "game/player/DefensePart.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

void DefensePart::start() {
  if (!mBody) mBody = gameObject()->getComponent<gs::BoxCollider2D>();
  if (!mRenderer) mRenderer = gameObject()->getComponent<gs::SpriteRenderer>();
}

void DefensePart::setDefenseHp(float damage) {
  mdefenseHP -= damage;
  if (mdefenseHP > 0) return;
  if (mBody) mBody->setEnabled(false);
  if (mRenderer) mRenderer->setEnabled(false);
}

float DefensePart::armourDamage(DataGun::Type gunType, BulletType bullet, float gunArmourDamage) {
  if (gunType == DataGun::Type::Group3 && bullet == BulletType::Shotgun3) return kShotgun3ArmourDamage;
  return gunArmourDamage;
}
