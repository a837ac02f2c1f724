#pragma once
// The fight scene: the camera, the fight controller with its zombie group, graveyard and floors.
// The player, the camera's controller and the zombie figures join it as they are built.
namespace gs {
class Scene;
}

namespace FightScene {
void build(gs::Scene& scene);
}
