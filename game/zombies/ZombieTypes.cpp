#include "game/zombies/ZombieTypes.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/template/ComponentTypes.h"
#include "game/core/Constant.h"
#include "game/zombies/MapManager.h"
#include "game/zombies/RescueSuccess.h"

namespace ZombieTypes {

void registerAll(gs::Engine& engine) {
  auto& layers = engine.system<gs::PhysicsLayers>();
  for (int i = 0; i < static_cast<int>(Constant::LayerEnum::Max); ++i) {
    const char* name = Constant::layerName(static_cast<Constant::LayerEnum>(i));
    if (name && *name && layers.layerToName(i).empty()) layers.setLayerName(i, name);
  }
  // The survivor runs past the player; only a fence stops it.
  layers.ignoreLayerCollision(static_cast<int>(Constant::LayerEnum::Doctor), static_cast<int>(Constant::LayerEnum::Player));
  // A crowd stands in one another: their hit boxes and body boxes overlapping each other mean
  // nothing (shots and blasts find the hit boxes by queries, a zombie stops only for the player
  // or a fence), and testing every such pair each step grows with the square of the crowd.
  const int hitBoxes = static_cast<int>(Constant::LayerEnum::DamagePart), bodies = static_cast<int>(Constant::LayerEnum::Enemy);
  layers.ignoreLayerCollision(hitBoxes, hitBoxes);
  layers.ignoreLayerCollision(hitBoxes, bodies);
  layers.ignoreLayerCollision(bodies, bodies);
  auto& types = engine.system<gs::ComponentTypes>();
  if (types.has("MapManager")) return;
  types.add<MapManager>("MapManager", [](MapManager& m, gs::TemplateFields& f) {
    auto ref = [&f](const char* key, gs::Ref<gs::GameObject>& out) {
      f.ref(key, [&out](gs::GameObject* go) {
        out = go;
        return true;
      });
    };
    ref("mLeftBorder", m.mLeftBorder);
    ref("mRightBorder", m.mRightBorder);
    ref("ZombinePoint", m.ZombinePoint);
    ref("mWallposition", m.mWallposition);
    m.Istest = f.flag("Istest", false);
  });
  types.add<RescueSuccess>("RescueSuccess");
}

}  // namespace ZombieTypes
