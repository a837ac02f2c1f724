#include "game/zombies/ZombieSplit.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/DBMonster.h"
#include "game/zombies/ZombieEachBody.h"

ZombieEachBody* ZombieSplit::getEachBody(int index) const {
  if (index < 0 || index >= kParts || !ANIbody[static_cast<size_t>(index)]) return nullptr;
  return ANIbody[static_cast<size_t>(index)]->getComponent<ZombieEachBody>();
}

void ZombieSplit::init(int monsterId) {
  if (!DBMonster::Contain(monsterId)) return;
  const DataMonster& m = DBMonster::Get(monsterId);
  using K = ZombieEachBody::EachBody;
  for (int i = 0; i < kParts; ++i) {
    ZombieEachBody* part = getEachBody(i);
    if (!part) continue;
    switch (part->thisBody) {
      case K::isLoseShortLeg: part->init(static_cast<float>(m.getXiaotuiBlood())); break;
      case K::isLoseLongLeg: part->init(static_cast<float>(m.getDatuiBlood())); break;
      case K::isLoseShortHand: part->init(static_cast<float>(m.getXiaobiBlood())); break;
      case K::isLoseLongHand: part->init(static_cast<float>(m.getDabiBlood())); break;
      case K::head: part->init(static_cast<float>(m.getHeadBlood())); break;
      case K::stomach: part->init(static_cast<float>(m.getBodyBlood())); break;
    }
  }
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

void ZombieSplit::zbSplit(const std::function<void(gs::Vec2, gs::Vec2)>& bodyOff, int, gs::Transform*, gs::Vec2 forceDir,
                          gs::Vec2 point, bool) {
  ++mLimbLosses;
  if (bodyOff) bodyOff(forceDir, point);
}

void ZombieSplit::explode(gs::Vec2, const std::vector<gs::Collider2D*>&, float, gs::Vec2) {}
void ZombieSplit::OnSplitHit(int, const std::string&) {}
void ZombieSplit::OnSplitHit2(const std::string&) {}
void ZombieSplit::changeLayer(const std::string&) {}
void ZombieSplit::limitDie() {}
void ZombieSplit::destroy() {}
void ZombieSplit::meatShow(gs::Vec2) {}
