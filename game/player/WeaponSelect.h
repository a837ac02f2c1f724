#pragma once
// The loadout screen before a fight (panel "WeaponSelectPanel"): the coins, the two chosen guns
// with their shotgun ammunition buttons, the way to the armoury and the lives panel, and the
// start with or without unlimited ammunition (which may lead through the trial-gun offer).
#include "engine/core/Component.h"
#include "game/ui/UIBase.h"

class EventArgs;
namespace gs {
class Button;
}

class WeaponSelect : public UIBase {
 public:
  void onButtonClick(const std::string& name) override;
  // Bound to the unlimited-ammunition toggle where a panel has one.
  void receviedBulletLimitedToggle(bool isopen);

  bool bIsNoBulletLimited = false;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void onCoinChange(const EventArgs& e);
  void updateADicon();
  void startGame();
  void loadFight();
  // The trial-gun offer where the mode lends one, else the fight.
  void offerTrial();
};

// The two chosen guns ("slot1/icon", "slot2/icon") and the ammunition buttons of chosen
// shotguns ("bullet1", "bullet2", their child 0 the first shell's picture).
class WeaponViewBtn : public gs::Component {
 public:
  void openBulletPanel(int id);
  void refresh();

  int id1 = 0, id2 = 0;

 protected:
  void start() override;
  void onDisable() override;

 private:
  void onBulletChange(const EventArgs& e);
  gs::Button* bulletButton(int slot);
  int mListener[2] = {-1, -1};
  bool mRegistered = false;
};

// The guns at risk of being lost in the mode: the most used ones, one picture each ("weaponView"
// children), beside the coins. The strip hides itself while it has no gun to show.
class LostView : public gs::Component {
 protected:
  void onEnable() override;
};

// The unlimited-ammunition choice: shown only where it exists (corridor and defense, once a level
// of either is cleared).
class NoBulletLimitedMode : public gs::Component {
 protected:
  void onEnable() override;
};
