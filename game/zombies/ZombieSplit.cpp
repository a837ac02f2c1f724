/*
 * Switches a zombie between its animated skeleton (ANIbody) and a simulated ragdoll (RBbody), and
 * takes pieces off it. A knock-down, a limb loss or a blast runs as a routine: enterRagdoll hands
 * the joints to the physics nodes, a push throws the body, and after some waits getUp gives the
 * joints back and blends from the lying pose into a get-up. allowOutRB is true while the body may
 * be knocked down and false from enterRagdoll until getUp finishes, so a dead body never regains
 * it. The leg counters are saved on the way down, raised as pieces come off and written back to
 * the animator on the way up. Pieces that come off move under mSevered, which puts them out of
 * reach of the loops over the skeleton.
 */
#include "game/zombies/ZombieSplit.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"
#include "game/data/DBMonster.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/flow/SettingData.h"
#include "game/zombies/Effect.h"
#include "game/zombies/ObjectPool.h"
#include "game/zombies/ZombieBodyDir.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieEachBody.h"
#include "game/zombies/ZombieTypes.h"

namespace {

using K = ZombieEachBody::EachBody;
gs::Random& splitRnd() { return gs::Random::shared(); }

// Without a GameController the speed is 0, which leaves push to its fallback if the effect service
// refuses such a shot.
float bulletVelocity() {
  GameController* fight = GameController::Instance();
  return fight ? fight->curGunBulletVelocity() : 0;
}

// The gun's bullet speed is what throws one piece off (a limb of a few kilograms); a knock-down
// throws the whole body, ten times heavier, so its projectile flies ten times as fast (Box2D
// caps a body's flight at 120 units a second, which the heaviest guns reach). A dead body falls
// by itself and only gets the gun's push.
constexpr float kWholeBodyPush = 10;

// Degrees in (-180, 180], so a pose blends the short way round.
float wrapped(float deg) {
  // For example 270 becomes -90, 540 becomes 180, and -180 becomes 180, as the lower end is
  // excluded. fmod keeps the sign of its input, hence the two corrections.
  deg = std::fmod(deg, 360.0f);
  if (deg > 180) deg -= 360;
  if (deg <= -180) deg += 360;
  return deg;
}

// A missing node reads as the world origin, so a caller that needs a real place must know the slot
// is filled.
gs::Vec3 worldOf(const gs::Ref<gs::GameObject>& node) { return node ? node->transform().position() : gs::Vec3(0, 0, 0); }

}  // namespace

// ---- parts ----

ZombieEachBody* ZombieSplit::getEachBody(int index) const {
  if (index < 0 || index >= kParts || !ANIbody[static_cast<size_t>(index)]) return nullptr;
  gs::GameObject* node = ANIbody[static_cast<size_t>(index)].get();
  if (auto* part = node->getComponent<ZombieEachBody>()) return part;
  // The part sits on the node's hit box.
  for (gs::Transform* c : node->transform().children())
    if (auto* part = c->gameObject().getComponent<ZombieEachBody>()) return part;
  return nullptr;
}

// A slot belongs to the skeleton while its physics node hangs directly under the node tagged
// "RigidAll". detachPiece changes that parent, so a torn piece drops out of the ragdoll loops
// without any flag of its own.
bool ZombieSplit::inSkeleton(int slot) const {
  if (slot < 0 || slot >= kParts || !RBbody[static_cast<size_t>(slot)]) return false;
  gs::Transform* parent = RBbody[static_cast<size_t>(slot)]->transform().parent();
  return parent && parent->gameObject().compareTag("RigidAll");
}

void ZombieSplit::detachPiece(gs::Transform& node) {
  // The holder is made when the first piece comes off and then reused. It is placed beside the
  // zombie when there is a parent, so the pieces do not slide along when fixedUpdate moves the
  // root.
  if (!mSevered) {
    gs::Transform* beside = transform().parent();
    mSevered = beside ? beside->gameObject().createChild(gameObject()->name() + "_severed") : gameObject()->createChild("severed");
    mSevered->setLayer(ragdoll ? ragdoll->layer() : gameObject()->layer());
    if (auto* own = gameObject()->getComponent<gs::SortingGroup>())
      mSevered->addComponent<gs::SortingGroup>()->setSortingOrder(own->sortingOrder());
    // The pieces keep a ground of their own where the zombie stood: its floor leaves with it.
    mSevered->transform().setPosition(transform().position());
    gs::GameObject* ground = mSevered->createChild("floor");
    ground->setLayer(mFloor ? mFloor->layer() : ZombieTypes::floorLayerOf(static_cast<int>(Constant::LayerEnum::Zombiea)));
    ground->addComponent<gs::Rigidbody2D>()->setBodyType(gs::RigidbodyType2D::Static);
    auto* box = ground->addComponent<gs::BoxCollider2D>();
    // With a height of 1 the box spans -1 to 0, which puts its top edge exactly at the holder's
    // own height. stopPiecesBelowTheFloor relies on that when it takes the holder's y for the
    // floor top.
    box->setOffset(gs::Vec2(0, -0.5f));
    // Wider than the body's floor: a blast throws pieces far.
    box->setSize(gs::Vec2(kSeveredFloorWidth, 1));
    box->setFriction(0.9f);
  }
  // The world pose is kept, so the piece does not jump when it changes parent.
  node.setParent(&mSevered->transform(), true);
}

