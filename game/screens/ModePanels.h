#pragma once
// The mode panels of the loadout: a switch that shows the current mode's panel, and the panels
// themselves (room, corridor progress, best score with the zombie speed, the barricade shop,
// the training setup with its zombie-type toggles).
// Objects by name: see each panel's comment; texts and sliders a panel lacks are skipped.
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/ui/UIBase.h"

class EventArgs;

// Children 0..5: room, corridor, best score, barricade, park, training.
class ChildPanelMgr : public gs::Component {
 public:
  // The child shown for a mode; -1 for none.
  static int childOf(int mode);

 protected:
  void onEnable() override;
};

class UIA_panel : public gs::Component {};

// "kills", "stage", "lives" (three icons), "slider" with "interval" text.
class UIB_panel : public UIBase {
 public:
  UIB_panel();
  void HpOnclick();

 protected:
  void onEnable() override;
};

// "best", "speed" (slider object, child "slider" and text "value").
class BestScoreUIPanel : public gs::Component {
 public:
  BestScoreUIPanel();
  void ShowSpeedSlider();
  void OnSliderValueChange();
  int speedPercent() const { return mSpeedratio; }

 protected:
  void start() override;

 private:
  int mSpeedratio = 1;
};

// "units" (each unit's child 0 is the lit part), "buy", "priceTag/price", "health", "stage", "kills",
// "lives" (three icons).
class UID_panel : public UIBase {
 public:
  UID_panel();
  void addLuzhangHP();
  int unitPrice() const { return IluzhangPrice; }
  int unitHealth() const { return mFenceUnitHp; }
  int fullHealth() const { return mFenceUnitMaxHp; }
  bool flashing() const { return mFlashes > 0; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  int units() const;
  void drawUnits();
  void reflashHp();
  void flash();
  gs::Routine flashRoutine();
  int IluzhangPrice = 0, IMaxluzhangCount = 0, mFenceUnitHp = 0, mFenceUnitMaxHp = 0;
  int mFlashes = 0;
};

// The city park: "best", the two guns "weapon1" and "weapon2" (drawn from the "GunList"
// constant when the player has none), "slider" with "interval", and a button to the gun pair.
class UI_Epanel : public UIBase {
 public:
  UI_Epanel();
  void onButtonClick(const std::string& name) override;

 protected:
  void start() override;
};

// The gun pair dialog: "box/gun1" and "box/gun2" (child 0 the gun's picture) and their seven
// property texts "box/props1/v0".."v6"; any button closes it.
class RandomPanel : public UIBase {
 public:
  void Show(const gs::Value::List& ps) override;
  void onButtonClick(const std::string& name) override;
  // Name, damage, magazine, firing interval, reload time, sort and armour damage, each followed
  // by two spaces; a 0 reads "- -  ".
  static std::vector<std::string> properties(int gunId);
};

// One zombie type in the training chooser: "bg" (not chosen), "zombie" (chosen), "check".
class ZombieBtnClick : public gs::Component {
 public:
  ZombieBtnClick();
  void show();
  void Hied();
  bool isShow() const;
};

// "count" slider and "countText", "interval" slider and "intervalText", "preview" (the
// silhouettes), "types" (opens the chooser), "icon", "chooser" (holds "type1".."type4" and
// "done"), "lifeToggle", "bulletToggle".
class UIF_Panel : public UIBase {
 public:
  UIF_Panel();
  void onButtonClick(const std::string& name) override;
  void CountOnvalueChange();
  void SpaceingOnvalueChange();
  void btnOpenZombiePanel();
  void closebtn();
  // The picture of the current type combination (0..14).
  int picture() const { return mPicture; }
  const std::string& spritekey() const { return mKey; }

  float defaultspacing = 24, changefactor = 40;

 protected:
  void awake() override;
  void onEnable() override;

 private:
  std::vector<ZombieBtnClick*> toggles() const;
  void LoadZombietype();
  void SaveZombietype();
  void InitZombieTypeSprites();
  void RemoveElement(int x);
  std::string mKey;
  int mPicture = 0;
};
