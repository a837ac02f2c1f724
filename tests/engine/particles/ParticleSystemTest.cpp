// Particle systems in real frames: emission, lifetime, motion, spaces, the play controls, time
// scale, and collisions with colliders on chosen layers.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::Vec2;

// Drives ParticleSystem components through headless frames and checks counts, positions, states,
// callbacks and drawn vertices. Every test starts from a Rig, whose constructor turns off
// automatic play, looping and steady emission, so particles come only from what the test sets up
// itself. A test configures the modules, calls play() and then advances the engine, since the
// schedule and the motion progress with frames. The tests for spaces and gravity place single
// particles with emit(1) instead of a schedule.
struct Rig {
  gs::test::HeadlessEngine h;
  // Uses h, so it has to be declared after it: members are initialised in the order of their
  // declaration.
  gs::GameObject* fx = h.scene().createObject("bloodEffect1");
  gs::ParticleSystem* ps;
  Rig() {
    ps = fx->addComponent<gs::ParticleSystem>();
    ps->main().playOnAwake = false;
    ps->main().loop = false;
    ps->emission().rateOverTime = 0;
  }
};

TEST(ParticleSystem, BurstsAndRateEmitOnTheirSchedule) {
  Rig r;
  r.ps->main().duration = 1;
  r.ps->main().startLifetime = 5;
  // The second burst fires 5 particles at 0.5 s and, as its second cycle, 5 more 0.1 s later. The
  // totals are therefore 30, then 35, then 40; lives of 5 s keep deaths out of the count.
  r.ps->emission().bursts = {{0, 30}, {0.5f, 5, 2, 0.1f}};
  r.ps->play();
  r.h.frames(1);
  EXPECT_EQ(r.ps->particleCount(), 30);
  r.h.seconds(0.5f);
  EXPECT_EQ(r.ps->particleCount(), 35);
  r.h.seconds(0.2f);
  EXPECT_EQ(r.ps->particleCount(), 40);

  Rig rate;
  rate.ps->main().duration = 2;
  rate.ps->main().startLifetime = 10;
  rate.ps->emission().rateOverTime = 20;
  rate.ps->play();
  rate.h.seconds(1);
  // 20 a second for one second; the margin of 1 allows for where the last frame falls.
  EXPECT_NEAR(rate.ps->particleCount(), 20, 1);
}

TEST(ParticleSystem, ParticlesDieAfterTheirLifetimeAndTheEffectEnds) {
  Rig r;
  r.ps->main().startLifetime = {0.2f, 0.4f};
  r.ps->main().duration = 0.1f;
  r.ps->emission().bursts = {{0, 50}};
  r.ps->play();
  r.h.frames(1);
  EXPECT_TRUE(r.ps->isPlaying());
  // A little over 0.3 s has passed, in the middle of the 0.2 to 0.4 s lives, so some particles are
  // dead and some not. Emission ended at 0.1 s, which is why the system is alive without emitting.
  r.h.seconds(0.3f);
  EXPECT_GT(r.ps->particleCount(), 0);
  EXPECT_LT(r.ps->particleCount(), 50);
  EXPECT_FALSE(r.ps->isEmitting());
  EXPECT_TRUE(r.ps->isAlive());
  // Now past 0.5 s, beyond the longest life; with the last particle gone the system counts as
  // stopped by itself.
  r.h.seconds(0.2f);
  EXPECT_EQ(r.ps->particleCount(), 0);
  EXPECT_TRUE(r.ps->isStopped());
  EXPECT_FALSE(r.ps->isAlive());
}

TEST(ParticleSystem, GravityAndVelocityOverLifetimeMoveParticles) {
  Rig r;
  r.ps->main().startSpeed = 0;
  r.ps->main().startLifetime = 5;
  r.ps->main().gravityModifier = 1;
  r.ps->velocityOverLifetime().enabled = true;
  r.ps->velocityOverLifetime().velocity = Vec2(50, 0);
  r.ps->emit(1);
  r.ps->play();
  r.h.seconds(0.5f);
  ASSERT_EQ(r.ps->particleCount(), 1);
  Vec2 p = r.ps->worldPosition(r.ps->particles()[0]);
  // 50 units a second for half a second gives 25. The fall is half of 9.81 times 0.25, about 1.23;
  // the margins cover moving in whole frames.
  EXPECT_NEAR(p.x, 25, 0.5f);
  EXPECT_NEAR(p.y, -0.5f * 9.81f * 0.25f, 0.1f);
}

