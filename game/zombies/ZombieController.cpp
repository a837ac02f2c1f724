/*
 * Runs one zombie from spawn to death: movement, contact with obstacles, damage and the steps its
 * animation clips trigger. The clips set the speeds through onAnimationEvent, and update turns
 * those into motion while the animator is on. SetId has to come before start, which builds health,
 * sounds and armour from the monster id. Collisions keep mIsContactObstacle, which blocks the
 * advance, moves the body back when the animator is off and decides who feeds on a dead player.
 * Damage goes through mProperty, whose Die callback leads to onDie, while mZomSplit handles
 * falling and coming apart.
 */
#include "game/zombies/ZombieController.h"

#include <cmath>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SortingGroup.h"
#include "game/core/EventManager.h"
#include "game/data/DBMonster.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/flow/SoundManager.h"
#include "game/player/DefensePart.h"
#include "game/zombies/Effect.h"
#include "game/zombies/GameAnimationEvent.h"
#include "game/zombies/RoleAppearance.h"
#include "game/zombies/SpriteEffect.h"
#include "game/zombies/ZombieEachBody.h"
#include "game/zombies/ZombieSplit.h"

namespace {

using Ev = Constant::EventEnum;
using A = ZombieController::EnumAni;
gs::Random& zombieRnd() { return gs::Random::shared(); }

// An empty list gives an empty name, which playSound ignores.
std::string pickOf(const std::vector<std::string>& list) {
  return list.empty() ? std::string{} : list[static_cast<size_t>(zombieRnd().range(0, static_cast<int>(list.size())))];
}

bool isObstacle(const gs::GameObject* go) { return go && (go->compareTag("Player") || go->compareTag("fence")); }

// The steps each clip may trigger; any other pair is ignored.
bool honours(A clip, const std::string& step) {
  auto any = [&step](std::initializer_list<const char*> steps) {
    for (const char* s : steps)
      if (step == s) return true;
    return false;
  };
  switch (clip) {
    case A::E_Empty: case A::E_DownAttack: return any({"Pause"});
    case A::E_Getup: return any({"ani_toStandFalse", "ani_setLieRunTrue", "ani_toStandTrue"});
    case A::E_Eat: return any({"Pause", "run"});
    case A::E_Squat1: case A::E_Squat2: case A::E_Squat3: case A::E_Squat4:
      return any({"ani_DirOfStopLegOfRight", "ani_DirOfStopLegOfLeft"});
    case A::E_BackRight: return any({"ani_setHitBackTrue", "back", "ani_DirOfStopLegOfLeft", "Pause", "ani_setHitBacFalse"});
    case A::E_BackLeft: return any({"ani_setHitBackTrue", "back", "ani_DirOfStopLegOfRight", "Pause", "ani_setHitBacFalse"});
    case A::E_Walk1: return any({"ani_DirOfStopLegOfRight", "walk1", "ani_DirOfStopLegOfLeft", "Pause"});
    case A::E_Walk2: return any({"ani_DirOfStopLegOfRight", "walk2", "ani_DirOfStopLegOfLeft"});
    case A::E_Walk3: return any({"ani_DirOfStopLegOfRight", "walk3", "ani_DirOfStopLegOfLeft"});
    case A::E_WalkFast: return any({"run"});
    case A::E_LameLeft: case A::E_LameRight:
      return any({"ani_DirOfStopLegOfLeft", "ani_DirOfStopLegOfRight", "walk4", "Pause", "walk2"});
    case A::E_Crawl: case A::E_Crawl2: return any({"climb", "Pause", "ani_setLieRunTrue", "run"});
    case A::E_LieBack: return any({"Pause", "backSlow"});
    case A::E_LieHelp: case A::E_Getshot4: return any({"Pause", "ani_setLieRunTrue"});
    case A::E_KneelStand: return any({"ani_fastwalkSpecial", "walkNormal"});
    case A::E_KneelStand2: case A::E_KneelStand3: return any({"ani_toStandFalse", "ani_toStandTrue", "ani_DirOfStopLegOfLeft"});
    case A::E_LieKneel: return any({"ani_setAllowKickTrue", "ani_setLieRunFalse"});
    case A::E_Retreat: return any({"Pause", "ani_toStandFalse", "back", "ani_DirOfStopLegOfRight", "ani_setAllowHitBackFalse"});
    case A::E_FallLie: return any({"Pause", "ani_seAllowKickFalse", "back", "ani_setLieRunTrue"});
    case A::E_Retreat2: return any({"Pause", "ani_fastwalkSpecial", "back"});
    case A::E_StopRight: case A::E_StopLeft:
      return any({"Pause", "ani_DirOfStopLegOfLeft", "ani_DirOfStopLegOfRight", "ani_setAllowHitBackTrue"});
    case A::E_Attack2Hand: return any({"attack", "Pause"});
    case A::E_AttackFast: return any({"attack", "Pause", "ani_fastwalkSpecial"});
    case A::E_KneelAttack: return any({"attack", "Pause", "ani_setLieRunFalse"});
    case A::E_KneelHand1: case A::E_KneelHand2: return any({"ani_setLieRunFalse"});
    case A::E_RunOfNormal: return any({"run"});
    // Clips without a row, and numbers that match no enumerator, trigger nothing.
    default: return false;
  }
}

// Body box shapes: standing, kneeling, lying.
const gs::Vec2 kBigOffset(-0.2f, 2.52f), kBigSize(1, 5.25f);
const gs::Vec2 kMidOffset(-0.2f, 1.88f), kMidSize(1, 3.85f);
const gs::Vec2 kSmallOffset(-0.2f, 0.9f), kSmallSize(1, 2);

}  // namespace