void ZombieSplit::onDestroy() {
  // The pieces that came off go with their zombie.
  if (mSevered && mSevered.get() != gameObject() && !mSevered->transform().isChildOf(&transform())) gs::destroy(mSevered.get());
}

void ZombieSplit::start() {
  mZomController = gameObject()->getComponent<ZombieController>();
  animator = gameObject()->getComponent<gs::Animator>();
  // Remembered here because enterRagdoll takes the controller off the animator; getUp builds its
  // override on this one.
  if (animator) mRuntimeAnimatorController = animator->controller();
  mPartsPath.assign(kParts, std::string{});
  gs::Transform* root = &transform();
  // Each path runs from below the root down to the joint, names joined by "/", built by walking
  // upwards and putting each parent in front: "c", then "b/c", then "a/b/c". This has to happen
  // while the joints still hang in the skeleton, because enterRagdoll moves them under the physics
  // nodes. An empty slot keeps an empty path, which getUp skips.
  for (int i = 0; i < kParts; ++i) {
    std::string path;
    for (gs::Transform* t = ANIbody[static_cast<size_t>(i)] ? &ANIbody[static_cast<size_t>(i)]->transform() : nullptr;
         t && t != root; t = t->parent())
      path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
    mPartsPath[static_cast<size_t>(i)] = path;
  }
  const bool toilet = DataManager::isToilet();
  if (mMaTong) mMaTong->setActive(toilet);
  // In the toilet mode the sprites directly under slot 2 are hidden, while the seat and the circle
  // collider are switched on.
  if (toilet && ANIbody[2])
    for (gs::Transform* c : ANIbody[2]->transform().children())
      if (auto* r = c->gameObject().getComponent<gs::SpriteRenderer>()) r->setEnabled(false);
  if (auto* seated = gameObject()->getComponent<gs::CircleCollider2D>()) seated->setEnabled(toilet);
}

void ZombieSplit::init(int monsterId) {
  if (!DBMonster::Contain(monsterId)) return;
  const DataMonster& m = DBMonster::Get(monsterId);
  auto initPart = [&m](ZombieEachBody* part) {
    if (!part) return;
    // Health follows the kind of part and not its slot, so the left and right pieces of one kind
    // start equal. An unknown monster id has already returned above and leaves the parts as they
    // were.
    switch (part->thisBody) {
      case K::isLoseShortLeg: part->init(static_cast<float>(m.getXiaotuiBlood())); break;
      case K::isLoseLongLeg: part->init(static_cast<float>(m.getDatuiBlood())); break;
      case K::isLoseShortHand: part->init(static_cast<float>(m.getXiaobiBlood())); break;
      case K::isLoseLongHand: part->init(static_cast<float>(m.getDabiBlood())); break;
      case K::head: part->init(static_cast<float>(m.getHeadBlood())); break;
      case K::stomach: part->init(static_cast<float>(m.getBodyBlood())); break;
    }
  };
  for (int i = 0; i < kParts; ++i) initPart(getEachBody(i));
  if (DataManager::isToilet() && mMaTong) initPart(mMaTong->getComponent<ZombieEachBody>());
}

// ---- entering and leaving the ragdoll ----

void ZombieSplit::saveLegState() {
  // Once enterRagdoll has removed the controller there is nothing to read, and this check keeps
  // the saved values from being overwritten while the body is down.
  if (!animator || !animator->hasController()) return;
  mShortLeg = animator->getInteger("isLoseShortLeg");
  mLongLeg = animator->getInteger("isLoseLongLeg");
  mLame = animator->getBool("lame");
  mHurtLevel = animator->getFloat("hurtLevel");
}

void ZombieSplit::restoreLegState() {
  // Works only after getUp has given the animator its new controller. The counts written may be
  // higher than those saved, since pieces lost in the meantime raise them.
  if (!animator || !animator->hasController()) return;
  animator->setInteger("isLoseShortLeg", mShortLeg);
  animator->setInteger("isLoseLongLeg", mLongLeg);
  animator->setBool("lame", mLame);
  animator->setFloat("hurtLevel", mHurtLevel);
}

