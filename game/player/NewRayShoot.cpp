/*
 * Spends a round through the fight controller and turns the returned bullet type into its effect.
 * Most rounds become an instant ray whose whole list of hits goes to one target, which works out
 * the result itself. The slug is a separate object that flies on its own and does its damage when
 * it first touches something, so it carries its damage and burst callback with it. Grenades are
 * only started here, through a callback.
 */
#include "game/player/NewRayShoot.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/core/Constant.h"
#include "game/data/DBGun.h"
#include "game/data/DataManager.h"
#include "game/flow/FightRoles.h"
#include "game/flow/GameController.h"

namespace {
constexpr int layer(Constant::LayerEnum l) { return static_cast<int>(l); }
const uint32_t kShotMask = gs::layerBit(layer(Constant::LayerEnum::Zombieani)) | gs::layerBit(layer(Constant::LayerEnum::DamagePart));
// The slug's follow-up ray leaves out the DamagePart layer that ordinary shots can meet.
const uint32_t kSlugMask = gs::layerBit(layer(Constant::LayerEnum::Zombieani));

const DataGun* currentGun() {
  const int gun = DataManager::currentGun();
  return DBGun::Contain(gun) ? &DBGun::Get(gun) : nullptr;
}
}  // namespace

void NewRayShoot::awake() { mLine = gameObject()->getComponent<gs::LineRenderer>(); }

float NewRayShoot::pianYi() const {
  const DataGun* g = currentGun();
  return g ? g->getPianYi() : 0;
}

void NewRayShoot::lineDisable() {
  if (mLine) mLine->setEnabled(false);
}

void NewRayShoot::lineEnable() {
  if (mLine) mLine->setEnabled(true);
}

BulletType NewRayShoot::rayshoot() {
  GameController* fight = GameController::Instance();
  // Without a fight or bullets the answer is Grenade, but nothing has been fired and no round was
  // taken.
  if (!fight || !fight->isBulletNotEmpty()) return BulletType::Grenade;
  const DataGun* g = currentGun();
  const BulletType bt = fight->doShoot();
  // Guns outside Group3 shoot a ray whatever the bullet type. Within Group3 the cartridge decides,
  // and a type other than the four shotgun ones has no effect here.
  if (!g || g->getType() != DataGun::Type::Group3) {
    castRay(bt);
    return bt;
  }
  if (bt == BulletType::Shotgun1 || bt == BulletType::Shotgun2 || bt == BulletType::Shotgun3) castRay(bt);
  else if (bt == BulletType::Shotgun4) FireBullet();
  return bt;
}

void NewRayShoot::castRay(BulletType bt) {
  const gs::Vec2 right = transform().right();
  // The start is drawn back along the barrel by the gun's offset, so that a zombie pressed against
  // the muzzle is still met: at x = 4, facing right with an offset of 0.5, the ray begins at 3.5.
  const gs::Vec2 origin = transform().position().xy() - right * pianYi();
  scene().system<gs::Physics2D>().RaycastAll(origin, right, mRayDistance, kShotMask, mHits);
  if (mHits.empty()) return;
  GameController* fight = GameController::Instance();
  const float damage = fight ? fight->curGunAttack() : 0;
  // The first hit is taken as the nearest, so this relies on the hits being ordered by distance.
  const gs::Collider2D& nearest = *mHits.front().collider;
  ShotTarget* target = shotTargetOf(nearest);
  if (!target) return;
  // Only the nearest collider's tag picks the armour path; armour further along the ray is just
  // one more entry in the list.
  if (nearest.compareTag(Constant::tagName(Constant::TagEnum::DefensePart))) target->OnHit2(mHits, damage, bt);
  else target->OnHit(mHits, damage, bt, false);
}

void NewRayShoot::FireBullet() {
  const gs::Vec2 right = transform().right();
  gs::GameObject* slug = scene().createObject("slug");
  slug->setLayer(layer(Constant::LayerEnum::Bullet));
  slug->transform().setPosition(transform().position());
  slug->transform().setRotation(transform().rotation());
  auto* body = slug->addComponent<gs::Rigidbody2D>();
  body->setBodyType(gs::RigidbodyType2D::Kinematic);
  body->setUseFullKinematicContacts(true);
  auto* box = slug->addComponent<gs::BoxCollider2D>();
  box->setSize(gs::Vec2(0.3f, 0.12f));
  box->setTrigger(true);
  auto* s = slug->addComponent<ShotgunSlug>();
  s->dir = right;
  GameController* fight = GameController::Instance();
  // Damage is fixed at the moment of firing, so changing guns while the slug flies does not alter
  // it.
  s->damage = fight ? fight->curGunAttack() : 0;
  s->burst = mSlugBurst;
  body->setVelocity(right * kSlugSpeed);
  gs::destroy(slug, 2.0f);  // one that meets nothing leaves the map
}

void NewRayShoot::hurtBehind(gs::Component& from, gs::Vec2 at, gs::Vec2 dir, float damage) {
  auto hits = from.scene().system<gs::Physics2D>().RaycastAll(at, dir, kSlugReach, kSlugMask);
  // The hits by target, in the order the targets are first met.
  std::vector<std::pair<ShotTarget*, std::vector<gs::RaycastHit2D>>> byTarget;
  for (const gs::RaycastHit2D& h : hits) {
    ShotTarget* t = h.collider ? shotTargetOf(*h.collider) : nullptr;
    if (!t) continue;
    // One zombie can have several colliders on the ray. Grouping them gives each target a single
    // OnHit with all its hits, so the damage is not dealt once per collider.
    auto it = std::find_if(byTarget.begin(), byTarget.end(), [t](const auto& e) { return e.first == t; });
    if (it == byTarget.end()) byTarget.push_back({t, {h}});
    else it->second.push_back(h);
  }
  // Hits in the order A, B, A, C hurt A with two hits and B with one; C is spared.
  const size_t hurt = std::min<size_t>(2, byTarget.size());
  for (size_t i = 0; i < hurt; ++i) byTarget[i].first->OnHit(byTarget[i].second, damage, BulletType::Shotgun4, true);
}

BulletType NewRayShoot::shootGrende() {
  GameController* fight = GameController::Instance();
  const BulletType bt = fight ? fight->doShoot() : BulletType::None;
  const gs::Vec2 right = transform().right();
  // The launch does not depend on what doShoot() returned, so the caller has to check the
  // ammunition beforehand.
  if (mLaunchGrenade) mLaunchGrenade(transform().position().xy() - right * pianYi(), right);
  return bt;
}

void ShotgunSlug::onTriggerEnter2D(gs::Collider2D& other) {
  // Several colliders can be entered in the same step; only the first may burst and hurt.
  if (bOnce) return;
  bOnce = true;
  const gs::Vec2 at = other.ClosestPoint(transform().position().xy());
  if (burst) burst(at);
  NewRayShoot::hurtBehind(*this, at, dir, damage);
  gs::destroy(gameObject());
}