// Each component may be missing; the pointers are tested where they are used.
void ZombieController::awake() {
  mZomSplit = gameObject()->getComponent<ZombieSplit>();
  mAnimator = gameObject()->getComponent<gs::Animator>();
  mSortingGroup = gameObject()->getComponent<gs::SortingGroup>();
  mAudioSource = gameObject()->getComponent<gs::AudioSource>();
  mBoxCol = gameObject()->getComponent<gs::BoxCollider2D>();
  mCircleCol = gameObject()->getComponent<gs::CircleCollider2D>();
  // The callback holds a Ref instead of `this` and checks it at each call: a null pointer makes
  // the cast null, and the event is dropped.
  if (auto* relay = gameObject()->getComponent<GameAnimationEvent>())
    relay->onKeyFrame = [ref = gs::Ref<gs::Component>(this)](const std::string& a, int i, int n, const std::string& p) {
      if (auto* z = dynamic_cast<ZombieController*>(ref.get())) z->onAnimationEvent(a, i, n, p);
    };
  // Goes in as clip number 0 and so passes the same honours filter as a step from a clip.
  onMessage("Pause", [this](const gs::Value&) { onAnimationEvent("0", 0, 0, "Pause"); });
  onMessage("changeZombieLayer", [this](const gs::Value&) { changeZombieLayer(); });
  onMessage("midBox", [this](const gs::Value&) { setBoxShape(kMidOffset, kMidSize); });
  onMessage("smallBox", [this](const gs::Value&) { setBoxShape(kSmallOffset, kSmallSize); });
  onMessage("setLameLeft", [this](const gs::Value&) { setLameLeft(); });
  onMessage("setLameRight", [this](const gs::Value&) { setLameRight(); });
  EventManager::Instance().Register(Ev::PlayerDead, this, &ZombieController::onPlayerDead);
}

// Undoes the registration made in awake, which handed over a plain `this`; a PlayerDead event must
// not reach a destroyed zombie.
void ZombieController::onDestroy() { EventManager::Instance().UnRegisterAll(this); }

// The walk speed is really a walk state number and loses its fraction: 2.9 selects state 2. The
// multiplier is kept apart and applied when a clip step sets the speed.
void ZombieController::SetId(int id, int appearanceId, bool isEnemy, float walkSpeed, float speedMultiple) {
  mMonsterID = id;
  bIsEnemy = isEnemy;
  mAppearanceId = appearanceId;
  if (auto* look = gameObject()->getComponent<RoleAppearance>()) {
    look->_id = appearanceId;
    look->bFresh = true;
  }
  setWalkState(static_cast<int>(walkSpeed));
  mSpeedRate = speedMultiple;
}

