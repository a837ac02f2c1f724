#include "tests/scenario/GameRun.h"

#include "engine/host/HostBridge.h"
#include "game/data/DataManager.h"
#include "game/core/EventManager.h"
#include "game/platform/ADUtil.h"
#include "game/scenes/GameScenes.h"

namespace scenario {
namespace {
void resetServices() {
  DataManager::reset();
  EventManager::reset();
  ADUtil::reset();
  gs::HostBridge::uninstall();
}
}  // namespace

GameRun::GameRun(long long frames, const std::string& assetsDir) {
  resetServices();
  gs::AppOptions o;
  o.headless = true;
  o.frames = frames;
  o.seed = 1;
  o.seedGiven = true;
  o.dataDir = mData.path();
  o.assetsDir = assetsDir.empty() ? gs::test::assetsDir() : assetsDir;
  mApp = std::make_unique<gs::Application>(o);
  GameScenes::registerAll(mApp->engine().scenes());
}

GameRun::~GameRun() {
  mApp.reset();
  resetServices();
}

int GameRun::run() {
  mApp->engine().scenes().loadSceneNow(GameScenes::kBoot);
  return mApp->run();
}

}  // namespace scenario
