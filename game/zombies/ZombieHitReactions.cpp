// How the hits of one shot become reactions: the struck region takes the damage, the animator
// shows a flinch, a head snap, a bend, a leg buckle or a hit-back, counters raise the stronger
// reactions, blood spreads to the neighbouring parts, and the hit effects play.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/data/DBGun.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieEachBody.h"
#include "game/zombies/ZombieSplit.h"

namespace {

gs::Random& hitRnd() { return gs::Random::shared(); }

// The fallback string is static because the result is a reference: callers such as dealWithTarget
// keep it while they compare regions, and a local string would be gone by then.
const std::string& tagOf(const gs::RaycastHit2D& h) {
  static const std::string none;
  return h.collider ? h.collider->tag() : none;
}

ZombieEachBody* partOf(const gs::RaycastHit2D& h) {
  return h.collider && h.collider->gameObject() ? h.collider->gameObject()->getComponent<ZombieEachBody>() : nullptr;
}

// The dynamic_cast finds a component of whatever concrete type derives from ShotArmour, and the
// first one in component order wins. Null means the hit is not armoured.
ShotArmour* armourOf(const gs::RaycastHit2D& h) {
  if (!h.collider || !h.collider->gameObject()) return nullptr;
  for (const auto& c : h.collider->gameObject()->components())
    if (auto* a = dynamic_cast<ShotArmour*>(c.get())) return a;
  return nullptr;
}

bool anyShoulder(const std::vector<gs::RaycastHit2D>& hits) {
  for (const auto& h : hits)
    if (tagOf(h) == "Shoulder") return true;
  return false;
}

// hits[0], or hits[1] behind a shoulder; null when a shoulder has nothing behind it.
const gs::RaycastHit2D* targetOf(const std::vector<gs::RaycastHit2D>& hits) {
  if (hits.empty()) return nullptr;
  if (tagOf(hits[0]) != "Shoulder") return &hits[0];
  return hits.size() > 1 ? &hits[1] : nullptr;
}

gs::Vec2 flat(gs::Vec2 p) { return p; }

}  // namespace

gs::Vec2 ZombieController::rightAxis() const {
  return transform().right();
}

void ZombieController::OnHit(const std::vector<gs::RaycastHit2D>& hits, float damage, BulletType bulletType, bool IsFireBullet) {
  if (!gameObject() || gameObject()->isDestroyed()) return;
  // Fire shows at the point of each hit, shoulder included, before a target is chosen, so it plays
  // even when there is nothing behind the shoulder.
  if (IsFireBullet)
    for (const gs::RaycastHit2D& h : hits) playEffect("fireEffect", h.point);
  if (hitRnd().value() < 0.1f && !isDead() && bIsEnemy && !mbeHit.empty()) playSound(mbeHit);
  const gs::RaycastHit2D* target = targetOf(hits);
  if (!target) return;
  Spread spread;
  // False ends the hit here: either the region is not one that reacts, or the head branch has
  // already played the effect itself.
  if (!dealWithTarget(*target, hits, damage, bulletType, IsFireBullet, spread)) return;
  if (!IsFireBullet) myEffect(flat(target->point), false);
  // An index of -1 means no spread. Otherwise the other slots of the ten get a splash at the same
  // point. The struck part is left out because its own branch has already put blood on it, and
  // empty slots come back null.
  if (spread.index != -1 && mZomSplit)
    for (int i = 0; i < 10; ++i)
      if (i != spread.index)
        if (ZombieEachBody* other = mZomSplit->getEachBody(i)) other->MonsterBeHitEffect(spread.point, 0, -1, -1, gs::Vec2(10, 0), gs::Vec2(10, 0), false);
}

// Serves hits on a corpse and on a part already lost. The index is read after AttackEachDeadBody
// has run, so blood spreads only from a dead zombie's part that is still attached at that moment;
// a lost piece of a living zombie gives -1 and bloodies itself alone.
void ZombieController::deadBodyHit(ZombieEachBody& part, float damage, gs::Vec2 point, BulletType bulletType, Spread& spread) {
  part.AttackEachDeadBody(damage, rightAxis(), point);
  part.takeBlood(point, static_cast<int>(bulletType));
  spread.index = !part.mIsLost && isDead() ? part.mindexNum : -1;
  spread.point = point;
}

