#pragma once
// Puts a wound painter (SpriteEffect) on every sprite layer of a zombie figure, each over the one
// below it (skin over flesh over bone), with the stamp pictures.
#include <map>
#include <string>

namespace gs {
class Resources;
struct Figure;
}  // namespace gs
class SpriteEffect;

namespace ZombieWoundLayers {
// The top painter of each part, by rig part name.
std::map<std::string, SpriteEffect*> attach(gs::Figure& figure, gs::Resources& resources);
}  // namespace ZombieWoundLayers