void ZombieController::setWalkState(int walkSpeed) {
  walkState = walkSpeed;
  float status = -1;
  switch (walkSpeed) {
    case 1: status = 0; break;
    case 2: status = 0.25f; break;
    case 3: status = 0.5f; break;
    case 4: status = 1; break;
    // Any other number is still stored in walkState, but the animator keeps its current blend.
    default: return;
  }
  if (mAnimator) mAnimator->setFloat("status", status);
}

void ZombieController::start() {
  // Must come first: it creates mProperty, which the health threshold and the Die callback below
  // dereference without a test.
  initData();
  initPosition();
  // With a maximum of 100, the first physical hit that leaves 50 or less makes the zombie fall.
  mFallHP = mProperty->MaxHealth() * 0.5f;
  wearArmour();
  mProperty->Die.push_back([ref = gs::Ref<gs::Component>(this)] {
    if (auto* z = dynamic_cast<ZombieController*>(ref.get())) z->onDie();
  });
  if (bIsEnemy) {
    // An id without a monster record leaves the three sound names as they were.
    if (DBMonster::Contain(mMonsterID)) {
      const DataMonster& m = DBMonster::Get(mMonsterID);
      mbeHit = pickOf(m.getHitSound());
      mDie = pickOf(m.getDieSound());
      mRage = pickOf(m.getRageSound());
    }
    if (zombieRnd().value() < 0.1f) playSound(mRage);
    if (mAnimator) mAnimator->play("Moving", 0);
  } else {
    if (mAnimator) {
      // A zombie that is not an enemy runs from the start, and this blend replaces the one
      // setWalkState chose.
      mAnimator->play("RunningP", 0);
      mAnimator->setFloat("status", 1);
    }
    gameObject()->setLayerRecursively(static_cast<int>(Constant::LayerEnum::Doctor));
  }
  ChangeSort();
  // The order is refreshed twice a second because the zombie drifts in y. onDie cancels the repeat
  // by this same name.
  invokeRepeating("ChangeSort", 0.5f, 0.5f, [this] { ChangeSort(); });
}

void ZombieController::initData() {
  // An unknown monster id falls back to 100 health.
  const float hp = DBMonster::Contain(mMonsterID) ? static_cast<float>(DBMonster::Get(mMonsterID).getHP()) : 100;
  mProperty = std::make_unique<Character>(hp);
  if (mZomSplit) mZomSplit->init(mMonsterID);
  // Speeds are in world units per second, and a positive one moves left because update subtracts
  // it. The two back speeds are negative and so move the zombie to the right.
  baseSpeed = 1.96f;
  baseSpeed2 = 3.76f;
  baseSpeed3 = 1.96f;
  runSpeed = 11.25f;
  backSpeed = -5;
  backSpeedSlow = -2;
  climbSpeed = 5;
  RunSpeed2 = 12;
}

// Other monsters go through the same loop, so a piece attached to one of them is given 0 health.
// An empty slot or a piece without a DefensePart is passed over.
void ZombieController::wearArmour() {
  // Only the armoured monsters wear them (the balance page's helmet 40 and vest 80).
  const bool armoured = mMonsterID == 4 || mMonsterID == 14;
  const std::pair<gs::GameObject*, float> pieces[] = {{mHelmet.get(), armoured ? 40.0f : 0.0f},
                                                      {mVest.get(), armoured ? 80.0f : 0.0f}};
  for (const auto& [piece, health] : pieces)
    if (auto* armour = piece ? piece->getComponent<DefensePart>() : nullptr) armour->wear(health);
}

void ZombieController::initPosition() {
  GameController* fight = GameController::Instance();
  const float playerY = fight ? fight->getPlayerPosition().y : transform().position().y;
  // The walking line is the player's height with up to 0.3 of spread, so a group does not share
  // one line. Without a fight the zombie's own height is used.
  mDesPosY = playerY + zombieRnd().range(-0.3f, 0.3f);
  // The extra width lasts until setBoxShape runs, as all three shapes set the width to 1.
  if (mBoxCol) mBoxCol->setSize(gs::Vec2(mBoxCol->size().x + zombieRnd().range(0.0f, 0.6f), mBoxCol->size().y));
}

