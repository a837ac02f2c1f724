/*
 * Lists guns as clickable views and keeps their marks in step with the saved loadout. A tab clears
 * the list, sizes the content, makes one view per gun that the mode shows, and ends in
 * ReflashSelectWeapon, which sets locks, prices, adverts and selection. The same refresh runs on
 * WeaponChange and after an unlock video, without rebuilding the list. Views carry their gun id in
 * their name, which is how later code finds them.
 */
#include "game/player/WeaponPanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "game/core/EventManager.h"
#include "game/data/DBGun.h"
#include "game/data/DBMode.h"
#include "game/data/DataManager.h"
#include "game/player/WeaponPanelWidgets.h"
#include "game/platform/ADUtil.h"
#include "game/ui/UIConfig.h"
#include "game/ui/UIManager.h"

namespace {
using Ev = Constant::EventEnum;
constexpr const char* kWeaponContent = "list/Viewport/content";
constexpr const char* kViewTemplate = "list/Viewport/content/gunview";
constexpr const char* kWeaponPanelPath = "prefabs/ui/panel/WeaponPanel";

const DataMode& currentMode() { return DBMode::Get(DataManager::getGameMode()); }
// The name is the link between view and gun: view() compares it and ReflashSelectWeapon reads the
// id back from it, so a change of prefix must be made there too.
std::string viewName(int gunId) { return "E_Gun" + std::to_string(gunId); }
}  // namespace

WeaponPanel::WeaponPanel() {
  onMessage("WeaponSelect_btn", [this](const gs::Value& v) { WeaponSelect_btn(v.asInt()); });
}

void WeaponPanel::Show(const gs::Value::List& ps) {
  // Read only by the "back" button, to choose between the fight's UI and the weapon selection.
  bIsgameing = !ps.empty() && ps[0].asBool();
}

void WeaponPanel::start() {
  EventManager::Instance().Register(Ev::WeaponChange, this, &WeaponPanel::onWeaponChange);
  mRegistered = true;
  initCurrentGunviews();
  ReflashSelectWeapon();
}

void WeaponPanel::onDisable() {
  // The two flags make each UnRegister match a Register that really happened; the coin listener is
  // absent when the mode keeps no gold.
  if (mRegistered) EventManager::Instance().UnRegister(Ev::WeaponChange, this, &WeaponPanel::onWeaponChange);
  if (mCoinRegistered) EventManager::Instance().UnRegister(Ev::CoinChange, this, &WeaponPanel::ReflashGold);
  mRegistered = mCoinRegistered = false;
}

void WeaponPanel::onWeaponChange(const EventArgs&) { ReflashSelectWeapon(); }

void WeaponPanel::ReflashGold(const EventArgs& e) {
  // The amount is the event's second argument, passed as a float and cut to a whole number.
  MenuWidgets::setText(transform(), "coins/jinbi", MenuWidgets::coinText(static_cast<int>(e.get<float>(1))));
  // The coin flash: a short bounce of the counter.
  if (gs::Transform* coins = transform().find("coins/jinbi"))
    gs::tween::punchScale(*coins, {0.25f, 0.25f}, 0.4f, 6).setUpdate(true);
}

float WeaponPanel::RefalshcontentHeight(const std::vector<int>& guns, int mode) {
  int count = 0;
  for (int id : guns)
    if (id != 0 && DBGun::Contain(id) && DBGun::Get(id).IsShow(mode)) ++count;
  // Adding 1 before halving rounds up, so an odd last gun gets its own row: 11 guns make 6 rows
  // and 900 units, while 5 guns make 3 rows, 450, which is raised to 700.
  const int rows = (count + 1) / 2;
  return std::max(kMinListHeight, rows * kRowHeight);
}

float WeaponPanel::contentHeight() const {
  auto* rect = MenuWidgets::widget<gs::RectTransform>(const_cast<gs::Transform&>(transform()), kWeaponContent);
  return rect ? rect->sizeDelta().y : 0;
}

// Every rebuild also puts the content back to its origin and the scrollbar to 1, so a tab doesn't
// inherit the scroll position of the one before.
void WeaponPanel::sizeContent(const std::vector<int>& guns) {
  const float height = RefalshcontentHeight(guns, DataManager::getGameMode());
  if (auto* rect = MenuWidgets::widget<gs::RectTransform>(transform(), kWeaponContent)) {
    rect->setAnchoredPosition({0, 0});
    rect->setSizeDelta({rect->sizeDelta().x, height});
  }
  if (auto* bar = MenuWidgets::widget<gs::Scrollbar>(transform(), "scrollbar")) bar->setValue(1);
}

