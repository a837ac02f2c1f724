#pragma once
// A particle effect: emission by rate and bursts over a cycle, each particle with a lifetime,
// speed, size, colour and rotation drawn from ranges, gravity, velocity over lifetime, local or
// world simulation, drawn as one sprite per particle (a plain square without one), and
// collisions with physics layers that call onParticleCollision on both objects.
//
// It advances in the frame's animation phase on game time; time scale 0 freezes it.
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleModules.h"
#include "engine/physics/RaycastBatch.h"
#include "engine/render/Renderer.h"

namespace gs {

class Sprite;
class ParticleSimulation;

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  ParticleMain& main() { return mMain; }
  ParticleEmission& emission() { return mEmission; }
  ParticleShape& shape() { return mShape; }
  ParticleVelocityOverLifetime& velocityOverLifetime() { return mVelocity; }
  ParticleColorOverLifetime& colorOverLifetime() { return mColorOverLifetime; }
  ParticleSizeOverLifetime& sizeOverLifetime() { return mSizeOverLifetime; }
  ParticleRotationOverLifetime& rotationOverLifetime() { return mRotationOverLifetime; }
  ParticleCollision& collision() { return mCollision; }

  const std::shared_ptr<Sprite>& sprite() const { return mSprite; }
  void setSprite(std::shared_ptr<Sprite> sprite) { mSprite = std::move(sprite); }
  void setRandomSeed(uint64_t seed) { mRandom.setSeed(seed); }

  // withChildren: the particle systems below this object too, as one effect.
  // Play resumes a paused system, starts a stopped one from the beginning, leaves a playing one.
  void play(bool withChildren = true);
  void stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void pause(bool withChildren = true);
  // Removes every particle and rewinds the cycle: a playing effect starts over, and a stopped
  // one starts from the beginning at the next play().
  void clear(bool withChildren = true);
  // Emits now, whatever the emission settings say.
  void emit(int count);
  // Advances by `dt` now (the frame does this itself).
  void simulate(float dt);

  bool isPlaying() const { return mState == State::Playing; }
  bool isPaused() const { return mState == State::Paused; }
  bool isStopped() const { return mState == State::Stopped; }
  bool isEmitting() const { return mState == State::Playing && mEmitting; }
  // Playing, or particles still live.
  bool isAlive() const { return isEmitting() || !mParticles.empty(); }
  int particleCount() const { return static_cast<int>(mParticles.size()); }
  float time() const { return mTime; }

  // The collisions of the last step with `other` (at most 16 per object); returns how many.
  int getCollisionEvents(GameObject& other, std::vector<ParticleCollisionEvent>& out) const;
  static constexpr int kMaxEventsPerObject = 16;

  struct Particle {
    Vec2 position;  // in the simulation space
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float size = 0.2f, rotation = 0, angularVelocity = 0;
    Color color = Color::white();
  };
  const std::vector<Particle>& particles() const { return mParticles; }
  // A particle's position in the world.
  Vec2 worldPosition(const Particle& p) const;

  bool prepare(const DrawContext& ctx) override;
  void emit(const DrawContext& ctx) override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  struct Touch {
    Ref<GameObject> other;
    std::vector<ParticleCollisionEvent> events;
  };
  template <class Fn>
  void forEachInEffect(bool withChildren, Fn&& fn);
  void playOne();
  void spawn(int count);
  void step(float dt);
  void emitOverTime(float from, float to);
  void collideAll(float dt);
  void collide(Particle& p, Vec2 worldFrom, Vec2 worldTo, float dt);
  void deliverCollisions();

  ParticleMain mMain;
  ParticleEmission mEmission;
  ParticleShape mShape;
  ParticleVelocityOverLifetime mVelocity;
  ParticleColorOverLifetime mColorOverLifetime;
  ParticleSizeOverLifetime mSizeOverLifetime;
  ParticleRotationOverLifetime mRotationOverLifetime;
  ParticleCollision mCollision;
  std::shared_ptr<Sprite> mSprite;

  Random mRandom;
  std::vector<Particle> mParticles;
  State mState = State::Stopped;
  bool mEmitting = false;
  float mTime = 0;         // into the current cycle
  float mDelayLeft = 0;
  float mRateCarry = 0;    // fractional particles owed by the rate
  std::vector<Touch> mTouches;
  // A step's moves of colliding particles in the world, tested together against one gather.
  struct Path {
    size_t particle;
    Vec2 from, to;
  };
  std::vector<Path> mPaths;
  RaycastBatch mCandidates;
  std::vector<Vec2> mQuads;  // screen corners from prepare, four per particle
  std::vector<Color32> mQuadColors;
  ParticleSimulation* mSystem = nullptr;

  friend class ParticleSimulation;
};

}  // namespace gs
