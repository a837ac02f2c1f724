#include "game/player/PlayerTypes.h"

#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Sprite.h"
#include "engine/template/ComponentTypes.h"
#include "game/player/CaseSound.h"
#include "game/player/DefensePart.h"
#include "game/player/Fences.h"
#include "game/player/Walk.h"

namespace PlayerTypes {

void registerAll(gs::Engine& engine) {
  auto& layers = engine.system<gs::PhysicsLayers>();
  if (layers.layerToName(CaseSound::kFloorLayer).empty()) {
    layers.setLayerName(CaseSound::kFloorLayer, CaseSound::kFloorLayerName);
    for (int other = 0; other < 32; ++other) layers.ignoreLayerCollision(CaseSound::kFloorLayer, other);
  }
  auto& types = engine.system<gs::ComponentTypes>();
  if (types.has("Fences")) return;
  types.add<Fences>("Fences", [](Fences& fence, gs::TemplateFields& f) {
    f.ref("mFencesprite", [&fence](gs::GameObject* go) {
      fence.mFencesprite = go;
      return true;
    });
    fence.rotationAngle = f.number("rotationAngle", fence.rotationAngle);
    fence.duration = f.number("duration", fence.duration);
    for (const std::string& path : f.texts("sprites")) {
      // A frame that is missing would leave the barricade standing whole when it breaks.
      if (!f.resources().fileExists(path, ".png")) f.fail("\"sprites\": no picture " + path);
      fence.sprites.push_back(f.resources().load<gs::Sprite>(path));
    }
  });
  types.add<DefensePart>("DefensePart", [](DefensePart& armour, gs::TemplateFields& f) {
    armour.mdefenseHP = f.number("mdefenseHP", 0);
    armour.mIsHead = f.flag("mIsHead", false);
  });
  types.add<WallCollider>("WallCollider");
  types.add<CaseSound>("CaseSound", [](CaseSound& sound, gs::TemplateFields& f) {
    sound.clip = f.text("clip");
    sound.pitch = f.number("pitch", sound.pitch);
    sound.minSpeed = f.number("minSpeed", sound.minSpeed);
  });
}

}  // namespace PlayerTypes
