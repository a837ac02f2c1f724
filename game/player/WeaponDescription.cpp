/*
 * Shows one gun's values and puts it into a weapon slot. Show fills the rows, the price and the
 * two slot pictures from the gun table and the saved loadout, then binds the slot buttons to the
 * gun shown. A slot click swaps, assigns or first acquires the gun, and done() announces the
 * change and closes the dialog.
 */
#include "game/player/WeaponDescription.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/data/DBGun.h"
#include "game/data/DBLanguage.h"
#include "game/data/DataManager.h"
#include "game/player/WeaponPanelWidgets.h"
#include "game/ui/UIManager.h"

namespace {
constexpr const char* kRows = "weapondes_content";

// A value row's text: the value and two spaces, with a zero shown as a dash.
std::string rowText(const std::string& value) {
  std::string text = value + "  ";
  // The comparison includes the two added spaces, so "0" turns into "- -  " while "10" stays "10
  // ".
  return text == "0  " ? "- -  " : text;
}
}  // namespace

void WeaponDescription::Show(const gs::Value::List& ps) {
  mCurGun = ps.empty() ? 0 : ps[0].asInt();
  if (mCurGun == 0 || !DBGun::Contain(mCurGun)) return;
  const DataGun& gun = DBGun::Get(mCurGun);
  gs::Transform* rows = transform().find(kRows);
  // The rows are found by position: child 0 is the picture, child 1 the name and children 2 to 7
  // the six values, so the layout order must match the array below.
  if (rows && rows->childCount() >= 8) {
    MenuWidgets::setGunPicture(engine(), rows->child(0)->gameObject().getComponent<gs::Image>(), mCurGun);
    MenuWidgets::setText(*rows->child(1), "", gun.getName());
    const std::string values[6] = {
        MenuWidgets::shortNumber(gun.getDamage()),       std::to_string(gun.getMagazine()),
        std::to_string(gun.getFiringInterval()),         MenuWidgets::shortNumber(gun.getReplacementTime()),
        MenuWidgets::shortNumber(gun.getMoney()),        std::to_string(gun.getArmorDamage()),
    };
    for (int i = 0; i < 6; ++i)
      if (gs::Transform* value = rows->child(2 + i)->child(0)) MenuWidgets::setText(*value, "", rowText(values[i]));
  }
  // The price is shown only while the gun is not the player's.
  const bool owned = DataManager::hasGun(mCurGun);
  MenuWidgets::setShown(transform(), "price", !owned);
  if (!owned) MenuWidgets::setText(transform(), "price/value", MenuWidgets::coinText(gun.getPrice()));

  const int gun1 = DataManager::getGun1(), gun2 = DataManager::getGun2();
  MenuWidgets::setGunPicture(engine(), MenuWidgets::widget<gs::Image>(transform(), "slot1/icon"), gun1);
  const bool second = MenuWidgets::setGunPicture(engine(), MenuWidgets::widget<gs::Image>(transform(), "slot2/icon"), gun2);
  MenuWidgets::setShown(transform(), "slot2/icon", second);
  const int g = mCurGun;
  if (auto* b = MenuWidgets::widget<gs::Button>(transform(), "slot1")) {
    // Show can run again for another gun; without clearing, one click would also run the listener
    // bound to the earlier gun.
    b->onClick().removeAllListeners();
    b->onClick().addListener([this, g] { switchCurrentWeapon(g); }, this);
  }
  if (auto* b = MenuWidgets::widget<gs::Button>(transform(), "slot2")) {
    b->onClick().removeAllListeners();
    b->onClick().addListener([this, g] { switchCurrentWeapon2(g); }, this);
  }
}

void WeaponDescription::onButtonClick(const std::string& name) {
  if (name == "close")
    if (UIManager* ui = UIManager::Instance()) ui->Pop();
}

// An owned gun from the other slot trades places: with slots 3 and 7, choosing 7 for slot 1 gives
// 7 and 3. A gun already in this slot returns early, so no event is sent and the dialog stays
// open.
void WeaponDescription::switchCurrentWeapon(int g) {
  const int gun1 = DataManager::getGun1(), gun2 = DataManager::getGun2();
  if (DataManager::hasGun(g)) {
    if (g == gun1) return;
    if (g == gun2) {
      // The trade needs a gun in both slots, as it would otherwise put 0 into slot 2.
      if (gun1 == 0) return;
      DataManager::setGun1(g);
      DataManager::setGun2(gun1);
    } else {
      DataManager::setGun1(g);
    }
  } else if (DataManager::addGun(g)) {
    DataManager::setGun1(g);
  }
  done();
}

// The mirror of switchCurrentWeapon for slot 2: with slots 3 and 7, choosing 3 gives 7 and 3.
void WeaponDescription::switchCurrentWeapon2(int g) {
  const int gun1 = DataManager::getGun1(), gun2 = DataManager::getGun2();
  if (DataManager::hasGun(g)) {
    if (g == gun2) return;
    if (g == gun1) {
      if (gun2 == 0) return;
      DataManager::setGun1(gun2);
      DataManager::setGun2(g);
    } else {
      DataManager::setGun2(g);
    }
  } else if (DataManager::addGun(g)) {
    DataManager::setGun2(g);
  }
  done();
}

void WeaponDescription::done() {
  // The armoury listens for this event and recolours its views by the new slots.
  EventManager::Instance().Emit(Constant::EventEnum::WeaponChange);
  if (UIManager* ui = UIManager::Instance()) ui->Pop();
}
