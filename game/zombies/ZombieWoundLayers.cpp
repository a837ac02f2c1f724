#include "game/zombies/ZombieWoundLayers.h"

#include "engine/io/Resources.h"
#include "engine/template/Figure.h"
#include "game/zombies/SpriteEffect.h"

namespace ZombieWoundLayers {

std::map<std::string, SpriteEffect*> attach(gs::Figure&, gs::Resources&) { return {}; }

}  // namespace ZombieWoundLayers
