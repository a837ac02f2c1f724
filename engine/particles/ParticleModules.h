#pragma once
// The settings of a particle system, grouped as the effect artist thinks of them.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace gs {

class Random;
class Collider2D;
class GameObject;

// A value drawn uniformly between two bounds each time a particle is born (equal: a constant).
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a plain number
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
  float pick(Random& r) const;
};

enum class SimulationSpace { Local, World };

struct ParticleMain {
  float duration = 1;  // seconds of one emission cycle
  bool loop = true;
  bool playOnAwake = true;
  MinMax startDelay = 0;
  MinMax startLifetime = 1;
  MinMax startSpeed = 5;
  MinMax startSize = 0.2f;     // world units across
  MinMax startRotation = 0;    // degrees
  Color startColorMin = Color::white();  // each particle takes a colour between the two
  Color startColorMax = Color::white();
  float gravityModifier = 0;  // times the physics gravity (or 9.81 down without a world)
  SimulationSpace space = SimulationSpace::Local;
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
};

struct ParticleBurst {
  float time = 0;  // into the cycle
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;
};

struct ParticleEmission {
  bool enabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
};

// Where particles are born and which way they fly: within `radius` of the system, in
// directions spread over `arc` degrees around `angle` (0 is the system's +x, 90 its +y).
struct ParticleShape {
  bool enabled = true;
  float angle = 90;
  float arc = 30;
  float radius = 0;
};

// Added to each particle's own motion, in `space`; the grenade aims its blast through it.
struct ParticleVelocityOverLifetime {
  bool enabled = false;
  Vec2 velocity;
  SimulationSpace space = SimulationSpace::Local;
};

struct ParticleColorOverLifetime {
  bool enabled = false;
  Color start = Color::white();
  Color end = Color::white();
};

struct ParticleSizeOverLifetime {
  bool enabled = false;
  float start = 1, end = 1;  // multipliers of the start size
};

struct ParticleRotationOverLifetime {
  bool enabled = false;
  MinMax angularVelocity = 0;  // degrees per second
};

// Particles meet colliders on the given layers: each step gathers the colliders around all the
// system's moving particles at once, then tests each particle's move from its old to its new
// position against those only; a hit bounces it and is reported to both objects.
struct ParticleCollision {
  bool enabled = false;
  uint32_t collidesWith = 0xFFFFFFFFu;
  float bounce = 0.5f;        // share of the speed along the normal kept
  float dampen = 0;           // share of all speed lost at a hit
  float lifetimeLoss = 0;     // share of the start lifetime lost at a hit (1: dies)
  bool sendCollisionMessages = true;
};

struct ParticleCollisionEvent {
  Vec2 intersection;
  Vec2 normal;
  Vec2 velocity;  // the particle's world velocity as it arrived
  Collider2D* collider = nullptr;  // valid during the collision callbacks
};

}  // namespace gs