void ZombieController::ChangeSort() {
  if (!mSortingGroup) return;
  // A lower zombie gets a higher order. At y 2.37 the product 23.7 is cut to 23, which gives 77.
  mSortingGroup->setSortingOrder(100 - static_cast<int>(10 * transform().position().y));
}

void ZombieController::changeZombieLayer() {
  static const char* kNames[] = {"Zombiea", "Zombieb", "Zombiec", "Zombied", "Zombiee", "Zombief"};
  GameController* fight = GameController::Instance();
  if (!fight || !mZomSplit) return;
  const std::vector<float> floors = fight->getFloorsPos();
  const float y = transform().position().y;
  // Searches from the last floor down and takes the first one at or below the zombie, which relies
  // on the heights being in ascending order. With floors 0, 2 and 4 and y 3 the result is
  // "Zombieb". Below all floors the layer stays as it is; k < 6 keeps the index inside the names.
  for (int k = static_cast<int>(floors.size()) - 1; k >= 0; --k)
    if (k < 6 && y >= floors[static_cast<size_t>(k)]) {
      mZomSplit->changeLayer(kNames[k]);
      return;
    }
}

bool ZombieController::animatorOn() const { return mAnimator && mAnimator->enabled() && mAnimator->isActiveAndEnabled(); }

void ZombieController::update() {
  // With the animator off, update leaves the position alone; fixedUpdate may still move it.
  if (isDead() || !animatorOn()) return;
  const float dt = time().deltaTime();
  gs::Vec3 p = transform().position();
  const float newX = p.x - mSpeed * dt;
  GameController* fight = GameController::Instance();
  // Without a fight the limit lies so far to the left that it does not hold the zombie back.
  const float playerX = fight ? fight->getPlayerPosition().x : -1e9f;
  // An enemy stops one unit to the right of the player: at x 1.05 with the player at 0, a step to
  // 0.85 is refused. Others ignore that limit. Contact blocks only a positive speed, so a zombie
  // can still be knocked back from a fence.
  if ((newX > playerX + 1 || !bIsEnemy) && !(mSpeed > 0 && mIsContactObstacle)) p.x = newX;
  // The band of 0.01 keeps the zombie from jittering around its line.
  if (std::fabs(p.y - mDesPosY) > 0.01f) p.y += (p.y < mDesPosY ? speedY : -speedY) * dt;
  transform().setPosition(p);
}

void ZombieController::fixedUpdate() {
  // Moves a body whose animator is off to the right by 0.1 per physics step until the contact
  // ends.
  if (mIsContactObstacle && mAnimator && !mAnimator->enabled()) {
    gs::Vec3 p = transform().position();
    p.x += 0.1f;
    transform().setPosition(p);
  }
}

void ZombieController::onCollisionEnter2D(const gs::Collision2D& c) {
  if (!isObstacle(c.gameObject)) return;
  if (mAnimator && mAnimator->enabled()) mAnimator->setBool("attack", true);
  // Set even when the animator is off, since fixedUpdate needs it in just that case.
  mIsContactObstacle = true;
}

void ZombieController::onCollisionExit2D(const gs::Collision2D& c) {
  if (!isObstacle(c.gameObject)) return;
  if (mAnimator && mAnimator->enabled()) mAnimator->setBool("attack", false);
  mIsContactObstacle = false;
}

void ZombieController::onPlayerDead(const EventArgs&) {
  // The player went down under this zombie's hands: it feeds.
  if (mIsContactObstacle && animatorOn() && !isDead()) mAnimator->play("eatPlayer", 0);
}

// ---- damage ----

float ZombieController::TakeDamage(float damage) { return mProperty ? mProperty->TakeDamage(damage) : 0; }

