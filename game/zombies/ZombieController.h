#pragma once
// One zombie in a fight: its health, its walk towards the player on its lane, the animator
// driven by parameters and clip events, the attack on the player or a fence, its draw order,
// the reactions to shots (ZombieHitReactions.cpp) and the hand-over to the body parts and the
// ragdoll side when it is knocked down, loses a limb or dies. A non-enemy is the rescue survivor:
// it runs, the player does not stop it, and it lives on the layer "Doctor".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/flow/FightRoles.h"
#include "game/zombies/Character.h"
#include "game/zombies/WalkState.h"

class EventArgs;
class ZombieEachBody;
class ZombieSplit;

namespace gs {
class Animator;
class AudioSource;
class BoxCollider2D;
class CircleCollider2D;
class SortingGroup;
}  // namespace gs

class ZombieController : public gs::Component, public FightZombie, public ShotTarget {
 public:
  // The clips' numbers as their events carry them.
  enum class EnumAni : int {
    E_Empty = 0, E_Getup = 2, E_Eat = 7, E_Squat1 = 10, E_Squat2 = 11, E_Squat3 = 14, E_Squat4 = 15,
    E_BackRight = 21, E_BackLeft = 22, E_Walk1 = 23, E_Walk2 = 24, E_Walk3 = 25, E_WalkFast = 26,
    E_LameLeft = 27, E_Crawl = 28, E_Crawl2 = 29, E_LameRight = 30, E_LieBack = 31, E_LieHelp = 32,
    E_KneelStand = 36, E_KneelStand2 = 38, E_KneelStand3 = 39, E_LieKneel = 40, E_Retreat = 42,
    E_FallLie = 44, E_Retreat2 = 45, E_Getshot1 = 47, E_Getshot2 = 49, E_Getshot3 = 50, E_Getshot4 = 51,
    E_StopRight = 52, E_StopLeft = 53, E_Attack2Hand = 54, E_DownAttack = 56, E_AttackFast = 57,
    E_KneelAttack = 58, E_KneelHand1 = 61, E_KneelHand2 = 62, E_FallKneel = 63, E_RunOfNormal = 64,
  };

  float baseSpeed = 5, baseSpeed2 = 5, baseSpeed3 = 5, runSpeed = 5, backSpeed = 5, backSpeedSlow = 5,
        climbSpeed = 5, RunSpeed2 = 12;
  float mSpeed = 0, mSpeedRate = 1;
  int walkState = static_cast<int>(WalkState::SlowWalk1);
  bool isSettingHitFalse = false;
  int mHeadHitBack = 0, mBodyDenfense = 0, mFootDenfense = 0, mFallHitBack = 0;
  std::unique_ptr<Character> mProperty;
  float mFallHP = 0;
  bool mIsContactObstacle = false;
  bool bSpecialHit = false;
  gs::Ref<gs::GameObject> mEffectP, HeadMeat;
  gs::Ref<gs::GameObject> mHelmet, mVest;  // armour pieces, worn by the armoured monsters
  bool bDeadEffect = false;
  float speedY = 0.2f;
  bool bOnce = false;
  std::string mbeHit, mRage, mDie;
  int mMonsterID = 1;
  float mDesPosY = 0;
  bool bIsEnemy = true;
  // Hit effects played, by name, newest last (the effect pools hook in here).
  std::vector<std::string> mEffectsPlayed;

  // ---- FightZombie ----
  void SetId(int id, int appearanceId, bool isEnemy, float walkSpeed, float speedMultiple) override;
  bool isEnemy() const override { return bIsEnemy; }
  void destroy() override;

  // ---- ShotTarget ----
  void OnHit(const std::vector<gs::RaycastHit2D>& hits, float damage, BulletType bulletType, bool IsFireBullet) override;
  void OnHit2(const std::vector<gs::RaycastHit2D>& hits, float damage, BulletType bulletType) override;

  void setWalkState(int walkSpeed);
  float TakeDamage(ZombieEachBody& part, float damage, gs::Vec2 forceDir, gs::Vec2 point, bool isPhysical);
  float TakeDamage(float damage);
  bool isDead() const { return mProperty && mProperty->isDead; }
  void onAnimationEvent(const std::string& aniName, int frameIndex, int frameCount, const std::string& param);
  void ChangeSort();
  void changeZombieLayer();
  void hitfalse();
  void setLameLeft() { setLame(-1); }
  void setLameRight() { setLame(1); }
  void DeadExplodeEffect(gs::Vec3 pos);

  gs::Animator* animator() const { return mAnimator; }
  ZombieSplit* split() const { return mZomSplit; }

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;
  void onCollisionEnter2D(const gs::Collision2D& c) override;
  void onCollisionExit2D(const gs::Collision2D& c) override;

 private:
  void initData();
  void initPosition();
  void wearArmour();
  void onDie();
  void attack();
  void setLame(float side);
  void setBoxShape(gs::Vec2 offset, gs::Vec2 size);
  bool animatorOn() const;
  void playSound(const std::string& name);
  void onPlayerDead(const EventArgs&);

  // Hit reactions.
  struct Spread {
    int index = -1;
    gs::Vec2 point;
  };
  bool dealWithTarget(const gs::RaycastHit2D& target, const std::vector<gs::RaycastHit2D>& hits, float damage,
                      BulletType bulletType, bool isFire, Spread& spread);
  void deadBodyHit(ZombieEachBody& part, float damage, gs::Vec2 point, BulletType bulletType, Spread& spread);
  void armourReaction(const gs::RaycastHit2D& target, const std::vector<gs::RaycastHit2D>& list);
  void hitBackCheck();
  void shakeRefresh();
  void myEffect(gs::Vec2 pos, bool isFire);
  void myEffect2(const gs::RaycastHit2D& hit);
  void playEffect(const char* name);
  // The same at a world point (a hit's place); both are recorded in mEffectsPlayed.
  void playEffect(const char* name, gs::Vec2 at);
  gs::Vec2 rightAxis() const;

  gs::Animator* mAnimator = nullptr;
  ZombieSplit* mZomSplit = nullptr;
  gs::SortingGroup* mSortingGroup = nullptr;
  gs::AudioSource* mAudioSource = nullptr;
  gs::BoxCollider2D* mBoxCol = nullptr;
  gs::CircleCollider2D* mCircleCol = nullptr;
  int mAppearanceId = 0;
};