void ZombieSplit::enterRagdoll(bool saveLegs) {
  // A body off every lane (or one moved to another layer, the survivor) still needs a lane to land on.
  if (RBbody[2] && ZombieTypes::floorLayerOf(RBbody[2]->layer()) < 0)
    changeLayer(Constant::layerName(Constant::LayerEnum::Zombiea));
  // From here fixedUpdate makes the root follow the torso, and zbSplit turns further knock-downs
  // away until getUp sets allowOutRB again.
  mFix = true;
  allowOutRB = false;
  if (ragdoll) {
    // fixedUpdate shifts the ragdoll against the root during a fall. That leftover offset is
    // cleared before the nodes take their new pose.
    ragdoll->transform().setLocalPosition(gs::Vec3(0, 0, 0));
    ragdoll->transform().setLocalRotation(0);
  }
  // The physics nodes take the pose the animator left.
  for (int i = 0; i < kParts; ++i) {
    // Pieces that came off earlier are passed over and stay where they lie.
    if (!inSkeleton(i) || !ANIbody[static_cast<size_t>(i)]) continue;
    gs::Transform& node = RBbody[static_cast<size_t>(i)]->transform();
    const gs::Transform& joint = ANIbody[static_cast<size_t>(i)]->transform();
    node.setPosition(joint.position());
    node.setRotation(joint.rotation());
  }
  // Must come before the controller is taken away, as saveLegState reads its parameters. Dead
  // passes false: a corpse does not get up, so its leg state is not needed.
  if (saveLegs) saveLegState();
  if (animator) {
    // With the animator off, no clip writes over the joints that physics now moves.
    animator->setController(nullptr);
    animator->setEnabled(false);
  }
  for (int i = 0; i < kParts; ++i) {
    if (!inSkeleton(i) || !ANIbody[static_cast<size_t>(i)]) continue;
    gs::Transform& joint = ANIbody[static_cast<size_t>(i)]->transform();
    // Each visible joint becomes a child of its physics node with no offset, so from now on the
    // picture follows the simulation.
    joint.setParent(&RBbody[static_cast<size_t>(i)]->transform(), true);
    joint.setLocalPosition(gs::Vec3(0, 0, 0));
    joint.setLocalRotation(0);
  }
  for (int i = 0; i < kParts; ++i)
    if (inSkeleton(i))
      if (auto* body = RBbody[static_cast<size_t>(i)]->getComponent<gs::Rigidbody2D>()) {
        // Simulation starts only when all nodes are in place, and the speeds are zeroed so that
        // motion left from an earlier fall does not carry over.
        body->setSimulated(true);
        body->setVelocity(gs::Vec2(0, 0));
        body->setAngularVelocity(0);
      }
  if (mFloor) {
    // The floor stays under the feet as they were while the root follows the torso over it.
    mFloorAt = transform().position();
    mFloor->transform().setPosition(mFloorAt);
    mFloor->transform().setRotation(0);
    if (auto* ground = mFloor->getComponent<gs::Collider2D>()) ground->setEnabled(true);
  }
}

void ZombieSplit::fixedUpdate() {
  if (mSevered) stopPiecesBelowTheFloor();
  // The root follows only while a living body is down: getUp clears mFix, and so does a death.
  if (!mFix || !ragdoll || !ANIbody[2]) return;
  // The root (its colliders, its draw order) follows the torso; the ragdoll stays where it is.
  const float x = ANIbody[2]->transform().position().x;
  gs::Transform& body = ragdoll->transform();
  gs::Vec3 p = transform().position();
  // Only x is taken from the torso; the root keeps its height however the body bounces.
  p.x = x;
  if (body.parent() == &transform()) {
    body.moveParentKeepingWorldPose(p);  // as taking it off the root and back, unannounced
  } else {
    body.setParent(nullptr, true);
    transform().setPosition(p);
    body.setParent(&transform(), true);
  }
  // The floor does not come along: a floor moving under the lying pieces would keep them awake.
  if (mFloor) mFloor->transform().setPosition(mFloorAt);
}

void ZombieSplit::stopPiecesBelowTheFloor() {
  // A piece thrown past the end of its floor falls through the ground and would go on falling for
  // ever, a body stepped for nothing; well out of sight under the floor it stops.
  constexpr float kDepth = 6;
  // With the floor top at 0, a piece at -5 is left alone and one at -6 or lower is stopped. A
  // stopped piece is no longer simulated, so later steps pass it over.
  const float floorTop = mSevered->transform().position().y;
  for (gs::Transform* piece : mSevered->transform().children()) {
    auto* body = piece->gameObject().getComponent<gs::Rigidbody2D>();
    if (!body || !body->simulated() || piece->position().y > floorTop - kDepth) continue;
    body->setSimulated(false);
    piece->gameObject().setActive(false);
  }
}

// Undoes the joint half of enterRagdoll: each joint goes back under its skeleton parent, or under
// the root where kSkeletonParent is negative, with its world pose kept so nothing moves yet.
// Joints of torn pieces stay with their physics nodes.
void ZombieSplit::leaveRagdoll() {
  for (int i = 0; i < kParts; ++i) {
    if (!inSkeleton(i) || !ANIbody[static_cast<size_t>(i)]) continue;
    const int up = kSkeletonParent[static_cast<size_t>(i)];
    gs::Transform* parent = up < 0 ? &transform() : ANIbody[static_cast<size_t>(up)] ? &ANIbody[static_cast<size_t>(up)]->transform() : nullptr;
    if (parent) ANIbody[static_cast<size_t>(i)]->transform().setParent(parent, true);
  }
  for (int i = 0; i < kParts; ++i)
    if (inSkeleton(i))
      if (auto* body = RBbody[static_cast<size_t>(i)]->getComponent<gs::Rigidbody2D>()) body->setSimulated(false);
}

