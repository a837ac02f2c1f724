#pragma once
// Puts the fight's player together: the figure from its rig with the gun in the hands and the gun
// on the back, the kinematic body the map's wall triggers see, the body and gun animations, the
// aim line and muzzle flash at the barrel's end, the case holder, and the player's components
// wired to each other.
#include "engine/core/Math.h"

namespace gs {
class Scene;
}
class PlayerBehavior;

namespace PlayerFigure {
// Null (logged) when the rig cannot be read.
PlayerBehavior* build(gs::Scene& scene, gs::Vec2 feet);
}