// The flinches run on layer 3. Passing through "normal" first lets a shake that is already running
// start over, so a second quick hit still shows.
void ZombieController::shakeRefresh() {
  if (mAnimator->getCurrentAnimatorStateInfo(3).isName("shakeMid")) mAnimator->play("normal", 3, 0);
  mAnimator->crossFadeInFixedTime("shakeMid", 0, 3, 0);
}

// Deals with the target by its region; false when the operation stops there (no effect, no spread).
bool ZombieController::dealWithTarget(const gs::RaycastHit2D& target, const std::vector<gs::RaycastHit2D>& hits, float damage,
                                      BulletType bulletType, bool isFire, Spread& spread) {
  const std::string& tag = tagOf(target);
  ZombieEachBody* part = partOf(target);
  const gs::Vec2 point = flat(target.point);
  const gs::Vec2 right = rightAxis();
  auto deal = [&] {
    if (!part) return;
    if (isFire) part->takeFire(right, point);
    else part->takeDamage(damage, right, point);
  };
  // Taken before any damage is dealt, so the shot that kills still goes through the living
  // branches. The head branch asks isDead() again afterwards to catch that kill.
  const bool lostOrDead = (part && part->mIsLost) || isDead();
  if (tag == "Head") {
    if (lostOrDead) {
      if (part) deadBodyHit(*part, damage, point, bulletType, spread);
    } else {
      deal();
      if (part) part->takeBlood(point, static_cast<int>(bulletType));
      spread.index = part ? part->mindexNum : -1;
      spread.point = point;
      if (animatorOn()) {
        const bool lieRun = mAnimator->getBool("LieRun");
        if (!lieRun) mAnimator->crossFadeInFixedTime("shakeUp", 0, 3, 0);
        // The head is already snapping back, so the snap is not restarted. The effect is played
        // here and false returned, which keeps OnHit from playing it a second time and from
        // spreading the blood set up above.
        if (mAnimator->getCurrentAnimatorStateInfo(2).isName("8up")) {
          hitfalse();
          myEffect(point, false);
          return false;
        }
        if (!lieRun) mAnimator->crossFadeInFixedTime("8up", 0.1f, 2, 0);
        mAnimator->setBool("isHit", true);
        hitfalse();
        hitBackCheck();
        // deal() has already applied the shot's damage, so this second call passes 0. bSpecialHit
        // is raised first and is therefore already set when takeDamage runs.
        if (mAnimator->getFloat("status") > 0.75f && part) {
          bSpecialHit = true;
          part->takeDamage(0, right, point);
        }
      }
    }
    // Reached by a fresh kill as well as by hits on a corpse. On the killing shot bDeadEffect is
    // normally still false, because myEffect raises it only later, from OnHit; so meat2Show runs
    // then and stops for the shots that follow.
    if (isDead() && part) {
      part->headDis();
      if (!bDeadEffect) part->meat2Show(point, true);
    }
    return true;
  }
  if (tag == "Stomach") {
    if (lostOrDead) {
      if (part) deadBodyHit(*part, damage, point, bulletType, spread);
      return true;
    }
    deal();
    if (part) part->takeBlood(point, static_cast<int>(bulletType));
    spread.index = part ? part->mindexNum : -1;
    spread.point = point;
    if (animatorOn()) {
      const bool lieRun = mAnimator->getBool("LieRun");
      if (!lieRun) shakeRefresh();
      const bool shoulder = anyShoulder(hits);
      // The count is not cleared here: body hits one to three only shake, the fourth and later
      // ones bend the body. A shoulder among the hits picks "19mid" instead of "20dow".
      if (++mBodyDenfense > 3) {
        mAnimator->setBool("isHit", true);
        hitfalse();
        const char* name = shoulder ? "19mid" : "20dow";
        // During a crossfade the current state is still the old one, so the next state is asked
        // too; otherwise rapid hits would keep restarting the same bend.
        if (!lieRun && !mAnimator->getCurrentAnimatorStateInfo(2).isName(name) &&
            !mAnimator->getNextAnimatorStateInfo(2).isName(name))
          mAnimator->crossFadeInFixedTime(name, 0.1f, 2, 0);
      }
    }
    return true;
  }
  if (tag == "Leg") {
    if (lostOrDead) {
      if (part) deadBodyHit(*part, damage, point, bulletType, spread);
      return true;
    }
    deal();
    if (part) {
      part->takeBlood(point, static_cast<int>(bulletType));
      spread.index = part->mindexNum;
      part->lame();
    }
    spread.point = point;
    if (animatorOn()) {
      if (!mAnimator->getBool("LieRun")) mAnimator->crossFadeInFixedTime("shakeDown", 0.05f, 3, 0);
      // Legs bear more than the body: the buckle comes with the ninth hit, and only while the base
      // layer is in one of the three states below.
      if (++mFootDenfense > 8) {
        mAnimator->setBool("isHit", true);
        hitfalse();
        const auto base = mAnimator->getCurrentAnimatorStateInfo(0);
        if (base.isName("left") || base.isName("right") || base.isName("Moving")) {
          const char* name = mAnimator->getFloat("isLegRight") > 0 ? "10dd" : "14dd";
          if (!mAnimator->getNextAnimatorStateInfo(2).isName(name)) mAnimator->crossFadeInFixedTime(name, 0.1f, 2, 0);
        }
      }
    }
    return true;
  }
  if (tag == "Hand") {
    if (lostOrDead) {
      if (part) deadBodyHit(*part, damage, point, bulletType, spread);
      return true;
    }
    deal();
    // A hand hit draws no blood and spreads none, unless it lands during the head snap handled
    // below.
    spread.index = -1;
    if (!animatorOn()) return true;
    // This copy stays valid through both branches, since shakeRefresh touches layer 3 only.
    const auto layer2 = mAnimator->getCurrentAnimatorStateInfo(2);
    if (layer2.isName("8up")) {
      shakeRefresh();
      mAnimator->setBool("isHit", true);
      hitfalse();
      ++mHeadHitBack;
      if (part) {
        part->takeBlood(point, static_cast<int>(bulletType));
        spread.index = part->mindexNum;
      }
      spread.point = point;
    } else if (layer2.isName("19mid") || layer2.isName("20dow")) {
      shakeRefresh();
      mAnimator->setBool("isHit", true);
      hitfalse();
      const bool mid = layer2.isName("19mid");
      // The bend restarts partway in, at 0.3 for "19mid" and 0.5 for "20dow", so it is prolonged
      // rather than played from its beginning.
      mAnimator->crossFadeInFixedTime(mid ? "19mid" : "20dow", 0.05f, 2, mid ? 0.3f : 0.5f);
    }
    hitBackCheck();
    return true;
  }
  // A tag outside the four regions, such as a second shoulder in hits[1], brings no damage, effect
  // or spread.
  return false;
}

