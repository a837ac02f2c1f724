#include "game/screens/ScreenTypes.h"

#include "engine/core/Engine.h"
#include "engine/ui/Panel.h"
#include "game/screens/FightScreens.h"
#include "game/screens/MenuScreens.h"

namespace ScreenTypes {

void registerAll(gs::Engine& engine) {
  auto& types = engine.system<gs::UIComponentTypes>();
  if (types.has("UIHome")) return;
  types.add<UIHome>("UIHome");
  types.add<LevelSelectPanel>("LevelSelectPanel");
  types.add<WeaponSelect>("WeaponSelect");
  types.add<GameOverPanel>("GameOverPanel");
  types.add<UIFight>("UIFight");
  types.add<PausePanel>("PausePanel");
}

}  // namespace ScreenTypes
