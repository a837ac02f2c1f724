/*
 * Drives the loadout screen and turns its start buttons into a fight. A start button sets
 * bIsNoBulletLimited, then startGame chooses between loading the fight, playing the bullet video
 * and offering the trial gun, and sets DataManager::mIsAdBullet to false on the paths without the
 * reward. The gun slots redraw from DataManager on bullet and weapon events, while the lost-gun
 * strip and the ammunition choice decide what they show when enabled.
 */
#include "game/player/WeaponSelect.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/data/DBGun.h"
#include "game/data/DBLanguage.h"
#include "game/data/DBMode.h"
#include "game/data/DataManager.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/player/WeaponPanelWidgets.h"
#include "game/platform/ADUtil.h"
#include "game/ui/UIData.h"
#include "game/ui/UIManager.h"

namespace {
using Ev = Constant::EventEnum;
constexpr int kFightSceneIndex = 2;

void show(UIENum id, const gs::Value::List& ps = {}) {
  if (UIManager* ui = UIManager::Instance()) ui->Show(id, ps);
}
const DataMode& selectedModeRow() { return DBMode::Get(DataManager::getGameMode()); }
}  // namespace

// ---- WeaponSelect ----

void WeaponSelect::onEnable() {
  EventManager::Instance().Register(Ev::CoinChange, this, &WeaponSelect::onCoinChange);
  const auto gold = selectedModeRow().getGoldRetentionStatus();
  const bool coins = gold == DataMode::GoldRetentionStatus::Clear || gold == DataMode::GoldRetentionStatus::retain;
  MenuWidgets::setText(transform(), "title", DBLanguage::GetValue(selectedModeRow().getName()));
  MenuWidgets::setShown(transform(), "coins", coins);
  if (coins) MenuWidgets::setText(transform(), "coins/jinbi", MenuWidgets::coinText(DataManager::getCoin()));
  updateADicon();
}

void WeaponSelect::onDisable() {
  EventManager::Instance().UnRegister(Ev::CoinChange, this, &WeaponSelect::onCoinChange);
}

void WeaponSelect::onCoinChange(const EventArgs& e) {
  // Argument 1 of the event holds the amount as a float; the cast drops the fraction, so 12.9
  // shows as 12.
  MenuWidgets::setText(transform(), "coins/jinbi", MenuWidgets::coinText(static_cast<int>(e.get<float>(1))));
}

void WeaponSelect::receviedBulletLimitedToggle(bool isopen) {
  bIsNoBulletLimited = isopen;
  updateADicon();
}

void WeaponSelect::updateADicon() {
  const bool offered = UIData::isShowNoBulletLimitedToggle();
  // Both labels test the same condition, one of them negated, so they swap places. A flag left on
  // still gives the plain label while the offer is closed.
  MenuWidgets::setShown(transform(), "start/adlabel", offered && bIsNoBulletLimited);
  MenuWidgets::setShown(transform(), "start/label", !(offered && bIsNoBulletLimited));
}

void WeaponSelect::onButtonClick(const std::string& name) {
  if (name == "back") {
    show(UIENum::LevelSelectPanel);
  } else if (name == "Start") {
    bIsNoBulletLimited = false;
    startGame();
  } else if (name == "InfiniteStart") {
    bIsNoBulletLimited = true;
    startGame();
  } else if (name == "weaponPanel") {
    show(UIENum::WeaponPanel);
  } else if (name == "hpPanel") {
    show(UIENum::Hppanel);
  }
}

void WeaponSelect::loadFight() { engine().scenes().loadScene(kFightSceneIndex); }

void WeaponSelect::startGame() {
  if (!UIData::isShowNoBulletLimitedToggle()) {
    // The flag is static and outlives this panel, so it is cleared here to keep an earlier grant
    // out of a fight without the offer. This path also skips the trial gun.
    DataManager::mIsAdBullet = false;
    gs::Log::info("No level cleared or the mode has no unlimited ammunition: the offer is not shown");
    loadFight();
    return;
  }
  if (bIsNoBulletLimited) {
    // The fight loads from the callback, because the outcome is known only there. Success goes
    // straight to the fight; failure leads to the trial offer, just as if unlimited ammunition had
    // not been asked for.
    ADUtil::showBulletVideo(
        [this](bool ok, const gs::Value& param) {
          if (ok) {
            gs::Log::warning("Unlimited ammunition claimed: " + param.asString());
            loadFight();
            return;
          }
          gs::Log::warning("The advert did not finish: no unlimited ammunition");
          DataManager::mIsAdBullet = false;
          offerTrial();
        },
        this);
    return;
  }
  gs::Log::info("The player did not ask for unlimited ammunition");
  DataManager::mIsAdBullet = false;
  offerTrial();
}

void WeaponSelect::offerTrial() {
  // Gun id 0 means there is no trial to offer. Otherwise the fight is not loaded here: the trial
  // panel takes over, with the gun's id as its argument.
  const int trial = DataManager::getRecommendGun();
  if (trial == 0) loadFight();
  else show(UIENum::TrialPanel, {gs::Value(trial)});
}

// ---- WeaponViewBtn ----

