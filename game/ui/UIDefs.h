#pragma once
// Panel ids, layers and the rows of the panel table. A panel's id name is also the last segment
// of its resource path and the name its instance gets, so listeners of the open and close events
// can turn the name back into an id.
#include <optional>
#include <string>

enum class UIENum : int {
  Home = 0,
  SettingPanel = 1,
  LevelSelectPanel = 2,
  WeaponSelectPanel = 3,
  WeaponPanel = 4,
  Weapondec = 5,
  bulletPanel = 6,
  Hppanel = 7,
  ButtonSettingPanel = 8,
  HelpPanel = 9,
  RandomPanel = 10,
  GameUi = 11,
  GameOverPanel = 12,
  Mode_xunlian = 13,
  PausePanel = 14,
  EvaluationPanel = 15,
  TrialPanel = 17,
};

// The member's name ("PausePanel"); empty for a value that is no member.
std::string UIENumName(UIENum id);
// The member of that exact name.
std::optional<UIENum> UIENumFromName(const std::string& name);

// Layer0 holds one full-screen panel at a time; dialogs stack above it.
enum class UILayer : int { Layer0 = 0, Dialog = 1 };

struct UIParam {
  UIENum id;
  UILayer layer;
  std::string path;
  UIParam(UIENum id, UILayer layer, std::string path) : id(id), layer(layer), path(std::move(path)) {}
};
