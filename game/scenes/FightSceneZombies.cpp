#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/flow/GameController.h"
#include "game/scenes/FightSceneParts.h"
#include "game/zombies/ZombieFigure.h"
#include "game/zombies/ZombieTypes.h"

namespace FightSceneParts {

void addZombies(gs::Scene& scene, GameController& fight) {
  gs::Engine& engine = scene.engine();
  ZombieTypes::registerAll(engine);
  // The survivor shares the man's skeleton and template; its appearance row dresses it as the doctor.
  fight.mZombieManPrefab = [&engine](gs::Transform& parent) { return ZombieFigure::build(engine, "rigs/man", parent); };
  fight.mZombieWomanPrefab = [&engine](gs::Transform& parent) { return ZombieFigure::build(engine, "rigs/woman", parent); };
}

}  // namespace FightSceneParts
