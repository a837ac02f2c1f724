// How long the renderer takes per frame, apart from and with rasterisation, and what a partial
// texture upload saves. Prints its figures; run it from a release build:
//   build/release/bench/render/bench_render
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FigureAtlas.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace {
using namespace gs;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Median of `runs` timings of fn, in milliseconds.
double median(int runs, const std::function<void()>& fn) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    auto t0 = Clock::now();
    fn();
    t.push_back(msSince(t0));
  }
  std::sort(t.begin(), t.end());
  // With an even number of runs this picks the upper of the two middle values: 60 runs give index
  // 30, the 31st smallest. runs must be at least 1, since an empty vector has no element 0.
  return t[t.size() / 2];
}

constexpr int kW = 1280, kH = 720;

// `count` sprites in groups of 5 under parents, 5 parents under each root, spread over the
// view, turned and tinted, on four sorting layers, with eight different textures.
struct Crowd {
  // The engine owns the scene, so the camera and the transforms kept below are plain pointers into
  // it, to be used only while this struct lives.
  Engine engine;
  Camera* camera;
  std::vector<Transform*> spinning;

  explicit Crowd(int count) : engine(config()) {
    // The scene's own setup function adds nothing; loading it just gives the constructor an active
    // scene to fill by hand.
    engine.scenes().registerScene(0, "Bench", [](Scene&) {});
    engine.scenes().loadSceneNow(0);
    Scene& scene = engine.scenes().activeScene();
    RenderSystem& rs = engine.system<RenderSystem>();
    rs.sortingLayers().setOrder({"Background", "Default", "Figures", "Front"});
    const char* layers[4] = {"Background", "Default", "Figures", "Front"};
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 8; ++i) {
      auto tex = std::make_shared<Texture2D>(32, 48, Color32(uint8_t(60 + i * 20), 200, uint8_t(255 - i * 25), 255));
      sprites.push_back(Sprite::whole(tex));
    }
    GameObject* cam = scene.createObject("Main Camera");
    cam->transform().setPosition(Vec3(0, 0, -10));
    camera = cam->addComponent<Camera>();
    camera->setOrthographicSize(3.6f);
    int made = 0, n = 0;
    // A full root carries 5 x 5 = 25 sprites, so 1000 sprites need 40 roots and 5000 need 200.
    // Both inner loops test the count again, so a count that is not a multiple of 25 leaves the
    // last root short instead of overshooting.
    while (made < count) {
      GameObject* root = scene.createObject(str("root", n));
      // x advances 0.37 per root and wraps after 12 units, staying between -6 and 6: root 33 gives
      // 12.21, less 12, so x = -5.79. y cycles through seven rows from -3 to 2.4.
      root->transform().setPosition(Vec2(-6 + (n * 0.37f - int(n * 0.37f / 12) * 12), -3 + (n % 7) * 0.9f));
      spinning.push_back(&root->transform());
      for (int p = 0; p < 5 && made < count; ++p) {
        GameObject* parent = scene.createObject("part", &root->transform());
        parent->transform().setLocalPosition(Vec2(0.2f * p, 0.1f * p));
        parent->transform().setLocalScale({1.2f, 0.9f});
        parent->transform().setLocalRotation(15.0f * p);
        for (int c = 0; c < 5 && made < count; ++c, ++made) {
          GameObject* o = scene.createObject("sprite", &parent->transform());
          o->transform().setLocalPosition(Vec2(0.05f * c, -0.1f * c));
          o->transform().setLocalRotation(7.0f * c);
          // Texture, layer and order all come from the running sprite number with different
          // periods, so neighbours in the hierarchy rarely share a texture or a place in the draw
          // order. As 4 divides 8, each texture stays on one layer: sprite 13 gets texture 5,
          // layer 1 and order 0.
          auto* r = o->addComponent<SpriteRenderer>(sprites[size_t(made % 8)]);
          r->setColor(Color(1, 0.3f + 0.1f * (made % 7), 0.8f, 0.9f));
          r->setSortingLayerName(layers[made % 4]);
          r->setSortingOrder(made % 13);
        }
      }
      ++n;
    }
  }
  // Static because the constructor calls it to initialise the engine, and figureBatches uses the
  // same output size without building a Crowd.
  static EngineConfig config() {
    EngineConfig c;
    c.width = kW;
    c.height = kH;
    return c;
  }
  // Everything moves a little each frame, so world matrices are recomputed as in play.
  void animate() {
    // Only the roots turn; the parts and sprites below them keep their local values and change
    // place through their parents.
    for (Transform* t : spinning) t->rotate(0.5f);
  }
};

