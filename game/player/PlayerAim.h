#pragma once
// The aim's arithmetic, apart from the components so its limits can be checked on their own.
#include "engine/core/Math.h"

namespace PlayerAim {

// The aim direction from the pivot towards a touched point, normalised, held between 45 degrees up
// (also for points behind the player) and the steep (1, -2) line down.
gs::Vec3 clampedDirection(gs::Vec3 pivot, gs::Vec3 touched);

// Degrees from `from` to `to` about the forward axis, counter-clockwise positive; 0 for vectors
// too short to have a direction.
float signedAngle(gs::Vec3 from, gs::Vec3 to);

// An angle read as signed: values of 180 and more come back minus 360.
float signedDegrees(float degrees);

// An angle read in [0, 360).
float wrappedDegrees(float degrees);

}  // namespace PlayerAim
