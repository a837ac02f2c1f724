#include "engine/core/Engine.h"
#include "engine/template/ComponentTypes.h"
#include "game/screens/FightScreens.h"
#include "game/screens/ScreenTypes.h"

namespace ScreenTypes {

void registerFightScreens(gs::Engine& engine) {
  auto& types = engine.system<gs::ComponentTypes>();
  types.add<UIFight>("UIFight");
  types.add<PausePanel>("PausePanel");
  types.add<GameOverPanel>("GameOverPanel");
}

}  // namespace ScreenTypes
