#pragma once
// One body part of a zombie (head, torso, an arm or leg piece) on the node of its hit collider:
// its own health, its index among the ten parts, and the way shots reach the zombie. For now a
// part passes the damage on unscaled; wounds, meat and the severed-limb pieces hook in here.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/flow/FightRoles.h"

class ZombieController;

class ZombieEachBody : public gs::Component, public ShotPart {
 public:
  // The ten parts, numbered as the rig's bodyIndex.
  enum class BodyIndex : int { ThighL = 0, ThighR = 1, Torso = 2, CalfL = 3, CalfR = 4, Head = 5, UpperArmL = 6, UpperArmR = 7, ForearmL = 8, ForearmR = 9 };

  int mindexNum = 0;
  float mHealth = 1;
  bool mIsLost = false;
  bool mIsLeg = false, mIsLeftSide = false;
  gs::Ref<gs::Component> mController;  // the zombie's ZombieController
  int mBloodStamps = 0;  // blood spread onto this part from hits elsewhere

  ZombieController* controller() const;
  ShotTarget* shotTarget() const override;

  float takeDamage(float attack, gs::Vec2 forceDir, gs::Vec2 point);
  float takeFire(gs::Vec2 forceDir, gs::Vec2 point);
  void AttackEachDeadBody(float damage, gs::Vec2 forceDir, gs::Vec2 point);
  // A hit leg may start the zombie limping (the first leg decides the side).
  void lame();
  void takeBlood(gs::Vec2 point, int bulletType);
  void MonsterBeHitEffect(gs::Vec2 point);
  void meatShow(gs::Vec2 point);
  void meat2Show(gs::Vec2 point, bool isplay);
  void OffBody();
};