void frameFigures(int count, SDL_Renderer* gpu, const char* gpuName) {
  Crowd crowd(count);
  OffscreenTarget target(kW, kH);
  RenderSystem& rs = crowd.engine.system<RenderSystem>();
  DrawList list;
  // Five untimed frames come first, so that one-time costs of the first renders do not enter the
  // medians.
  for (int i = 0; i < 5; ++i) {
    crowd.animate();
    target.clear(Color::black());
    crowd.engine.render(target.renderer(), kW, kH);
  }
  // Copied here, so the printed counts belong to the last warm-up render and not to the builds and
  // frames timed below.
  int drawn = rs.lastFrame().renderers, batches = rs.lastFrame().batches;
  // Times the CPU side alone: the list is filled but never submitted. The same list is reused for
  // each run, and the turning of the roots is part of the time, as it is in the other two
  // measurements.
  double build = median(60, [&] {
    crowd.animate();
    rs.buildCamera(*crowd.camera, kW, kH, list);
  });
  double full = median(20, [&] {
    crowd.animate();
    // A fixed frame time keeps the simulated step the same in each run, however long the
    // rasteriser took.
    crowd.engine.frame(1.0f / 60);
    target.clear(Color::black());
    crowd.engine.render(target.renderer(), kW, kH);
    target.pixelRGBA(0, 0);  // waits for the software rasteriser
  });
  std::printf("%5d sprites (%d drawn, %d batches): collect+sort+vertices %.3f ms | full frame, software rasteriser %.2f ms\n",
              count, drawn, batches, build, full);

  // The same frame handed to a GPU renderer, whose SDL calls only queue work; the flush that
  // follows is the rasterisation.
  if (!gpu) return;
  // Warms up the GPU path as well, and flushes each time so that the timed part starts with an
  // empty queue.
  for (int i = 0; i < 5; ++i) {
    crowd.engine.render(gpu, kW, kH);
    SDL_RenderFlush(gpu);
  }
  // The lambda does not flush, so what SDL queues is left for the flush after the median, where
  // rasterising is not counted.
  double submit = median(60, [&] {
    crowd.animate();
    rs.buildCamera(*crowd.camera, kW, kH, list);
    list.submit(gpu);
  });
  SDL_RenderFlush(gpu);
  std::printf("      collect+sort+submit to SDL's %s renderer (queued, not rasterised) %.3f ms\n", gpuName, submit);
}

