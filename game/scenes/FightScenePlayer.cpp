#include "game/scenes/FightSceneParts.h"

#include "engine/core/Scene.h"
#include "game/flow/GameController.h"

namespace FightSceneParts {

void addPlayer(gs::Scene& scene, GameController& fight) {
  (void)scene;
  (void)fight;
}

}  // namespace FightSceneParts
