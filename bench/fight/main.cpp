// bench_fight: a scripted corridor fight, headless, on the real game: the player holds the
// trigger of an automatic rifle on a crowd kept at N zombies in view for 60 game seconds, and a
// grenade goes into the crowd every three seconds. Shots take the whole real path (the gun, the
// ray, the zombie's hit reactions, its body parts, the ragdoll, the wounds, the gore service).
// Prints per-frame cost percentiles of the whole frame and of its parts, the batches of a drawn
// frame and the resident memory, at 10, 30 and 100 zombies, each beside its goal.
//
//   bench_fight [ASSET_DIR] [ZOMBIES...] [--picture DIR]     on one core: taskset -c 2 bench_fight
//
// --picture writes DIR/fight_<N>.png, the corridor as the fight leaves it, to look at.
//
// The parts: physics (the fixed steps of the physics world), animation (animators and their
// events), particles (the effects), wound stamps (the queued stamps of every wounded layer,
// painted one per layer per frame), draw submission (collect, sort and make the vertices of the
// frame; no rasterising), simulation (the rest of the frame: behaviours, routines, the shots).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/FigureAtlas.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "game/core/EventManager.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/flow/SettingData.h"
#include "game/flow/SoundManager.h"
#include "game/platform/ADUtil.h"
#include "game/scenes/GameScenes.h"
#include "game/zombies/Effect.h"
#include "game/zombies/MapManager.h"
#include "game/zombies/SpriteEffect.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieSplit.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrameBudgetMs = 1000.0f / 60;  // 16.6 ms
constexpr float kGameSeconds = 60;
constexpr int kGun = 7;  // an automatic rifle
constexpr float kGrenadeEvery = 3;
constexpr int kKeptBodies = 20;  // dead bodies left lying; older ones are cleared away
constexpr int kBatchSampleEvery = 120;  // a drawn frame is rasterised in software: slow, untimed

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Time spent between two places of the frame, summed over the frame's passes (fixed steps).
struct Span {
  Clock::time_point opened;
  bool open = false;
  double total = 0;
  void begin() {
    opened = Clock::now();
    open = true;
  }
  void end() {
    if (open) total += ms(Clock::now() - opened);
    open = false;
  }
};
struct Spans {
  Span physics, animation, particles;
  void reset() { physics.total = animation.total = particles.total = 0; }
};
Spans* gSpans = nullptr;  // the bench's own clock, read by its probes only

// Probes around the engine's systems, by their places in the frame.
struct BeforePhysics : gs::System {
  explicit BeforePhysics(gs::Engine&) {}
  int order() const override { return gs::frameOrder(gs::FramePlace::Physics) - 1; }
  void onPhase(gs::FramePhase p) override {
    if (p == gs::FramePhase::BeforeFixedStep || p == gs::FramePhase::FixedStep || p == gs::FramePhase::AfterFixedSteps)
      gSpans->physics.begin();
  }
};
struct AfterPhysics : gs::System {
  explicit AfterPhysics(gs::Engine&) {}
  int order() const override { return gs::frameOrder(gs::FramePlace::Physics) + 1; }
  void onPhase(gs::FramePhase p) override {
    if (p == gs::FramePhase::BeforeFixedStep || p == gs::FramePhase::FixedStep || p == gs::FramePhase::AfterFixedSteps)
      gSpans->physics.end();
  }
};
struct BeforeAnimation : gs::System {
  explicit BeforeAnimation(gs::Engine&) {}
  int order() const override { return gs::frameOrder(gs::FramePlace::Animation) - 1; }
  void onPhase(gs::FramePhase p) override {
    if (p == gs::FramePhase::Animate) gSpans->animation.begin();
  }
};
struct AfterAnimation : gs::System {
  explicit AfterAnimation(gs::Engine&) {}
  int order() const override { return gs::frameOrder(gs::FramePlace::Animation) + 1; }
  void onPhase(gs::FramePhase p) override {
    if (p != gs::FramePhase::Animate) return;
    gSpans->animation.end();
    gSpans->particles.begin();
  }
};
struct AfterParticles : gs::System {
  explicit AfterParticles(gs::Engine&) {}
  int order() const override { return gs::frameOrder(gs::FramePlace::Particles) + 1; }
  void onPhase(gs::FramePhase p) override {
    if (p == gs::FramePhase::Animate) gSpans->particles.end();
  }
};

double percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

long residentKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  return 0;
}

void resetServices() {
  DataManager::reset();
  SoundManager::reset();
  SettingData::reset();
  EventManager::reset();
  ADUtil::reset();
}

struct Result {
  int zombies = 0;
  std::vector<double> frame, simulation, physics, animation, particles, wounds, draw;
  std::vector<int> batches;
  long rssKb = 0, peakKb = 0;
  gs::FigureAtlasStats atlases;  // at the end: textures made and reused
  int shots = 0, grenades = 0, deaths = 0, knockDowns = 0, limbs = 0, stamps = 0;
  int bodies = 0, awakeBodies = 0, fallenBodies = 0;  // dynamic bodies at the end
};

// The corridor's floor lies near y = -3; a body far below it fell out of the world.
constexpr float kFallenBelow = -10;

class Fight {
 public:
  Fight(const std::string& assets, int zombies) : mZombies(zombies), mData(fs::temp_directory_path() / ("bench-fight-" + std::to_string(getpid()))) {
    fs::create_directories(mData);
    resetServices();
    gs::AppOptions o;
    o.headless = true;
    o.seed = 1;
    o.seedGiven = true;
    o.dataDir = mData.string();
    o.assetsDir = assets;
    o.settings = {{"ads", "instant-ok"}};
    mApp = std::make_unique<gs::Application>(o);
    GameScenes::registerAll(mApp->engine().scenes());
  }
  ~Fight() {
    mApp.reset();
    resetServices();
    std::error_code ec;
    fs::remove_all(mData, ec);
  }

  bool enter() {
    gs::Engine& e = mApp->engine();
    e.scenes().loadSceneNow(GameScenes::kBoot);
    step(3);
    DataManager::setGameMode(101);
    DataManager::setStage(1);         // a cleared corridor level,
    DataManager::mIsAdBullet = true;  // its unlimited ammunition watched for
    DataManager::setGun1(kGun);
    DataManager::setIsMainWeapon(true);
    e.scenes().loadScene(GameScenes::kFight);
    step(2);
    mFight = GameController::Instance();
    if (!mFight || !mFight->mPlayer) return false;
    // The crowd is the script's: the level's own waves stay out of it.
    for (gs::Transform* t : mFight->gameObject()->transform().children())
      if (auto* m = t->gameObject().getComponent<MapManager>()) m->setEnabled(false);
    step(180);  // past the level's banner
    e.system<BeforePhysics>();
    e.system<AfterPhysics>();
    e.system<BeforeAnimation>();
    e.system<AfterAnimation>();
    e.system<AfterParticles>();
    return true;
  }