// Three counted hits fire the "hitBack" trigger and start the count again; the fourth such
// hit-back raises bSpecialHit. From zero that makes 3 x 4 = 12 counted hits. mFallHitBack is not
// cleared here, so later calls go on setting the flag.
void ZombieController::hitBackCheck() {
  if (mHeadHitBack > 2) {
    if (mAnimator) mAnimator->setTrigger("hitBack");
    mHeadHitBack = 0;
    ++mFallHitBack;
  }
  if (mFallHitBack > 3) bSpecialHit = true;
}

// Takes the shots that may meet armour first. The armour on hits[0] receives the shot before
// anything behind it is considered, so the defenseHP() tested further down already reflects this
// shot.
void ZombieController::OnHit2(const std::vector<gs::RaycastHit2D>& hits, float damage, BulletType bulletType) {
  if (hits.empty()) return;
  myEffect2(hits[0]);
  ShotArmour* armour = armourOf(hits[0]);
  if (armour) {
    const int gun = DataManager::currentGun();
    // Contain is asked before Get, so a gun id the table lacks simply does not count as a shotgun.
    // A Group3 gun firing Shotgun3 passes a fixed 12; anything else passes curGunAttack2, or 0
    // when there is no GameController.
    const bool shotgun = DBGun::Contain(gun) && DBGun::Get(gun).getType() == DataGun::Type::Group3;
    GameController* fight = GameController::Instance();
    armour->setDefenseHp(shotgun && bulletType == BulletType::Shotgun3 ? 12.0f : (fight ? fight->curGunAttack2() : 0));
  }
  if (hits.size() < 2) return;
  std::vector<gs::RaycastHit2D> list;
  // The armour's own collider has to leave the list, or targetOf would take it for the struck
  // region.
  for (const auto& h : hits)
    if (tagOf(h) != "DefensePart") list.push_back(h);
  // Below zero the armour is broken and, with no second armour behind it, the same shot goes on to
  // the body with its full damage. At exactly 0 the armour still holds and the body only reacts.
  if (!armourOf(hits[1]) && armour && armour->defenseHP() < 0) {
    if (!list.empty()) OnHit(list, damage, bulletType, false);
    return;
  }
  if (list.empty()) return;
  if (const gs::RaycastHit2D* target = targetOf(list)) armourReaction(*target, list);
}

