/*
 * Keeps the list of enabled animators and updates them in the Animate phase. Removal only empties
 * a slot, so indices hold while a pass runs, and the empty slots are squeezed out after the loop.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace gs {

void AnimationSystem::add(Animator* a) {
  if (std::find(mAnimators.begin(), mAnimators.end(), a) == mAnimators.end()) mAnimators.push_back(a);
}

void AnimationSystem::remove(Animator* a) {
  auto it = std::find(mAnimators.begin(), mAnimators.end(), a);
  if (it == mAnimators.end()) return;
  *it = nullptr;
  mNeedsCompact = true;
}

int AnimationSystem::animatorCount() const {
  return static_cast<int>(std::count_if(mAnimators.begin(), mAnimators.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimationSystem::onPhase(FramePhase phase) {
  if (phase != FramePhase::Animate) return;
  const Time& time = mEngine.time();
  // Animators created by an event handler start with the next frame.
  size_t count = mAnimators.size();
  // By index, since a handler that enables an animator can make the vector grow and move.
  for (size_t i = 0; i < count; ++i) {
    Animator* a = mAnimators[i];
    if (!a || !a->isActiveAndEnabled()) continue;
    float dt = a->updateMode() == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    // While time stands still no pose is written and no transition is checked.
    if (dt > 0) a->update(dt);
  }
  if (mNeedsCompact) {
    mAnimators.erase(std::remove(mAnimators.begin(), mAnimators.end(), nullptr), mAnimators.end());
    mNeedsCompact = false;
  }
}

}  // namespace gs