void WeaponViewBtn::start() {
  EventManager::Instance().Register(Ev::BulletChange, this, &WeaponViewBtn::onBulletChange);
  EventManager::Instance().Register(Ev::WeaponChange, this, &WeaponViewBtn::onBulletChange);
  mRegistered = true;
  refresh();
}

void WeaponViewBtn::onDisable() {
  for (int slot = 0; slot < 2; ++slot) {
    // A negative index means no listener is attached. Resetting it to -1 afterwards keeps a second
    // call from removing the same one again.
    if (gs::Button* b = bulletButton(slot); b && mListener[slot] >= 0) b->onClick().removeListener(mListener[slot]);
    mListener[slot] = -1;
  }
  if (mRegistered) {
    EventManager::Instance().UnRegister(Ev::BulletChange, this, &WeaponViewBtn::onBulletChange);
    EventManager::Instance().UnRegister(Ev::WeaponChange, this, &WeaponViewBtn::onBulletChange);
    mRegistered = false;
  }
}

void WeaponViewBtn::onBulletChange(const EventArgs&) { refresh(); }

gs::Button* WeaponViewBtn::bulletButton(int slot) {
  return MenuWidgets::widget<gs::Button>(transform(), slot == 0 ? "bullet1" : "bullet2");
}

void WeaponViewBtn::openBulletPanel(int id) { show(UIENum::bulletPanel, {gs::Value(id)}); }

void WeaponViewBtn::refresh() {
  // Hidden first, so the loop below need only turn on the slots that qualify; a slot whose gun
  // changed from Group3 to another type stays hidden through the continue.
  MenuWidgets::setShown(transform(), "bullet1", false);
  MenuWidgets::setShown(transform(), "bullet2", false);
  const auto weaponMode = selectedModeRow().getWeaponMode();
  const int gun1 = DataManager::getGun1();
  const int gun2 = DataManager::getGun2();
  if (weaponMode == DataMode::WeaponMode::Buy || weaponMode == DataMode::WeaponMode::Free) {
    MenuWidgets::setGunPicture(engine(), MenuWidgets::widget<gs::Image>(transform(), "slot1/icon"), gun1);
    const bool second = MenuWidgets::setGunPicture(engine(), MenuWidgets::widget<gs::Image>(transform(), "slot2/icon"), gun2);
    MenuWidgets::setShown(transform(), "slot2/icon", second);
    // Without a second gun the box would stand empty; it says what a tap on it does.
    MenuWidgets::setShown(transform(), "slot2/empty", !second);
  }
  id1 = gun1;
  id2 = gun2;
  const int ids[2] = {id1, id2};
  for (int slot = 0; slot < 2; ++slot) {
    const int id = ids[slot];
    if (id == 0 || !DBGun::Contain(id) || DBGun::Get(id).getType() != DataGun::Type::Group3) continue;
    gs::Button* button = bulletButton(slot);
    GameManager* gm = GameManager::instance();
    if (!button || !gm) continue;
    const std::vector<int> shells = gm->LoadBulletsForgun(id);
    // The first loaded shell picks the picture; with none loaded, type 1 is used.
    const auto type = static_cast<BulletType>(shells.empty() ? 1 : shells[0]);
    if (gs::Transform* icon = button->transform().child(0))
      if (auto* image = icon->gameObject().getComponent<gs::Image>())
        if (auto picture = UIData::GetInstance().GetBulletTypeUI(engine().system<gs::Resources>(), type))
          image->setSprite(picture);
    button->gameObject()->setActive(true);
    // A refresh can run many times, so the old listener goes before a new one is added. Otherwise
    // one tap would open the panel once per refresh, partly with the id of an earlier gun, since
    // the id is captured by value.
    if (mListener[slot] >= 0) button->onClick().removeListener(mListener[slot]);
    mListener[slot] = button->onClick().addListener([this, id] { openBulletPanel(id); }, this);
  }
}

// ---- LostView ----

void LostView::onEnable() {
  MenuWidgets::setText(transform(), "coin", MenuWidgets::coinText(DataManager::getCoin()));
  gs::Transform* views = transform().find("weaponView");
  if (!views) return;
  for (gs::Transform* v : views->children()) v->gameObject().setActive(false);
  int next = 0;
  for (const GameGunData& g : DataManager::getWeaponsTime()) {
    if (next >= views->childCount()) break;
    // Ids 0 and 1 use up no child. With ids 1, 6 and 9, where 6 is a dollar purchase, 6 takes
    // child 0 and stays hidden, and 9 appears in child 1.
    if (g.id == 0 || g.id == 1) continue;
    gs::Transform* v = views->child(next++);
    // The gift gun is never lost: it takes its place without a picture.
    if (DBGun::Contain(g.id) && DBGun::Get(g.id).IsDollarPurchase()) continue;
    if (MenuWidgets::setGunPicture(engine(), v->gameObject().getComponent<gs::Image>(), g.id)) v->gameObject().setActive(true);
  }
  bool any = false;
  // The count in next won't do here, since it includes children left hidden for a dollar purchase
  // or a gun without an icon.
  for (gs::Transform* v : views->children()) any = any || v->gameObject().activeSelf();
  if (!any) gameObject()->setActive(false);
}

// ---- NoBulletLimitedMode ----

void NoBulletLimitedMode::onEnable() {
  if (!UIData::isShowNoBulletLimitedToggle()) gameObject()->setActive(false);
}