TEST(ParticleSystem, WorldParticlesStayWhereTheyWereBornLocalOnesFollow) {
  for (auto space : {gs::SimulationSpace::World, gs::SimulationSpace::Local}) {
    Rig r;
    r.ps->main().space = space;
    r.ps->main().startSpeed = 0;
    r.ps->main().startLifetime = 5;
    r.ps->play();
    r.ps->emit(1);
    // The particle must be born at the origin before the emitter moves, or both spaces would give
    // the same answer.
    r.h.frames(1);
    r.fx->transform().setPosition(Vec2(3, 4));
    r.h.frames(1);
    Vec2 p = r.ps->worldPosition(r.ps->particles()[0]);
    if (space == gs::SimulationSpace::World) EXPECT_EQ(p, Vec2(0, 0));
    else EXPECT_EQ(p, Vec2(3, 4));
  }
}

TEST(ParticleSystem, StopClearAndPlayAgainFromTheStart) {
  Rig r;
  r.ps->main().loop = true;
  r.ps->main().startSpeed = 0;
  r.ps->main().startLifetime = 5;
  r.ps->emission().rateOverTime = 60;
  r.ps->emission().bursts = {{0, 10}};
  r.ps->play();
  r.h.seconds(0.5f);
  int n = r.ps->particleCount();
  // 60 a second for half a second gives about 30, and the burst adds 10.
  EXPECT_GT(n, 30);
  // Lives of 5 s outlast this test, so from here the count could change only through new emission.
  r.ps->stop();
  r.h.seconds(0.5f);
  EXPECT_EQ(r.ps->particleCount(), n) << "stopping ends emission, not the particles";
  EXPECT_TRUE(r.ps->isAlive());
  EXPECT_FALSE(r.ps->isEmitting());

  // Gore: cleared and played again from the start at a new place.
  r.fx->transform().setPosition(Vec2(-2, 1));
  r.ps->clear();
  EXPECT_EQ(r.ps->particleCount(), 0);
  r.ps->play();
  r.h.frames(1);
  EXPECT_EQ(r.ps->particleCount(), 11) << "the burst at the start again, and one by rate";
  EXPECT_EQ(r.ps->worldPosition(r.ps->particles()[0]).x, -2);

  // Unlike the plain stop() above, which left the particles to live on, this one removes them at
  // once.
  r.ps->stop(true, gs::ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(r.ps->isStopped());
  EXPECT_EQ(r.ps->particleCount(), 0);
}

TEST(ParticleSystem, PlayWithChildrenDrivesTheWholeEffect) {
  Rig r;
  auto* child = r.fx->createChild("smoke")->addComponent<gs::ParticleSystem>();
  // Were the child to start by itself, its 3 particles would not show that the parent's play()
  // reached it.
  child->main().playOnAwake = false;
  child->emission().bursts = {{0, 3}};
  r.ps->emission().bursts = {{0, 2}};
  r.ps->play();
  r.h.frames(1);
  EXPECT_EQ(r.ps->particleCount(), 2);
  EXPECT_EQ(child->particleCount(), 3);
  r.ps->clear();
  EXPECT_EQ(child->particleCount(), 0);
}

TEST(ParticleSystem, TimeScaleZeroFreezesParticles) {
  Rig r;
  r.ps->main().startSpeed = 1;
  r.ps->main().startLifetime = 1;
  r.ps->main().loop = true;
  r.ps->emission().rateOverTime = 30;
  r.ps->play();
  r.h.seconds(0.5f);
  int n = r.ps->particleCount();
  Vec2 first = r.ps->particles()[0].position;
  r.h.engine.time().setTimeScale(0);
  // Lives last 1 s, so if time ran on, the first particle would be replaced and the count would
  // grow from about 15 towards 30.
  r.h.seconds(2);
  EXPECT_EQ(r.ps->particleCount(), n);
  EXPECT_EQ(r.ps->particles()[0].position, first);
}

// Records the particle collisions an object is told about.
class Hits : public gs::Component {
 public:
  std::vector<std::string> from;
  // Keeps the name of the other party, so the test can tell who was reported to whom.
  void onParticleCollision(gs::GameObject& other) override { from.push_back(other.name()); }
};

TEST(ParticleSystem, CollisionsWithAChosenLayerReportTheirPoints) {
  Rig r;
  auto& physics = r.h.scene().system<gs::Physics2D>();
  physics.setLayerName(13, "Zombieani");
  physics.setLayerName(14, "Dir");
  auto* zombie = r.h.scene().createObject("zombie");
  zombie->setLayer(13);
  zombie->transform().setPosition(Vec2(3, 0));
  zombie->addComponent<gs::BoxCollider2D>()->setSize(Vec2(1, 4));
  auto* zombieHits = zombie->addComponent<Hits>();
  auto* wall = r.h.scene().createObject("wall");  // a layer the blast does not meet
  wall->setLayer(14);
  wall->transform().setPosition(Vec2(-3, 0));
  wall->addComponent<gs::BoxCollider2D>()->setSize(Vec2(1, 4));

  auto* blastHits = r.fx->addComponent<Hits>();
  // With no start speed and a steady 50 along x, the particles fly level. Their height stays
  // within the 0.5 emission radius, well inside the box's reach of 2 up and down.
  r.ps->main().startSpeed = 0;
  r.ps->main().startLifetime = 1;
  r.ps->shape().radius = 0.5f;
  r.ps->shape().arc = 360;
  r.ps->velocityOverLifetime().enabled = true;
  r.ps->velocityOverLifetime().velocity = Vec2(50, 0);
  r.ps->collision().enabled = true;
  r.ps->collision().collidesWith = physics.getMask({"Zombieani"});
  r.ps->collision().bounce = 0;
  r.ps->emission().bursts = {{0, 40}};
  r.ps->play();

  std::vector<gs::ParticleCollisionEvent> events;
  int seen = 0;
  // Stops at the first frame with hits, while their events can still be read. The near face is 2
  // to 3 units away, which takes 0.04 to 0.06 s at this speed.
  for (int i = 0; i < 10 && seen == 0; ++i) {
    r.h.frames(1);
    seen = r.ps->getCollisionEvents(*zombie, events);
  }
  ASSERT_GT(seen, 0);
  EXPECT_LE(seen, gs::ParticleSystem::kMaxEventsPerObject);
  for (const auto& e : events) {
    // The box is centred at x = 3 and 1 wide, so its near face is at 2.5 and its normal points
    // back along -x.
    EXPECT_NEAR(e.intersection.x, 2.5f, 1e-3f) << "the box's near face";
    EXPECT_LE(std::abs(e.intersection.y), 0.5f);
    EXPECT_NEAR(e.normal.x, -1, 1e-3f);
    // The event carries the speed of the approach; after the impact, with bounce 0, nothing would
    // be left along x.
    EXPECT_GT(e.velocity.x, 40);
  }
  // Both sides are told: the zombie hears the effect's name and the effect hears the zombie's.
  EXPECT_FALSE(zombieHits->from.empty());
  EXPECT_EQ(zombieHits->from.front(), "bloodEffect1");
  ASSERT_FALSE(blastHits->from.empty());
  EXPECT_EQ(blastHits->from.front(), "zombie");
  EXPECT_EQ(r.ps->getCollisionEvents(*wall, events), 0);
}

TEST(ParticleSystem, DrawsEveryLiveParticle) {
  Rig r;
  r.ps->emission().bursts = {{0, 7}};
  r.ps->play();
  r.h.frames(1);
  gs::DrawList list;
  list.reset(100);
  gs::DrawContext ctx;
  // Ten pixels per unit with the origin at (50, 50), so the 100-pixel viewport spans 5 units to
  // each side of the emitter.
  ctx.worldToScreen = gs::Mat3::trs(Vec2(50, 50), 0, Vec2(10, 10));
  ctx.viewport = gs::Rect(0, 0, 100, 100);
  ctx.list = &list;
  ASSERT_TRUE(r.ps->prepare(ctx));
  // This overload writes vertices to the draw list; emit(1) elsewhere creates particles. It
  // follows a prepare() that returned true.
  r.ps->emit(ctx);
  // Each particle is a quad of four vertices, so 7 particles make 28.
  EXPECT_EQ(list.vertexCount(), 7 * 4);
}

}  // namespace
