#pragma once
// Puts the fight's player in the scene from its template (prefabs/fight/player.json): the figure
// from its rig with the gun in the hands and the gun on the back, the kinematic body the map's
// wall triggers see, the body and gun animations, the aim line and muzzle flash at the barrel's
// end, the case holder, the desktop and gamepad controls, all wired to each other by the file.
#include "engine/core/Math.h"

namespace gs {
class Scene;
}
class PlayerBehavior;

namespace PlayerFigure {
constexpr const char* kTemplate = "prefabs/fight/player";
// The player standing with its feet at `feet`; null (logged) when the template cannot be built.
// The player side's template types must be registered (PlayerTypes::registerAll).
PlayerBehavior* build(gs::Scene& scene, gs::Vec2 feet);
}
