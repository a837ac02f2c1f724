#include "tests/scenario/FightScreensRun.h"

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"

namespace scenario {

void FightScreensRun::boot() {
  run.boot();
  run.frames(3);
  ASSERT_NE(UIManager::Instance(), nullptr);
}

void FightScreensRun::startFight(int mode) {
  DataManager::setGameMode(mode);
  run.engine().scenes().loadScene(2);
  run.frames(3);
  ASSERT_NE(GameController::Instance(), nullptr);
  ASSERT_NE(UIManager::Instance()->find(UIENum::GameUi), nullptr);
}

gs::GameObject* FightScreensRun::ui(const std::string& path) {
  UIManager* m = UIManager::Instance();
  gs::Transform* node = m ? m->gameObject()->transform().find(path) : nullptr;
  return node ? &node->gameObject() : nullptr;
}

std::string FightScreensRun::text(const std::string& path) {
  gs::GameObject* o = ui(path);
  auto* t = o ? o->getComponent<gs::Text>() : nullptr;
  return t ? t->text() : "<none>";
}

bool FightScreensRun::active(const std::string& path) {
  gs::GameObject* o = ui(path);
  return o && o->activeInHierarchy();
}

std::string FightScreensRun::basePanel() {
  auto& base = UIManager::Instance()->baseLayer()->transform();
  return base.childCount() == 1 ? base.child(0)->gameObject().name() : std::string();
}

// Rounds to the nearest frame, so 1.1 s is 66 frames even if the float product lands just below.
void FightScreensRun::seconds(float s) { run.frames(static_cast<int>(std::lround(s * 60))); }

}  // namespace scenario
