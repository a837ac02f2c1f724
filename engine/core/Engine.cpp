#include "engine/core/Engine.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace gs {

std::string EngineConfig::setting(const std::string& key, const std::string& fallback) const {
  for (auto it = settings.rbegin(); it != settings.rend(); ++it)
    if (it->first == key) return it->second;
  return fallback;
}

Engine::Engine(EngineConfig config)
    : mConfig(std::move(config)), mSystems(*this), mScenes(*this),
      mScreenWidth(mConfig.width), mScreenHeight(mConfig.height) {
  Random::shared().setSeed(mConfig.seed);
}

Engine::~Engine() {
  // Objects first, while the systems they talk to still exist.
  mScenes.destroyAll();
  mSystems.clear();
}

void Engine::runPhase(FramePhase phase) {
  std::vector<System*> all = mSystems.list();
  for (Scene* s : mScenes.loadedScenes()) {
    auto more = s->systems().list();
    all.insert(all.end(), more.begin(), more.end());
  }
  std::stable_sort(all.begin(), all.end(), [](System* a, System* b) { return a->order() < b->order(); });
  for (System* s : all) s->onPhase(phase);
}

void Engine::frame(float realDelta) {
  mTime.beginFrame(realDelta);
  beginRoutineFrame();
  runPhase(FramePhase::Input);
  int steps = mTime.takeFixedSteps(5);
  for (int i = 0; i < steps; ++i) {
    mTime.beginFixedStep();
    beginRoutineFixedStep();
    runPhase(FramePhase::BeforeFixedStep);
    mScenes.runFixedUpdate();
    runPhase(FramePhase::FixedStep);
    mScenes.runTimedWork({mTime.fixedDeltaTime(), mTime.fixedDeltaTime(), true});
    mTime.endFixedStep();
  }
  mScenes.runUpdate();
  mScenes.runTimedWork({mTime.deltaTime(), mTime.unscaledDeltaTime(), false});
  runPhase(FramePhase::Animate);
  mScenes.runLateUpdate();
  runPhase(FramePhase::LateStep);
  mScenes.endOfFrame(mTime.deltaTime());
  runPhase(FramePhase::EndOfFrame);
  mTime.endFrame();
}

void Engine::render(SDL_Renderer* renderer, int width, int height) {
  std::vector<System*> all = mSystems.list();
  for (Scene* s : mScenes.loadedScenes()) {
    auto more = s->systems().list();
    all.insert(all.end(), more.begin(), more.end());
  }
  std::stable_sort(all.begin(), all.end(), [](System* a, System* b) { return a->order() < b->order(); });
  for (System* s : all) s->render(renderer, width, height);
}

}  // namespace gs
