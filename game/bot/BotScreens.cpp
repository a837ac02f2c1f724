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
#include "game/screens/ModePanels.h"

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
  mBuying = mUnlocking = mTabFor = 0;
  mShopSince = -1;
  mAmmoTaps = mRepairTaps = 0;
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
  auto named = [](const std::string& path, const std::string& name) {
    return path.size() > name.size() && path.compare(path.size() - name.size() - 1, std::string::npos, "/" + name) == 0;
  };
  for (const char* name : kDismissals)
    for (const std::string& path : buttons)
      if (named(path, name)) return tap(ui, hand, path);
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
    if (!gun.IsShow(mMode) || gun.IsDollarPurchase()) continue;
    if (gun.IsAd(mMode) && !DataManager::isGameGunUnlock(id)) continue;  // its advert comes first
    // The price stands for how good a gun is: the dearest it can pay for, better than its own.
    if ((free || gun.getPrice() <= coins) && gun.getPrice() > bestPrice) {
      best = id;
      bestPrice = gun.getPrice();
    }
  }
  return best;
}

int BotScreens::advertGun() const {
  if (!mSettings.adverts || !DBMode::Contain(mMode)) return 0;
  for (int id : modeGuns(mMode))
    if (DBGun::Contain(id) && DBGun::Get(id).IsShow(mMode) && DBGun::Get(id).IsAd(mMode) && !DataManager::isGameGunUnlock(id))
      return id;
  return 0;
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
  // The barricade before a new gun: it is what keeps the zombies off.
  if (mSettings.shop && repairBarricade(ui, hand, panel)) return;
  if (mSettings.shop && !mShopDone) {
    mShopDone = true;
    mBuying = bestGunToBuy();
    // A gun the shop unlocks for an advert is worth a look too.
    mUnlocking = advertGun();
    if ((mBuying != 0 || mUnlocking != 0) && tap(ui, hand, panel + "weaponPanel")) {
      gs::Log::info(std::string("Bot: off to the shop for gun ") + std::to_string(mBuying) + ", advert gun " +
                    std::to_string(mUnlocking));
      return;
    }
    mBuying = mUnlocking = 0;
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

bool BotScreens::repairBarricade(const BotUi& ui, BotHand& hand, const std::string& panel) {
  const std::string path = panel + "ModePanels/UID_panel";
  gs::Transform* at = ui.shown(path) ? ui.find(path) : nullptr;
  const UID_panel* fence = at ? at->gameObject().getComponent<UID_panel>() : nullptr;
  if (!fence || fence->unitHealth() <= 0 || fence->flashing()) return false;
  // A unit costs what a cheap gun does: the bot keeps enough for a life beside it.
  int lifePrice = 0;
  DBConstant::GetInt(DBConstant::LifePrice, lifePrice);
  const bool missing = DataManager::getFenceHP() < fence->fullHealth();
  if (!missing || DataManager::getCoin() < fence->unitPrice() + lifePrice) return false;
  // The button is pressed at most once per missing unit in a visit, whatever the panel does.
  if (mRepairTaps >= fence->fullHealth() / fence->unitHealth()) return false;
  if (!tap(ui, hand, path + "/buy")) return false;
  ++mRepairTaps;
  gs::Log::info("Bot: buys a barricade unit (the fence at " + std::to_string(DataManager::getFenceHP()) + " of " +
                std::to_string(fence->fullHealth()) + ")");
  return true;
}

void BotScreens::shop(const BotUi& ui, BotHand& hand, float now) {
  const std::string panel = ui.topPanelPath() + "/";
  if (mShopSince < 0) mShopSince = now;
  if (mUnlocking != 0 && DataManager::isGameGunUnlock(mUnlocking)) {
    gs::Log::info("Bot: watched the advert for gun " + std::to_string(mUnlocking));
    mUnlocking = 0;
  }
  const bool timeUp = now - mShopSince > 20;
  if (timeUp && mUnlocking != 0) {
    gs::Log::warning("Bot: the advert for gun " + std::to_string(mUnlocking) + " did not unlock it");
    mUnlocking = 0;
  }
  // The advert first, then the purchase.
  const int want = mUnlocking != 0 ? mUnlocking : mBuying;
  if (want == 0 || (want == mBuying && DataManager::hasGun(mBuying)) || timeUp) {
    if (mBuying != 0 && !DataManager::hasGun(mBuying)) gs::Log::warning("Bot: gave up buying gun " + std::to_string(mBuying));
    mBuying = mUnlocking = 0;
    mShopSince = -1;
    tap(ui, hand, panel + "back");
    return;
  }
  const int tab = static_cast<int>(DBGun::Get(want).getType());
  if (mTabFor != want) {
    if (tap(ui, hand, panel + "tabs/tab" + std::to_string(tab))) mTabFor = want;
    return;
  }
  const std::string item = panel + "list/Viewport/content/E_Gun" + std::to_string(want);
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
    const bool first = mAmmoTaps++ == 0;
    if (!(first && tap(ui, hand, topPath + "/reset"))) tap(ui, hand, topPath + "/close");
  } else if (top == "TrialPanel") {
    // A free try of a better gun for an advert: taken when adverts are on.
    if (!(mSettings.adverts && tap(ui, hand, topPath + "/get"))) tap(ui, hand, topPath + "/close");
  } else if (top == "PausePanel") {
    // Back to the fight, unless the bot paused to leave it.
    if (mLeavingFight && tap(ui, hand, topPath + "/box/close")) mLeavingFight = false;
    else tap(ui, hand, topPath + "/box/continue");
  } else if (top == "EvaluationPanel") {
    tap(ui, hand, topPath + "/box/cancel");
  } else if (top != "GameUi") {
    tapAny(ui, hand, topPath);
  }
  mNextPress = now + mRandom.range(0.3f, 0.6f);
}
