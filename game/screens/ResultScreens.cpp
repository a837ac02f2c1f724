/*
 * Turns the counters DataManager keeps into the dialogs at the end of a run, and feeds the rescue
 * counter while the fight still goes on. The general and rescue reports copy their numbers when
 * they appear and keep the mode's data until "close", which resets it and opens the level select.
 * The training report resets the data itself, so its button only has to pop it. The rating dialog
 * holds the chosen star count until it is confirmed.
 */
#include "game/screens/ResultScreens.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/core/Constant.h"
#include "game/flow/FightRoles.h"
#include "game/flow/GameController.h"
#include "game/data/DataManager.h"
#include "game/data/DataMode.h"
#include "game/screens/FightAdverts.h"
#include "game/screens/FightTexts.h"
#include "game/screens/ScreenParts.h"

using ScreenParts::find;
using ScreenParts::setText;

void ZouLangReportPanel::onEnable() {
  gs::GameObject& root = *gameObject();
  if (DataManager::getGameMode() == DataMode::Chengshihuayuan) {
    // The park's run is one fight: its report is that fight's.
    setText(root, "box/score", FightTexts::number(DataManager::getGameScore()));
    setText(root, "box/kills", std::to_string(DataManager::getGameKillNum()));
  } else {
    setText(root, "box/score", FightTexts::number(DataManager::getScore()));
    setText(root, "box/stage", std::to_string(DataManager::getStage()));
    setText(root, "box/kills", std::to_string(DataManager::getKillNum()));
  }
  setText(root, "box/time", FightTexts::playingTime(DataManager::getGameTime(), "hour"));
}

void ZouLangReportPanel::onButtonClick(const std::string& name) {
  // Other button names leave both the report and the mode's data as they are.
  if (name != "close") return;
  DataManager::resetModeData();
  ScreenParts::show(UIENum::LevelSelectPanel);
}

void JiuyuanReportPanel::start() {
  gs::GameObject& root = *gameObject();
  setText(root, "box/saved", std::to_string(DataManager::getRescueNum()));
  setText(root, "box/kills", std::to_string(DataManager::getKillNum()));
  setText(root, "box/time", FightTexts::playingTime(DataManager::getGameTime(), "hour."));
}

void JiuyuanReportPanel::onButtonClick(const std::string& name) {
  if (name != "close") return;
  DataManager::resetModeData();
  ScreenParts::show(UIENum::LevelSelectPanel);
}

void XunlianReportPanel::onEnable() {
  gs::GameObject& root = *gameObject();
  // The three texts are written before the reset below, so they still show the finished run's
  // numbers.
  setText(root, "box/kills", std::to_string(DataManager::getGameKillNum()));
  setText(root, "box/hits", std::to_string(DataManager::getGameHitNum()));
  setText(root, "box/time", FightTexts::trainingTime(DataManager::getGameTime()));
  DataManager::resetModeData();  // a training run ends as soon as its report is shown
}

void XunlianReportPanel::onButtonClick(const std::string&) { ScreenParts::pop(); }

// Fills the first `num` stars and empties the rest: 3 gives fills of 1, 1, 1, 0, 0. Without the
// star row it returns early and the stored count stays unchanged.
void EvaluationPanel::Setstar(int num) {
  gs::Transform* row = gameObject()->transform().find("box/stars");
  if (!row) return;
  for (int i = 0; i < static_cast<int>(row->childCount()); ++i) {
    gs::GameObject& star = row->child(i)->gameObject();
    // Stars are only ever switched on here; a lower rating empties the fill and leaves the star
    // visible.
    if (i < num) star.setActive(true);
    if (star.transform().childCount() > 0)
      if (auto* fill = star.transform().child(0)->gameObject().getComponent<gs::Image>())
        fill->setFillAmount(i < num ? 1.f : 0.f);
  }
  mStar = num;
}

void EvaluationPanel::onButtonClick(const std::string& name) {
  if (name == "cancel") {
    ScreenParts::pop();
  } else if (name == "determine") {
    const int stars = mStar;  // closing destroys the dialog
    ScreenParts::pop();
    FightAdverts::rate(stars);
  } else {
    // atoi gives 0 for a name that is no number, so such buttons fall outside 1..5 and are
    // ignored.
    const int n = std::atoi(name.c_str());
    if (n >= 1 && n <= 5) Setstar(n);
  }
}

void RescueSuccess::start() {
  GameController* fight = GameController::Instance();
  gs::Camera* camera = fight ? fight->GetCamera() : nullptr;
  if (!camera) return;
  // Parenting makes the goal follow the camera. With a camera width of 20 it is placed at x = -10.
  gameObject()->transform().setParent(&camera->gameObject()->transform(), true);
  gameObject()->transform().setPosition(gs::Vec3(-0.5f * fight->getCameraWidth(), 0, 0));
}

void RescueSuccess::onTriggerEnter2D(gs::Collider2D& other) {
  gs::GameObject& survivor = *other.gameObject();
  if (survivor.layer() != static_cast<int>(Constant::LayerEnum::Doctor)) return;
  DataManager::changeGameRescueNum(1);
  // The cast also matches classes derived from FightZombie.
  for (const auto& c : survivor.components())
    if (auto* z = dynamic_cast<FightZombie*>(c.get())) z->destroy();
  gs::destroy(&survivor);
}
