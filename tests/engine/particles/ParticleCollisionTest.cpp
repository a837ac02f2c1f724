// Colliding particles in a crowd, frame by frame: every step must report the hits, points and
// bounces that one ray per particle through the whole world would give, in world and local
// simulation alike, while the step asks the world for its colliders only once.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::Vec2;

// Steps a burst of particles through a crowd of colliders and compares each later frame with a
// simple reference model. predict() copies the live particles and works out their next state and
// collision events; then the real frame runs, and the test matches events per target and survivors
// by index. Crowd builds the scene and lists its colliders in targets, the list the events are
// checked over. The prediction must come before the frame, which overwrites the state it starts
// from, and must use the same frame time.
constexpr int kFigure = 13, kOther = 14;

// The vector is turned as a unit direction and its length put back afterwards, so a speed stays
// the same in world and local axes.
Vec2 toLocalDir(const gs::Transform& t, Vec2 v) { return t.inverseTransformDirection(v.normalized()) * v.length(); }
Vec2 toWorldDir(const gs::Transform& t, Vec2 v) { return t.transformDirection(v.normalized()) * v.length(); }

struct Crowd {
  gs::test::HeadlessEngine h;
  std::vector<gs::GameObject*> targets;
  gs::Physics2D& physics() { return h.scene().system<gs::Physics2D>(); }

  gs::GameObject* box(const char* name, Vec2 at, Vec2 size, float deg, int layer) {
    auto* o = h.scene().createObject(name);
    o->setLayer(layer);
    o->transform().setPosition(at);
    o->transform().setRotation(deg);
    o->addComponent<gs::BoxCollider2D>()->setSize(size);
    // The order is relied on later: the floor is targets[0] and the wall targets[1].
    targets.push_back(o);
    return o;
  }
  Crowd() {
    physics().setLayerName(kFigure, "figure");
    // Centred at -0.5 with height 1, so the top face lies at y = 0, where the wall also starts.
    box("floor", {0, -0.5f}, {60, 1}, 0, 0);
    box("wall", {4, 2}, {0.5f, 4}, 0, kOther);  // on a layer the blood does not meet
    for (int f = 0; f < 12; ++f) {
      // Twelve figures 1.4 apart, from x = -8 for f = 0 to 7.4 for f = 11.
      float x = static_cast<float>(f) * 1.4f - 8;
      // The tilt varies from figure to figure: f = 0 gives -15 degrees, f = 4 gives 28 - 15 = 13,
      // and f = 5 wraps to 5 - 15 = -10.
      box("torso", {x, 3.2f}, {0.9f, 1.6f}, static_cast<float>(f * 7 % 30) - 15, kFigure);
      box("leg", {x - 0.25f, 1.2f}, {0.3f, 1.8f}, 5, kFigure);
      box("leg", {x + 0.25f, 1.2f}, {0.3f, 1.8f}, -5, kFigure);
      auto* head = h.scene().createObject("head");
      head->setLayer(kFigure);
      head->transform().setPosition(Vec2{x, 4.5f});
      head->addComponent<gs::CircleCollider2D>()->setRadius(0.35f);
      targets.push_back(head);
    }
  }
};

struct Expected {
  std::map<gs::GameObject*, std::vector<gs::ParticleCollisionEvent>> events;
  std::vector<gs::ParticleSystem::Particle> particles;
};

// What the next step must do, worked out with one whole-world ray per particle.
Expected predict(gs::ParticleSystem& ps, gs::Physics2D& physics, float dt) {
  Expected out;
  const gs::Transform& t = ps.transform();
  const bool world = ps.main().space == gs::SimulationSpace::World;
  Vec2 gravity = physics.gravity() * ps.main().gravityModifier;
  // Gravity is given in world axes, while local particles move in the emitter's, so it is turned
  // once before the loop.
  if (!world) gravity = toLocalDir(t, gravity);
  const auto& c = ps.collision();
  // Takes each particle by value, so the prediction never touches the running system.
  for (gs::ParticleSystem::Particle p : ps.particles()) {
    p.age += dt;
    // Age advances first: a particle that reaches its lifetime in this step neither moves nor hits
    // anything.
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    // Uses the velocity that already includes this step's gravity; the old one would give a
    // slightly different ray and end point.
    Vec2 to = p.position + p.velocity * dt;
    // Colliders live in world space, so both ends of a local move are converted before the ray is
    // cast.
    Vec2 wf = world ? p.position : t.transformPoint(p.position), wt = world ? to : t.transformPoint(to);
    p.position = to;
    Vec2 path = wt - wf;
    float dist = path.length();
    // A move too short to have a direction casts no ray and counts as no hit.
    gs::RaycastHit2D hit = dist > 1e-6f ? physics.Raycast(wf, path, dist, c.collidesWith) : gs::RaycastHit2D{};
    if (hit && hit.gameObject != ps.gameObject()) {
      auto& list = out.events[hit.gameObject];
      // Past the cap the event is dropped, but the particle still bounces below.
      if (list.size() < static_cast<size_t>(gs::ParticleSystem::kMaxEventsPerObject))
        list.push_back({hit.point, hit.normal, path / dt, hit.collider});
      Vec2 v = world ? p.velocity : toWorldDir(t, p.velocity);
      // The part of the velocity along the normal. It is reversed and scaled by bounce, then
      // everything is scaled by 1 - dampen. With v = (3, -4), normal (0, 1), bounce 0.3 and dampen
      // 0.2, vn is (0, -4), the sum is (3, 1.2) and the result (2.4, 0.96).
      Vec2 vn = hit.normal * Vec2::dot(v, hit.normal);
      Vec2 bounced = (v - vn - vn * c.bounce) * (1 - c.dampen);
      // Set 0.01 off the surface, so the next ray does not start on the collider just hit.
      Vec2 at = hit.point + hit.normal * 0.01f;
      p.velocity = world ? bounced : toLocalDir(t, bounced);
      p.position = world ? at : t.inverseTransformPoint(at);
      // The loss is a share of the whole lifetime: 0.4 of a 2 s life adds 0.8 s of age. A particle
      // this kills is left out of the survivors, but its event stays.
      p.age += c.lifetimeLoss * p.lifetime;
      if (p.age >= p.lifetime) continue;
    }
    p.rotation += p.angularVelocity * dt;
    // Survivors keep their order, which the comparison by index depends on.
    out.particles.push_back(p);
  }
  return out;
}

