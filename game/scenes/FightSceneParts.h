#pragma once
// The fight scene's two halves that grow with the game: the player side (the player, its gun
// and the fight camera) and the zombie side (the figure templates the controller spawns from).
namespace gs {
class Scene;
}
class GameController;

namespace FightSceneParts {
void addPlayer(gs::Scene& scene, GameController& fight);
void addZombies(gs::Scene& scene, GameController& fight);
}  // namespace FightSceneParts