// Applies a hit on one body part and decides what the body does. A killing hit, a hit while
// allowOutRB is false and an ordinary hit take separate branches. Those that do not return reach
// the end, where a part with no health left is taken off. The return value is whatever mProperty
// reports; before start has run it is 0.
float ZombieController::TakeDamage(ZombieEachBody& part, float damage, gs::Vec2 forceDir, gs::Vec2 point, bool isPhysical) {
  if (!mProperty) return 0;
  // A hit that is not physical shakes the body, unless it is already in the LieRun state.
  if (!isPhysical && animatorOn() && !mAnimator->getBool("LieRun")) mAnimator->crossFadeInFixedTime("shakeMid", 0, 3, 0);
  const float dealt = mProperty->TakeDamage(damage);
  if (isDead()) {
    // The killing shot leaves a deep hole.
    if (SpriteEffect* painter = part.mSpriEffect.get())
      painter->Hit(gs::Vec3(point, 0), SpriteEffect::BulletHoleType::Level5, SpriteEffect::BulletHoleType::None,
                   SpriteEffect::BloodType::Level0, gs::Vec2(0, 0), true);
    part.meatShow(point);
    part.meat2Show(point, false);
    // The part survived although the zombie did not, so the body dies whole. With nothing left in
    // the part, control goes on to the removal at the end.
    if (part.bloodOfcomponent > 0) {
      if (mZomSplit) mZomSplit->Dead(forceDir, point, isPhysical);
      return dealt;
    }
  } else if (mZomSplit && !mZomSplit->allowOutRB) {
    DataManager::changeGameHitNum(1);
    // In this state the hit goes to the part with damage 0, as mProperty has already taken the
    // real amount.
    part.AttackEachDeadBody(0, forceDir, point);
    return dealt;
  } else {
    DataManager::changeGameHitNum(1);
    // The fall at half health happens once, guarded by bOnce, and only on a physical hit. With a
    // threshold of 50, a hit that leaves 45 triggers it and later ones do not. A special hit still
    // pending at that moment waits for a later hit.
    if (mProperty->CurrentHealth() <= mFallHP && !bOnce && isPhysical) {
      if (mZomSplit) mZomSplit->zbSplit(forceDir, point, isPhysical);
      bOnce = true;
      part.meatShow(point);
      part.meat2Show(point, false);
    } else if (bSpecialHit) {
      if (mZomSplit) mZomSplit->zbSplit(forceDir, point, isPhysical);
      bSpecialHit = false;
    }
    // A part with health left stays on; only an exhausted one reaches the removal below.
    if (part.bloodOfcomponent > 0) return dealt;
  }
  // The callback captures `part` by reference, so it must run while that part still exists.
  if (mZomSplit)
    mZomSplit->zbSplit([&part](gs::Vec2 dir, gs::Vec2 at) { part.OffBody(dir, at); }, static_cast<int>(part.thisBody),
                       part.gameObject() ? &part.gameObject()->transform() : nullptr, forceDir, point, isPhysical);
  return dealt;
}

void ZombieController::onDie() {
  // The body box goes at once, so the corpse no longer blocks through it; the circle goes too when
  // isToilet holds.
  if (mBoxCol) mBoxCol->setEnabled(false);
  if (DataManager::isToilet() && mCircleCol) mCircleCol->setEnabled(false);
  if (bIsEnemy && zombieRnd().value() < 0.3f) playSound(mDie);
  cancelInvoke("ChangeSort");
  // Left set, this would make fixedUpdate go on pushing the body once the animator is off.
  mIsContactObstacle = false;
  // Listeners are told before limitDie is called on the split component.
  EventManager::Instance().Emit(Ev::ZombieDead, gs::Value::List{gs::Value(gameObject())});
  if (mZomSplit) mZomSplit->limitDie();
}

void ZombieController::destroy() {
  if (mZomSplit) mZomSplit->destroy();
}

// ---- animation events ----