void ZombieSplit::getUp(bool triggerFirst) {
  // Cleared before the check for death, so a zombie that died while down stays in its ragdoll and
  // its root stops following.
  mFix = false;
  if (!mZomController || mZomController->isDead()) return;
  // The world positions are noted before leaveRagdoll changes the parents.
  for (int i = 0; i < kParts; ++i) oriP[static_cast<size_t>(i)] = worldOf(ANIbody[static_cast<size_t>(i)]);
  leaveRagdoll();
  if (mFloor)
    if (auto* ground = mFloor->getComponent<gs::Collider2D>()) ground->setEnabled(false);
  if (!animator) return;
  // The pose the body lies in, as a clip in place of "empty": the get-up blends from it, so the
  // parts do not jump back to the skeleton's pose.
  auto pose = std::make_shared<gs::AnimationClip>("physicalPose");
  pose->setLength(1);
  std::array<gs::Vec3, kParts> lying{};
  std::array<float, kParts> lyingAngle{};
  std::array<bool, kParts> held{};
  for (int i = 0; i < kParts; ++i) {
    gs::GameObject* node = ANIbody[static_cast<size_t>(i)].get();
    // Leaves out joints that no longer hang under the root, such as those of pieces moved beside
    // the zombie, and joints with no path to name their curves by.
    if (!node || !node->transform().isChildOf(&transform()) || mPartsPath[static_cast<size_t>(i)].empty()) continue;
    held[static_cast<size_t>(i)] = true;
    const gs::Transform& t = node->transform();
    lying[static_cast<size_t>(i)] = t.localPosition();
    lyingAngle[static_cast<size_t>(i)] = wrapped(t.localRotation());
    const std::string& path = mPartsPath[static_cast<size_t>(i)];
    pose->setCurve(path, gs::AnimProperty::PositionX, gs::AnimationCurve::constant(t.localPosition().x));
    pose->setCurve(path, gs::AnimProperty::PositionY, gs::AnimationCurve::constant(t.localPosition().y));
    pose->setCurve(path, gs::AnimProperty::RotationZ, gs::AnimationCurve::constant(lyingAngle[static_cast<size_t>(i)]));
  }
  // The override wraps the remembered controller, so states and transitions are the same and only
  // the clip "empty" is replaced by the lying pose.
  auto controller = std::make_shared<gs::AnimatorOverrideController>(mRuntimeAnimatorController);
  controller->setOverride("empty", pose);
  // What the clips do not move falls back to the skeleton at rest, not to the lying pose.
  for (int i = 0; i < kParts; ++i)
    if (held[static_cast<size_t>(i)]) {
      gs::Transform& t = ANIbody[static_cast<size_t>(i)]->transform();
      t.setLocalPosition(restLocalPosition[static_cast<size_t>(i)]);
      t.setLocalRotation(restLocalRotation[static_cast<size_t>(i)]);
    }
  animator->setController(controller);
  animator->rebind();
  for (int i = 0; i < kParts; ++i)
    if (held[static_cast<size_t>(i)]) {
      // The rest pose was needed only while rebind ran. The lying pose goes back on at once, so
      // the body does not stand up for a moment before the blend begins.
      gs::Transform& t = ANIbody[static_cast<size_t>(i)]->transform();
      t.setLocalPosition(lying[static_cast<size_t>(i)]);
      t.setLocalRotation(lyingAngle[static_cast<size_t>(i)]);
    }
  animator->setEnabled(true);
  // probe has to come first: it sets statu, which sendBoxMessage reads and which also names the
  // trigger fired below.
  probe();
  sendBoxMessage();
  animator->play("physicalPosition", 0, 0);
  for (int layer = 1; layer <= 3; ++layer) animator->play("normal", layer, 0);
  if (triggerFirst) {
    animator->setTrigger(statu);
    restoreLegState();
  } else {
    restoreLegState();
    animator->setTrigger(statu);
  }
  // Set at the very end, so the body can be knocked down again only once it is fully back under
  // the animator. limbLoss also reads it to learn whether the get-up went through.
  allowOutRB = true;
  ++mGetUps;
  gameObject()->sendMessage("Pause");
}

// Without a direction probe the body counts as kneeling. The answer is kept in statu, so the box
// message and the get-up trigger agree.
std::string ZombieSplit::probe() {
  ++mProbeCount;
  statu = considerMyDir ? considerMyDir->considerDir() : std::string("toKneel");
  return statu;
}

void ZombieSplit::sendBoxMessage() { gameObject()->sendMessage(statu == "toKneel" ? "midBox" : "smallBox"); }

void ZombieSplit::push(gs::Vec2 point, gs::Vec2 forceDir, float speedScale, bool throwDown) {
  Effect* effects = Effect::Instance();
  const bool dead = mZomController && mZomController->isDead();
  // The whole-body throw meets the trunk: flown at the height of a head or a foot it would throw
  // that piece off alone.
  gs::Vec2 at = point;
  if (gs::Collider2D* solid = RBbody[2] ? RBbody[2]->getComponent<gs::Collider2D>() : nullptr) {
    const gs::Rect box = solid->bounds();
    // The height is held within the middle half of the trunk's box. For a box from y 1 to 3 that
    // is 1.5 to 2.5, so a hit at 3.2 is moved to 2.5 and one at 2 stays.
    at.y = std::min(std::max(point.y, box.y + box.height * 0.25f), box.y + box.height * 0.75f);
  }
  // A living body gets ten times the gun's speed: at 8 the projectile flies at 80, but at 8 for a
  // corpse or when throwDown is false. If firePush accepts the shot, the fallback below is not
  // used.
  if (effects && effects->op_bullet && effects->firePush(*effects->op_bullet, at, forceDir, bulletVelocity() * speedScale * (throwDown && !dead ? kWholeBodyPush : 1.0f)))
    return;
  // Without the gore service (or a gun speed) the shot's push lands on the trunk, at the point it hit, so the
  // whole body tips over (a piece that comes off gets its own push from OffBody).
  gs::Rigidbody2D* trunk = RBbody[2] ? RBbody[2]->getComponent<gs::Rigidbody2D>() : nullptr;
  if (trunk && trunk->simulated()) trunk->AddForceAtPosition(forceDir * 90.0f, point, gs::ForceMode2D::Impulse);
}

