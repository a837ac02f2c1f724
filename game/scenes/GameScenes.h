#pragma once
// The game's scenes by build index: 0 boot, 1 menu, 2 fight.
namespace gs {
class SceneManager;
}

namespace GameScenes {
constexpr int kBoot = 0;
constexpr int kMenu = 1;
constexpr int kFight = 2;

void registerAll(gs::SceneManager& scenes);
}  // namespace GameScenes
