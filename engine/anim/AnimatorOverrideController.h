#pragma once
// A controller that plays another controller's graph with some clips swapped, by the name of the
// clip they replace (the ragdoll's get-up puts a pose clip built at run time in place of "empty").
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace gs {

class AnimatorOverrideController : public RuntimeAnimatorController {
 public:
  // An override of an override works on the innermost graph, with both sets of swaps.
  explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base);

  const AnimatorController& graph() const override { return mBase->graph(); }
  bool valid() const override { return mBase && mBase->valid(); }
  const AnimationClip* resolve(const AnimationClip* clip) const override;
  const std::shared_ptr<const RuntimeAnimatorController>& base() const { return mBase; }

  // Replaces every use of the clip named `original`; null puts the original back.
  void setOverride(const std::string& original, std::shared_ptr<AnimationClip> replacement);
  std::shared_ptr<AnimationClip> getOverride(const std::string& original) const;
  int overrideCount() const { return static_cast<int>(mOverrides.size()); }

 private:
  std::shared_ptr<const RuntimeAnimatorController> mBase;
  std::map<std::string, std::shared_ptr<AnimationClip>> mOverrides;
};

}  // namespace gs
