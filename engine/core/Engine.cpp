/*
 * Drives one frame: time advances first, then come input, the fixed steps, update, animation, the
 * late pass and the end of the frame. Each phase goes to the engine's and the loaded scenes'
 * systems through one sorted list, which is cached until the stale flag is raised; drawing walks
 * the same list.
 */
#include "engine/core/Engine.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace gs {

std::string EngineConfig::setting(const std::string& key, const std::string& fallback) const {
  // Searched from the back, so the last entry wins: with variant=a followed by variant=b the
  // result is b.
  for (auto it = settings.rbegin(); it != settings.rend(); ++it)
    if (it->first == key) return it->second;
  return fallback;
}

Engine::Engine(EngineConfig config)
    : mConfig(std::move(config)), mSystems(*this, &mSystemListStale), mScenes(*this),
      mScreenWidth(mConfig.width), mScreenHeight(mConfig.height) {
  Random::shared().setSeed(mConfig.seed);
}

Engine::~Engine() {
  // Objects first, while the systems they talk to still exist.
  mScenes.destroyAll();
  mSystems.clear();
}

std::shared_ptr<const Engine::SystemList> Engine::frameSystems() {
  if (mSystemListStale || !mFrameSystems) {
    // Lowered before the lists are gathered, so a change made meanwhile raises it again for the
    // next call.
    mSystemListStale = false;
    auto all = std::make_shared<SystemList>(mSystems.list());
    for (Scene* s : mScenes.loadedScenes()) {
      SystemList more = s->systems().list();
      all->insert(all->end(), more.begin(), more.end());
    }
    // Stable, so systems that compare equal keep the order gathered above, engine systems first.
    std::stable_sort(all->begin(), all->end(), runsBefore);
    mFrameSystems = std::move(all);
  }
  return mFrameSystems;
}

void Engine::runPhase(FramePhase phase) {
  std::shared_ptr<const SystemList> all = frameSystems();
  for (System* s : *all) s->onPhase(phase);
}

void Engine::frame(float realDelta) {
  mTime.beginFrame(realDelta, kMaxFixedStepsPerFrame);
  beginRoutineFrame();
  runPhase(FramePhase::Input);
  // May be 0, in which case the fixed passes are skipped; with 3, they run three times before the
  // single update.
  int steps = mTime.takeFixedSteps();
  for (int i = 0; i < steps; ++i) {
    mTime.beginFixedStep();
    beginRoutineFixedStep();
    runPhase(FramePhase::BeforeFixedStep);
    mScenes.runFixedUpdate();
    runPhase(FramePhase::FixedStep);
    mScenes.runTimedWork({mTime.fixedDeltaTime(), mTime.fixedDeltaTime(), true});
    mTime.endFixedStep();
  }
  runPhase(FramePhase::AfterFixedSteps);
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
  std::shared_ptr<const SystemList> all = frameSystems();
  for (System* s : *all) s->render(renderer, width, height);
}

}  // namespace gs
