/*
 * Turns contacts of a particle system into damage on zombies. The collision callback fetches the
 * contact events, sets off a fireball at the first, then casts a ray through each contact and
 * sorts the colliders it finds into groups, one per zombie. The groups are blown up in the order
 * they were found, each with its own damage roll. The vectors for events, hits and groups are
 * working buffers reused between contacts, while mLastBlows stays readable afterwards.
 */
#include "game/zombies/Particle.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/Constant.h"
#include "game/flow/SoundManager.h"
#include "game/zombies/Effect.h"
#include "game/zombies/ZombieEachBody.h"
#include "game/zombies/ZombieSplit.h"

namespace {
constexpr int layer(Constant::LayerEnum l) { return static_cast<int>(l); }
// The zombies' parts: the animated layer, and the hit boxes the shots meet.
const uint32_t kPartsMask = gs::layerBit(layer(Constant::LayerEnum::Zombieani)) | gs::layerBit(layer(Constant::LayerEnum::DamagePart));
constexpr float kBurstGap = 0.12f;  // seconds between two fireballs of one blast

// The zombie of a body part's collider; null for anything else (armour, the body box).
ZombieSplit* zombieOf(const gs::Collider2D& c) {
  gs::GameObject* go = c.gameObject();
  auto* part = go ? go->getComponent<ZombieEachBody>() : nullptr;
  if (!part) return nullptr;
  if (ZombieSplit* split = part->getSplit()) return split;
  return go->getComponentInParent<ZombieSplit>();
}
}  // namespace

void Particle::awake() {
  _particleSystem = gameObject()->getComponent<gs::ParticleSystem>();
  mAudio = gameObject()->getComponent<gs::AudioSource>();
  mEvents.reserve(gs::ParticleSystem::kMaxEventsPerObject);
}

void Particle::onParticleCollision(gs::GameObject& other) {
  gs::ParticleSystem* blast = _particleSystem.get();
  if (!blast) return;
  if (gs::AudioSource* a = mAudio.get()) SoundManager::playSound(*a, "explosion", 1, false);
  mEvents.clear();
  const int n = blast->getCollisionEvents(other, mEvents);
  if (n <= 0) return;
  // The direction comes from the system's velocity setting, not from single particles. A near-zero
  // one leaves u at zero, which avoids the division and starts the ray at the contact itself.
  const gs::Vec2 dir = blast->velocityOverLifetime().velocity;
  const float len = dir.length();
  const gs::Vec2 u = len < 1e-5f ? gs::Vec2(0, 0) : dir / len;
  burst(mEvents.front().intersection);

  mGroups.clear();
  auto& physics = scene().system<gs::Physics2D>();
  for (const gs::ParticleCollisionEvent& e : mEvents) {
    // One unit back along the flight: contact (5, 1) with direction (10, 0) gives start (4, 1), so
    // the touched surface lies ahead of the ray.
    const gs::Vec2 start = e.intersection - u;
    physics.RaycastAll(start, dir, kRayLength, kPartsMask, mHits);
    for (const gs::RaycastHit2D& h : mHits) {
      ZombieSplit* split = h.collider ? zombieOf(*h.collider) : nullptr;
      if (!split) continue;
      auto g = std::find_if(mGroups.begin(), mGroups.end(), [split](const Group& x) { return x.split == split; });
      if (g == mGroups.end()) {
        mGroups.push_back({split, start, {}});
        g = mGroups.end() - 1;
      }
      // Rays of several events can cross the same collider; it is kept once, so the hit count is a
      // count of distinct parts.
      if (std::find(g->hits.begin(), g->hits.end(), h.collider) == g->hits.end()) g->hits.push_back(h.collider);
    }
  }
  if (mGroups.empty()) return;
  ++mContacts;
  mLastBlows.clear();
  // Refs first: a zombie blown apart may take the others' parts with it.
  std::vector<gs::Ref<ZombieSplit>> order;
  // Also keeps k inside hurtDamage: seven groups give five blows.
  const size_t count = std::min<size_t>(kMaxZombies, mGroups.size());
  for (size_t k = 0; k < count; ++k) order.emplace_back(mGroups[k].split);
  for (size_t k = 0; k < count; ++k) {
    ZombieSplit* split = order[k].get();
    if (!split) continue;
    const HurtRange& range = hurtDamage[k];
    const float damage = gs::Random::shared().range(range.min, range.max);
    mLastBlows.push_back({order[k], damage, static_cast<int>(mGroups[k].hits.size())});
    split->explode(mGroups[k].start, mGroups[k].hits, damage, dir);
  }
}

void Particle::burst(gs::Vec2 at) {
  const float now = time().time();
  // After a burst at 2.00 s, a contact at 2.10 s shows none and one at 2.15 s does; the negative
  // initial value lets the first one through.
  if (mLastBurst >= 0 && now - mLastBurst < kBurstGap) return;
  mLastBurst = now;
  Effect* effects = Effect::Instance();
  if (!effects) return;
  effects->playEffect(Effect::Type::FireEffectExplode, nullptr, gs::Vec3(at, 0));
  effects->playEffect(Effect::Type::smokeEffect2, nullptr, gs::Vec3(at, 0));
}
