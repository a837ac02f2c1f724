/*
 * Once a frame, while a fight is playing, the bound keys are polled and turned into fight-button
 * messages. Walking sends a message only when the held state differs from the one remembered from
 * the last frame, whereas the other actions go out on the frame of the press. The bindings are
 * read from the preferences on each query, so a new binding works from the next frame without any
 * reload.
 */
#include "game/player/DesktopControls.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"

namespace {
void press(const std::string& button) {
  EventManager::Instance().Emit(Constant::EventEnum::UIFightButton, gs::Value::List{gs::Value(button)});
}

// Empty parts are dropped, so "A,,Left" gives A and Left, and an empty text gives an empty list,
// which keys() takes as having no binding.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> out;
  size_t from = 0;
  // The <= admits a start at the very end, as after "A,": substr() allows that position and
  // returns an empty part.
  while (from <= text.size()) {
    const size_t comma = text.find(',', from);
    const std::string part = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (!part.empty()) out.push_back(part);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return out;
}
}  // namespace

const char* DesktopControls::actionName(Action a) {
  switch (a) {
    case Action::Left: return "left";
    case Action::Right: return "right";
    case Action::Reload: return "reload";
    case Action::Switch: return "switch";
    case Action::Kick: return "kick";
    case Action::Pause: return "pause";
    case Action::Count: break;
  }
  return "";
}

std::vector<std::string> DesktopControls::defaultKeys(Action a) {
  switch (a) {
    case Action::Left: return {"A", "Left"};
    case Action::Right: return {"D", "Right"};
    case Action::Reload: return {"R"};
    case Action::Switch: return {"Q"};
    case Action::Kick: return {"Space"};
    case Action::Pause: return {"Escape"};
    case Action::Count: break;
  }
  return {};
}

std::vector<std::string> DesktopControls::keys(Action a) const {
  const std::string stored = engine().system<gs::PlayerPrefs>().getString(std::string("controls.") + actionName(a));
  std::vector<std::string> out = split(stored);
  return out.empty() ? defaultKeys(a) : out;
}

// The comma is the separator, so a key name must not contain one. An empty list is stored as an
// empty text and so brings the defaults back; it does not leave the action without keys.
void DesktopControls::bind(Action a, const std::vector<std::string>& keyNames) {
  std::string joined;
  for (const std::string& k : keyNames) joined += (joined.empty() ? "" : ",") + k;
  engine().system<gs::PlayerPrefs>().setString(std::string("controls.") + actionName(a), joined);
}

bool DesktopControls::held(Action a) const {
  const auto& input = engine().system<gs::Input>();
  for (const std::string& k : keys(a))
    if (input.getKey(k)) return true;
  return false;
}

bool DesktopControls::pressed(Action a) const {
  const auto& input = engine().system<gs::Input>();
  for (const std::string& k : keys(a))
    if (input.getKeyDown(k)) return true;
  return false;
}

void DesktopControls::update() {
  GameController* fight = GameController::Instance();
  // A time scale near 0 counts as stopped. mLeft and mRight keep their values here, so a walk key
  // let go during a pause still sends its release on the first running frame.
  if (!fight || fight->status() != Constant::GameStatus::Playing || engine().time().timeScale() <= 0.001f) {
    return;
  }
  // Walking follows the keys held, as the walk buttons follow the finger on them.
  const bool left = held(Action::Left), right = held(Action::Right);
  if (left != mLeft) press(left ? "leftdown" : "leftup");
  if (right != mRight) press(right ? "rightdown" : "rightup");
  mLeft = left;
  mRight = right;
  if (pressed(Action::Reload)) press("reload");
  if (pressed(Action::Kick)) press("kick");
  const bool wheel = engine().system<gs::Input>().wheelSteps() != 0;
  if ((pressed(Action::Switch) || wheel) && DataManager::getGun2() != 0) press(DataManager::isMainWeapon() ? "changeWeapon1" : "changeWeapon2");
  if (pressed(Action::Pause)) {
    fight->pause();
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIENum::PausePanel);
  }
}
