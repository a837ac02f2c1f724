/*
 * Looks clips up by name in a map of replacements after the base controller has had its say, so
 * overrides can be stacked.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include "engine/anim/AnimationClip.h"

namespace gs {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base)
    : mBase(std::move(base)) {}

const AnimationClip* AnimatorOverrideController::resolve(const AnimationClip* clip) const {
  const AnimationClip* inner = mBase->resolve(clip);
  // A null `clip` comes back null from the base, so this return also keeps clip->name() below from
  // dereferencing null.
  if (!inner) return nullptr;
  auto it = mOverrides.find(clip->name());
  // The graph's name wins: if the base turns "a" into "b", an entry for "a" beats one for "b".
  if (it == mOverrides.end()) it = mOverrides.find(inner->name());
  return it != mOverrides.end() ? it->second.get() : inner;
}

void AnimatorOverrideController::setOverride(const std::string& original, std::shared_ptr<AnimationClip> replacement) {
  if (replacement) mOverrides[original] = std::move(replacement);
  else mOverrides.erase(original);
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::getOverride(const std::string& original) const {
  auto it = mOverrides.find(original);
  return it != mOverrides.end() ? it->second : nullptr;
}

}  // namespace gs
