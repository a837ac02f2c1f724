#pragma once
// The armoury (panel "WeaponPanel"): the guns of the current mode, the owned ones first, then by
// group through the tabs, with prices, locks and advert unlocks; a click opens the gun's details.
// Also reachable from a running fight, which it returns to.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/UIBase.h"

class EventArgs;
class DataMode;

class WeaponPanel : public UIBase {
 public:
  static constexpr float kRowHeight = 150;
  static constexpr float kMinListHeight = 700;

  WeaponPanel();
  void Show(const gs::Value::List& ps) override;
  void onButtonClick(const std::string& name) override;

  // Group tabs 1 to 4.
  void WeaponSelect_btn(int guntype);
  void initCurrentGunviews();
  void ReflashSelectWeapon();
  void OpenWeaponDes(int weaponID);
  // The list's height for these guns: two to a row, 150 a row, at least 700.
  static float RefalshcontentHeight(const std::vector<int>& guns, int mode);
  // The view of a gun, or null.
  gs::GameObject* view(int gunId) const;
  float contentHeight() const;

  bool bIsgameing = false;

 protected:
  void start() override;
  void onDisable() override;

 private:
  void onWeaponChange(const EventArgs& e);
  void ReflashGold(const EventArgs& e);
  void clearViews();
  void sizeContent(const std::vector<int>& guns);
  gs::GameObject* makeView(int gunId);
  void markTab(int tab);

  std::vector<gs::Ref<gs::GameObject>> mViews;
  bool mRegistered = false;
  bool mCoinRegistered = false;
};

// The gift gun's highlight: its lines glow while the game runs at more than a crawl.
class WeaponAnimation : public gs::Component {
 protected:
  void start() override;
  void update() override;

 private:
  bool mShown = false;
};

// Marks the player's own guns in a panel; no behaviour.
class MyWeapon : public gs::Component {};
