#include "game/zombies/ZombieSplit.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/DBMonster.h"
#include "game/zombies/ZombieEachBody.h"

ZombieEachBody* ZombieSplit::getEachBody(int index) const {
  if (index < 0 || index >= static_cast<int>(mBodies.size())) return nullptr;
  return dynamic_cast<ZombieEachBody*>(mBodies[static_cast<size_t>(index)].get());
}

void ZombieSplit::init(int monsterId) {
  if (!DBMonster::Contain(monsterId)) return;
  const DataMonster& m = DBMonster::Get(monsterId);
  using B = ZombieEachBody::BodyIndex;
  auto set = [this](B index, int health) {
    if (ZombieEachBody* part = getEachBody(static_cast<int>(index))) part->mHealth = static_cast<float>(health);
  };
  set(B::Head, m.getHeadBlood());
  set(B::Torso, m.getBodyBlood());
  set(B::ThighL, m.getDatuiBlood());
  set(B::ThighR, m.getDatuiBlood());
  set(B::CalfL, m.getXiaotuiBlood());
  set(B::CalfR, m.getXiaotuiBlood());
  set(B::UpperArmL, m.getDabiBlood());
  set(B::UpperArmR, m.getDabiBlood());
  set(B::ForearmL, m.getXiaobiBlood());
  set(B::ForearmR, m.getXiaobiBlood());
}

void ZombieSplit::Dead(gs::Vec2, gs::Vec2, bool) {
  // The body falls backwards about its feet and stays.
  if (auto* animator = gameObject()->getComponent<gs::Animator>()) animator->setEnabled(false);
  allowOutRB = false;
  gameObject()->transform().setLocalRotation(-80);
}

void ZombieSplit::zbSplit(gs::Vec2, gs::Vec2, bool) {
  ++mKnockDowns;
  // Staggers: the hit-back state carries the zombie a step back and lets it walk on.
  if (auto* animator = gameObject()->getComponent<gs::Animator>(); animator && animator->enabled())
    animator->setTrigger("hitBack");
}

void ZombieSplit::zbSplitLimb(ZombieEachBody& part, gs::Vec2 forceDir, gs::Vec2 point, bool isPhysical) {
  ++mLimbLosses;
  part.OffBody();
  (void)forceDir;
  (void)point;
  (void)isPhysical;
}

void ZombieSplit::changeLayer(const std::string&) {}