void ZombieController::onAnimationEvent(const std::string& aniName, int, int, const std::string& param) {
  char* end = nullptr;
  // The clip name must be a whole decimal number. For "12a", `end` stops at the letter and the
  // event is dropped; an empty name is dropped as well.
  const long number = std::strtol(aniName.c_str(), &end, 10);
  if (aniName.empty() || !end || *end != '\0') return;
  const A clip = static_cast<A>(number);
  if (!honours(clip, param)) return;
  auto setBool = [this](const char* name, bool v) {
    if (mAnimator) mAnimator->setBool(name, v);
  };
  auto setFloat = [this](const char* name, float v) {
    if (mAnimator) mAnimator->setFloat(name, v);
  };
  if (param == "Pause") {
    // Stops the drift in y too; otherwise the zombie would slide towards its line while standing
    // still.
    mSpeed = 0;
    speedY = 0;
  } else if (param == "walk1") {
    mSpeed = baseSpeed * mSpeedRate;
    speedY = 0.15f;
  } else if (param == "walk2") {
    mSpeed = baseSpeed2 * mSpeedRate;
    speedY = 0.1f;
  } else if (param == "walk3") {
    mSpeed = baseSpeed3 * mSpeedRate;
    speedY = 0.1f;
  } else if (param == "walk4") {
    // A fixed speed: unlike the other moving steps it is not scaled by mSpeedRate.
    mSpeed = 5.04f;
    speedY = 0.1f;
  } else if (param == "run") {
    // At a rate of 1.2 the normal run gives 14.4 and the other clips 13.5.
    mSpeed = (clip == A::E_RunOfNormal ? RunSpeed2 : runSpeed) * mSpeedRate;
    speedY = 0.1f;
  } else if (param == "back") {
    // Leaves speedY alone, so the drift in y keeps the rate of the step before; backSlow and climb
    // do the same.
    mSpeed = backSpeed * mSpeedRate;
  } else if (param == "backSlow") {
    mSpeed = backSpeedSlow * mSpeedRate;
  } else if (param == "climb") {
    mSpeed = climbSpeed * mSpeedRate;
  } else if (param == "walkNormal") {
    // Changes the state, the speed and the blend together, so the motion matches the slow walk at
    // once.
    walkState = static_cast<int>(WalkState::SlowWalk1);
    mSpeed = baseSpeed * mSpeedRate;
    speedY = 0.15f;
    setFloat("status", 0);
  } else if (param == "ani_fastwalkSpecial") {
    // Only the state and the blend change here; the speed holds until a later step sets it.
    walkState = static_cast<int>(WalkState::SlowWalk1);
    setFloat("status", 0);
  } else if (param == "ani_toStandTrue") {
    setBool("toStand", true);
    // The box follows the posture: full height when standing, middle when rising or kneeling, low
    // when lying. Flag and box have to change together, or shots would meet a shape the body no
    // longer has.
    setBoxShape(kBigOffset, kBigSize);
  } else if (param == "ani_toStandFalse") {
    setBool("toStand", false);
    setBoxShape(kMidOffset, kMidSize);
  } else if (param == "ani_setLieRunTrue") {
    setBoxShape(kSmallOffset, kSmallSize);
    setBool("LieRun", true);
  } else if (param == "ani_setLieRunFalse") {
    setBoxShape(kMidOffset, kMidSize);
    setBool("LieRun", false);
  } else if (param == "ani_DirOfStopLegOfRight") {
    // The sign tells the animator which leg the step stopped on: 1 for right, -1 for left.
    setFloat("isLegRight", 1);
  } else if (param == "ani_DirOfStopLegOfLeft") {
    setFloat("isLegRight", -1);
  } else if (param == "ani_setHitBackTrue") {
    setBool("isHitBack", true);
  } else if (param == "ani_setHitBacFalse") {
    // Step strings are compared letter by letter here and in honours, so a spelling has to change
    // in both places or the step is ignored.
    setBool("isHitBack", false);
  } else if (param == "ani_setAllowHitBackTrue") {
    setBool("allowHitBack", true);
  } else if (param == "ani_setAllowHitBackFalse") {
    setBool("allowHitBack", false);
  } else if (param == "ani_setAllowKickTrue") {
    setBool("allowKicked", true);
  } else if (param == "ani_seAllowKickFalse") {
    setBool("allowKicked", false);
  } else if (param == "attack") {
    attack();
  }
}

