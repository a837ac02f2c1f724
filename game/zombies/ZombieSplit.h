#pragma once
// The zombie's ragdoll side: the knock-down, the severed limb and the fall of a dead body. This
// version keeps a fight playable without the ragdoll: a knock-down staggers the zombie in place,
// a lost limb stays on, and a dead zombie stops its animator and lies down where it stood.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ZombieEachBody;

class ZombieSplit : public gs::Component {
 public:
  std::array<gs::Ref<gs::Component>, 10> mBodies;  // ZombieEachBody by body index
  // The zombie stands on its animator (false while it lies as a ragdoll).
  bool allowOutRB = true;
  int mKnockDowns = 0, mLimbLosses = 0;

  // Each part's health from the monster row.
  void init(int monsterId);
  ZombieEachBody* getEachBody(int index) const;
  void Dead(gs::Vec2 forceDir, gs::Vec2 point, bool isPhysical);
  void zbSplit(gs::Vec2 forceDir, gs::Vec2 point, bool isPhysical);
  void zbSplitLimb(ZombieEachBody& part, gs::Vec2 forceDir, gs::Vec2 point, bool isPhysical);
  void changeLayer(const std::string& layerName);
  void limitDie() {}
  void destroy() {}
};
