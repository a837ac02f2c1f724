/*
 * Builds a headless application over the run's temporary data folder and drives it to its frame
 * limit or step by step. Two constructors only fill in options and delegate to the third, which
 * creates the application and registers the scenes without loading one. So boot() or run() comes
 * before any tap by UI path.
 */
#include "tests/scenario/GameRun.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/flow/SettingData.h"
#include "game/flow/SoundManager.h"
#include "game/ui/UIManager.h"

#include "engine/host/HostBridge.h"
#include "game/data/DataManager.h"
#include "game/core/EventManager.h"
#include "game/platform/ADUtil.h"
#include "game/scenes/GameScenes.h"

namespace scenario {
namespace {
void resetServices() {
  DataManager::reset();
  SoundManager::reset();
  SettingData::reset();
  EventManager::reset();
  ADUtil::reset();
  gs::HostBridge::uninstall();
}
}  // namespace

GameRun::GameRun(long long frames, const std::string& assetsDir, const std::string& inputFile) : GameRun([&] {
  gs::AppOptions o;
  o.frames = frames;
  o.assetsDir = assetsDir;
  o.inputFile = inputFile;
  return o;
}()) {}

GameRun::GameRun(long long frames, const std::string& assetsDir, Settings settings) : GameRun([&] {
  gs::AppOptions o;
  o.frames = frames;
  o.assetsDir = assetsDir;
  o.settings = std::move(settings);
  return o;
}()) {}

GameRun::GameRun(const gs::AppOptions& options) {
  resetServices();
  gs::AppOptions o = options;
  o.headless = true;
  o.seed = 1;
  o.seedGiven = true;
  o.dataDir = mData.path();
  if (o.assetsDir.empty()) o.assetsDir = gs::test::assetsDir();
  // Given settings replace the defaults whole, with no merging: passing one unrelated pair also
  // drops "ads".
  if (o.settings.empty()) o.settings = defaultSettings();
  mApp = std::make_unique<gs::Application>(o);
  GameScenes::registerAll(mApp->engine().scenes());
}

GameRun::~GameRun() {
  // Destroyed before the reset, so its teardown still finds the services as the run left them.
  mApp.reset();
  resetServices();
}

void GameRun::boot() { mApp->engine().scenes().loadSceneNow(GameScenes::kBoot); }

bool GameRun::frames(int n) {
  // Stops at the first false step; zero or negative n steps nothing and returns true.
  for (int i = 0; i < n; ++i)
    if (!mApp->step()) return false;
  return true;
}

void GameRun::tap(gs::Vec2 at, int finger) {
  auto& input = engine().system<gs::Input>();
  input.pointerDown(finger, at);
  // Without this frame, press and release would reach the same step.
  frames(1);
  input.pointerUp(finger, at);
  frames(1);
}

gs::Vec2 GameRun::centreOf(const std::string& uiPath) {
  engine().system<gs::UISystem>().prepare();
  UIManager* ui = UIManager::Instance();
  // Null carries down the chain, so a missing manager, path or RectTransform ends in one failure.
  gs::Transform* root = ui ? &ui->gameObject()->transform() : nullptr;
  gs::Transform* node = root ? root->find(uiPath) : nullptr;
  auto* rect = node ? node->gameObject().getComponent<gs::RectTransform>() : nullptr;
  if (!rect) {
    // Records the failure without stopping the test, so tapUi() still taps the default point.
    ADD_FAILURE() << "no UI object at " << uiPath;
    return {};
  }
  return rect->worldRect().center();
}

void GameRun::tapUi(const std::string& uiPath) { tap(centreOf(uiPath)); }

int GameRun::run() {
  mApp->engine().scenes().loadSceneNow(GameScenes::kBoot);
  return mApp->run();
}

}  // namespace scenario
