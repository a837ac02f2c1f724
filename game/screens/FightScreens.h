#pragma once
// The screens over a fight: the HUD, the pause dialog and the game-over panel. First versions:
// the HUD relays its buttons to the fight and leaves it when it is over; the pause dialog goes on
// or quits; the game-over panel leads back to the mode select.
#include "engine/core/Routine.h"
#include "game/ui/UIBase.h"

class EventArgs;

class UIFight : public UIBase {
 public:
  void onButtonClick(const std::string& name) override;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void onStatusChange(const EventArgs& e);
  gs::Routine leaveAfterTheEnd(bool success);
  bool mLeaving = false;
};

class PausePanel : public UIBase {
 public:
  void onButtonClick(const std::string& name) override;
};

class GameOverPanel : public UIBase {
 public:
  void onButtonClick(const std::string& name) override;
};