// The armour held: the reactions of the region, with no damage, blood or effect.
void ZombieController::armourReaction(const gs::RaycastHit2D& target, const std::vector<gs::RaycastHit2D>& list) {
  const std::string& tag = tagOf(target);
  ZombieEachBody* part = partOf(target);
  const gs::Vec2 point = flat(target.point), right = rightAxis();
  if (tag != "Head" && tag != "Stomach" && tag != "Hand") return;
  if (!part || part->mIsLost || isDead()) {
    if (part) part->AttackEachDeadBody(0, right, point);
    return;
  }
  part->takeDamage(0, right, point);
  if (!animatorOn()) return;
  const bool lieRun = mAnimator->getBool("LieRun");
  if (tag == "Head") {
    if (!lieRun) mAnimator->crossFadeInFixedTime("shakeUp", 0, 3, 0);
    if (mAnimator->getCurrentAnimatorStateInfo(2).isName("8up")) return;
    mAnimator->crossFadeInFixedTime("8up", 0.1f, 2, 0);
    mAnimator->setBool("isHit", true);
    hitfalse();
    hitBackCheck();
    if (mAnimator->getFloat("status") > 0.75f) {
      bSpecialHit = true;
      part->takeDamage(0, right, point);
    }
  } else if (tag == "Stomach") {
    if (!lieRun) shakeRefresh();
    const bool shoulder = anyShoulder(list);
    // The counter is shared with dealWithTarget, so two hits on the armour and two on the bare
    // body together reach the fourth, which bends it.
    if (++mBodyDenfense > 3) {
      mAnimator->setBool("isHit", true);
      hitfalse();
      const char* name = shoulder ? "19mid" : "20dow";
      if (!lieRun && !mAnimator->getCurrentAnimatorStateInfo(2).isName(name)) mAnimator->crossFadeInFixedTime(name, 0.1f, 2, 0);
    }
  } else {
    const auto layer2 = mAnimator->getCurrentAnimatorStateInfo(2);
    if (layer2.isName("8up")) {
      shakeRefresh();
      mAnimator->setBool("isHit", true);
      hitfalse();
      ++mHeadHitBack;
    } else if (layer2.isName("19mid") || layer2.isName("20dow")) {
      shakeRefresh();
      mAnimator->setBool("isHit", true);
      hitfalse();
      const bool mid = layer2.isName("19mid");
      mAnimator->crossFadeInFixedTime(mid ? "19mid" : "20dow", 0.05f, 2, mid ? 0.3f : 0.5f);
    }
    hitBackCheck();
  }
}

void ZombieController::myEffect(gs::Vec2 pos, bool) {
  const int gun = DataManager::currentGun();
  const bool big = DBGun::Contain(gun) && DBGun::Get(gun).getHitBloodEffect() == DataGun::HitBloodEffectEnum::Big;
  playEffect(big ? "bloodEffect5" : "bloodEffect1", pos);
  playEffect("bloodEffect2", pos);
  playEffect("smokeEffect1", pos);
  // One roll decides both extras: on the killing shot 0.9 plays smokeEffect2 and bloodEffect4, 0.6
  // only bloodEffect4, and 0.3 neither.
  const float r = hitRnd().value();
  if (r > 0.8f) playEffect("smokeEffect2", pos);
  if (isDead() && !bDeadEffect) {
    if (r > 0.5f) playEffect("bloodEffect4", pos);
    // Raised whatever the roll said, so bloodEffect4 gets a single chance per death.
    bDeadEffect = true;
  }
}

void ZombieController::myEffect2(const gs::RaycastHit2D& hit) {
  playEffect("smokeEffect3", hit.point);
  if (hitRnd().value() > 0.8f) playEffect("smokeEffect4", hit.point);
}
