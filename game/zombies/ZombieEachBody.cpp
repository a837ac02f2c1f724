/*
 * Turns hits on one body piece into loss of the piece's own health, damage to the whole zombie,
 * and coins and score for the player. Direct hits and burn ticks go through the controller's
 * TakeDamage. AttackEachDeadBody wears down only the piece, frees it through OffBody once its
 * health is gone, and reports the loss to ZombieSplit. Pushes and hinge checks reach the rigid
 * body through physicsBody, which looks it up by slot on each call. The effect, fight and split
 * objects may be absent, and the code then skips that step or falls back.
 */
#include "game/zombies/ZombieEachBody.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/DBConstant.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/zombies/Effect.h"
#include "game/zombies/ObjectPool.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieSplit.h"

namespace {
gs::Random& partRnd() { return gs::Random::shared(); }
}  // namespace

ShotTarget* ZombieEachBody::shotTarget() const { return mZomController.get(); }
ZombieController* ZombieEachBody::getController() const { return mZomController.get(); }
ZombieSplit* ZombieEachBody::getSplit() const { return mZomSplit.get(); }

// Needs thisBody set beforehand, because the kind picks both multipliers. The presentation variant
// is read only here, so a later switch leaves the old multiplier in place until init runs again.
void ZombieEachBody::init(float blood) {
  bloodOfcomponent = maxBloodCompo = blood;
  // The seated variant's trunk (torso and seat) takes half.
  multiple = isLimb() ? 0.03f : thisBody == EachBody::head ? 2.0f : DataManager::isToilet() ? 0.5f : 1.0f;
  mScoreRate = isLimb() ? 0.03f : thisBody == EachBody::head ? 2.7f : 1.0f;
}

// ---- damage ----

float ZombieEachBody::takeDamage(float attack, gs::Vec2 forceDir, gs::Vec2 point) {
  ZombieController* z = mZomController.get();
  if (!z) return 0;
  // The piece loses the raw attack, without the multiplier, and does so before the lost check, so
  // a severed piece keeps wearing down.
  bloodOfcomponent -= attack;
  // A severed part no longer hurts its zombie; hits on it are the dead-body kind.
  if (mIsLost) return 0;
  // A head hit of 10 sends 20 to the zombie and scores 27, while a limb hit of 10 sends 0.3 and
  // scores 0.3. Coins follow what the controller reports as dealt; score follows the raw attack.
  const float dealt = z->TakeDamage(*this, multiple * attack, forceDir, point, true);
  DataManager::calGameCoin(dealt);
  DataManager::calGameScore(mScoreRate * attack);
  return dealt;
}

void ZombieEachBody::takeFire(gs::Vec2 forceDir, gs::Vec2 point) {
  // One burn runs per part. A second fire hit only raises the flag, so the running burn keeps its
  // first direction and point.
  if (mFireTake && isRoutineRunning(mFireTake)) {
    bResetFiring = true;
    return;
  }
  mFireTake = startRoutine(burn(forceDir, point));
}

gs::Routine ZombieEachBody::burn(gs::Vec2 forceDir, gs::Vec2 point) {
  int duration = mBurnDuration;
  if (duration <= 0) duration = std::atoi(DBConstant::GetValue(DBConstant::BlueBulletDamageDuration).c_str());
  const float total = static_cast<float>(std::atof(DBConstant::GetValue(DBConstant::BlueBulletDamage).c_str()));
  const float tick = duration > 0 ? total / static_cast<float>(duration) : 0;
  // With a total of 50 over 5 ticks, each tick takes 10 from the part and sends 20 to the zombie
  // on a head. If the flag is up when i is 2, i becomes 5, that third tick still runs, and the
  // loop then ends. A duration of zero or less ends it before any damage.
  for (int i = 0;;) {
    if (i >= duration) break;
    if (bResetFiring) {
      // A fire hit during the burn makes this tick the last.
      i = duration;
      bResetFiring = false;
    }
    bIsFiring = true;
    bloodOfcomponent -= tick;
    ZombieController* z = mZomController.get();
    const float dealt = z ? z->TakeDamage(*this, tick * multiple, forceDir, point, false) : 0;
    // Damage lands at the start of the second, its coins and score at the end.
    co_await gs::WaitForSeconds{1};
    DataManager::calGameCoin(dealt);
    DataManager::calGameScore(tick * mScoreRate);
    ++i;
  }
  mFireTake = 0;
  bIsFiring = false;
}

bool ZombieEachBody::stillHinged() const {
  if (!DataManager::isBodyBroken()) return !bIsHingleFalse;
  gs::Rigidbody2D* body = physicsBody();
  auto* hinge = body ? body->gameObject()->getComponent<gs::HingeJoint2D>() : nullptr;
  // A missing body or hinge counts as unpinned, so AttackEachDeadBody then only pushes the piece.
  return hinge && hinge->enabled();
}

std::string ZombieEachBody::physicsTag() const {
  gs::Rigidbody2D* body = physicsBody();
  return body ? body->gameObject()->tag() : std::string{};
}

void ZombieEachBody::pushFrom(bool halfSpeed, gs::Vec2 forceDir, gs::Vec2 point) {
  Effect* effects = Effect::Instance();
  GameController* fight = GameController::Instance();
  const float speed = (fight ? fight->curGunBulletVelocity() : 0) * (halfSpeed ? 0.5f : 1.0f);
  // The half-speed push draws from its own pool.
  ObjectPool* pool = effects ? (halfSpeed ? effects->op_bullet2.get() : effects->op_bullet.get()) : nullptr;
  if (pool && effects->firePush(*pool, point, forceDir, speed)) return;
  // Without the gore service (or a gun speed) the push lands straight on the piece.
  if (gs::Rigidbody2D* body = physicsBody(); body && body->simulated())
    body->AddForceAtPosition(forceDir * (halfSpeed ? 4.0f : 10.0f), point, gs::ForceMode2D::Impulse);
}

