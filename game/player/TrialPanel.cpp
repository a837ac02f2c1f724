/*
 * Offers a gun on trial and leads into the fight. Show stores the gun id and fills in its damage,
 * name and picture; either button then ends in closeAndFight, directly on "close" or from the
 * video's callback on "get".
 */
#include "game/player/TrialPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/data/DBGun.h"
#include "game/data/DBLanguage.h"
#include "game/player/WeaponPanelWidgets.h"
#include "game/platform/ADUtil.h"
#include "game/ui/UIManager.h"

namespace {
constexpr int kFightScene = 2;
}

void TrialPanel::Show(const gs::Value::List& ps) {
  mGun = ps.empty() ? 0 : ps[0].asInt();
  // Id 0 or an id unknown to the gun table leaves the dialog's widgets as they were.
  if (mGun == 0 || !DBGun::Contain(mGun)) return;
  const DataGun& gun = DBGun::Get(mGun);
  MenuWidgets::setText(transform(), "mDamage",
                       DBLanguage::GetValue("ShangHaiMaoHao") + SPACE + MenuWidgets::shortNumber(gun.getDamage()));
  MenuWidgets::setText(transform(), "gunname", gun.getName());
  MenuWidgets::setGunPicture(engine(), MenuWidgets::widget<gs::Image>(transform(), "mGunicon"), mGun);
}

void TrialPanel::onButtonClick(const std::string& name) {
  if (name == "get") {
    // Whatever the video's result, the fight follows once the host has answered.
    ADUtil::showRecommendGunVideo([this](bool, const gs::Value&) { closeAndFight(); }, this);
  } else if (name == "close") {
    closeAndFight();
  }
}

void TrialPanel::closeAndFight() {
  // The scene manager is fetched first, so nothing after Pop has to reach through this panel.
  gs::SceneManager& scenes = engine().scenes();
  if (UIManager* ui = UIManager::Instance()) ui->Pop();
  scenes.loadScene(kFightScene);
}
