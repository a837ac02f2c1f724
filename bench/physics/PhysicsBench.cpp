// Costs that decide whether a fight with a screen full of zombies holds its frame rate:
// a fixed step with 30 ragdolls falling and landing, and the shot ray through 30 figures.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
using namespace gs;

constexpr int kFigures = 30;
constexpr float kStep = Time::kFixedDeltaTime;

// One body part of a standing figure: place (root at the feet), size, the part it hangs on
// (-1 for none), where on itself it hangs and how far the hinge may bend.
struct Part {
  Vec2 at, size;
  int parent;
  Vec2 anchor;
  float lo, hi;
};
const Part kParts[10] = {
    {{0, 3.2f}, {0.9f, 1.6f}, -1, {0, 0}, 0, 0},             // torso
    {{0, 4.5f}, {0.6f, 0.7f}, 0, {0, -0.35f}, -30, 30},      // head
    {{-0.6f, 3.5f}, {0.25f, 0.8f}, 0, {0, 0.4f}, -80, 80},   // upper arms
    {{0.6f, 3.5f}, {0.25f, 0.8f}, 0, {0, 0.4f}, -80, 80},
    {{-0.6f, 2.7f}, {0.22f, 0.8f}, 2, {0, 0.4f}, -90, 10},   // hands
    {{0.6f, 2.7f}, {0.22f, 0.8f}, 3, {0, 0.4f}, -90, 10},
    {{-0.25f, 1.85f}, {0.32f, 0.9f}, 0, {0, 0.45f}, -60, 60},  // thighs
    {{0.25f, 1.85f}, {0.32f, 0.9f}, 0, {0, 0.45f}, -60, 60},
    {{-0.25f, 0.9f}, {0.28f, 1.0f}, 6, {0, 0.5f}, -5, 120},  // shins
    {{0.25f, 0.9f}, {0.28f, 1.0f}, 7, {0, 0.5f}, -5, 120},
};

struct World {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineConfig{});
  Scene& scene() { return engine->scenes().activeScene(); }
  Physics2D& physics() { return scene().system<Physics2D>(); }
  GameObject* box(const char* name, Vec2 pos, Vec2 size, int layer, Transform* parent = nullptr) {
    GameObject* o = scene().createObject(name, parent);
    o->setLayer(layer);
    o->transform().setLocalPosition(pos);
    o->addComponent<BoxCollider2D>()->setSize(size);
    return o;
  }
};

// 30 zombies turned ragdoll, 2 units above the floor: 10 bodies and 9 hinges each.
void buildRagdolls(World& w) {
  w.box("floor", {0, -0.5f}, {200, 1}, 0);
  for (int f = 0; f < kFigures; ++f) {
    GameObject* root = w.scene().createObject("zombie");
    root->transform().setPosition(Vec2{f * 3.0f - 45, 2});
    GameObject* ragdoll = w.scene().createObject("ragdoll", &root->transform());
    Rigidbody2D* bodies[10];
    for (int i = 0; i < 10; ++i) {
      GameObject* node = w.box("RBbody", kParts[i].at, kParts[i].size, 11, &ragdoll->transform());
      node->transform().setLocalRotation((i - 5) * 3.0f);
      bodies[i] = node->addComponent<Rigidbody2D>();
      bodies[i]->setMass(kParts[i].size.x * kParts[i].size.y * 10);
      if (kParts[i].parent < 0) continue;
      auto* hinge = node->addComponent<HingeJoint2D>();
      hinge->setConnectedBody(bodies[kParts[i].parent]);
      hinge->setAnchor(kParts[i].anchor);
      hinge->setLimits(kParts[i].lo, kParts[i].hi);
      hinge->setUseLimits(true);
    }
    bodies[0]->AddForce({(f % 2 ? 1.0f : -1.0f) * 20, 0}, ForceMode2D::Impulse);
  }
}

