#pragma once
// The screens over a fight: the HUD and the pause dialog. First versions: the HUD relays its
// buttons to the fight and leaves the fight when it is over; the pause dialog goes on or quits.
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
