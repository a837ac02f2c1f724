#pragma once
// The bot outside the fight: it reads which panel is on top and presses what a player who wants
// to play `mode` next would: start on the home screen, the mode and "start" in the mode list, the
// shop for the best gun it can afford, the ammunition panel, the lives shop, the advert offers,
// and the close or cancel buttons of the reports and dialogs that come after a level. Every
// press is a tap on the button's own rectangle, found by its panel path.
#include <string>

#include "engine/core/Random.h"
#include "game/bot/BotSettings.h"

class BotHand;
class BotUi;

class BotScreens {
 public:
  BotScreens(gs::Random& random, const BotSettings& settings) : mRandom(random), mSettings(settings) {}

  // The mode the bot goes to play next.
  void setMode(int mode) { mMode = mode; }
  int mode() const { return mMode; }
  // A new visit to the loadout: shop and set up the ammunition again.
  void newVisit();
  // One frame: presses at most one button (after a person's pause between presses).
  void frame(const BotUi& ui, BotHand& hand, float now);
  // The bot paused the fight to leave it: the pause panel's close, not its continue.
  void leaveFight() { mLeavingFight = true; }
  // The mode's lives are gone and the bot will not buy more: it asks to go elsewhere.
  bool outOfLives() const { return mOutOfLives; }
  void clearOutOfLives() { mOutOfLives = false; }

 private:
  bool tap(const BotUi& ui, BotHand& hand, const std::string& path);
  bool tapAny(const BotUi& ui, BotHand& hand, const std::string& panelPath);
  void levelSelect(const BotUi& ui, BotHand& hand);
  void loadout(const BotUi& ui, BotHand& hand);
  void shop(const BotUi& ui, BotHand& hand, float now);
  void gunDetails(const BotUi& ui, BotHand& hand);
  void livesShop(const BotUi& ui, BotHand& hand);
  // The defense's loadout: buys a barricade unit when one is missing and the coins allow; true
  // when it pressed the button.
  bool repairBarricade(const BotUi& ui, BotHand& hand, const std::string& panel);
  // The gun the shop visit is for, 0 when there is nothing worth buying.
  int bestGunToBuy() const;
  // A gun of the mode still locked behind an advert, when adverts are on; 0 for none.
  int advertGun() const;
  bool scrollTowards(const BotUi& ui, BotHand& hand, const std::string& listPath, const std::string& itemPath);

  gs::Random& mRandom;
  const BotSettings& mSettings;
  int mMode = 101;
  bool mShopDone = false, mAmmoDone = false, mAdvertTried = false, mOutOfLives = false, mLeavingFight = false;
  int mBuying = 0, mUnlocking = 0, mTabFor = 0;
  float mShopSince = -1;
  int mAmmoTaps = 0, mRepairTaps = 0;
  float mNextPress = 0;
  std::string mLastPanel;
};
