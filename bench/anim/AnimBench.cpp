// What animating a screen full of zombies costs per frame: 30 figures of 10 animated parts, each
// with four layers running (a walk blended on speed, arms attacking with hand sprite swaps, a
// blinking face, a weighted hurt shake), key-frame events to a listener, parameters set every
// frame as the fight does. Prints the frame's cost beside its goal, and how many heap
// allocations a frame makes once the figures are running (the goal is none).
//   build/release/bench/anim/bench_anim
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Names.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Measures the per-frame cost of 30 animated figures and counts the heap allocations those frames
// make. Replaced global new and delete operators feed one counter, which the benchmark reads
// before and after its timed loop. Fight builds the engine, one controller shared by all figures,
// and for each figure a tree of sprite parts with a listener and an animator on its root. Its
// frame() sets parameters from a running frame number and then updates each animator. Warm-up
// frames must run before the counter is first read, so that start-up allocations stay out of the
// result.
std::atomic<long> gAllocations{0};
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Counts every heap allocation of the program, so the benchmark can show a frame makes none.
void* operator new(std::size_t n) {
  // Relaxed order is enough, because only the total matters and no other data is published through
  // the counter. The default array form of new forwards here, so arrays are counted too.
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The size is ignored because free needs only the pointer. Both forms must stay paired with the
// malloc above.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {
using namespace gs;

constexpr int kFigures = 30;
constexpr float kFrame = 1.0f / 60.0f;

// The parts of a figure: name, parent (-1: the figure's root).
struct PartDef {
  const char* name;
  int parent;
};
// A parent must stand before its children, because Fight looks it up among the parts already made.
// The names are full paths from the root, the same strings the clips use for their curves.
constexpr PartDef kParts[10] = {{"body", -1},   {"body/head", 0},    {"body/armL", 0},     {"body/armR", 0},
                                {"body/armL/hand", 2}, {"body/armR/hand", 3}, {"body/legL", 0}, {"body/legR", 0},
                                {"body/legL/shin", 6}, {"body/legR/shin", 7}};

// Builds five evenly spaced keys: zero at the even ones, a peak at the two odd ones. Only the
// parity of phase counts: even gives +amplitude, odd gives -amplitude. So swing(12, 1.2, 0) runs
// 0, 12, 0, 12, 0 at 0, 0.3, 0.6, 0.9 and 1.2 s.
AnimationCurve swing(float amplitude, float length, float phase) {
  std::vector<Keyframe> keys;
  for (int i = 0; i <= 4; ++i) {
    float t = length * static_cast<float>(i) / 4;
    float s = (i + static_cast<int>(phase)) % 2 ? amplitude : -amplitude;
    keys.push_back({t, i % 2 ? s : 0.0f, 0, 0});
  }
  return AnimationCurve(std::move(keys), AnimationCurve::Interpolation::Hermite);
}

struct Art {
  std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(64, 64, Color32(200, 180, 160));
  std::vector<std::shared_ptr<Sprite>> sprites;
  Art() {
    for (int i = 0; i < 6; ++i) sprites.push_back(Sprite::create(texture, {i * 8.0f, 0, 8, 16}, {4, 8}));
  }
};

std::vector<SpriteKey> spriteKeys(const Art& art, int first, int count, float length) {
  std::vector<SpriteKey> keys;
  for (int i = 0; i < count; ++i) {
    SpriteKey k;
    // Dividing by count, not count - 1, leaves the last sprite its share of time before the loop:
    // 3 keys over 0.8 s fall at 0, 0.267 and 0.533.
    k.time = length * static_cast<float>(i) / count;
    k.sprite = art.sprites[static_cast<size_t>(first + i) % art.sprites.size()];
    k.resolved = true;
    keys.push_back(std::move(k));
  }
  return keys;
}

std::shared_ptr<AnimationClip> walkClip(const char* name, float length, float amplitude) {
  auto c = std::make_shared<AnimationClip>(name);
  // The part's index serves as phase, so neighbours in kParts, such as left and right arm, swing
  // in opposite directions.
  for (int i = 0; i < 10; ++i) c->setCurve(kParts[i].name, AnimProperty::RotationZ, swing(amplitude, length, i));
  c->setCurve("body", AnimProperty::PositionY, swing(0.05f, length * 0.5f, 0));
  c->setCurve("body", AnimProperty::PositionX, AnimationCurve::linear(0, 0, length, 0.02f));
  c->addEvent({length * 0.25f, "footStep", Value("left")});
  c->addEvent({length * 0.75f, "footStep", Value("right")});
  c->setLength(length);
  c->setLooping(true);
  return c;
}

std::shared_ptr<AnimatorController> fightController(const Art& art) {
  auto g = std::make_shared<AnimatorController>("zombie");
  g->addParameter("speed", AnimatorParameterType::Float, 0.5f);
  g->addParameter("attacking", AnimatorParameterType::Bool, 1);
  g->addParameter("hurt", AnimatorParameterType::Trigger);

  int base = g->addLayer("Base");
  g->addBlendState(base, "move", "speed", {{walkClip("walkSlow", 1.2f, 12), 0}, {walkClip("walkFast", 0.8f, 20), 1}});

  int arms = g->addLayer("Arms");
  auto attack = std::make_shared<AnimationClip>("attack");
  // Indices 2 to 5 are the two arms and their hands; the left pair is even and the right pair odd,
  // so the sides mirror each other.
  for (int i : {2, 3, 4, 5}) attack->setCurve(kParts[i].name, AnimProperty::RotationZ, swing(40, 0.8f, i));
  attack->setSpriteKeys("body/armL/hand", spriteKeys(art, 0, 3, 0.8f));
  attack->setSpriteKeys("body/armR/hand", spriteKeys(art, 1, 3, 0.8f));
  attack->addEvent({0.4f, "attackHit", Value(10)});
  attack->setLength(0.8f);
  attack->setLooping(true);
  auto rest = std::make_shared<AnimationClip>("armsRest");
  rest->setCurve("body/armL", AnimProperty::RotationZ, AnimationCurve::constant(0));
  rest->setLength(1);
  rest->setLooping(true);
  g->addState(arms, "attack", attack);
  g->addState(arms, "rest", rest);
  g->setDefaultState(arms, "attack");
  g->addTransition(arms, "attack", "rest").conditions.push_back(g->condition("attacking", ConditionMode::IfNot));
  g->addTransition(arms, "rest", "attack").conditions.push_back(g->condition("attacking", ConditionMode::If));

  int face = g->addLayer("Face");
  auto blink = std::make_shared<AnimationClip>("blink");
  blink->setSpriteKeys("body/head", spriteKeys(art, 3, 2, 2));
  blink->setCurve("body/head", AnimProperty::PositionY, swing(0.02f, 2, 0));
  blink->setLength(2);
  blink->setLooping(true);
  g->addState(face, "blink", blink);

  // This layer turns the body and head, which the walk turns too, so its half weight has something
  // to mix with.
  int hurt = g->addLayer("Hurt", 0.5f);
  auto shake = std::make_shared<AnimationClip>("shake");
  shake->setCurve("body", AnimProperty::RotationZ, swing(5, 0.3f, 0));
  shake->setCurve("body/head", AnimProperty::RotationZ, swing(8, 0.3f, 1));
  shake->setCurve("body", AnimProperty::ColorG, AnimationCurve::linear(0, 1, 0.3f, 0.6f));
  shake->setLength(0.3f);
  shake->setLooping(true);
  g->addState(hurt, "shake", shake);
  g->addTransition(hurt, "any", "shake").conditions.push_back(g->condition("hurt", ConditionMode::If));
  return g;
}

// Hears the figure's key-frame events, as the zombie's sound and damage code does.
class EventListener : public Component {
 public:
  int heard = 0;

 protected:
  void awake() override {
    onMessage("footStep", [this](const Value&) { ++heard; });
    onMessage("attackHit", [this](const Value& v) { heard += v.asInt() > 0 ? 1 : 0; });
  }
};

// The raw pointers refer to components that live in the engine's scene, so they are valid only as
// long as engine is. The name ids are made once here, so frame() builds no strings.
struct Fight {
  Art art;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineConfig{});
  std::vector<Animator*> animators;
  std::vector<EventListener*> listeners;
  NameId speed{std::string("speed")}, attacking{std::string("attacking")}, hurt{std::string("hurt")};

  Fight() {
    auto controller = fightController(art);
    Scene& scene = engine->scenes().activeScene();
    for (int f = 0; f < kFigures; ++f) {
      GameObject* root = scene.createObject("zombie");
      root->transform().setPosition(Vec2{f * 1.0f, 0});
      std::vector<GameObject*> parts;
      for (const PartDef& p : kParts) {
        const char* leaf = p.name;
        // Keeps what follows the last slash: "body/armL/hand" becomes "hand". Nesting the objects
        // restores the full path.
        for (const char* c = p.name; *c; ++c)
          if (*c == '/') leaf = c + 1;
        GameObject* parent = p.parent < 0 ? root : parts[static_cast<size_t>(p.parent)];
        GameObject* part = parent->createChild(leaf);
        // parts.size() is still this part's own index, as the push comes afterwards; part 7 gets
        // sprite 1 of the six.
        part->addComponent<SpriteRenderer>(art.sprites[parts.size() % art.sprites.size()]);
        parts.push_back(part);
      }
      listeners.push_back(root->addComponent<EventListener>());
      Animator* a = root->addComponent<Animator>(controller);
      a->play("move", 0, static_cast<float>(f) / kFigures);  // not all in step
      animators.push_back(a);
    }
  }

  // One frame of the animation phase, with the parameters the fight sets every frame.
  void frame(int n) {
    for (size_t i = 0; i < animators.size(); ++i) {
      Animator* a = animators[i];
      // Steps through 0.5, 0.75 and 1.0, changing every 30 frames, with neighbouring figures one
      // step apart.
      a->setFloat(speed, 0.5f + 0.5f * static_cast<float>((n / 30 + static_cast<int>(i)) % 3) / 2);
      // False for one 90-frame stretch in four, which drives the arms to "rest" and back.
      a->setBool(attacking, (n / 90 + static_cast<int>(i)) % 4 != 0);
      // Each figure is hurt once in 120 frames, figure 1 first at n = 113. As 7 and 120 share no
      // factor, no two of the 30 figures are hurt in the same frame.
      if ((n + static_cast<int>(i) * 7) % 120 == 0) a->setTrigger(hurt);
      a->update(kFrame);
    }
  }
};

void BM_Animate30Figures(benchmark::State& state) {
  Fight fight;
  int n = 0;
  // The parameter pattern repeats after 360 frames, so 600 cover it fully. n runs on into the
  // timed loop, which continues the pattern without a jump.
  for (int i = 0; i < 600; ++i) fight.frame(n++);  // every state, fade and sprite seen once
  long before = gAllocations.load();
  int frames = 0;
  for (auto _ : state) {
    fight.frame(n++);
    ++frames;
  }
  // Read before the label and counters are set, since those may allocate themselves.
  long allocations = gAllocations.load() - before;
  // This total includes the events of the warm-up frames and grows with the number of iterations.
  int heard = 0;
  for (EventListener* l : fight.listeners) heard += l->heard;
  state.SetLabel("time is per frame of 30 figures; goal <= 0.3 ms, no allocation");
  state.counters["goal_ms"] = 0.3;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
  state.counters["events_heard"] = heard;
}
BENCHMARK(BM_Animate30Figures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