void ZombieEachBody::AttackEachDeadBody(float damage, gs::Vec2 forceDir, gs::Vec2 point) {
  bloodOfcomponent -= damage;
  if (bloodOfcomponent <= 0 && thisBody != EachBody::stomach && stillHinged()) {
    const std::string tag = physicsTag();
    // A piece carried off with the one above it was counted then; it only comes apart now.
    const bool counted = mIsLost;
    // Both values are read before this call because OffBody sets mIsLost itself; read afterwards,
    // the loss would never reach OnSplitHit.
    OffBody(forceDir, point);
    if (ZombieSplit* split = mZomSplit.get(); split && !counted) split->OnSplitHit(static_cast<int>(thisBody), tag);
    return;
  }
  pushFrom(true, forceDir, point);
}

void ZombieEachBody::OffBody(gs::Vec2 forceDir, gs::Vec2 point) {
  // The trunk is what the other pieces hang from, so it never comes off.
  if (thisBody == EachBody::stomach) return;
  pushFrom(false, forceDir, point);
  if (DataManager::isBodyBroken()) {
    if (gs::Rigidbody2D* body = physicsBody()) {
      if (auto* hinge = body->gameObject()->getComponent<gs::HingeJoint2D>()) hinge->setEnabled(false);
      if (ZombieSplit* split = mZomSplit.get()) split->detachPiece(body->transform());
      else body->transform().setParent(nullptr, true);
    }
  } else {
    // With gore off the hinge stays enabled and the piece stays attached; only this flag stops it
    // from coming off twice.
    bIsHingleFalse = true;
  }
  // A thigh or upper arm has a calf or forearm hinged to it, so the split is also told by tag
  // which one went.
  const bool carries = thisBody == EachBody::isLoseLongLeg || thisBody == EachBody::isLoseLongHand;
  if (carries)
    if (ZombieSplit* split = mZomSplit.get()) split->OnSplitHit2(physicsTag());
  mIsLost = true;
}

void ZombieEachBody::lame() {
  GameController* fight = GameController::Instance();
  // Counts the gun's attack, not the damage dealt. From 10, an attack of 4 leaves 6, 2, then -2,
  // so the third hit sends the message; exactly 0 does not.
  lameDamage -= fight ? fight->curGunAttack() : 0;
  // The names must match ZombieController's methods, since they are looked up as text.
  if (lameDamage < 0 && isLimb() && gameObject()) gameObject()->sendMessageUpwards(isLeft ? "setLameLeft" : "setLameRight");
}

// ---- gore ----

void ZombieEachBody::meatShow(gs::Vec2 pos) {
  Effect* effects = Effect::Instance();
  if (bIsFiring || !effects || !effects->op_meat1) return;
  // The upper bound is exclusive, as the child lookup in GetRandExplosionPoint relies on, so 3 or
  // 4 pieces fly.
  for (int i = partRnd().range(3, 5); i > 0; --i) effects->throwMeat(*effects->op_meat1, pos, false);
}

void ZombieEachBody::meatShow1(gs::Vec2 pos) {
  Effect* effects = Effect::Instance();
  if (bIsFiring || !effects || !effects->op_meat1) return;
  if (partRnd().value() > 0.5f) effects->throwMeat(*effects->op_meat1, pos, false);
}

void ZombieEachBody::meat2Show(gs::Vec2 pos, bool isplay) {
  Effect* effects = Effect::Instance();
  if (bIsFiring || !effects || !effects->op_meat2) return;
  // isplay forces the throw; otherwise about 30% of calls throw 2 or 3 pieces.
  if (!isplay && partRnd().value() >= 0.3f) return;
  for (int i = partRnd().range(2, 4); i > 0; --i) effects->throwMeat(*effects->op_meat2, pos, false);
}

void ZombieEachBody::headPlay() {
  gs::Animator* a = HeadMeat.get();
  if (!a) return;
  // The renderer is switched back on first because headDis hides the gore by disabling it;
  // onceHeadMeat stays set after that.
  if (auto* r = a->gameObject()->getComponent<gs::SpriteRenderer>()) r->setEnabled(true);
  const float r = partRnd().value();
  a->play(r < 0.33f ? "head" : r < 0.66f ? "head1" : "head2", 0, 0);
  onceHeadMeat = true;
}

void ZombieEachBody::headDis() {
  if (gs::Animator* a = HeadMeat.get())
    if (auto* r = a->gameObject()->getComponent<gs::SpriteRenderer>()) r->setEnabled(false);
}

gs::Vec3 ZombieEachBody::GetRandExplosionPoint() const {
  gs::GameObject* points = mExplosionPoint.get();
  if (!points || points->transform().childCount() == 0) return gs::Vec3(0, 0, 0);
  const int n = points->transform().childCount();
  return points->transform().child(partRnd().range(0, n))->position();
}

gs::Rigidbody2D* ZombieEachBody::physicsBody() const {
  // The physics node of the part's slot (whether the piece hangs in the skeleton or lies apart).
  ZombieSplit* split = mZomSplit.get();
  // The seat part keeps slot -1, so it has no body here and pushes on it do not reach one.
  if (split && mindexNum >= 0 && mindexNum < ZombieSplit::kParts)
    if (gs::GameObject* node = split->RBbody[static_cast<size_t>(mindexNum)].get()) return node->getComponent<gs::Rigidbody2D>();
  return nullptr;
}
