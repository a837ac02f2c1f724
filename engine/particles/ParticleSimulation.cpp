/*
 * Steps the registered particle systems in the Animate phase, each by scaled or unscaled time as
 * its settings say. A system that leaves is replaced by null, not erased, so that the indices of a
 * running pass stay put; the nulls are erased once the pass is over.
 */
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"

namespace gs {

void ParticleSimulation::add(ParticleSystem* p) {
  if (std::find(mSystems.begin(), mSystems.end(), p) == mSystems.end()) mSystems.push_back(p);
}

void ParticleSimulation::remove(ParticleSystem* p) {
  auto it = std::find(mSystems.begin(), mSystems.end(), p);
  if (it == mSystems.end()) return;
  *it = nullptr;
  mNeedsCompact = true;
}

int ParticleSimulation::systemCount() const {
  return static_cast<int>(std::count_if(mSystems.begin(), mSystems.end(), [](ParticleSystem* p) { return p; }));
}

void ParticleSimulation::onPhase(FramePhase phase) {
  if (phase != FramePhase::Animate) return;
  const Time& time = mEngine.time();
  // The count is taken beforehand, so a system added during the pass waits for the next one.
  // Indexing also survives the vector growing, where iterators would not.
  size_t count = mSystems.size();
  for (size_t i = 0; i < count; ++i) {
    ParticleSystem* p = mSystems[i];
    if (!p || !p->isActiveAndEnabled()) continue;
    float dt = p->main().useUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    if (dt > 0) p->simulate(dt);
  }
  if (mNeedsCompact) {
    mSystems.erase(std::remove(mSystems.begin(), mSystems.end(), nullptr), mSystems.end());
    mNeedsCompact = false;
  }
}

}  // namespace gs
