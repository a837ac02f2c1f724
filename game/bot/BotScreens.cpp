#include "game/bot/BotScreens.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/bot/BotHand.h"
#include "game/bot/BotUi.h"
#include "game/data/DBConstant.h"
#include "game/data/DBGun.h"
#include "game/data/DBMode.h"
#include "game/data/DataManager.h"

namespace {

// Buttons a player presses to get a dialog out of the way, most wanted first.
const char* const kDismissals[] = {"close", "cancel", "continue", "back", "determine", "get", "ok"};

std::vector<int> modeGuns(int mode) {
  std::vector<int> out;
  if (!DBMode::Contain(mode)) return out;
  const DataMode& m = DBMode::Get(mode);
  for (const auto& list : {m.getType1GunList(), m.getType2GunList(), m.getType3GunList(), m.getType4GunList()})
    out.insert(out.end(), list.begin(), list.end());
  return out;
}
}  // namespace

void BotScreens::newVisit() {
  mShopDone = mAmmoDone = mAdvertTried = false;
  mBuying = mTabFor = 0;
  mShopSince = -1;
  mAmmoTaps = 0;
}

bool BotScreens::tap(const BotUi& ui, BotHand& hand, const std::string& path) {
  auto at = ui.pressable(path);
  if (!at) return false;
  hand.tap(*at, BotHand::kButtonFinger, 3);
  return true;
}

bool BotScreens::tapAny(const BotUi& ui, BotHand& hand, const std::string& panelPath) {
  const auto buttons = ui.pressableButtons(panelPath);
  if (buttons.empty()) return false;
  for (const char* name : kDismissals)
    for (const std::string& path : buttons)
      if (path.size() >= std::string(name).size() + 1 && path.compare(path.size() - std::string(name).size(), std::string::npos, name) == 0 &&
          path[path.size() - std::string(name).size() - 1] == '/')
        return tap(ui, hand, path);
  return tap(ui, hand, buttons.front());
}

int BotScreens::bestGunToBuy() const {
  if (!DBMode::Contain(mMode)) return 0;
  const DataMode& mode = DBMode::Get(mMode);
  const bool free = mode.getWeaponMode() == DataMode::WeaponMode::Free;
  if (!free && mode.getWeaponMode() != DataMode::WeaponMode::Buy) return 0;
  const int coins = DataManager::getCoin();
  const int current = DataManager::getGun1();
  const int currentPrice = DBGun::Contain(current) ? DBGun::Get(current).getPrice() : 0;
  int best = 0, bestPrice = currentPrice;
  for (int id : modeGuns(mMode)) {
    if (!DBGun::Contain(id) || DataManager::hasGun(id)) continue;
    const DataGun& gun = DBGun::Get(id);
    if (!gun.IsShow(mMode) || gun.IsAd(mMode) || gun.IsDollarPurchase()) continue;
    // The price stands for how good a gun is: the dearest it can pay for, better than its own.
    if ((free || gun.getPrice() <= coins) && gun.getPrice() > bestPrice) {
      best = id;
      bestPrice = gun.getPrice();
    }
  }
  return best;
}

bool BotScreens::scrollTowards(const BotUi& ui, BotHand& hand, const std::string& listPath, const std::string& itemPath) {
  auto list = ui.rectOf(listPath), item = ui.rectOf(itemPath);
  if (!list || !item) return false;
  const gs::Vec2 c = list->center();
  // Drawing the list up brings what lies below into view, and down what lies above.
  const float step = std::min(list->height * 0.6f, std::max(40.0f, std::abs(item->center().y - c.y)));
  const float dy = item->center().y < c.y ? step : -step;
  hand.drag({c.x, c.y - dy / 2}, {c.x, c.y + dy / 2}, 12);
  return true;
}

void BotScreens::levelSelect(const BotUi& ui, BotHand& hand) {
  const std::string panel = ui.topPanelPath() + "/";
  if (DataManager::getGameMode() != mMode && DBMode::Contain(mMode)) {
    const std::string item = panel + "levelmenu/Viewport/content/" + DBMode::Get(mMode).getName();
    if (!tap(ui, hand, item)) scrollTowards(ui, hand, panel + "levelmenu/Viewport", item);
    return;
  }
  tap(ui, hand, panel + "startgame");
}