// Each iteration is one drop of all 30 ragdolls from the start; the counter is the mean step.
// The first step, which pairs 300 new bodies in the broad phase, is left out.
void stepRagdolls(benchmark::State& state, int steps) {
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<World>();
    buildRagdolls(*w);
    w->physics().simulate(kStep);
    state.ResumeTiming();
    for (int i = 0; i < steps; ++i) w->physics().simulate(kStep);
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  state.counters["per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// Fall and impact: the busiest second.
void BM_RagdollStep_Fall(benchmark::State& state) { stepRagdolls(state, 50); }
// Fall, landing and settling: three seconds.
void BM_RagdollStep_FallAndSettle(benchmark::State& state) { stepRagdolls(state, 150); }
BENCHMARK(BM_RagdollStep_Fall)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_RagdollStep_FallAndSettle)->Unit(benchmark::kMillisecond)->Iterations(20);

// 30 standing figures, 20 hit boxes each: 10 limbs on "Zombieani", 4 damage parts, the whole-body
// box, two direction probes and three others on layers the shot does not look at.
std::vector<GameObject*> buildFigures(World& w) {
  std::vector<GameObject*> roots;
  for (int f = 0; f < kFigures; ++f) {
    GameObject* root = w.scene().createObject("zombie");
    root->transform().setPosition(Vec2{2 + f * 0.95f, 0});
    roots.push_back(root);
    for (int i = 0; i < 10; ++i) {
      GameObject* limb = w.box("limb", kParts[i].at, kParts[i].size, 10, &root->transform());
      limb->transform().setLocalRotation((i - 5) * 4.0f);
    }
    for (int i = 0; i < 4; ++i) w.box("damage", kParts[i].at, kParts[i].size * 0.8f, 9, &root->transform());
    w.box("whole", {0, 2.6f}, {1.2f, 5.2f}, 4, &root->transform());
    w.box("dir", {0.5f, 3}, {0.1f, 0.1f}, 8, &root->transform());
    w.box("dir", {-0.5f, 3}, {0.1f, 0.1f}, 8, &root->transform());
    for (int i = 0; i < 3; ++i) w.box("other", {0, 1.0f + i * 1.5f}, {0.3f, 0.3f}, 12, &root->transform());
  }
  return roots;
}

constexpr int kRays = 500;

void castRays(World& w, benchmark::State& state, bool animate, const std::vector<GameObject*>& roots) {
  uint32_t mask = layerBit(10) | layerBit(9);
  std::vector<RaycastHit2D> hits;
  hits.reserve(256);
  size_t total = 0;
  int frame = 0;
  for (auto _ : state) {
    for (int r = 0; r < kRays; ++r) {
      if (animate) {  // every figure moves a little before each shot, as walking figures do
        ++frame;
        for (GameObject* root : roots) root->transform().translate({(frame % 2 ? -0.01f : 0.01f), 0});
      }
      float y = 0.2f + 4.8f * static_cast<float>(r) / kRays;
      float slope = 0.02f * static_cast<float>((r % 5) - 2);
      total += static_cast<size_t>(w.physics().RaycastAll({0, y}, {1, slope}, 30, mask, hits));
    }
  }
  state.counters["per_ray"] = benchmark::Counter(kRays, benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
  state.counters["hits_per_ray"] =
      static_cast<double>(total) / (static_cast<double>(state.iterations()) * kRays);
}

void BM_RaycastAll_StandingFigures(benchmark::State& state) {
  World w;
  auto roots = buildFigures(w);
  w.physics().syncTransforms();
  castRays(w, state, false, roots);
}
// The same with all 600 hit boxes moved before every ray: the ray pays for the sync.
void BM_RaycastAll_FiguresMovedBeforeEachRay(benchmark::State& state) {
  World w;
  auto roots = buildFigures(w);
  w.physics().syncTransforms();
  castRays(w, state, true, roots);
}
BENCHMARK(BM_RaycastAll_StandingFigures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaycastAll_FiguresMovedBeforeEachRay)->Unit(benchmark::kMillisecond);

// A fight's frame: the fixed step, then 30 walking figures of 10 animated hit boxes moved by
// their transforms (the root walks, every limb swings), then the 20 shots of the frame. The
// colliders follow their transforms once, before the first shot; the other 19 pay no sync.
void BM_Raycast20PerFrame_FiguresMovedEveryStep(benchmark::State& state) {
  constexpr int kShots = 20;
  World w;
  std::vector<GameObject*> roots;
  std::vector<Transform*> limbs;
  for (int f = 0; f < kFigures; ++f) {
    GameObject* root = w.scene().createObject("zombie");
    root->transform().setPosition(Vec2{2 + f * 0.95f, 0});
    roots.push_back(root);
    for (int i = 0; i < 10; ++i)
      limbs.push_back(&w.box("limb", kParts[i].at, kParts[i].size, 10, &root->transform())->transform());
  }
  w.physics().simulate(kStep);
  uint32_t mask = layerBit(10);
  std::vector<RaycastHit2D> hits;
  hits.reserve(256);
  size_t total = 0;
  int frame = 0;
  uint64_t syncsBefore = w.physics().syncCount();
  for (auto _ : state) {
    w.physics().simulate(kStep);
    ++frame;
    float sway = frame % 2 ? 1.0f : -1.0f;
    for (GameObject* root : roots) root->transform().translate({0.01f * sway, 0});
    for (size_t i = 0; i < limbs.size(); ++i) limbs[i]->setLocalRotation(sway * static_cast<float>(i % 7));
    for (int r = 0; r < kShots; ++r) {
      float y = 0.2f + 4.8f * static_cast<float>(r) / kShots;
      total += static_cast<size_t>(w.physics().RaycastAll({0, y}, {1, 0.01f * static_cast<float>(r % 3)}, 30, mask, hits));
    }
  }
  double frames = static_cast<double>(state.iterations());
  state.SetLabel("time is per frame (step, sync, 20 rays); goal <= 0.3 ms");
  state.counters["goal_ms"] = 0.3;
  state.counters["syncs_per_frame"] = static_cast<double>(w.physics().syncCount() - syncsBefore) / frames;
  state.counters["hits_per_ray"] = static_cast<double>(total) / (frames * kShots);
}
BENCHMARK(BM_Raycast20PerFrame_FiguresMovedEveryStep)->Unit(benchmark::kMillisecond);

// The fight's crowd as the game builds it: 30 walking figures, each a kinematic root (so that
// triggers see it) with its body box, a wide lying-direction probe and 11 hit-box triggers on
// limbs the animator swings every step; the layer table keeps them all from meeting one another.
// A frame is the step, the walk and the swing, and 20 shots. With the hit boxes and the probe
// on query-only layers (argument 1) Box2D has 30 proxies to move instead of 390, and no pairs
// of overlapping figures to find and throw away.
void BM_CrowdFrame_WalkingFigures(benchmark::State& state) {
  constexpr int kShots = 20, kHitBoxes = 11;
  constexpr int kBodyLayer = 4, kProbeLayer = 8, kHitBoxLayer = 9;
  World w;
  PhysicsLayers& layers = w.physics().layers();
  layers.ignoreLayerCollision(kHitBoxLayer, kHitBoxLayer);
  layers.ignoreLayerCollision(kHitBoxLayer, kBodyLayer);
  layers.ignoreLayerCollision(kBodyLayer, kBodyLayer);
  for (int other = 0; other < kLayerCount; ++other) layers.ignoreLayerCollision(kProbeLayer, other);
  const bool queryOnly = state.range(0) != 0;
  layers.setQueryOnly(kHitBoxLayer, queryOnly);
  layers.setQueryOnly(kProbeLayer, queryOnly);
  std::vector<GameObject*> roots;
  std::vector<Transform*> limbs;
  for (int f = 0; f < kFigures; ++f) {
    GameObject* root = w.scene().createObject("zombie");
    root->setLayer(kBodyLayer);
    root->transform().setPosition(Vec2{2 + f * 0.5f, 0});
    roots.push_back(root);
    auto* rb = root->addComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setUseFullKinematicContacts(true);
    auto* body = root->addComponent<BoxCollider2D>();
    body->setOffset({0, 2.6f});
    body->setSize({1, 5.25f});
    GameObject* probe = w.box("dirFloor", {0, -0.5f}, {14, 1}, kProbeLayer, &root->transform());
    probe->getComponent<BoxCollider2D>()->setTrigger(true);
    for (int i = 0; i < kHitBoxes; ++i) {
      const Part& part = kParts[i % 10];
      GameObject* joint = w.scene().createObject("joint", &root->transform());
      joint->transform().setLocalPosition(part.at);
      limbs.push_back(&joint->transform());
      GameObject* hit = w.box("hit", {0, 0}, part.size * 0.8f, kHitBoxLayer, &joint->transform());
      hit->getComponent<BoxCollider2D>()->setTrigger(true);
    }
  }
  w.physics().simulate(kStep);
  const uint32_t mask = layerBit(kHitBoxLayer);
  std::vector<RaycastHit2D> hits;
  hits.reserve(256);
  size_t total = 0;
  int frame = 0;
  for (auto _ : state) {
    w.physics().simulate(kStep);
    ++frame;
    const float sway = frame % 2 ? 1.0f : -1.0f;
    // Walking a unit and back, so the boxes keep leaving Box2D's margins as they do in a fight.
    const float walk = (frame / 100) % 2 ? 0.01f : -0.01f;
    for (GameObject* root : roots) root->transform().translate({walk, 0});
    for (size_t i = 0; i < limbs.size(); ++i) limbs[i]->setLocalRotation(sway * static_cast<float>(i % 7));
    for (int r = 0; r < kShots; ++r) {
      float y = 0.2f + 4.8f * static_cast<float>(r) / kShots;
      total += static_cast<size_t>(w.physics().RaycastAll({0, y}, {1, 0}, 30, mask, hits));
    }
  }
  state.SetLabel(queryOnly ? "hit boxes query-only; time is per frame; goal <= 0.3 ms"
                           : "hit boxes in the broad phase; time is per frame");
  state.counters["goal_ms"] = 0.3;
  state.counters["hits_per_ray"] = static_cast<double>(total) / (static_cast<double>(state.iterations()) * kShots);
  state.counters["contacts"] = w.physics().contactCount();
}
BENCHMARK(BM_CrowdFrame_WalkingFigures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