// Replaces the whole size, including the random width from initPosition.
void ZombieController::setBoxShape(gs::Vec2 offset, gs::Vec2 size) {
  if (!mBoxCol) return;
  mBoxCol->setOffset(offset);
  mBoxCol->setSize(size);
}

void ZombieController::setLame(float side) {
  // The first lame side is kept: while the flag is set, a wound on the other leg changes nothing.
  if (!animatorOn() || mAnimator->getBool("lame")) return;
  mAnimator->setBool("lame", true);
  mAnimator->setFloat("hurtLevel", side);
}

// Called by the attack step of a clip, so each swing can land one blow at the frame the clip
// marks. Having contact is not enough; the ray below has to find a target.
void ZombieController::attack() {
  speedY = 0.05f;
  if (bIsEnemy && zombieRnd().value() < 0.1f) playSound(mRage);
  auto& physics = scene().system<gs::Physics2D>();
  const uint32_t mask = (1u << static_cast<int>(Constant::LayerEnum::Player)) | (1u << static_cast<int>(Constant::LayerEnum::fence));
  const gs::Vec3 p = transform().position();
  // Probes to the left from 3.7 above the zombie's origin over 2.2 units, on the player and fence
  // layers only.
  const gs::RaycastHit2D hit = physics.Raycast(gs::Vec2(p.x, p.y + 3.7f), gs::Vec2(-1, 0), 2.2f, mask);
  if (!hit || !hit.gameObject) return;
  if (hit.gameObject->compareTag("Player")) {
    playSound("hit_punch_05");
    if (auto* their = hit.gameObject->getComponent<gs::Animator>()) their->setTrigger("att");
    // The player's message carries the value 1 and the fence's carries none. The two names differ
    // in letter case, so they are not interchangeable.
    hit.gameObject->sendMessageUpwards("onHit", gs::Value(1));
  } else {
    hit.gameObject->sendMessageUpwards("Onhit");
  }
}

void ZombieController::hitfalse() {
  if (isSettingHitFalse) {
    cancelInvoke("setf");
    cancelInvoke("ani_setHitFalse");
  }
  invoke("setf", 0.4f, [this] {
    mHeadHitBack = 0;
    mFallHitBack = 0;
  });
  invoke("ani_setHitFalse", 1, [this] {
    // Marks that no timer is pending, so the next call skips the cancelling.
    isSettingHitFalse = false;
    mBodyDenfense = 0;
    mFootDenfense = 0;
    if (mAnimator && mAnimator->enabled()) mAnimator->setBool("isHit", false);
  });
  isSettingHitFalse = true;
}

void ZombieController::playSound(const std::string& name) {
  if (mAudioSource && !name.empty()) SoundManager::playSound(*mAudioSource, name, 1, false);
}

void ZombieController::DeadExplodeEffect(gs::Vec3 pos) { playEffect("bloodEffect4", pos.xy()); }

// Uses the effect point when one is set and the zombie's own position otherwise.
void ZombieController::playEffect(const char* name) {
  gs::GameObject* point = mEffectP.get();
  playEffect(name, point ? point->transform().position().xy() : transform().position().xy());
}

// Played in the world, not under the zombie: the rings keep their instances when the body is
// cleared away, and the blood and smoke fly free of the body anyway.
void ZombieController::playEffect(const char* name, gs::Vec2 at) {
  // The name is recorded even if no Effect exists or the name is unknown, so the list shows what
  // was requested, not what was seen.
  mEffectsPlayed.emplace_back(name);
  Effect::Type type;
  Effect* effects = Effect::Instance();
  // `type` has no value until typeOf fills it, so a name it rejects must leave here.
  if (!effects || !Effect::typeOf(name, type)) return;
  effects->playEffect(type, nullptr, gs::Vec3(at, 0));
  // A death's gush leaves its pool on the floor under the body.
  if (type == Effect::Type::bloodEffect4) effects->bloodPool(transform().position().xy() + gs::Vec2(0.4f, -0.1f));
}