void BotScreens::loadout(const BotUi& ui, BotHand& hand) {
  const std::string panel = ui.topPanelPath() + "/";
  if (DataManager::getGameMode() != mMode) {
    tap(ui, hand, panel + "back");
    return;
  }
  if (DataManager::getLife() < 1) {
    int price = 0;
    DBConstant::GetInt(DBConstant::LifePrice, price);
    if (mSettings.buyLives && DataManager::getCoin() >= price && tap(ui, hand, panel + "hpPanel")) return;
    mOutOfLives = true;
    tap(ui, hand, panel + "back");
    return;
  }
  if (mSettings.shop && !mShopDone) {
    mShopDone = true;
    mBuying = bestGunToBuy();
    if (mBuying != 0 && tap(ui, hand, panel + "weaponPanel")) {
      gs::Log::info("Bot: off to the shop for gun " + std::to_string(mBuying));
      return;
    }
    mBuying = 0;
  }
  if (!mAmmoDone) {
    mAmmoDone = true;
    if (tap(ui, hand, panel + "guns/bullet1")) return;
  }
  // The advert for unlimited ammunition, now and then, when the loadout offers it.
  if (mSettings.adverts && !mAdvertTried) {
    mAdvertTried = true;
    if (mRandom.value() < 0.35f && tap(ui, hand, panel + "infinite")) return;
  }
  tap(ui, hand, panel + "start");
}

void BotScreens::shop(const BotUi& ui, BotHand& hand, float now) {
  const std::string panel = ui.topPanelPath() + "/";
  if (mShopSince < 0) mShopSince = now;
  if (mBuying == 0 || DataManager::hasGun(mBuying) || now - mShopSince > 20) {
    if (mBuying != 0 && !DataManager::hasGun(mBuying)) gs::Log::warning("Bot: gave up buying gun " + std::to_string(mBuying));
    mBuying = 0;
    mShopSince = -1;
    tap(ui, hand, panel + "back");
    return;
  }
  const int tab = static_cast<int>(DBGun::Get(mBuying).getType());
  if (mTabFor != mBuying) {
    if (tap(ui, hand, panel + "tabs/tab" + std::to_string(tab))) mTabFor = mBuying;
    return;
  }
  const std::string item = panel + "list/Viewport/content/E_Gun" + std::to_string(mBuying);
  if (!tap(ui, hand, item)) scrollTowards(ui, hand, panel + "list/Viewport", item);
}

void BotScreens::gunDetails(const BotUi& ui, BotHand& hand) {
  const std::string panel = ui.topPanelPath() + "/";
  // The gun it came for goes in the main slot; anything else is only looked at.
  if (mBuying != 0 && !DataManager::hasGun(mBuying) && tap(ui, hand, panel + "slot1")) return;
  if (!tap(ui, hand, panel + "close")) tapAny(ui, hand, ui.topPanelPath());
}

void BotScreens::livesShop(const BotUi& ui, BotHand& hand) {
  const std::string panel = ui.topPanelPath() + "/";
  int price = 0, most = 0;
  DBConstant::GetInt(DBConstant::LifePrice, price);
  DBConstant::GetInt(DBConstant::LifeMaxCount, most);
  if (mSettings.buyLives && DataManager::getLife() < most && DataManager::getCoin() >= price && tap(ui, hand, panel + "box/hp1"))
    return;
  if (!tap(ui, hand, panel + "box/close")) tapAny(ui, hand, ui.topPanelPath());
}

void BotScreens::frame(const BotUi& ui, BotHand& hand, float now) {
  if (hand.busy() || now < mNextPress) return;
  const std::string top = ui.topPanel();
  const std::string topPath = ui.topPanelPath();
  if (top.empty()) return;
  if (top != mLastPanel) {
    mLastPanel = top;
    // A person takes in a new screen before pressing anything on it.
    mNextPress = now + mRandom.range(0.35f, 0.7f);
    return;
  }
  if (top == "Home") tap(ui, hand, topPath + "/start");
  else if (top == "LevelSelectPanel") levelSelect(ui, hand);
  else if (top == "WeaponSelectPanel") loadout(ui, hand);
  else if (top == "WeaponPanel") shop(ui, hand, now);
  else if (top == "Weapondec") gunDetails(ui, hand);
  else if (top == "Hppanel") livesShop(ui, hand);
  else if (top == "bulletPanel") {
    // Loads the default rounds, then closes.
    if (mAmmoTaps++ == 0 && tap(ui, hand, topPath + "/reset")) {
    } else {
      tap(ui, hand, topPath + "/close");
    }
  } else if (top == "TrialPanel") {
    // A free try of a better gun for an advert: taken when adverts are on.
    if (!(mSettings.adverts && tap(ui, hand, topPath + "/get"))) tap(ui, hand, topPath + "/close");
  } else if (top == "PausePanel") {
    tap(ui, hand, topPath + "/box/continue");
  } else if (top == "EvaluationPanel") {
    tap(ui, hand, topPath + "/box/cancel");
  } else if (top != "GameUi") {
    tapAny(ui, hand, topPath);
  }
  mNextPress = now + mRandom.range(0.3f, 0.6f);
}
