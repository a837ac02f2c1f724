#pragma once
// Where a gun picture's barrel ends, from the picture's sidecar (texture/guns/gun_<b>.json):
// the offset from the grip (the sprite's pivot) to the muzzle, in world units.
#include <optional>

#include "engine/core/Math.h"

namespace gs {
class Resources;
}

namespace GunPicture {
std::optional<gs::Vec2> muzzleOffset(gs::Resources& resources, int baseId);
}
