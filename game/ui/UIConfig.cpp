/*
 * Holds one constant table of panels and answers from it in two ways. The name look-ups scan the
 * table directly, while UIConfig copies its rows into a map shared by the whole program. init must
 * fill that map before getParam can find anything; UIManager's constructor does so.
 */
#include "game/ui/UIConfig.h"

#include <utility>

namespace {

// The name must equal the last segment of the path: UIManager names an instance after the path,
// while UIManager::find searches by this name.
struct Row {
  UIENum id;
  const char* name;
  UILayer layer;
  const char* path;
};

constexpr Row kRows[] = {
    {UIENum::Home, "Home", UILayer::Layer0, "prefabs/ui/panel/Home"},
    {UIENum::SettingPanel, "SettingPanel", UILayer::Dialog, "prefabs/ui/panel/SettingPanel"},
    {UIENum::LevelSelectPanel, "LevelSelectPanel", UILayer::Layer0, "prefabs/ui/panel/LevelSelectPanel"},
    {UIENum::WeaponSelectPanel, "WeaponSelectPanel", UILayer::Layer0, "prefabs/ui/panel/WeaponSelectPanel"},
    {UIENum::WeaponPanel, "WeaponPanel", UILayer::Layer0, "prefabs/ui/panel/WeaponPanel"},
    {UIENum::Weapondec, "Weapondec", UILayer::Dialog, "prefabs/ui/panel/Weapondec"},
    {UIENum::bulletPanel, "bulletPanel", UILayer::Dialog, "prefabs/ui/panel/bulletPanel"},
    {UIENum::Hppanel, "Hppanel", UILayer::Layer0, "prefabs/ui/panel/Hppanel"},
    {UIENum::ButtonSettingPanel, "ButtonSettingPanel", UILayer::Dialog, "prefabs/ui/panel/ButtonSettingPanel"},
    {UIENum::HelpPanel, "HelpPanel", UILayer::Dialog, "prefabs/ui/panel/HelpPanel"},
    {UIENum::RandomPanel, "RandomPanel", UILayer::Dialog, "prefabs/ui/panel/RandomPanel"},
    {UIENum::GameUi, "GameUi", UILayer::Layer0, "prefabs/ui/panel/GameUi"},
    {UIENum::GameOverPanel, "GameOverPanel", UILayer::Layer0, "prefabs/ui/panel/GameOverPanel"},
    {UIENum::Mode_xunlian, "Mode_xunlian", UILayer::Dialog, "prefabs/ui/ModePrefab/Mode_xunlian"},
    {UIENum::PausePanel, "PausePanel", UILayer::Dialog, "prefabs/ui/panel/PausePanel"},
    {UIENum::EvaluationPanel, "EvaluationPanel", UILayer::Dialog, "prefabs/ui/panel/EvaluationPanel"},
    {UIENum::TrialPanel, "TrialPanel", UILayer::Dialog, "prefabs/ui/panel/TrialPanel"},
};

}  // namespace

// A value without a row, such as 16, gives an empty string.
std::string UIENumName(UIENum id) {
  for (const Row& r : kRows)
    if (r.id == id) return r.name;
  return {};
}

// The comparison is case-sensitive, so "GameUi" is found and "gameui" is not.
std::optional<UIENum> UIENumFromName(const std::string& name) {
  for (const Row& r : kRows)
    if (name == r.name) return r.id;
  return std::nullopt;
}

void UIConfig::init() {
  if (!mDic.empty()) return;
  // emplace keeps the first row if an id occurs twice.
  for (const Row& r : kRows) mDic.emplace(r.id, UIParam(r.id, r.layer, r.path));
}

std::optional<UIParam> UIConfig::getParam(UIENum id) {
  auto it = mDic.find(id);
  if (it == mDic.end()) return std::nullopt;
  // Hands out a copy, so a caller's changes don't reach the table.
  return it->second;
}
