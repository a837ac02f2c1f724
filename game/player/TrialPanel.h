#pragma once
// The trial-gun offer before a fight (dialog "TrialPanel"): the recommended gun's picture and
// damage; "get" plays a rewarded video that lends it for this fight, "close" declines. Either way
// the fight starts.
#include "game/ui/UIBase.h"

class TrialPanel : public UIBase {
 public:
  static constexpr const char* SPACE = "   ";

  void Show(const gs::Value::List& ps) override;
  void onButtonClick(const std::string& name) override;

  int mGun = 0;

 private:
  void closeAndFight();
};
