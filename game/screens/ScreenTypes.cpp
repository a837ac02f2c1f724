/*
 * Registers menu and fight panels together, taking a known "UIHome" as the sign that both are
 * done.
 */
#include "game/screens/ScreenTypes.h"

#include "engine/core/Engine.h"
#include "engine/template/ComponentTypes.h"

namespace ScreenTypes {

void registerAll(gs::Engine& engine) {
  if (engine.system<gs::ComponentTypes>().has("UIHome")) return;  // once per engine
  registerMenuScreens(engine);
  registerFightScreens(engine);
}

}  // namespace ScreenTypes
