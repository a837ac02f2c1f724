#pragma once
// Advances every enabled particle system once per frame in the animation phase.
#include <vector>

#include "engine/core/System.h"

namespace gs {

class Engine;
class ParticleSystem;

class ParticleSimulation : public System {
 public:
  explicit ParticleSimulation(Engine& engine) : mEngine(engine) {}
  int order() const override { return frameOrder(FramePlace::Particles); }
  void onPhase(FramePhase phase) override;
  int systemCount() const;

 private:
  friend class ParticleSystem;
  void add(ParticleSystem* p);
  void remove(ParticleSystem* p);

  Engine& mEngine;
  std::vector<ParticleSystem*> mSystems;  // null where one left during a pass
  bool mNeedsCompact = false;
};

}  // namespace gs