void WeaponPanel::clearViews() {
  for (auto& v : mViews)
    if (gs::GameObject* o = v.get()) engine().scenes().destroyImmediate(o);
  mViews.clear();
}

// Callers must pass an id that DBGun contains, as the name is read without a check. Returns null,
// and records no view, when the content node or the template can't be had.
gs::GameObject* WeaponPanel::makeView(int gunId) {
  gs::Transform* content = transform().find(kWeaponContent);
  auto panel = engine().system<gs::Resources>().load<gs::Template>(kWeaponPanelPath);
  if (!content || !panel) return nullptr;
  std::string error;
  gs::GameObject* v = panel->instantiateTemplate(kViewTemplate, *content, &error);
  if (!v) {
    gs::Log::error("WeaponPanel: " + error);
    return nullptr;
  }
  v->setName(viewName(gunId));
  MenuWidgets::setGunPicture(engine(), MenuWidgets::widget<gs::Image>(v->transform(), "icon"), gunId);
  MenuWidgets::setText(v->transform(), "name", DBGun::Get(gunId).getName());
  // The id is captured by value, so each view opens its own gun.
  if (auto* b = v->getComponent<gs::Button>()) b->onClick().addListener([this, gunId] { OpenWeaponDes(gunId); }, this);
  mViews.emplace_back(v);
  return v;
}

void WeaponPanel::markTab(int tab) {
  if (gs::Transform* tabs = transform().find("tabs"))
    for (int i = 0; i < tabs->childCount(); ++i)
      if (auto* image = tabs->child(i)->gameObject().getComponent<gs::Image>())
        image->setColor(i == tab ? Constant::Color_WeaponSelect : gs::Color::white());
}

void WeaponPanel::initCurrentGunviews() {
  const DataMode& mode = currentMode();
  // A mode without gold has no owned list to open with: the counter is hidden and group 1 is shown
  // instead.
  if (mode.getGoldRetentionStatus() == DataMode::GoldRetentionStatus::NoGold) {
    MenuWidgets::setShown(transform(), "coins", false);
    WeaponSelect_btn(1);
    return;
  }
  // The "owned" button calls this method again; the flag prevents a second registration.
  if (!mCoinRegistered) {
    EventManager::Instance().Register(Ev::CoinChange, this, &WeaponPanel::ReflashGold);
    mCoinRegistered = true;
  }
  MenuWidgets::setText(transform(), "coins/jinbi", MenuWidgets::coinText(DataManager::getCoin()));
  clearViews();
  std::vector<int> guns = DataManager::getGunList();
  // Sorting puts the owned guns in order of id, whatever order they were saved in.
  std::sort(guns.begin(), guns.end());
  sizeContent(guns);
  const int modeId = DataManager::getGameMode();
  // This filter must stay the same as the one in RefalshcontentHeight, or the content height won't
  // fit the number of views.
  for (int id : guns)
    if (id != 0 && DBGun::Contain(id) && DBGun::Get(id).IsShow(modeId)) makeView(id);
  markTab(0);
  ReflashSelectWeapon();
}

// Also reached by message name with the tab's number; a number outside 1 to 4 leaves the list as
// it is.
void WeaponPanel::WeaponSelect_btn(int guntype) {
  if (guntype < 1 || guntype > 4) return;
  clearViews();
  const DataMode& mode = currentMode();
  const std::vector<int> guns = guntype == 1   ? mode.getType1GunList()
                                : guntype == 2 ? mode.getType2GunList()
                                : guntype == 3 ? mode.getType3GunList()
                                               : mode.getType4GunList();
  sizeContent(guns);
  const int modeId = DataManager::getGameMode();
  const bool noGold = mode.getGoldRetentionStatus() == DataMode::GoldRetentionStatus::NoGold;
  for (int id : guns) {
    if (id == 0 || !DBGun::Contain(id) || !DBGun::Get(id).IsShow(modeId)) continue;
    gs::GameObject* v = makeView(id);
    if (!v) continue;
    MenuWidgets::setShown(v->transform(), "mask", !noGold);
    MenuWidgets::setShown(v->transform(), "price", !noGold);
    // The price text set here stays, while ReflashSelectWeapon below decides again, by ownership
    // and weapon mode, whether mask and price are visible.
    if (!noGold) MenuWidgets::setText(v->transform(), "price", MenuWidgets::coinText(DBGun::Get(id).getPrice()));
  }
  markTab(guntype);
  ReflashSelectWeapon();
}

