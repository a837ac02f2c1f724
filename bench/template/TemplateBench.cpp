// What a fight pays to spawn a zombie-sized template (100 objects, 200 components): built fresh
// from its cached file, and taken from a pool of prepared instances (take and give back).
// Goals: at most 0.3 ms fresh, at most 0.05 ms from a pool; each figure is printed beside its goal.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Str.h"
#include "engine/template/Template.h"
#include "engine/template/TemplatePool.h"

namespace {
using namespace gs;

// A figure of 14 parts (hit box, three picture layers each), a ragdoll of 10 hinged bodies, 20
// effects and 13 small nodes: 100 objects and 203 components.
std::string zombieJson() {
  std::string parts, ragdoll, effects, misc;
  for (int i = 0; i < 14; ++i) {
    parts += str(i ? "," : "", R"({"name": "part)", i, R"(", "position": [0.1, 0.4], "rotation": 5,
      "components": [{"type": "BoxCollider2D", "trigger": true, "size": [0.5, 0.8]}, {"type": "CircleCollider2D", "radius": 0.2, "trigger": true}],
      "children": [)");
    const char* layers[] = {"bone", "flesh", "skin"};
    for (int l = 0; l < 3; ++l)
      parts += str(l ? "," : "", R"({"name": ")", layers[l], R"(", "components": [{"type": "SpriteRenderer", "order": )",
                   i * 3 + l, R"(, "color": "#c4bcae"}]})");
    parts += "]}";
  }
  for (int i = 0; i < 10; ++i)
    ragdoll += str(i ? "," : "", R"({"name": "rb)", i, R"(", "position": [0, -0.5], "components": [
      {"type": "Rigidbody2D", "simulated": false, "mass": 2},
      {"type": "BoxCollider2D", "size": [0.4, 0.9]},
      {"type": "HingeJoint2D", "connectedBody": "/", "useLimits": true, "limits": [-40, 40]}]})");
  for (int i = 0; i < 20; ++i)
    effects += str(i ? "," : "", R"({"name": "fx)", i, R"(", "components": [
      {"type": "ParticleSystem", "main": {"playOnAwake": false, "loop": false}, "emission": {"rateOverTime": 0, "bursts": [{"count": 12}]}},
      {"type": "SpriteRenderer", "blend": "additive"}, {"type": "AudioSource", "volume": 0.8}]})");
  for (int i = 0; i < 13; ++i)
    misc += str(i ? "," : "", R"({"name": "node)", i, R"(", "active": )", i % 2 ? "true" : "false", R"(, "components": [
      {"type": "SpriteRenderer"}, {"type": "AudioSource"}, {"type": "LineRenderer", "positions": [[0, 0], [1, 0]]}]})");
  return str(R"({"name": "zombie", "tag": "Enemy", "components": [
      {"type": "SortingGroup", "order": 10}, {"type": "Rigidbody2D", "bodyType": "kinematic"}, {"type": "Animator"}, {"type": "AudioSource"}],
    "children": [{"name": "figure", "children": [)", parts, R"(]}, {"name": "ragdoll", "children": [)", ragdoll,
             R"(]}, {"name": "effects", "children": [)", effects, R"(]}, )", misc, "]}");
}

struct World {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineConfig{});
  std::shared_ptr<Template> zombie = Template::fromJson(zombieJson(), "bench/zombie.json");
  Scene& scene() { return engine->scenes().activeScene(); }
  // A frame between spawns, as in a fight (systems tidy their lists once a frame); not timed.
  void frameBetween(benchmark::State& state) {
    state.PauseTiming();
    engine->frame(1.0f / 60.0f);
    state.ResumeTiming();
  }
};

int countObjects(const GameObject& go, int& components) {
  components += static_cast<int>(go.components().size()) - 0;
  int n = 1;
  for (Transform* c : go.transform().children()) n += countObjects(c->gameObject(), components);
  return n;
}

void BM_InstantiateFresh(benchmark::State& state) {
  World w;
  std::string error;
  GameObject* probe = w.zombie->instantiate(w.scene(), {0, 0}, 0, &error);
  if (!probe) {
    state.SkipWithError(error.c_str());
    return;
  }
  int components = 0;
  const int objects = countObjects(*probe, components);
  destroyImmediate(probe);
  for (auto _ : state) {
    GameObject* z = w.zombie->instantiate(w.scene(), {3, 0}, 0);
    benchmark::DoNotOptimize(z);
    state.PauseTiming();
    destroyImmediate(z);
    w.engine->frame(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
  state.counters["components"] = components;  // the transforms are not counted
  state.counters["goal_ms"] = 0.3;
  state.SetLabel("goal: <= 0.3 ms per instance");
}
BENCHMARK(BM_InstantiateFresh)->Unit(benchmark::kMillisecond);

void BM_TakeFromPoolAndGiveBack(benchmark::State& state) {
  World w;
  auto* pool = w.scene().createObject("pool")->addComponent<TemplatePool>();
  pool->setTemplate(w.zombie);
  std::string error;
  if (!pool->prepare(4, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  float x = 0;
  for (auto _ : state) {
    GameObject* z = pool->take(nullptr, {x, 0}, 0);
    benchmark::DoNotOptimize(z);
    pool->giveBack(z);
    x += 0.01f;
    w.frameBetween(state);
  }
  state.counters["goal_ms"] = 0.05;
  state.SetLabel("goal: <= 0.05 ms per take and give back");
}
BENCHMARK(BM_TakeFromPoolAndGiveBack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
