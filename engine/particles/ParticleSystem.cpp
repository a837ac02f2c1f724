/*
 * Drives an effect's playback state and emission. play, stop, pause and clear change the state, of
 * one system or of all that forEachInEffect finds, and simulate turns elapsed time into particles.
 * simulate first uses up the start delay, then cuts the remaining time at cycle ends and hands
 * each piece to emitOverTime, which calls spawn; step then runs on the whole time. While enabled,
 * the system is registered with the ParticleSimulation of its engine.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace gs {

float MinMax::pick(Random& r) const { return min == max ? min : r.range(min, max); }

ParticleSystem::ParticleSystem() : mRandom(Random::shared().nextU32()) {}

ParticleSystem::~ParticleSystem() {
  // onDisable clears mSystem, so this acts only on a system destroyed while still registered.
  if (mSystem) mSystem->remove(this);
}

void ParticleSystem::onEnable() {
  Renderer::onEnable();
  mSystem = &engine().system<ParticleSimulation>();
  mSystem->add(this);
  if (mMain.playOnAwake && !isPlaying()) playOne();
}

void ParticleSystem::onDisable() {
  Renderer::onDisable();
  if (mSystem) mSystem->remove(this);
  mSystem = nullptr;
}

template <class Fn>
void ParticleSystem::forEachInEffect(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* p : gameObject()->getComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::playOne() {
  if (mState == State::Playing) return;
  // Resuming from Paused skips this reset, so the cycle time, owed fraction and remaining delay
  // carry on where they stopped.
  if (mState == State::Stopped) {
    mTime = 0;
    mRateCarry = 0;
    mDelayLeft = mMain.startDelay.pick(mRandom);
  }
  mState = State::Playing;
  mEmitting = true;
}

void ParticleSystem::play(bool withChildren) {
  forEachInEffect(withChildren, [](ParticleSystem& p) { p.playOne(); });
}

void ParticleSystem::stop(bool withChildren, ParticleStopBehavior behavior) {
  forEachInEffect(withChildren, [behavior](ParticleSystem& p) {
    p.mEmitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.mParticles.clear();
    // It stays alive as Playing until its last particle is gone; then it is Stopped.
    if (p.mParticles.empty()) p.mState = State::Stopped;
  });
}

void ParticleSystem::pause(bool withChildren) {
  forEachInEffect(withChildren, [](ParticleSystem& p) {
    if (p.mState == State::Playing) p.mState = State::Paused;
  });
}

void ParticleSystem::clear(bool withChildren) {
  forEachInEffect(withChildren, [](ParticleSystem& p) {
    p.mParticles.clear();
    p.mTouches.clear();
    p.mTime = 0;
    p.mRateCarry = 0;
    if (p.mState == State::Playing) p.mEmitting = true;  // a playing effect starts over
  });
}

void ParticleSystem::emit(int count) { spawn(count); }

Vec2 ParticleSystem::worldPosition(const Particle& p) const {
  return mMain.space == SimulationSpace::World ? p.position : transform().transformPoint(p.position);
}

void ParticleSystem::spawn(int count) {
  const bool world = mMain.space == SimulationSpace::World;
  const Transform& t = transform();
  for (int i = 0; i < count; ++i) {
    // Checked before each particle: a burst that hits the cap is cut short, and the rest is
    // dropped, not owed.
    if (static_cast<int>(mParticles.size()) >= mMain.maxParticles) return;
    Particle p;
    // The arc is centred on the angle: angle 90 with arc 60 gives directions from 60 to 120
    // degrees.
    float dirDeg = mShape.enabled ? mShape.angle + mRandom.range(-mShape.arc / 2, mShape.arc / 2) : 90.0f;
    Vec2 dir = Vec2::fromAngleDeg(dirDeg);
    Vec2 pos;
    // The square root spreads particles evenly over the disc's area: a random 0.25 lands at half
    // the radius, which encloses a quarter of the area.
    if (mShape.enabled && mShape.radius > 0) pos = dir * (mShape.radius * std::sqrt(mRandom.value()));
    Vec2 vel = dir * mMain.startSpeed.pick(mRandom);
    // World particles are converted once, at birth, so they stay behind when the object moves;
    // local ones are mapped by worldPosition when asked.
    if (world) {
      pos = t.transformPoint(pos);
      vel = t.transformDirection(vel);
    }
    p.position = pos;
    p.velocity = vel;
    p.lifetime = std::max(mMain.startLifetime.pick(mRandom), 1e-3f);
    p.size = mMain.startSize.pick(mRandom);
    p.rotation = mMain.startRotation.pick(mRandom);
    p.angularVelocity = mRotationOverLifetime.enabled ? mRotationOverLifetime.angularVelocity.pick(mRandom) : 0.0f;
    p.color = Color::lerp(mMain.startColorMin, mMain.startColorMax, mRandom.value());
    mParticles.push_back(p);
  }
}

// Bursts and the rate over the stretch (from, to] of the cycle.
void ParticleSystem::emitOverTime(float from, float to) {
  if (!mEmission.enabled) return;
  // At rate 10 and steps of 0.016 each call adds 0.16; the seventh reaches 1.12, spawns one
  // particle and keeps 0.12.
  mRateCarry += mEmission.rateOverTime * (to - from);
  int n = static_cast<int>(mRateCarry);
  mRateCarry -= static_cast<float>(n);
  spawn(n);
  for (const auto& b : mEmission.bursts)
    for (int c = 0; c < std::max(1, b.cycles); ++c) {
      float at = b.time + static_cast<float>(c) * b.interval;
      // The cycle's first instant belongs to the stretch that starts the cycle.
      if ((at > from || (from == 0 && at == 0)) && at <= to) spawn(b.count);
    }
}

void ParticleSystem::simulate(float dt) {
  if (mState != State::Playing || dt <= 0) return;
  dt *= mMain.simulationSpeed;
  if (mEmitting) {
    float rest = dt;
    if (mDelayLeft > 0) {
      float used = std::min(mDelayLeft, rest);
      mDelayLeft -= used;
      rest -= used;
    }
    while (rest > 0 && mEmitting) {
      // The floor keeps a looping effect of zero duration from spinning here without using up
      // time.
      float cycle = std::max(mMain.duration, 1e-3f);
      float room = cycle - mTime;
      float take = std::min(room, rest);
      // Setting the exact cycle end keeps rounding from leaving mTime just short of it. With
      // duration 1, time 0.9 and 0.3 left, the pieces are (0.9, 1] and (0, 0.2].
      float end = take >= room ? cycle : mTime + take;
      emitOverTime(mTime, end);
      rest -= take;
      mTime = end;
      if (mTime < cycle) break;
      if (mMain.loop) mTime = 0;
      else mEmitting = false;
    }
  }
  step(dt);
  if (!mEmitting && mParticles.empty()) mState = State::Stopped;
}

}  // namespace gs
