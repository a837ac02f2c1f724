/*
 * Adds the menu and loadout components to the engine's gs::ComponentTypes system, pairing each
 * class with a name spelled like the class. It holds no state of its own and takes the registry
 * from the engine it is given.
 */
#include "engine/core/Engine.h"
#include "engine/template/ComponentTypes.h"
#include "game/player/BulletPanel.h"
#include "game/player/TrialPanel.h"
#include "game/player/WeaponDescription.h"
#include "game/player/WeaponPanel.h"
#include "game/player/WeaponSelect.h"
#include "game/screens/ButtonSettingPanel.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/ScreenTypes.h"
#include "game/screens/SettingPanel.h"

namespace ScreenTypes {

// The strings are keys in their own right: renaming a class in C++ leaves its registered name as
// it was, so the two have to be changed together to stay alike.
void registerMenuScreens(gs::Engine& engine) {
  auto& types = engine.system<gs::ComponentTypes>();
  types.add<UIHome>("UIHome");
  types.add<LevelSelectPanel>("LevelSelectPanel");
  types.add<LevelBtn>("LevelBtn");
  types.add<HelpPanel>("HelpPanel");
  types.add<UISetting>("UISetting");
  types.add<DropDownOnValueChange>("DropDownOnValueChange");
  types.add<ButtonSettingPanel>("ButtonSettingPanel");
  types.add<btnMove>("btnMove");
  types.add<WeaponSelect>("WeaponSelect");
  types.add<WeaponViewBtn>("WeaponViewBtn");
  types.add<LostView>("LostView");
  types.add<NoBulletLimitedMode>("NoBulletLimitedMode");
  types.add<WeaponPanel>("WeaponPanel");
  types.add<WeaponAnimation>("WeaponAnimation");
  types.add<MyWeapon>("MyWeapon");
  types.add<WeaponDescription>("WeaponDescription");
  types.add<BulletPanel>("BulletPanel");
  types.add<BulletBehaviour>("BulletBehaviour");
  types.add<TrialPanel>("TrialPanel");
}

}  // namespace ScreenTypes
