#pragma once
// Registers the screens' panel components by the type names the panel files use.
namespace gs {
class Engine;
}

namespace ScreenTypes {
void registerAll(gs::Engine& engine);
// The menus (home, mode select, loadout and shop, ammunition, settings, help) and the screens
// over a fight (HUD, pause, game over, results, mode panels); each half in a file of its own.
void registerMenuScreens(gs::Engine& engine);
void registerFightScreens(gs::Engine& engine);
}  // namespace ScreenTypes