// ---- knock-down, limb loss, death ----

gs::Routine ZombieSplit::lieThenGetUp(float firstWait, bool triggerFirst) {
  // With a first wait of 0.5 the body lies for 0.5 + 3 x 0.5 = 2 seconds. Probing again each half
  // second keeps the box in step with a body that is still rolling.
  co_await gs::WaitForSeconds{firstWait};
  for (int round = 0; round < 3; ++round) {
    probe();
    sendBoxMessage();
    co_await gs::WaitForSeconds{0.5f};
  }
  getUp(triggerFirst);
}

// The waits split waittime into a quarter, a quarter and a half: for 2 seconds the body is probed
// after 0.5 and 1, and gets up at 2.
gs::Routine ZombieSplit::knockDown(float waittime, gs::Vec2 forceDir, gs::Vec2 point, bool IsPhysical) {
  gameObject()->sendMessage("changeZombieLayer");
  gameObject()->sendMessage("Pause");
  enterRagdoll(true);
  gameObject()->sendMessage("Pause");
  if (IsPhysical) {
    if (mZomController && !mZomController->isEnemy()) {
      // The survivor is thrown backwards from its chest.
      const gs::Vec2 chest = RBbody[2] ? RBbody[2]->transform().position().xy() + gs::Vec2(0.5f, 1.0f) : point;
      const gs::Vec2 back = forceDir * -splitRnd().range(1.0f, 2.5f);
      const float speed = std::sqrt(back.x * back.x + back.y * back.y);
      // Zero speed is skipped because the direction is found by dividing by it. For forceDir (1,
      // 0) and a draw of 2, back is (-2, 0): the push starts 0.1 to the left of the chest, heads
      // (-1, 0) and has a speed scale of 2.
      if (speed > 0) push(chest + back * (0.1f / speed), back * (1 / speed), speed);
    } else {
      push(point, forceDir, 1);
    }
  }
  co_await gs::WaitForSeconds{waittime * 0.25f};
  probe();
  sendBoxMessage();
  co_await gs::WaitForSeconds{waittime * 0.25f};
  probe();
  sendBoxMessage();
  co_await gs::WaitForSeconds{waittime * 0.5f};
  getUp(false);
}

void ZombieSplit::zbSplit(gs::Vec2 forceDir, gs::Vec2 point, bool IsPhysical) {
  // A body already down or dead is not knocked down again, so two get-ups cannot overlap.
  if (!allowOutRB || !mZomController || mZomController->isDead()) return;
  ++mKnockDowns;
  // About one knock-down in five is short, 1.1 to 1.3 seconds; the others last 1.9 to 2.5. A
  // positive mFixedWaitTime replaces either.
  float waittime = splitRnd().value() < 0.2f ? splitRnd().range(1.1f, 1.3f) : splitRnd().range(1.9f, 2.5f);
  if (mFixedWaitTime > 0) waittime = mFixedWaitTime;
  mSplit1 = startRoutine(knockDown(waittime, forceDir, point, IsPhysical));
}

gs::Routine ZombieSplit::limbLoss(std::function<void(gs::Vec2, gs::Vec2)> bodyOff, int theBody, gs::Vec2 forceDir,
                                  gs::Vec2 point, bool IsPhysical) {
  gameObject()->sendMessage("changeZombieLayer");
  gameObject()->sendMessage("Pause");
  enterRagdoll(true);
  gameObject()->sendMessage("Pause");
  if (IsPhysical) push(point, forceDir, 1);
  // Runs after enterRagdoll, when the bodies are already simulated and the piece can fly off.
  if (bodyOff) bodyOff(forceDir, point);
  co_await lieThenGetUp(0.5f, true);
  // getUp returns early for a dead zombie and leaves allowOutRB false, so nothing is counted for a
  // corpse. The count is raised after getUp because restoreLegState has by then written the older
  // values.
  if (!allowOutRB || !animator) co_return;
  if (theBody == static_cast<int>(K::isLoseLongLeg)) animator->setInteger("isLoseLongLeg", ++mLongLeg);
  else if (theBody == static_cast<int>(K::isLoseShortLeg)) animator->setInteger("isLoseShortLeg", ++mShortLeg);
}

void ZombieSplit::zbSplit(const std::function<void(gs::Vec2, gs::Vec2)>& bodyOff, int theBody, gs::Transform*, gs::Vec2 forceDir,
                          gs::Vec2 point, bool IsPhysical) {
  if (!allowOutRB) return;
  ++mLimbLosses;
  mSplit2 = startRoutine(limbLoss(bodyOff, theBody, forceDir, point, IsPhysical));
}

