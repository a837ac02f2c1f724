// The wounds a hit or a blast leaves on a body part, by gun class, part and health left. The
// choice is made by the tables of WoundDecalTables; here it is painted and pushed.
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/WeaponTypes.h"
#include "game/data/DataManager.h"
#include "game/zombies/SpriteEffect.h"
#include "game/zombies/WoundDecalTables.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieEachBody.h"

namespace {

// Both rolls draw from the one shared generator, so wound choices advance the same random sequence
// as its other users.
WoundRolls sharedRolls() {
  return {[](int low, int high) { return gs::Random::shared().range(low, high); },
          [](float low, float high) { return gs::Random::shared().range(low, high); }};
}

}  // namespace

// A hole type of -1 means that layer gets no hole. When the two offsets coincide, one Hit carries
// both holes and keeps the caller's bRandOffset; when they differ, the holes go out as separate
// Hits, and those pass true instead.
void ZombieEachBody::MonsterBeHitEffect(gs::Vec2 point, int bloodType, int skinHoleType, int meatHoleType, gs::Vec2 skintemp,
                                        gs::Vec2 meattemp, bool bRandOffset) {
  if (DataManager::isToilet() && (thisBody == EachBody::isLoseShortHand || thisBody == EachBody::isLoseLongHand)) return;
  // Counted before the painter is looked up, so a part without a painter still adds to it.
  ++mBloodStamps;
  SpriteEffect* painter = mSpriEffect.get();
  if (!painter) return;
  using Hole = SpriteEffect::BulletHoleType;
  const gs::Vec3 at(point.x, point.y, 0);
  const auto blood = static_cast<SpriteEffect::BloodType>(bloodType);
  const gs::Vec2 apart = skintemp - meattemp;
  // The limit is on the squared distance, so offsets less than about 0.00001 apart count as the
  // same spot.
  if (apart.x * apart.x + apart.y * apart.y < 9.9999994e-11f) {
    painter->Hit(at, static_cast<Hole>(skinHoleType), static_cast<Hole>(meatHoleType), blood, skintemp, bRandOffset);
    return;
  }
  if (skinHoleType != -1) painter->Hit(at, static_cast<Hole>(skinHoleType), Hole::None, blood, skintemp, true);
  // With neither hole wanted, one Hit still goes out at the skin offset, so the blood type reaches
  // the painter.
  if (meatHoleType == -1) {
    if (skinHoleType != -1) return;
    meattemp = skintemp;
  }
  painter->Hit(at, Hole::None, static_cast<Hole>(meatHoleType), blood, meattemp, true);
}

namespace {

void paint(ZombieEachBody& part, const WoundPlan& plan, gs::Vec2 point) {
  for (const WoundStamp& s : plan.stamps) {
    gs::Vec2 at = point;
    if (s.atGorePoint) {
      // Asked for anew on each such stamp, so several stamps of one plan need not share a point.
      const gs::Vec3 gore = part.GetRandExplosionPoint();
      at = gs::Vec2(gore.x, gore.y);
    }
    part.MonsterBeHitEffect(at, s.blood, s.skin, s.meat, s.skinOffset, s.meatOffset, true);
  }
}

}  // namespace

void ZombieEachBody::takeBlood(gs::Vec2 point, int bulletType) {
  meatShow1(point);
  ShotWound hit;
  hit.gun = woundGunClassOf(DataManager::currentGun());
  hit.part = thisBody;
  hit.h = bloodOfcomponent;
  hit.m = maxBloodCompo;
  hit.shotgun = bulletType == static_cast<int>(BulletType::Shotgun2);
  // Once onceHeadMeat is set, here or in explodeBlood, the tables are told that no burst is
  // possible.
  hit.headBurstPossible = HeadMeat && !onceHeadMeat;
  const ZombieController* zombie = getController();
  hit.dead = zombie && zombie->isDead();
  const WoundPlan plan = shotWounds(hit, sharedRolls());
  paint(*this, plan, point);
  if (plan.playHeadGore) {
    headPlay();
    onceHeadMeat = true;
  }
  if (plan.headOff) {
    headDis();
    meat2Show(point, true);
  }
}

void ZombieEachBody::explodeBlood(gs::Vec2 point, bool isOff, bool isfall, bool isDead) {
  BlastWound blast;
  blast.part = thisBody;
  blast.left = isLeft;
  blast.isOff = isOff;
  blast.isFall = isfall;
  blast.isDead = isDead;
  blast.headBurstPossible = HeadMeat && !onceHeadMeat;
  const WoundPlan plan = blastWounds(blast, sharedRolls());
  // Without a body the pushes are skipped, and the wounds are still painted.
  if (gs::Rigidbody2D* body = physicsBody())
    for (gs::Vec2 push : plan.pushes) body->AddForceAtPosition(push, point, gs::ForceMode2D::Impulse);
  if (plan.playHeadGore) {
    headPlay();
    onceHeadMeat = true;
  }
  paint(*this, plan, point);
}