  Result run(const std::string& pictureDir) {
    Result r;
    r.zombies = mZombies;
    gs::Engine& e = mApp->engine();
    Spans spans;
    gSpans = &spans;
    keepCrowd();
    aim(true);
    gs::RenderSystem& rs = e.system<gs::RenderSystem>();
    gs::DrawList list;
    gs::OffscreenTarget target(1280, 720);
    const float start = e.time().time();
    float nextGrenade = start + 1;
    int frameIndex = 0;
    while (e.time().time() - start < kGameSeconds) {
      keepCrowd();
      if (e.time().time() >= nextGrenade) {
        nextGrenade += kGrenadeEvery;
        if (Effect* fx = Effect::Instance()) {
          fx->launchGrenade(playerAt() + gs::Vec2(1, 2.2f), gs::Vec2(1, 0));
          ++r.grenades;
        }
      }
      mFight->mBullet1Num = 999;  // the magazine never runs dry, so the trigger stays down
      spans.reset();
      collectLayers();
      const auto t0 = Clock::now();
      const int stamps = paintWounds();
      const auto t1 = Clock::now();
      if (!mApp->step()) break;
      const auto t2 = Clock::now();
      gs::Camera* cam = gs::Camera::main(e);
      if (cam) rs.buildCamera(*cam, 1280, 720, list);
      const auto t3 = Clock::now();
      r.stamps += stamps;
      r.shots += std::max(0, 999 - shotsLeft());
      const double wounds = ms(t1 - t0), engineFrame = ms(t2 - t1), draw = ms(t3 - t2);
      r.frame.push_back(wounds + engineFrame + draw);
      r.wounds.push_back(wounds);
      r.draw.push_back(draw);
      r.physics.push_back(spans.physics.total);
      r.animation.push_back(spans.animation.total);
      r.particles.push_back(spans.particles.total);
      r.simulation.push_back(std::max(0.0, engineFrame - spans.physics.total - spans.animation.total - spans.particles.total));
      if (++frameIndex % kBatchSampleEvery == 0) {
        target.clear(gs::Color(0, 0, 0, 1));
        e.render(target.renderer(), 1280, 720);
        r.batches.push_back(rs.lastFrame().batches);
      }
    }
    aim(false);
    gSpans = nullptr;
    if (!pictureDir.empty()) {
      target.clear(gs::Color(0, 0, 0, 1));
      e.render(target.renderer(), 1280, 720);
      target.savePng(pictureDir + "/fight_" + std::to_string(mZombies) + ".png");
    }
    for (ZombieController* z : all()) {
      if (z->isDead()) ++r.deaths;
      if (ZombieSplit* s = z->split()) {
        r.knockDowns += s->mKnockDowns;
        r.limbs += s->mLimbLosses;
      }
    }
    r.deaths += mCleared;
    // Lying pieces should come to rest (sleep) and none should fall out of the world.
    for (gs::Transform* root : mApp->engine().scenes().activeScene().roots())
      for (gs::Rigidbody2D* rb : root->gameObject().getComponentsInChildren<gs::Rigidbody2D>()) {
        if (!rb->simulated() || rb->bodyType() != gs::RigidbodyType2D::Dynamic) continue;
        ++r.bodies;
        if (!rb->isSleeping()) ++r.awakeBodies;
        if (rb->transform().position().y < kFallenBelow) ++r.fallenBodies;
      }

    r.atlases = rs.figureAtlases().stats();
    r.rssKb = residentKb("VmRSS");
    r.peakKb = residentKb("VmHWM");
    return r;
  }

 private:
  void step(int n) {
    for (int i = 0; i < n; ++i) mApp->step();
  }
  gs::Vec2 playerAt() const { return mFight->mPlayer->gameObject()->transform().position().xy(); }
  int shotsLeft() const { return mFight->getCurGunBulletNum(); }

  std::vector<ZombieController*> all() const {
    std::vector<ZombieController*> out;
    for (gs::GameObject* holder : {mFight->mZombieGroup.get(), mFight->mZombieGraveyard.get()})
      if (holder)
        for (gs::Transform* t : holder->transform().children())
          if (auto* z = t->gameObject().getComponent<ZombieController>()) out.push_back(z);
    return out;
  }

  // N zombies standing in view on the two lanes; those that come too near go back to the far
  // end, the fallen are replaced, and only the newest bodies stay lying.
  void keepCrowd() {
    const gs::Vec2 p = playerAt();
    int alive = 0;
    std::vector<gs::GameObject*> bodies;
    for (ZombieController* z : all()) {
      if (z->isDead()) {
        bodies.push_back(z->gameObject());
        continue;
      }
      ++alive;
      gs::Vec3 at = z->transform().position();
      if (at.x < p.x + 2.5f) z->transform().setPosition(gs::Vec3(p.x + 12.5f, at.y, at.z));
    }
    for (; alive < mZombies; ++alive) {
      const float x = p.x + 3.5f + static_cast<float>(mSpawned % 19) * 0.5f;
      const float y = mSpawned % 2 ? -2.4f : -1.6f;
      mFight->SpawnZombie(1 + mSpawned % 3, gs::Vec3(x, y, 0), 1, 0.25f);
      ++mSpawned;
    }
    // The oldest bodies first in the graveyard's order.
    while (static_cast<int>(bodies.size()) > kKeptBodies) {
      gs::destroy(bodies.front());
      bodies.erase(bodies.begin());
      ++mCleared;
    }
  }

  // The trigger held on the crowd's chests.
  void aim(bool down) {
    gs::Camera* cam = mFight->GetCamera();
    if (!cam) return;
    const gs::Vec2 p = playerAt();
    const gs::Vec3 s = cam->WorldToScreenPoint(gs::Vec3(p.x + 8, p.y + 2.6f, 0));
    auto& input = mApp->engine().system<gs::Input>();
    if (down) input.pointerDown(0, gs::Vec2(s.x, s.y));
    else input.pointerUp(0, gs::Vec2(s.x, s.y));
  }

