/*
 * Plays a sound where a particle hits something hard enough, louder for faster impacts and with a
 * slightly random pitch.
 */
#include "game/player/CaseSound.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "game/flow/SoundManager.h"

void CaseSound::awake() {
  mCases = gameObject()->getComponent<gs::ParticleSystem>();
  if (!clip.empty()) mClip = SoundManager::getClip(engine().system<gs::Resources>(), clip);
}

void CaseSound::onParticleCollision(gs::GameObject& other) {
  if (!mCases) return;
  std::vector<gs::ParticleCollisionEvent> events;
  mCases->getCollisionEvents(other, events);
  for (const gs::ParticleCollisionEvent& e : events) {
    // Speed against the surface: positive when moving into it, about 0 when sliding along it.
    const float into = -gs::Vec2::dot(e.velocity, e.normal);
    if (into < minSpeed) continue;
    // Counted before the sound checks, so muted landings are included.
    ++landings;
    if (!mClip || !SoundManager::isSoundOpen()) continue;
    // An impact at 2 plays at 0.5; from 7 upwards the volume stays at 1.
    const float volume = std::min(1.0f, 0.3f + into / 10);
    lastVoice = engine().system<gs::AudioSystem>().playOneShot(mClip, e.intersection, volume, gs::AudioGroup::Effects,
                                                               pitch * mRandom.range(0.92f, 1.08f));
  }
}
