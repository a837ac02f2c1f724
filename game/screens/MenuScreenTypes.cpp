#include "engine/core/Engine.h"
#include "engine/template/ComponentTypes.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/ScreenTypes.h"

namespace ScreenTypes {

void registerMenuScreens(gs::Engine& engine) {
  auto& types = engine.system<gs::ComponentTypes>();
  types.add<UIHome>("UIHome");
  types.add<LevelSelectPanel>("LevelSelectPanel");
  types.add<WeaponSelect>("WeaponSelect");
}

}  // namespace ScreenTypes
