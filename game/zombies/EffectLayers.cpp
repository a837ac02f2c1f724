/*
 * Writes the push layer's collision rule against all 32 physics layers, so calling it again gives
 * the same result.
 */
#include "game/zombies/EffectLayers.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/core/Constant.h"

namespace EffectLayers {

void setUp(gs::Engine& engine) {
  auto& layers = engine.system<gs::PhysicsLayers>();
  // A name the layer already has is kept.
  if (layers.layerToName(kPushBullet).empty()) layers.setLayerName(kPushBullet, kPushBulletName);
  const int first = static_cast<int>(Constant::LayerEnum::Zombiea);
  const int last = static_cast<int>(Constant::LayerEnum::Zombief);
  for (int other = 0; other < 32; ++other) layers.ignoreLayerCollision(kPushBullet, other, other < first || other > last);
}

}  // namespace EffectLayers