  // Every wound layer of the crowd (gathered outside the timed part).
  void collectLayers() {
    mLayers.clear();
    if (gs::GameObject* g = mFight->mZombieGroup.get()) mLayers = g->getComponentsInChildren<SpriteEffect>();
  }

  // One queued stamp per wounded layer, as the layers paint them.
  int paintWounds() {
    int n = 0;
    for (SpriteEffect* layer : mLayers) {
      if (layer->mEffectData.empty()) continue;
      const SpriteEffect::EffectInfo info = layer->mEffectData.front();
      layer->mEffectData.erase(layer->mEffectData.begin());
      layer->_Hit(info.skinPos, info.bloodPos, info.skinHoleType, info.bloodType);
      ++n;
    }
    return n;
  }

  int mZombies;
  fs::path mData;
  std::unique_ptr<gs::Application> mApp;
  GameController* mFight = nullptr;
  int mSpawned = 0, mCleared = 0;
  std::vector<SpriteEffect*> mLayers;
};

void line(const char* name, const std::vector<double>& v, const char* goal) {
  std::printf("  %-18s median %7.3f ms  p99 %7.3f ms  (%5.1f%% / %5.1f%% of 16.6 ms)%s\n", name, percentile(v, 0.5),
              percentile(v, 0.99), 100 * percentile(v, 0.5) / kFrameBudgetMs, 100 * percentile(v, 0.99) / kFrameBudgetMs, goal);
}

void report(const Result& r) {
  std::printf("%d zombies, %zu frames: %d shots, %d grenades, %d deaths, %d knock-downs, %d limbs off, %d wound stamps\n",
              r.zombies, r.frame.size(), r.shots, r.grenades, r.deaths, r.knockDowns, r.limbs, r.stamps);
  const bool main = r.zombies == 30;
  line("whole frame", r.frame, main ? "   goal at 30: median <= 5 % (0.83 ms), p99 <= 15 % (2.5 ms)" : "");
  line("simulation", r.simulation, "");
  line("animation", r.animation, "");
  line("physics", r.physics, "");
  line("particles", r.particles, "");
  line("wound stamps", r.wounds, "");
  line("draw submission", r.draw, "");
  std::vector<double> b(r.batches.begin(), r.batches.end());
  std::printf("  batches per drawn frame: median %.0f, max %.0f%s\n", percentile(b, 0.5), b.empty() ? 0.0 : *std::max_element(b.begin(), b.end()),
              main ? "   goal at 30: <= 100" : "");
  std::printf("  resident memory %.1f MB (peak %.1f MB)   goal: <= 150 MB\n", static_cast<double>(r.rssKb) / 1024,
              static_cast<double>(r.peakKb) / 1024);
  std::printf("  figure atlases: %d textures made, %d reused, %zu waiting for reuse\n", r.atlases.made, r.atlases.reused,
              r.atlases.free);
  std::printf("  dynamic bodies at the end: %d simulated, %d awake, %d fallen out of the world   goal: few awake, none fallen\n",
              r.bodies, r.awakeBodies, r.fallenBodies);
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = GS_ASSETS_DIR;
  std::vector<int> sizes;
  std::string pictureDir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--picture" && i + 1 < argc) {
      pictureDir = argv[++i];
      continue;
    }
    if (!a.empty() && std::isdigit(static_cast<unsigned char>(a[0]))) sizes.push_back(std::atoi(a.c_str()));
    else assets = a;
  }
  if (sizes.empty()) sizes = {10, 30, 100};
  // Headless: no window, no sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  gs::Log::setEnabled(false);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is known
  std::vector<Result> results;
  for (int n : sizes) {
    Fight fight(assets, n);
    if (!fight.enter()) {
      std::fprintf(stderr, "bench_fight: the corridor fight did not start\n");
      return 1;
    }
    results.push_back(fight.run(pictureDir));
    report(results.back());
  }
  // Linear: the cost per zombie stays about the same as the crowd grows.
  if (results.size() >= 2) {
    std::printf("growth (whole-frame median per zombie):");
    for (const Result& r : results) std::printf("  %d: %.4f ms", r.zombies, percentile(r.frame, 0.5) / r.zombies);
    std::printf("   goal: cost linear in zombies (about equal per zombie)\n");
  }
  return 0;
}
