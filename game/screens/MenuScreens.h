#pragma once
// The menu screens a fight is reached through: home, mode select (with its mode buttons) and the
// help pages. The loadout, armoury and ammunition screens live in game/player; the settings in
// SettingPanel.h and ButtonSettingPanel.h.
#include <string>
#include <vector>

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/ui/UIBase.h"

class UIHome : public UIBase {
 public:
  UIHome();
  void onButtonClick(const std::string& name) override;
  // Bound to the language list: 0 English, 1 traditional, 2 simplified Chinese.
  void changeLan(int option);

  bool bIsfirstGame = false;

 protected:
  void start() override;
  void onDestroy() override;
};

// One entry of the mode list, from the mode sheet.
struct LevelUI {
  std::string description;
  int id = 0;
  std::string levelName;
  std::string Decription_imagePath;
  std::string iconImagePath;
  static std::vector<LevelUI>& GetLevels();
};

// A mode button: raises its id when pressed.
class LevelBtn : public gs::Component {
 public:
  static constexpr gs::Color kSelected{0.3529412f, 0.68235296f, 0.96862745f, 1};

  LevelBtn();
  void onClickWithID(int id);
  void Onselect();
  void Ondeselect();

  int id = 0;
  std::function<void(int)> myonclickEvent;
};

class LevelSelectPanel : public UIBase {
 public:
  void onButtonClick(const std::string& name) override;
  void CurSelectLevel(int l_buttonID);

  std::vector<LevelUI> levels;
  const std::string ImagePath = "texture/ui/LevelSelectPanel/";
  int levelcount = 0;

 protected:
  void awake() override;
  void onEnable() override;

 private:
  void initlevelview();
};

class HelpPanel : public UIBase {
 public:
  static constexpr int kPages = 4;
  HelpPanel();
  void onButtonClick(const std::string& name) override;
  void NextImage();

  int currentIndex = 0;

 protected:
  void start() override;

 private:
  void showPage();
};

// Turns every two-character "\n" of a sheet text into a line break.
std::string withLineBreaks(std::string text);
