#include "game/zombies/ZombieTypes.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/template/ComponentTypes.h"
#include "game/core/Constant.h"
#include "game/zombies/MapManager.h"
#include "game/zombies/RescueSuccess.h"

namespace ZombieTypes {

namespace {

constexpr int kLaneFirst = static_cast<int>(Constant::LayerEnum::Zombiea);
const char* const kFloorNames[kLaneLayers] = {"ZombieFloora", "ZombieFloorb", "ZombieFloorc",
                                              "ZombieFloord", "ZombieFloore", "ZombieFloorf"};

// Ragdoll parts touch their lane's floors and what is thrown at them (push projectiles, meat),
// never each other, other lanes, the walkers' boxes, the player or a fence: a body lying among
// others on the band of floor would otherwise be shoved by bodies at other depths.
void ragdollLayers(gs::PhysicsLayers& layers) {
  using L = Constant::LayerEnum;
  const int apart[] = {static_cast<int>(L::Player), static_cast<int>(L::Enemy), static_cast<int>(L::fence),
                       static_cast<int>(L::Doctor), static_cast<int>(L::DamagePart), static_cast<int>(L::Dir),
                       static_cast<int>(L::Zombieani)};
  for (int k = 0; k < kLaneLayers; ++k) {
    const int lane = kLaneFirst + k, floor = kFloorLayerFirst + k;
    if (layers.layerToName(floor).empty()) layers.setLayerName(floor, kFloorNames[k]);
    for (int other = 0; other < gs::kLayerCount; ++other) {
      if (other != lane) layers.ignoreLayerCollision(floor, other);
      if (other >= kLaneFirst && other < kLaneFirst + kLaneLayers) layers.ignoreLayerCollision(lane, other);
    }
    for (int other : apart) layers.ignoreLayerCollision(lane, other);
  }
  // Hit boxes are found by rays; riding on a fallen body's pieces they would otherwise report
  // every overlap with the next body's hit boxes.
  layers.ignoreLayerCollision(static_cast<int>(L::DamagePart), static_cast<int>(L::DamagePart));
  // The lying-direction probe's floor is for rays only.
  for (int other = 0; other < gs::kLayerCount; ++other) layers.ignoreLayerCollision(static_cast<int>(L::Dir), other);
}

}  // namespace

int floorLayerOf(int laneLayer) {
  const int k = laneLayer - kLaneFirst;
  return k >= 0 && k < kLaneLayers ? kFloorLayerFirst + k : -1;
}

void registerAll(gs::Engine& engine) {
  auto& layers = engine.system<gs::PhysicsLayers>();
  for (int i = 0; i < static_cast<int>(Constant::LayerEnum::Max); ++i) {
    const char* name = Constant::layerName(static_cast<Constant::LayerEnum>(i));
    if (name && *name && layers.layerToName(i).empty()) layers.setLayerName(i, name);
  }
  // The survivor runs past the player; only a fence stops it.
  layers.ignoreLayerCollision(static_cast<int>(Constant::LayerEnum::Doctor), static_cast<int>(Constant::LayerEnum::Player));
  ragdollLayers(layers);
  // A crowd stands in one another: their hit boxes and body boxes overlapping each other mean
  // nothing (shots and blasts find the hit boxes by queries, a zombie stops only for the player
  // or a fence), and testing every such pair each step grows with the square of the crowd.
  const int hitBoxes = static_cast<int>(Constant::LayerEnum::DamagePart), bodies = static_cast<int>(Constant::LayerEnum::Enemy);
  layers.ignoreLayerCollision(hitBoxes, hitBoxes);
  layers.ignoreLayerCollision(hitBoxes, bodies);
  layers.ignoreLayerCollision(bodies, bodies);
  // The hit boxes move with every frame of the animation, the lying-direction probe's wide floor
  // with every step of its zombie; out of Box2D's broad phase they cost the step nothing, and
  // rays, blasts and the slug still find them.
  layers.setQueryOnly(hitBoxes);
  layers.setQueryOnly(static_cast<int>(Constant::LayerEnum::Dir));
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
