/*
 * Stateless helpers that clamp an aim direction and convert angles.
 */
#include "game/player/PlayerAim.h"

#include <cmath>

namespace PlayerAim {

gs::Vec3 clampedDirection(gs::Vec3 pivot, gs::Vec3 touched) {
  gs::Vec3 d(touched.x - pivot.x, touched.y - pivot.y, touched.z - pivot.z);
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  d = length > 1e-5f ? gs::Vec3(d.x / length, d.y / length, d.z / length) : gs::Vec3(0, 0, 0);
  // Behind the player, (-0.8, -0.6) has y above x and snaps upwards; straight down, (0, -1), snaps
  // to the steep limit. Snapped results are not unit length, which signedAngle() tolerates.
  if (d.y > d.x) return gs::Vec3(1, 1, 0);
  if (2 * d.x < -d.y) return gs::Vec3(1, -2, 0);
  return d;
}

float signedAngle(gs::Vec3 from, gs::Vec3 to) {
  const float lengths = std::sqrt((from.x * from.x + from.y * from.y + from.z * from.z) *
                                  (to.x * to.x + to.y * to.y + to.z * to.z));
  if (lengths < 1e-15f) return 0;
  const float cross = from.x * to.y - from.y * to.x;
  const float dot = from.x * to.x + from.y * to.y + from.z * to.z;
  return std::atan2(cross, dot) * 180.0f / 3.14159265358979f;
}

float signedDegrees(float degrees) {
  // 350 becomes -10, and 180 becomes -180.
  const float a = wrappedDegrees(degrees);
  return a >= 180 ? a - 360 : a;
}

float wrappedDegrees(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so -30 needs the full turn added to give 330.
  if (a < 0) a += 360;
  return a;
}

}  // namespace PlayerAim