void ZombieSplit::Dead(gs::Vec2 forceDir, gs::Vec2 point, bool IsPhysical) {
  gameObject()->sendMessage("changeZombieLayer");
  gameObject()->sendMessage("Pause");
  // Killed while standing: the body drops into the ragdoll here. mFix is cleared straight after,
  // so the root stays put, and the push is the plain one without the whole-body factor.
  if (allowOutRB) {
    enterRagdoll(false);
    mFix = false;
    if (IsPhysical) push(point, forceDir, 1, false);
    return;
  }
  // Already down: the body stays where it lies.
  if (mSplit1) stopRoutine(mSplit1);
  if (mSplit2) stopRoutine(mSplit2);
  mSplit1 = mSplit2 = 0;
  mFix = false;
}

// ---- explosion ----

void ZombieSplit::explode(gs::Vec2, const std::vector<gs::Collider2D*>& hits, float damage, gs::Vec2 theExplodeDir) {
  // A living zombie that is already down ignores the blast, while a corpse takes it in any state.
  if (!(allowOutRB || (mZomController && mZomController->isDead()))) return;
  // The routine keeps Refs instead of raw pointers, so a collider destroyed before it is read
  // comes back null and is skipped.
  std::vector<gs::Ref<gs::Collider2D>> refs;
  for (gs::Collider2D* c : hits)
    if (c) refs.emplace_back(c);
  mExplode = startRoutine(explosion(std::move(refs), damage, theExplodeDir));
}

void ZombieSplit::loseCarried(int slot) {
  if (ZombieEachBody* part = getEachBody(slot)) part->setLost();
  // Carried along by the piece above it: out of the body, still pinned to that piece.
  if (DataManager::isBodyBroken() && inSkeleton(slot)) detachPiece(RBbody[static_cast<size_t>(slot)]->transform());
}

void ZombieSplit::sever(int slot) {
  if (!DataManager::isBodyBroken()) {
    if (ZombieEachBody* part = getEachBody(slot)) part->setHingleFalse();
    return;
  }
  gs::GameObject* node = RBbody[static_cast<size_t>(slot)].get();
  if (!node) return;
  // The joints are switched off before the piece moves, or they would go on pulling it towards the
  // body. A node without a hinge is left in place.
  if (auto* spring = node->getComponent<gs::SpringJoint2D>()) spring->setEnabled(false);
  auto* hinge = node->getComponent<gs::HingeJoint2D>();
  if (!hinge) return;
  hinge->setEnabled(false);
  detachPiece(node->transform());
}

