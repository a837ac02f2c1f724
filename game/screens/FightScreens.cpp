#include "game/screens/FightScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/EventManager.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"

namespace {
// How long the end of a fight stays on screen before the menu comes back.
constexpr float kEndSeconds = 2.0f;
}  // namespace

void UIFight::awake() {
  EventManager::Instance().Register(Constant::EventEnum::GameStatusChange, this, &UIFight::onStatusChange);
}

void UIFight::onDestroy() { EventManager::Instance().UnRegisterAll(this); }

void UIFight::onButtonClick(const std::string& name) {
  if (name == "pause") {
    if (GameController* fight = GameController::Instance()) fight->pause();
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIENum::PausePanel);
    return;
  }
  // Walk, kick, reload and the gun switch go to the fight controller by name.
  EventManager::Instance().Emit(Constant::EventEnum::UIFightButton, gs::Value::List{gs::Value(name)});
}

void UIFight::onStatusChange(const EventArgs& e) {
  if (e.get<int>(0) != static_cast<int>(Constant::GameStatus::Over) || mLeaving) return;
  mLeaving = true;
  startRoutine(leaveAfterTheEnd(e.get<bool>(1)));
}

gs::Routine UIFight::leaveAfterTheEnd(bool success) {
  co_await gs::WaitForSecondsRealtime{kEndSeconds};  // real time: a lost rescue runs slowed down
  engine().time().setTimeScale(1);
  GameManager* gm = GameManager::instance();
  if (!gm) co_return;
  if (success) gm->LoadSceneAndShowUI(1, UIENum::WeaponSelectPanel, {gs::Value(false)});
  else gm->GameoverShowUI();
}

void PausePanel::onButtonClick(const std::string& name) {
  UIManager* ui = UIManager::Instance();
  if (name == "continue") {
    if (ui) ui->Pop();  // closing the dialog resumes the fight
  } else if (name == "quit") {
    engine().time().setTimeScale(1);
    if (GameManager* gm = GameManager::instance()) gm->LoadSceneAndShowUI(1, UIENum::LevelSelectPanel);
  }
}

void GameOverPanel::onButtonClick(const std::string& name) {
  if (name == "back")
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIENum::LevelSelectPanel);
}
