#pragma once
// The menu screens a fight is reached through: home, mode select and loadout. First versions:
// the buttons that move between them.
#include "game/ui/UIBase.h"

class UIHome : public UIBase {
 public:
  void Show(const gs::Value::List& ps) override;
  void onButtonClick(const std::string& name) override;
  bool bIsfirstGame = false;
};

class LevelSelectPanel : public UIBase {
 public:
  void Show(const gs::Value::List& ps) override;
  void onButtonClick(const std::string& name) override;
};

class WeaponSelect : public UIBase {
 public:
  void onButtonClick(const std::string& name) override;
};