void expectNear(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

TEST(ParticleCollision, EveryStepHitsWhatOneRayPerParticleWouldHit) {
  const struct {
    const char* label;
    gs::SimulationSpace space;
    float emitterDeg;
    float lifetimeLoss;
    int count;
    float radius, speed, angle, arc;
    int minHits;
  } cases[] = {
      {"world space", gs::SimulationSpace::World, 0, 0, 300, 8, 9, 90, 360, 100},
      {"local space on a turned emitter", gs::SimulationSpace::Local, 30, 0, 300, 8, 9, 90, 360, 100},
      {"hits shorten lives", gs::SimulationSpace::World, 0, 0.4f, 300, 8, 9, 90, 360, 100},
      // A lone drop moving far in a step: what lies near the end of its move counts.
      {"one fast drop", gs::SimulationSpace::World, 0, 0, 1, 0, 40, -80, 10, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Crowd crowd;
    auto* fx = crowd.h.scene().createObject("bloodEffect1");
    fx->transform().setPosition(Vec2{-0.3f, 2.5f});  // between two figures
    fx->transform().setRotation(c.emitterDeg);
    auto* ps = fx->addComponent<gs::ParticleSystem>();
    ps->setRandomSeed(3);
    auto& m = ps->main();
    m.playOnAwake = false;
    m.loop = false;
    m.space = c.space;
    m.startLifetime = {1.5f, 3};
    // Speeds spread from a quarter of the case's speed up to all of it, 2.25 to 9 for the large
    // bursts.
    m.startSpeed = {c.speed / 4, c.speed};
    m.gravityModifier = 1;
    ps->emission().rateOverTime = 0;
    ps->emission().bursts = {{0, c.count}};
    ps->shape().angle = c.angle;
    ps->shape().arc = c.arc;
    ps->shape().radius = c.radius;
    ps->collision().enabled = true;
    // The floor is on layer 0, "Default"; the wall's layer is left out of the mask.
    ps->collision().collidesWith = crowd.physics().getMask({"figure", "Default"});
    ps->collision().bounce = 0.3f;
    ps->collision().dampen = 0.2f;
    ps->collision().lifetimeLoss = c.lifetimeLoss;
    ps->play();
    crowd.h.frames(1);  // the burst
    // The shortest life is 1.5 s, so the whole burst must still be there after one frame.
    ASSERT_EQ(ps->particleCount(), c.count);

    int hits = 0;
    std::vector<gs::ParticleCollisionEvent> got;
    for (int frame = 0; frame < 90 && ps->particleCount() > 0; ++frame) {
      Expected want = predict(*ps, crowd.physics(), crowd.h.frameTime);
      crowd.h.frames(1);
      // Goes over all targets, including those with no predicted event, so a hit too many fails as
      // well as one too few.
      for (gs::GameObject* target : crowd.targets) {
        int n = ps->getCollisionEvents(*target, got);
        auto it = want.events.find(target);
        size_t expected = it == want.events.end() ? 0 : it->second.size();
        // Must be an ASSERT: the loop below indexes both lists up to this count.
        ASSERT_EQ(static_cast<size_t>(n), expected) << "frame " << frame << ", " << target->name();
        for (size_t i = 0; i < expected; ++i) {
          EXPECT_EQ(got[i].collider, it->second[i].collider);
          expectNear(got[i].intersection, it->second[i].intersection, "point");
          expectNear(got[i].normal, it->second[i].normal, "normal");
          expectNear(got[i].velocity, it->second[i].velocity, "velocity");
        }
        hits += n;
      }
      ASSERT_EQ(ps->particles().size(), want.particles.size()) << "frame " << frame;
      for (size_t i = 0; i < want.particles.size(); ++i) {
        expectNear(ps->particles()[i].position, want.particles[i].position, "position");
        expectNear(ps->particles()[i].velocity, want.particles[i].velocity, "velocity");
      }
    }
    // Without a minimum, a run in which nothing collided would pass every comparison above.
    EXPECT_GE(hits, c.minHits) << "the blood met the crowd and the floor";
    EXPECT_EQ(ps->getCollisionEvents(*crowd.targets[1], got), 0) << "the wall's layer is not met";
  }
}

}  // namespace
