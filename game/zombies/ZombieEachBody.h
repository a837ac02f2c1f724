#pragma once
// One body part of a zombie (head, torso, an arm or leg piece): its own health, the multipliers
// that turn a hit on it into damage to the zombie and score for the player, the burn routine,
// the meat it throws, and how it comes off when its health runs out. Damage always goes through a
// part. The part sits on the animated node of its piece (with the piece's sprites and hit
// collider); above it, in the ragdoll, a physics node with the piece's rigid body and joints.
//
// The wounds a hit paints (`takeBlood`, `explodeBlood`, `MonsterBeHitEffect`) are chosen in
// ZombieWoundDecals.cpp; the rest of the part lives in ZombieEachBody.cpp.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flow/FightRoles.h"

namespace gs {
class Animator;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace gs
class SpriteEffect;
class ZombieController;
class ZombieSplit;

class ZombieEachBody : public gs::Component, public ShotPart {
 public:
  // A part's kind.
  enum class EachBody : int { isLoseShortLeg = 0, isLoseLongLeg = 1, isLoseShortHand = 2, isLoseLongHand = 3, head = 4, stomach = 5 };
  // A part's slot among the ten, as the rig's bodyIndex numbers them.
  enum class BodyIndex : int {
    E_None = -1,
    E_LongLegLeft = 0,
    E_LongLegRight = 1,
    E_Body = 2,
    E_ShortLegLeft = 3,
    E_ShortLegRight = 4,
    E_Head = 5,
    E_ArmLeft = 6,
    E_ArmRight = 7,
    E_HandLeft = 8,
    E_HandRight = 9,
    E_Max = 10
  };

  float bloodOfcomponent = 10;  // the part's health
  float multiple = 1;           // damage multiplier towards the zombie
  float mScoreRate = 1;         // score multiplier
  EachBody thisBody = EachBody::stomach;
  gs::Ref<ZombieController> mZomController;  // found upwards at start (or set by the figure builder)
  gs::Ref<ZombieSplit> mZomSplit;
  float lameDamage = 10;  // damage left before a leg makes the zombie limp
  float maxBloodCompo = 10;
  bool isLeft = false;  // on the zombie's left side
  gs::Ref<SpriteEffect> mSpriEffect;  // the top (skin) layer's painter
  bool onceHeadMeat = false;
  gs::Ref<gs::Animator> HeadMeat;  // head only: the head-gore animator ("head", "head1", "head2")
  bool mIsLost = false;
  gs::Ref<gs::GameObject> mExplosionPoint;  // parent of the gore points
  int mindexNum = static_cast<int>(BodyIndex::E_None);
  bool bResetFiring = false;
  bool bIsFiring = false;
  bool bIsHingleFalse = false;  // counts as unhinged (gore off)
  gs::RoutineId mFireTake = 0;  // the running burn, or 0
  int mBloodStamps = 0;         // wound stamps issued on this part (tests, the fight benchmark)
  // Burn ticks; 0 reads "BlueBulletDamageDuration" when the burn starts (tests fix it).
  int mBurnDuration = 0;

  float HP() const { return bloodOfcomponent; }
  bool isLeg() const { return thisBody == EachBody::isLoseShortLeg || thisBody == EachBody::isLoseLongLeg; }
  bool isLimb() const { return static_cast<int>(thisBody) <= 3; }

  // Health and maximum = blood; the multipliers by kind.
  void init(float blood);
  float takeDamage(float attack, gs::Vec2 ForceDir, gs::Vec2 point);
  void takeFire(gs::Vec2 ForceDir, gs::Vec2 point);
  // Hits on a body that is down, dead or severed.
  void AttackEachDeadBody(float damage, gs::Vec2 forceDir, gs::Vec2 point);
  void OffBody(gs::Vec2 forceDir, gs::Vec2 point);
  void lame();
  void meatShow(gs::Vec2 pos);
  void meatShow1(gs::Vec2 pos);
  void meat2Show(gs::Vec2 pos, bool isplay);
  void headPlay();
  void headDis();

  // Wounds (ZombieWoundDecals.cpp).
  void takeBlood(gs::Vec2 point, int bulletType);
  void explodeBlood(gs::Vec2 point, bool isOff, bool isfall, bool isDead);
  void MonsterBeHitEffect(gs::Vec2 point, int bloodType, int skinHoleType, int meatHoleType, gs::Vec2 skintemp,
                          gs::Vec2 meattemp, bool bRandOffset);

  void setLost() { mIsLost = true; }
  void setHingleFalse() { bIsHingleFalse = true; }
  // A uniformly chosen gore point below `mExplosionPoint`; (0, 0, 0) when there is none.
  gs::Vec3 GetRandExplosionPoint() const;
  // The rigid body of the part's physics node (the node above it in the ragdoll), or null.
  gs::Rigidbody2D* physicsBody() const;

  int getIndexNum() const { return mindexNum; }
  float getDamageRate() const { return multiple; }
  float getScoreRate() const { return mScoreRate; }
  ZombieController* getController() const;
  ZombieSplit* getSplit() const;
  bool isLost() const { return mIsLost; }

  ShotTarget* shotTarget() const override;

 private:
  gs::Routine burn(gs::Vec2 ForceDir, gs::Vec2 point);
  // The part is still pinned to the body: its hinge is on (gore on), or it is not marked
  // unhinged (gore off).
  bool stillHinged() const;
  // Tag of the part's physics node ("RigidFrontFoot", "RigidBackFoot", ...).
  std::string physicsTag() const;
  void pushFrom(bool halfSpeed, gs::Vec2 forceDir, gs::Vec2 point);
};