gs::Routine ZombieSplit::explosion(std::vector<gs::Ref<gs::Collider2D>> hits, float damage, gs::Vec2 blastDir) {
  // The part each collider belongs to: a hit box, or a piece's physics node.
  std::vector<std::pair<gs::Collider2D*, ZombieEachBody*>> struck;
  for (const auto& ref : hits) {
    gs::Collider2D* c = ref.get();
    if (!c || !c->gameObject()) continue;
    // The part is looked for on the collider itself, then through the physics node of each slot,
    // and last as slot 2 for anything else of this zombie. One part can therefore be struck
    // through several colliders.
    ZombieEachBody* part = c->gameObject()->getComponent<ZombieEachBody>();
    for (int i = 0; !part && i < kParts; ++i)
      if (RBbody[static_cast<size_t>(i)].get() == c->gameObject()) part = getEachBody(i);
    // The zombie's own body box (or any other collider of it) counts as the torso.
    if (!part && (c->gameObject() == gameObject() || c->transform().isChildOf(&transform()))) part = getEachBody(2);
    if (part) struck.emplace_back(c, part);
  }
  if (struck.empty()) co_return;
  Effect* effects = Effect::Instance();
  const gs::Vec2 at = struck.front().first->transform().position().xy();
  bool allLost = true;
  for (const auto& s : struck) allLost = allLost && s.second->isLost();
  const bool deadBefore = mZomController && mZomController->isDead();
  // Nothing is left to hurt, so the pieces are only stirred: each struck body gets a random push,
  // 3 for a lost piece and 15 for an attached one. No damage, coins or score are given.
  if (allLost || deadBefore) {
    if (effects) effects->playEffect(Effect::Type::bloodEffect3, nullptr, gs::Vec3(at, 0));
    for (const auto& [collider, part] : struck) {
      gs::Rigidbody2D* body = part->physicsBody();
      if (!body) continue;
      gs::Vec2 dir(splitRnd().range(-1.0f, 1.0f), splitRnd().range(-1.0f, 1.0f));
      const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
      dir = length > 0 ? dir * (1 / length) : gs::Vec2(0, 1);
      body->AddForceAtPosition(dir * (part->isLost() ? 3.0f : 15.0f), collider->transform().position().xy(), gs::ForceMode2D::Impulse);
    }
    co_return;
  }
  ZombieEachBody* torso = getEachBody(2);
  GameController* fight = GameController::Instance();
  if (torso) {
    DataManager::calGameCoin(torso->multiple * damage);
    DataManager::calGameScore(torso->mScoreRate * (fight ? fight->curGunAttack() : 0));
  }
  // The damage is taken once per blast, however many parts were struck. isDead() is asked again
  // below, because this call may have killed the zombie.
  if (mZomController) mZomController->TakeDamage(damage);
  if (effects) effects->playEffect(Effect::Type::bloodEffect3, nullptr, gs::Vec3(at, 0));
  meatShow(at);
  if (SettingData::HasCameraShake()) gameObject()->sendMessageUpwards("shakeCamera");
  const bool dead = mZomController && mZomController->isDead();
  if (dead) {
    if (mZomController) {
      mZomController->DeadExplodeEffect(worldOf(ANIbody[2]));
      mZomController->DeadExplodeEffect(worldOf(ANIbody[5]));
    }
  } else if (splitRnd().value() <= mStayUpChance) {
    // It stays on its feet, scorched all over.
    for (int i = 0; i < kParts; ++i)
      if (ZombieEachBody* part = getEachBody(i)) part->explodeBlood(worldOf(ANIbody[static_cast<size_t>(i)]).xy(), false, false, false);
    co_return;
  }
  gameObject()->sendMessage("changeZombieLayer");
  gameObject()->sendMessage("Pause");
  enterRagdoll(true);
  if (dead) mFix = false;
  // Only one leg piece and one arm piece come off per blast.
  std::array<bool, kParts> remaining{};
  // Marks the slots not yet cut off in this blast, so a part struck through two colliders is
  // severed once. The slots still marked get their burns further down.
  remaining.fill(true);
  bool legFlag = true, armFlag = true;
  for (const auto& [collider, part] : struck) {
    const int slot = part->mindexNum;
    bool off = false;
    // Slots 0 and 1 carry the lower pieces 3 and 4, so losing one takes slot + 3 with it and
    // raises both leg counts. The counts must go up after enterRagdoll, whose saveLegState would
    // overwrite them.
    if ((slot == 0 || slot == 1) && legFlag) {
      part->setLost();
      ++mShortLeg;
      ++mLongLeg;
      loseCarried(slot + 3);
      legFlag = false;
      off = true;
    } else if ((slot == 3 || slot == 4) && legFlag) {
      part->setLost();
      ++mShortLeg;
      legFlag = false;
      off = true;
    } else if (slot == 5 && dead) {
      part->setLost();
      off = true;
    } else if ((slot == 6 || slot == 7) && armFlag) {
      // The arms work the same way: slot 6 takes 8 along and slot 7 takes 9, but no count is kept
      // for them.
      part->setLost();
      loseCarried(slot + 2);
      armFlag = false;
      off = true;
    } else if ((slot == 8 || slot == 9) && armFlag) {
      part->setLost();
      armFlag = false;
      off = true;
    }
    if (off && slot >= 0 && slot < kParts && remaining[static_cast<size_t>(slot)]) {
      remaining[static_cast<size_t>(slot)] = false;
      sever(slot);
    }
  }
  if (DataManager::isToilet() && mMaTong)
    if (auto* seat = mMaTong->getComponent<ZombieEachBody>()) seat->explodeBlood(mMaTong->transform().position().xy(), false, true, true);
  for (const auto& [collider, part] : struck)
    if (part->isLost()) part->explodeBlood(part->transform().position().xy(), true, true, dead);
  for (int i = 0; i < kParts; ++i)
    if (remaining[static_cast<size_t>(i)])
      if (ZombieEachBody* part = getEachBody(i)) part->explodeBlood(worldOf(ANIbody[static_cast<size_t>(i)]).xy(), false, true, dead);
  // Thrown last, when the lost parts are marked and cut free, because throwApart gives torn pieces
  // a different speed.
  throwApart(blastDir, dead);
  if (dead) co_return;
  co_await lieThenGetUp(0.5f, true);
}

void ZombieSplit::throwApart(gs::Vec2 blastDir, bool dead) {
  // The wounds' pushes are nudges for pieces of a few kilograms: the blast itself throws the body.
  // A survivor is thrown over backwards from the chest, so it lies rather than slumps where it
  // stood; a killed one comes apart, the torn pieces flying furthest.
  const float length = std::sqrt(blastDir.x * blastDir.x + blastDir.y * blastDir.y);
  // A blast with no direction throws to the right, which also avoids a division by zero.
  const gs::Vec2 along = length > 0 ? blastDir * (1 / length) : gs::Vec2(1, 0);
  auto throwPiece = [](gs::GameObject* node, gs::Vec2 velocity, bool fromTop) {
    gs::Rigidbody2D* body = node ? node->getComponent<gs::Rigidbody2D>() : nullptr;
    if (!body || !body->simulated()) return;
    gs::Vec2 at = body->position();
    if (gs::Collider2D* solid = node->getComponent<gs::Collider2D>(); solid && fromTop) {
      const gs::Rect box = solid->bounds();
      // Pushing at the top centre of the box instead of the middle makes the body turn over as
      // well as move.
      at = gs::Vec2(box.x + box.width / 2, box.yMax());
    }
    // Multiplying by the mass makes the speed gained the same for light and heavy pieces: a
    // velocity of 3 on a mass of 4 is an impulse of 12, and 12 / 4 gives 3 again.
    body->AddForceAtPosition(velocity * body->mass(), at, gs::ForceMode2D::Impulse);
  };
  if (!dead) {
    throwPiece(RBbody[2].get(), along * 3.0f + gs::Vec2(0, 1.0f), true);
    return;
  }
  for (int i = 0; i < kParts; ++i) {
    ZombieEachBody* part = getEachBody(i);
    const bool torn = part && part->isLost();
    // One roll scales both parts of a torn piece's velocity, so its angle stays the same and only
    // the distance varies. Blown to the right with a roll of 1, a torn piece gets (3.5, 3) and an
    // attached one (2, 1).
    const float spread = splitRnd().range(0.7f, 1.3f);
    const gs::Vec2 velocity = torn ? along * (3.5f * spread) + gs::Vec2(0, 3.0f * spread) : along * 2.0f + gs::Vec2(0, 1.0f);
    throwPiece(RBbody[static_cast<size_t>(i)].get(), velocity, false);
  }
}

