// What wounds cost in a fight: one stamp pair (blood and a hole) painted into a figure's atlas,
// the whole queue of a shotgun blast on one zombie (eight pellets on its parts, every layer),
// and dressing a zombie anew on its own atlas when it spawns (30 part pictures copied).
// Goals, for a fight of 30 zombies in a 16.6 ms frame where all wound stamps together should take
// well under 1 ms: a stamp pair <= 0.02 ms (30 a frame stay under 0.6 ms); a shotgun queue
// <= 0.5 ms in all (it is spread over the frames, one stamp per layer a frame); a new dressing
// <= 1 ms (a spawn, at most one a frame, makes no frame spike). Each figure is printed beside its goal.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Str.h"
#include "engine/render/FigureAtlasLink.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/zombies/SpriteEffect.h"

namespace {
using namespace gs;

// A soft-edged disc like the stamp art (docs/art.md radii), pivot at its centre.
std::shared_ptr<Sprite> disc(int radius, Color32 colour) {
  const int size = 2 * radius + 2;
  std::vector<Color32> px(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x - size / 2.0f, y - size / 2.0f) / radius;
      Color32 c = colour;
      c.a = static_cast<uint8_t>(d >= 1 ? 0 : 255 * std::min(1.0f, 3 * (1 - d)));
      px[static_cast<size_t>(y) * size + x] = c;
    }
  auto tex = std::make_shared<Texture2D>(size, size, std::move(px));
  return Sprite::create(tex, Rect(0, 0, float(size), float(size)), Vec2(size / 2.0f, size / 2.0f), 100);
}

// A zombie-sized figure: ten parts of three layers each.
struct Figure {
  GameObject* root = nullptr;
  FigureAtlasLink* link = nullptr;
  std::vector<SpriteEffect*> tops;  // the skin painter of each part
  std::vector<SpriteEffect*> all;
};

struct World {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineConfig{});
  std::vector<std::shared_ptr<Sprite>> pictures;
  std::array<std::shared_ptr<Sprite>, 5> blood;
  std::array<std::shared_ptr<Sprite>, 6> holes;
  World() {
    const int bloodRadii[] = {13, 19, 27, 37, 50}, holeRadii[] = {4, 6, 9, 13, 18, 24};
    for (size_t i = 0; i < 5; ++i) blood[i] = disc(bloodRadii[i], Color32(140, 10, 10));
    for (size_t i = 0; i < 6; ++i) holes[i] = disc(holeRadii[i], Color32(0, 0, 0));
    // As large as a zombie's: the torso 190 x 270, the head 170 x 170, the eight limb pieces
    // 80 x 200, in three layers (about 640 000 pixels, an atlas of about 820 x 880).
    for (int i = 0; i < 30; ++i) {
      const int part = i % 10;
      const int w = part == 0 ? 190 : part == 1 ? 170 : 80, h = part == 0 ? 270 : part == 1 ? 170 : 200;
      auto tex = std::make_shared<Texture2D>(w, h, Color32(180, 200, 160));
      pictures.push_back(Sprite::create(tex, Rect(0, 0, float(w), float(h)), Vec2(w / 2.0f, h / 2.0f), 100));
    }
  }
  Scene& scene() { return engine->scenes().activeScene(); }
  Figure figure() {
    Figure f;
    f.root = scene().createObject("zombie");
    f.link = f.root->addComponent<FigureAtlasLink>();
    for (int part = 0; part < 10; ++part) {
      GameObject* joint = f.root->createChild(str("part", part));
      SpriteEffect* above = nullptr;
      for (int layer = 0; layer < 3; ++layer) {
        auto* r = joint->createChild("layer")->addComponent<SpriteRenderer>(pictures[static_cast<size_t>(layer * 10 + part)]);
        f.link->add(*r);
        auto* p = r->gameObject()->addComponent<SpriteEffect>();
        p->mRender = r;
        p->mBloodSprites = blood;
        p->mBulletHoleSprites = holes;
        p->mAtlas = f.link;
        if (above) above->mSubEffect = p;
        else f.tops.push_back(p);
        above = p;
        f.all.push_back(p);
      }
    }
    f.link->sync();
    return f;
  }
};

using Hole = SpriteEffect::BulletHoleType;
using Blood = SpriteEffect::BloodType;

void BM_StampPair(benchmark::State& state) {
  World w;
  Figure f = w.figure();
  SpriteEffect& torso = *f.tops[0];
  int i = 0;
  for (auto _ : state) {
    const float x = 20.0f + float(i * 37 % 150), y = 20.0f + float(i * 53 % 230);
    torso._Hit(Vec2(x, y), Vec2(x, y), Hole::Level2, Blood::Level2);
    ++i;
  }
  state.counters["goal_ms"] = 0.02;
  state.SetLabel("goal: <= 0.02 ms per stamp pair");
}
BENCHMARK(BM_StampPair)->Unit(benchmark::kMillisecond);

// Eight pellets of a shotgun (two stamps each, as a class C torso or leg hit gives), every layer
// of the parts they hit: 48 stamps, painted as the frames would.
void BM_ShotgunQueue(benchmark::State& state) {
  World w;
  Figure f = w.figure();
  for (auto _ : state) {
    for (int pellet = 0; pellet < 8; ++pellet) {
      SpriteEffect* part = f.tops[static_cast<size_t>(pellet % 4)];
      const Vec3 at = part->transform().position() + Vec3(0.01f * float(pellet), 0.05f * float(pellet % 3), 0);
      part->Hit(at, Hole::Level4, Hole::Level0, Blood::Level1, Vec2(-5, 0), true);
      part->Hit(at, Hole::Level2, Hole::Level2, Blood::Level1, Vec2(40, 0), true);
    }
    // Every painter paints its queue (what the fixed steps and frames would do, one by one).
    for (SpriteEffect* p : f.all) {
      for (const SpriteEffect::EffectInfo& e : p->mEffectData) p->_Hit(e.skinPos, e.bloodPos, e.skinHoleType, e.bloodType);
      p->mEffectData.clear();
    }
  }
  state.counters["goal_ms"] = 0.5;
  state.SetLabel("goal: <= 0.5 ms per shotgun queue (48 stamps)");
}
BENCHMARK(BM_ShotgunQueue)->Unit(benchmark::kMillisecond);

// A spawn: the figure dressed anew, so its atlas is built again from what it now wears (the
// texture of the one before is reused).
void BM_DressOnOwnAtlas(benchmark::State& state) {
  World w;
  Figure f = w.figure();
  std::vector<SpriteRenderer*> renderers;
  for (SpriteEffect* p : f.all) renderers.push_back(p->mRender.get());
  int flip = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < renderers.size(); ++i) renderers[i]->setSprite(w.pictures[(i + 10 * static_cast<size_t>(flip)) % 30]);
    f.link->sync();
    flip = 1 - flip;
    state.PauseTiming();
    w.engine->frame(1.0f / 60.0f);  // the old atlas's sprites are let go
    state.ResumeTiming();
  }
  state.counters["goal_ms"] = 1;
  state.SetLabel("goal: <= 1 ms per new dressing (30 pictures)");
}
BENCHMARK(BM_DressOnOwnAtlas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
