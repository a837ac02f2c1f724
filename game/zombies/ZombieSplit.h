#pragma once
// The zombie's ragdoll side. A zombie is animated until it is knocked down, loses a limb, dies or
// is caught in a blast; then its parts hang on the rigid bodies of the ragdoll and fall. One that
// survives gets up from where its body lies: the parts go back into the skeleton, the animator
// comes back on, and a get-up chosen from how the body lies leads back to the walk. Lost legs are
// counted here, so a zombie that gets up limps or crawls.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace gs {
class Animator;
class AnimatorController;
class AnimatorOverrideController;
class RuntimeAnimatorController;
class Collider2D;
class GameObject;
class Transform;
}  // namespace gs
class ZombieBodyDir;
class ZombieController;
class ZombieEachBody;

class ZombieSplit : public gs::Component {
 public:
  static constexpr int kParts = 10;
  // Skeleton parent of each slot when the ragdoll is left (-1: the zombie root).
  static constexpr std::array<int, kParts> kSkeletonParent = {-1, -1, -1, 0, 1, 2, 2, 2, 6, 7};

  std::array<gs::Ref<gs::GameObject>, kParts> RBbody;   // physics nodes by slot
  std::array<gs::Ref<gs::GameObject>, kParts> ANIbody;  // animated nodes by slot
  gs::Ref<gs::GameObject> ragdoll;                      // parent of the physics nodes
  std::array<gs::Vec3, kParts> oriP{};                 // world positions saved before getting up
  gs::Ref<gs::Animator> animator;
  bool allowOutRB = true;  // upright, on its animator
  gs::Ref<ZombieBodyDir> considerMyDir;
  int mShortLeg = 0, mLongLeg = 0;
  bool mLame = false;
  float mHurtLevel = 0;
  gs::RoutineId mSplit1 = 0, mSplit2 = 0, mExplode = 0;
  bool mFix = false;  // keeps the root over the ragdoll's torso every physics step
  gs::Ref<ZombieController> mZomController;
  std::vector<std::string> mPartsPath;
  std::shared_ptr<const gs::RuntimeAnimatorController> mRuntimeAnimatorController;
  int mProbeCount = 0, mGetUps = 0;  // counted for tests
  std::string statu;              // "toLieUp", "toLieDown" or "toKneel"
  gs::Ref<gs::GameObject> mMaTong;  // the seat of the presentation variant
  int mKnockDowns = 0, mLimbLosses = 0;  // counted for tests and the fight benchmark
  // Set by the figure builder: each animated node's pose in the skeleton at rest (what the
  // animator falls back to for what its clips do not move), the ground a fallen body lands on and
  // the floor the lying-direction probe looks for.
  std::array<gs::Vec3, kParts> restLocalPosition{};
  std::array<float, kParts> restLocalRotation{};
  gs::Ref<gs::GameObject> mFloor, mDirFloor;
  gs::Vec3 mFloorAt;  // where the floor stays while the body is down
  gs::Ref<gs::GameObject> mSevered;  // holder of the pieces that came off, beside the zombie
  // How long a knock-down lies before getting up; drawn per knock-down unless a test fixes it.
  float mFixedWaitTime = 0;
  // The chance that a blast which does not kill leaves the zombie on its feet.
  float mStayUpChance = 0.5f;
  static constexpr float kSeveredFloorWidth = 30;

  void init(int monsterId);
  ZombieEachBody* getEachBody(int index) const;

  // Knock-down.
  void zbSplit(gs::Vec2 forceDir, gs::Vec2 point, bool IsPhysical);
  // Limb loss: `bodyOff` makes the part come off (its OffBody).
  void zbSplit(const std::function<void(gs::Vec2, gs::Vec2)>& bodyOff, int theBody, gs::Transform* node, gs::Vec2 forceDir,
               gs::Vec2 point, bool IsPhysical);
  void Dead(gs::Vec2 forceDir, gs::Vec2 point, bool IsPhysical);
  // A blast reached these colliders of this zombie (nearest first).
  void explode(gs::Vec2 point, const std::vector<gs::Collider2D*>& hits, float damage, gs::Vec2 theExplodeDir);
  // Leg bookkeeping when a part came off: on a body that is down (OnSplitHit), or a thigh upright.
  void OnSplitHit(int bodyType, const std::string& tag);
  void OnSplitHit2(const std::string& tag);
  void changeLayer(const std::string& layerName);
  void limitDie();
  void destroy();
  void meatShow(gs::Vec2 pos);

  bool isAllowOutRB() const { return allowOutRB; }
  int shortLeg() { return ++mShortLeg; }
  int longLeg() { return ++mLongLeg; }
  // The physics node of a slot is still part of the body (its parent is tagged "RigidAll").
  bool inSkeleton(int slot) const;
  // Takes a severed piece's physics node out of the body, into a holder beside the zombie drawn in
  // the zombie's order, so the piece lies where it fell while the zombie walks on.
  void detachPiece(gs::Transform& node);

 protected:
  void start() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  void enterRagdoll(bool saveLegs);
  void saveLegState();
  void restoreLegState();
  void getUp(bool triggerFirst);
  void leaveRagdoll();
  void stopPiecesBelowTheFloor();
  std::string probe();
  void sendBoxMessage();
  // `throwDown`: the push must lay the whole body down (a knock-down, a limb lost), not only
  // nudge a body that falls by itself (a death).
  void push(gs::Vec2 point, gs::Vec2 forceDir, float speedScale, bool throwDown = true);
  void sever(int slot);
  void loseCarried(int slot);
  gs::Routine knockDown(float waittime, gs::Vec2 forceDir, gs::Vec2 point, bool IsPhysical);
  gs::Routine limbLoss(std::function<void(gs::Vec2, gs::Vec2)> bodyOff, int theBody, gs::Vec2 forceDir, gs::Vec2 point,
                       bool IsPhysical);
  gs::Routine explosion(std::vector<gs::Ref<gs::Collider2D>> hits, float damage, gs::Vec2 blastDir);
  // The blast's own throw of the fallen body's pieces along `blastDir`.
  void throwApart(gs::Vec2 blastDir, bool dead);
  gs::Routine lieThenGetUp(float firstWait, bool triggerFirst);
};