void ZombieSplit::meatShow(gs::Vec2 pos) {
  Effect* effects = Effect::Instance();
  if (!effects) return;
  const int rounds = splitRnd().range(2, 4);
  for (int i = 0; i < rounds; ++i) {
    if (effects->op_meat1) effects->throwMeat(*effects->op_meat1, pos, true);
    if (effects->op_meat2) effects->throwMeat(*effects->op_meat2, pos, true);
  }
}

// ---- leg bookkeeping ----

void ZombieSplit::OnSplitHit(int bodyType, const std::string& tag) {
  if (mZomController && mZomController->isDead()) return;
  if (bodyType == static_cast<int>(K::isLoseShortLeg)) {
    ++mShortLeg;
  } else if (bodyType == static_cast<int>(K::isLoseLongLeg)) {
    ++mLongLeg;
    // A long leg takes its lower piece along, so that one is counted too, but only while it is
    // still in the skeleton; a shin lost earlier has had its turn.
    if ((tag == "RigidFrontFoot" && inSkeleton(3)) || (tag == "RigidBackFoot" && inSkeleton(4))) ++mShortLeg;
  }
}

void ZombieSplit::OnSplitHit2(const std::string& tag) {
  const int shin = tag == "RigidFrontFoot" ? 3 : tag == "RigidBackFoot" ? 4 : -1;
  if (shin < 0) return;
  const bool gore = DataManager::isBodyBroken();
  if (gore && RBbody[0])
    if (auto* spring = RBbody[0]->getComponent<gs::SpringJoint2D>()) spring->setEnabled(false);
  // With gore on, detachPiece below takes the shin out of the skeleton, so a second call for the
  // same foot ends here and does not count it again.
  if (!inSkeleton(shin)) return;
  if (gore) detachPiece(RBbody[static_cast<size_t>(shin)]->transform());
  if (ZombieEachBody* part = getEachBody(shin)) part->setLost();
  ++mShortLeg;
}

// ---- layers, death, destroy ----

void ZombieSplit::changeLayer(const std::string& layerName) {
  const int layer = engine().system<gs::PhysicsLayers>().nameToLayer(layerName);
  // An unknown layer name changes nothing.
  if (layer < 0) return;
  if (ragdoll) ragdoll->setLayer(layer);
  for (const auto& node : RBbody)
    if (node) node->setLayer(layer);
  // The floor moves only when the new layer has a floor layer of its own; otherwise it keeps the
  // one it had.
  if (const int floor = ZombieTypes::floorLayerOf(layer); floor >= 0 && mFloor) mFloor->setLayer(floor);
  if (mDirFloor) mDirFloor->setLayer(static_cast<int>(Constant::LayerEnum::Dir));
}

void ZombieSplit::limitDie() {
  // The arm hinges, slots 6 to 9, lose their angle limits 0.7 seconds after the call, so the arms
  // can then swing freely.
  invoke("limitDie", 0.7f, [this] {
    for (int slot : {8, 9, 6, 7})
      if (RBbody[static_cast<size_t>(slot)])
        if (auto* hinge = RBbody[static_cast<size_t>(slot)]->getComponent<gs::HingeJoint2D>()) hinge->setUseLimits(false);
  });
}

void ZombieSplit::destroy() {
  auto release = [](gs::GameObject& node) {
    // Running effects finish on their own.
    for (gs::ParticleSystem* effect : node.getComponentsInChildren<gs::ParticleSystem>())
      if (effect->gameObject() != &node) effect->gameObject()->transform().setParent(nullptr, true);
  };
  for (int i = 0; i < kParts; ++i) {
    if (!ANIbody[static_cast<size_t>(i)]) continue;
    release(*ANIbody[static_cast<size_t>(i)]);
    ZombieEachBody* part = getEachBody(i);
    // A lost piece that no longer hangs under the root would outlive the zombie, so it is
    // destroyed by hand.
    if (part && part->isLost() && RBbody[static_cast<size_t>(i)] && !RBbody[static_cast<size_t>(i)]->transform().isChildOf(&transform()))
      gs::destroy(RBbody[static_cast<size_t>(i)].get());
  }
  if (DataManager::isToilet() && mMaTong) release(*mMaTong);
  if (mSevered) gs::destroy(mSevered.get());
}
