// The cost of blood in a crowd: 300 colliding particles among 30 standing figures of 10 hit
// boxes each and a floor, as a fight with many wounded zombies makes them. One step is one frame
// of every particle system; the goal is at most 0.2 ms a step on one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {
using namespace gs;

constexpr int kFigures = 30;
constexpr int kParticles = 300;
constexpr int kFigureLayer = 10;
constexpr float kSpacing = 1.5f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSteps = 60;  // one second of blood: the spray, the fall and the floor
constexpr const char* kGoal = "goal: <= 0.2 ms per step";

// One figure's hit boxes: place (root at the feet) and size.
struct Part {
  Vec2 at, size;
};
const Part kParts[10] = {
    {{0, 3.2f}, {0.9f, 1.6f}},      {{0, 4.5f}, {0.6f, 0.7f}},      {{-0.6f, 3.5f}, {0.25f, 0.8f}},
    {{0.6f, 3.5f}, {0.25f, 0.8f}},  {{-0.6f, 2.7f}, {0.22f, 0.8f}}, {{0.6f, 2.7f}, {0.22f, 0.8f}},
    {{-0.25f, 1.85f}, {0.32f, 0.9f}}, {{0.25f, 1.85f}, {0.32f, 0.9f}}, {{-0.25f, 0.9f}, {0.28f, 1.0f}},
    {{0.25f, 0.9f}, {0.28f, 1.0f}},
};

struct Crowd {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineConfig{});
  std::vector<ParticleSystem*> sprays;
  Scene& scene() { return engine->scenes().activeScene(); }

  GameObject* box(const char* name, Vec2 pos, Vec2 size, int layer, Transform* parent = nullptr) {
    GameObject* o = scene().createObject(name, parent);
    o->setLayer(layer);
    o->transform().setLocalPosition(pos);
    o->addComponent<BoxCollider2D>()->setSize(size);
    return o;
  }

  // `sprays` blood effects share the 300 particles, each beside a figure and flying away from it.
  explicit Crowd(int sprayCount) {
    Physics2D& physics = scene().system<Physics2D>();
    physics.setLayerName(kFigureLayer, "figure");
    box("floor", {0, -0.5f}, {200, 1}, 0);
    for (int f = 0; f < kFigures; ++f) {
      GameObject* root = scene().createObject("zombie");
      root->transform().setPosition(Vec2{static_cast<float>(f) * kSpacing - 22, 0});
      for (int i = 0; i < 10; ++i) {
        GameObject* part = box("part", kParts[i].at, kParts[i].size, kFigureLayer, &root->transform());
        part->transform().setLocalRotation(static_cast<float>(i - 5) * 4.0f);
      }
    }
    uint32_t mask = layerBit(0) | layerBit(kFigureLayer);
    for (int s = 0; s < sprayCount; ++s) {
      // Beside the torso of every third figure, flying away from it; spread wide, one effect's
      // drops start all over the crowd, above the floor.
      bool wide = sprayCount == 1;
      int figure = (s * 3) % kFigures;
      GameObject* fx = scene().createObject("bloodEffect");
      fx->transform().setPosition(wide ? Vec2{0, 0.3f} : Vec2{static_cast<float>(figure) * kSpacing - 22 + 0.7f, 3.4f});
      auto* ps = fx->addComponent<ParticleSystem>();
      ps->setRandomSeed(static_cast<uint64_t>(s) + 1);
      ParticleMain& m = ps->main();
      m.playOnAwake = false;
      m.loop = false;
      m.space = SimulationSpace::World;
      m.startLifetime = {1.5f, 2.0f};
      m.startSpeed = {2, 6};
      m.gravityModifier = 1;
      m.maxParticles = kParticles;
      ps->emission().rateOverTime = 0;
      ps->shape().angle = wide ? 90.0f : 20.0f;
      ps->shape().arc = wide ? 180.0f : 100.0f;
      ps->shape().radius = wide ? 22.0f : 0.1f;
      ParticleCollision& c = ps->collision();
      c.enabled = true;
      c.collidesWith = mask;
      c.bounce = 0.2f;
      c.dampen = 0.3f;
      ps->play(false);
      sprays.push_back(ps);
    }
    physics.syncTransforms();
  }
};

void bloodSteps(benchmark::State& state, int sprayCount) {
  Crowd crowd(sprayCount);
  int64_t alive = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (ParticleSystem* ps : crowd.sprays) {
      ps->clear(false);
      ps->emit(kParticles / sprayCount);
    }
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      for (ParticleSystem* ps : crowd.sprays) ps->simulate(kFrame);
    }
    state.PauseTiming();
    for (ParticleSystem* ps : crowd.sprays) alive += ps->particleCount();
    state.ResumeTiming();
  }
  state.counters["per_step"] = benchmark::Counter(
      kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["alive_at_end"] = static_cast<double>(alive) / static_cast<double>(state.iterations());
  state.SetLabel(kGoal);
}

// Ten wounds, 30 drops each: the usual picture.
void BM_Blood300_TenSprays(benchmark::State& state) { bloodSteps(state, 10); }
// One effect whose 300 drops are spread across the whole crowd: its area holds every figure.
void BM_Blood300_OneSprayAcrossTheCrowd(benchmark::State& state) { bloodSteps(state, 1); }
BENCHMARK(BM_Blood300_TenSprays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Blood300_OneSprayAcrossTheCrowd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