// A hidden window with a GPU renderer, when SDL's offscreen driver offers one.
struct Gpu {
  // A null renderer is how this struct reports that no GPU is available. Each failure below leaves
  // it null, and callers test it before use.
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  const char* name = "";
  Gpu() {
    // SDL chooses its video driver while the video subsystem starts, so the hint has to be set
    // before that call.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    // Asking for acceleration is not taken as proof: a renderer that reports itself as software,
    // or whose info can't be read, is destroyed and nulled. Otherwise software timings would be
    // printed as GPU figures.
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE)) {
      name = info.name;
    } else if (renderer) {
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
  }
  ~Gpu() {
    // The order matters: the engine drops what it keeps for this renderer while the handle is
    // still valid, then the renderer goes, then its window, and the video subsystem last.
    if (renderer) {
      RenderDevices::forget(renderer);
      SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// Apply and upload only (the pixel writes themselves are not timed).
void uploadFigures(SDL_Renderer* renderer, const char* name) {
  Texture2D tex(256, 256, Color32(200, 200, 200, 255));
  std::vector<Color32> stamp(32 * 32, Color32(150, 0, 0, 255));
  std::vector<Color32> all(256 * 256, Color32(90, 90, 90, 255));
  // Asked for once up front, so the cost of the first request for this renderer stays out of the
  // timings.
  tex.gpuTexture(renderer);
  auto timeApply = [&](const std::function<void(int)>& write) {
    std::vector<double> t;
    for (int i = 0; i < 400; ++i) {
      write(i);
      // The clock starts after the write, so only apply and the texture request that follows it
      // are measured.
      auto t0 = Clock::now();
      tex.apply();
      tex.gpuTexture(renderer);
      t.push_back(msSince(t0));
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
  };
  // 224 is 256 - 32, so the stamp always fits inside the texture: run 7 writes at x = 259 % 224 =
  // 35 and y = 637 % 224 = 189, ending at row 220. It touches 1024 pixels, against 65536 for the
  // whole texture.
  double partial = timeApply([&](int i) { tex.setPixels32((i * 37) % 224, (i * 91) % 224, 32, 32, stamp); });
  double whole = timeApply([&](int) { tex.setPixels32(all); });
  std::printf("256x256 texture on the %s renderer: apply after a 32x32 stamp %.4f ms | whole texture %.4f ms | ratio %.2f\n",
              name, partial, whole, partial / whole);
}

// The pictures of one figure as the man's rig has them: ten parts in three layers (skin,
// flesh, bone) and two shoes in one, 32 in all, each a texture of its own.
std::vector<std::shared_ptr<Sprite>> figurePictures() {
  struct Part {
    int w, h, layers;
  };
  const Part parts[] = {{170, 232, 3}, {180, 190, 3}, {76, 176, 3}, {80, 200, 3}, {76, 176, 3}, {80, 200, 3},
                        {96, 186, 3},  {80, 166, 3},  {124, 84, 1}, {96, 186, 3}, {80, 166, 3}, {124, 84, 1}};
  std::vector<std::shared_ptr<Sprite>> out;
  int n = 0;
  for (const Part& p : parts)
    for (int layer = 0; layer < p.layers; ++layer, ++n) {
      // n counts pictures across all the parts, so each picture has its own red value, from 90 up
      // to 90 + 5 * 31 = 245, which still fits a byte.
      auto tex = std::make_shared<Texture2D>(p.w, p.h, Color32(uint8_t(90 + 5 * n), uint8_t(200 - 40 * layer), 120, 255));
      out.push_back(Sprite::createNormalized(tex, Rect(0, 0, float(p.w), float(p.h)), {0.5f, 0.8f}));
    }
  return out;
}

// 30 figures of 32 pieces each, every figure in its own sorting group, drawn from separate
// pictures (shared by all figures) or from one atlas per figure.
void figureBatches() {
  constexpr int kFigures = 30;
  auto pictures = figurePictures();
  for (bool atlases : {false, true}) {
    // Each pass gets a new engine, so nothing built for the separate pictures carries over into
    // the atlas pass.
    Engine engine(Crowd::config());
    engine.scenes().registerScene(0, "Bench", [](Scene&) {});
    engine.scenes().loadSceneNow(0);
    Scene& scene = engine.scenes().activeScene();
    RenderSystem& rs = engine.system<RenderSystem>();
    GameObject* cam = scene.createObject("Main Camera");
    cam->transform().setPosition(Vec3(0, 0, -10));
    Camera* camera = cam->addComponent<Camera>();
    camera->setOrthographicSize(3.6f);
    // Holds a reference to each figure's atlas until the pass has been measured. Being declared
    // after the engine, it is released before the engine is destroyed.
    std::vector<std::shared_ptr<FigureAtlas>> held;
    for (int f = 0; f < kFigures; ++f) {
      GameObject* root = scene.createObject(str("zombie", f));
      root->transform().setPosition(Vec2(-6 + 0.4f * f, -2 + 0.1f * (f % 9)));
      root->transform().setLocalScale({0.5f, 0.5f});
      // Each figure gets an order of its own, from 100 for the first down to 71 for the last, so
      // no two groups tie.
      root->addComponent<SortingGroup>()->setSortingOrder(100 - f);
      std::vector<std::shared_ptr<Sprite>> worn = pictures;
      if (atlases) {
        held.push_back(rs.figureAtlases().acquire(pictures));
        worn = held.back()->sprites();
      }
      for (size_t i = 0; i < worn.size(); ++i) {
        GameObject* o = scene.createObject("piece", &root->transform());
        // Lays the pieces out four to a row; i / 4 is a whole-number division, so piece 31 lands
        // in column 3, row 7, at (0.3, 1.1).
        o->transform().setLocalPosition(Vec2(0.1f * float(i % 4), 0.3f * float(i / 4) - 1.0f));
        o->addComponent<SpriteRenderer>(worn[i])->setSortingOrder(int(i));
      }
    }
    OffscreenTarget target(kW, kH);
    engine.render(target.renderer(), kW, kH);
    DrawList list;
    // Nothing moves between these runs, unlike in frameFigures, so the two build times are not
    // directly comparable.
    double build = median(60, [&] { rs.buildCamera(*camera, kW, kH, list); });
    std::printf("%d figures x %zu pieces from %s: %d batches (goal: at most 100) | collect+sort+vertices %.3f ms\n",
                kFigures, pictures.size(), atlases ? "one atlas each" : "separate pictures", rs.lastFrame().batches,
                build);
  }
}

// What one wound stamp costs to upload against a whole atlas, in bytes and in time.
void atlasStampUpload(SDL_Renderer* renderer, const char* name) {
  // A set of atlases without any engine. It is declared before the atlas taken from it, and so
  // outlives it.
  FigureAtlases atlases;
  auto atlas = atlases.acquire(figurePictures());
  Texture2D& tex = *atlas->texture();
  tex.gpuTexture(renderer);
  std::vector<Color32> wound(32 * 32, Color32(150, 0, 0, 200));
  StampImage image = StampImage::of(wound, 32, 32);
  // A copy taken before any stamping. Writing it back later marks the whole atlas as changed and
  // also wipes out the stamps.
  std::vector<Color32> all = tex.pixels32();
  auto measure = [&](const std::function<void(int)>& write, uint64_t& bytes) {
    std::vector<double> t;
    uint64_t before = tex.uploadedBytes();
    constexpr int kRuns = 200;
    for (int i = 0; i < kRuns; ++i) {
      write(i);
      auto t0 = Clock::now();
      tex.apply();
      tex.gpuTexture(renderer);
      t.push_back(msSince(t0));
    }
    // The mean per run, rounded down. The texture was requested once before counting began, so
    // that first upload is not included.
    bytes = (tex.uploadedBytes() - before) / kRuns;
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
  };
  uint64_t stampBytes = 0, wholeBytes = 0;
  // The stamp's own upload is timed; its pixel writes (in atlas->stamp) are not.
  double stamp = measure([&](int i) { atlas->stamp(size_t(i % 32), (i * 7) % 40, (i * 13) % 60, image, StampBlend::Paint); },
                         stampBytes);
  double whole = measure([&](int) { tex.setPixels32(all); }, wholeBytes);
  std::printf("%dx%d figure atlas on the %s renderer: a 32x32 wound stamp uploads %llu bytes in %.4f ms | the whole "
              "atlas %llu bytes in %.4f ms | ratio %.3f in bytes, %.3f in time (goal: at most 0.2)\n",
              tex.width(), tex.height(), name, static_cast<unsigned long long>(stampBytes), stamp,
              static_cast<unsigned long long>(wholeBytes), whole, double(stampBytes) / double(wholeBytes),
              stamp / whole);
}

}  // namespace

int main() {
  Log::setEnabled(false);
  std::printf("Render benchmark, %dx%d output, median per frame\n", kW, kH);
  // Declared before the target and passed down as a bare pointer, so it stays alive until all the
  // measurements are done.
  Gpu gpu;
  frameFigures(1000, gpu.renderer, gpu.name);
  frameFigures(5000, gpu.renderer, gpu.name);
  // The size hardly matters here: the upload tests use only this target's renderer and draw
  // nothing to it.
  OffscreenTarget target(64, 64);
  uploadFigures(target.renderer(), "software");
  if (gpu.renderer) uploadFigures(gpu.renderer, gpu.name);
  figureBatches();
  atlasStampUpload(target.renderer(), "software");
  if (gpu.renderer) atlasStampUpload(gpu.renderer, gpu.name);
  return 0;
}
