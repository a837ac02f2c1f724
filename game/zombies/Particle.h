#pragma once
// The grenade's blast: its particles fly from the muzzle along the barrel, and where they touch a
// zombie part the blast looks along its own direction for the bodies there and blows up the
// first five zombies it finds, nearer ones harder (hurtDamage). The blast object is made once by
// the effect service (Effect::grende) and re-aimed for every launch.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleModules.h"
#include "engine/physics/PhysicsTypes.h"

namespace gs {
class AudioSource;
class ParticleSystem;
}  // namespace gs
class ZombieSplit;

class Particle : public gs::Component {
 public:
  static constexpr int kMaxZombies = 5;
  static constexpr float kRayLength = 4;
  struct HurtRange {
    float min, max;
  };
  // The damage of the k-th zombie met, nearest first.
  static constexpr std::array<HurtRange, kMaxZombies> hurtDamage = {{{36, 39}, {36, 39}, {18, 20}, {12, 15}, {6, 10}}};

  gs::Ref<gs::ParticleSystem> _particleSystem;
  gs::Ref<gs::AudioSource> mAudio;

  // One zombie blown up by a contact of the blast.
  struct Blow {
    gs::Ref<ZombieSplit> zombie;
    float damage = 0;
    int hits = 0;  // its parts the blast reached
  };
  // The zombies the latest contact blew up, in order; and how many contacts blew any up.
  const std::vector<Blow>& lastBlows() const { return mLastBlows; }
  int contacts() const { return mContacts; }

  void onParticleCollision(gs::GameObject& other) override;

 protected:
  void awake() override;

 private:
  struct Group {
    ZombieSplit* split;
    gs::Vec2 start;
    std::vector<gs::Collider2D*> hits;
  };
  void burst(gs::Vec2 at);

  std::vector<gs::ParticleCollisionEvent> mEvents;
  std::vector<gs::RaycastHit2D> mHits;
  std::vector<Group> mGroups;
  std::vector<Blow> mLastBlows;
  int mContacts = 0;
  float mLastBurst = -1;
};