gs::GameObject* WeaponPanel::view(int gunId) const {
  for (const auto& v : mViews)
    if (gs::GameObject* o = v.get(); o && o->name() == viewName(gunId)) return o;
  return nullptr;
}

// Works on the existing views only, so it can be called at any time after a change of guns, slots
// or unlocks.
void WeaponPanel::ReflashSelectWeapon() {
  const int modeId = DataManager::getGameMode();
  const bool free = currentMode().getWeaponMode() == DataMode::WeaponMode::Free;
  const int gun1 = DataManager::getGun1(), gun2 = DataManager::getGun2();
  for (const auto& ref : mViews) {
    gs::GameObject* v = ref.get();
    if (!v) continue;
    // Skips the five letters of "E_Gun": "E_Gun12" gives 12.
    const int id = std::atoi(v->name().c_str() + 5);
    const DataGun& gun = DBGun::Get(id);
    const bool owned = DataManager::hasGun(id);
    // In the Free weapon mode no gun is locked or priced, owned or not.
    MenuWidgets::setShown(v->transform(), "mask", !owned && !free);
    MenuWidgets::setShown(v->transform(), "price", !owned && !free);
    MenuWidgets::setShown(v->transform(), "owned", owned);
    const bool advert = !DataManager::isGameGunUnlock(id) && gun.IsAd(modeId);
    MenuWidgets::setShown(v->transform(), "adsprite", advert);
    // Must come after the price line above: a gun still waiting for its advert shows the advert
    // sign in place of a price.
    if (advert) MenuWidgets::setShown(v->transform(), "price", false);
    if (auto* image = v->getComponent<gs::Image>())
      image->setColor(id == gun1 || id == gun2 ? Constant::Color_WeaponSelect : Constant::Color_WeaponNormal);
    MenuWidgets::setShown(v->transform(), "weapon_ani", gun.IsDollarPurchase());
  }
}

void WeaponPanel::OpenWeaponDes(int weaponID) {
  const int modeId = DataManager::getGameMode();
  // The same test that shows the advert sign, so a marked gun plays the video instead of opening
  // its details. A successful video only refreshes the marks; the details need another click.
  if (!DataManager::isGameGunUnlock(weaponID) && DBGun::Get(weaponID).IsAd(modeId)) {
    ADUtil::showUnlockGunVideo(
        weaponID, [this](bool ok, const gs::Value&) {
          if (ok) ReflashSelectWeapon();
        },
        this);
    return;
  }
  if (UIManager* ui = UIManager::Instance()) ui->Show(UIENum::Weapondec, {gs::Value(weaponID)});
}

void WeaponPanel::onButtonClick(const std::string& name) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (name == "back") {
    // A panel opened from a fight returns to that fight's UI.
    if (bIsgameing) ui->Show(UIENum::GameUi);
    else ui->Show(UIENum::WeaponSelectPanel, {gs::Value(false)});
  } else if (name == "owned") {
    initCurrentGunviews();
  }
}

// ---- WeaponAnimation ----

void WeaponAnimation::start() {
  for (gs::Transform* line : transform().children()) {
    if (auto* image = line->gameObject().getComponent<gs::Image>()) {
      image->setColor(gs::Color(231 / 255.f, 1.f, 4 / 255.f, 1));
      // Lines start switched off to agree with mShown being false, since update() touches them
      // only when that state changes.
      image->setEnabled(false);
    }
  }
}

void WeaponAnimation::update() {
  // A time scale of exactly 0.2 or less, a pause at 0 included, hides the lines; at the normal
  // scale of 1 they show.
  const bool shown = engine().time().timeScale() > 0.2f;
  if (shown == mShown) return;
  mShown = shown;
  for (gs::Transform* line : transform().children())
    if (auto* image = line->gameObject().getComponent<gs::Image>()) image->setEnabled(shown);
}
