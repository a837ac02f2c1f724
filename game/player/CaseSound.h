#pragma once
// The sound of ejected cases landing: on the object of a case emitter, it hears the emitter's
// particles meet the floor and plays its clip once for each that arrives fast enough (the first
// impact; the bounces that follow die out silently), louder the harder it lands, as a one-shot
// under the voice limit.
#include <memory>
#include <string>

#include "engine/audio/AudioGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace gs {
class AudioClip;
class ParticleSystem;
}  // namespace gs

class CaseSound : public gs::Component {
 public:
  std::string clip;        // a generated sound by name ("gun_case_drop")
  float pitch = 1;         // heavier cases ring lower
  float minSpeed = 3.0f;   // units a second into the floor below which a landing is silent (a bounce)
  int landings = 0;        // landings heard since the emitter was made
  gs::VoiceHandle lastVoice;

  // The floor the cases land on: a layer of its own that touches no body, only case particles.
  static constexpr int kFloorLayer = 20;
  static constexpr const char* kFloorLayerName = "CaseFloor";

 protected:
  void awake() override;
  void onParticleCollision(gs::GameObject& other) override;

 private:
  gs::ParticleSystem* mCases = nullptr;
  std::shared_ptr<gs::AudioClip> mClip;
  gs::Random mRandom;
};
