#include "game/screens/MenuScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/data/DataManager.h"
#include "game/ui/UIManager.h"

namespace {
void show(UIENum id, const gs::Value::List& ps = {}) {
  if (UIManager* ui = UIManager::Instance()) ui->Show(id, ps);
}
constexpr const char* kModeButtonPrefix = "mode";
}  // namespace

void UIHome::Show(const gs::Value::List&) {
  auto& prefs = engine().system<gs::PlayerPrefs>();
  bIsfirstGame = prefs.getInt("bIsfirstGame", 0) == 0;
  if (bIsfirstGame) prefs.setInt("bIsfirstGame", 1);
  EventManager::Instance().Emit(Constant::EventEnum::IsEnterGame, gs::Value::List{gs::Value(bIsfirstGame)});
}

void UIHome::onButtonClick(const std::string& name) {
  if (name == "start") show(UIENum::LevelSelectPanel);
  else if (name == "setting") show(UIENum::SettingPanel);
  else if (name == "help") show(UIENum::HelpPanel);
}

void LevelSelectPanel::Show(const gs::Value::List&) {
  // A first start has no mode yet: the corridor is chosen until the player picks another.
  if (!transform().find("modes/mode" + std::to_string(DataManager::getGameMode()))) DataManager::setGameMode(101);
  // The mode buttons are named "mode<id>"; the current mode is lit.
  const std::string current = kModeButtonPrefix + std::to_string(DataManager::getGameMode());
  if (gs::Transform* list = transform().find("modes")) {
    for (gs::Transform* button : list->children()) {
      if (auto* image = button->gameObject().getComponent<gs::Image>())
        image->setColor(button->gameObject().name() == current ? gs::Color(90 / 255.f, 174 / 255.f, 247 / 255.f, 1)
                                                                : gs::Color::white());
    }
  }
}

void LevelSelectPanel::onButtonClick(const std::string& name) {
  if (name == "back") {
    show(UIENum::Home);
  } else if (name == "startgame") {
    show(UIENum::WeaponSelectPanel, {gs::Value(false)});
  } else if (name.rfind(kModeButtonPrefix, 0) == 0) {
    DataManager::setGameMode(std::atoi(name.c_str() + 4));
    Show({});
  }
}

void WeaponSelect::onButtonClick(const std::string& name) {
  if (name == "back") show(UIENum::LevelSelectPanel);
  else if (name == "start") engine().scenes().loadScene(2);
}
