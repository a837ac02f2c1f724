#include "game/player/PlayerFigure.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/template/Template.h"
#include "game/player/PlayerBehavior.h"

namespace PlayerFigure {

PlayerBehavior* build(gs::Scene& scene, gs::Vec2 feet) {
  std::string error;
  gs::GameObject* root = gs::Template::instantiate(scene.engine(), kTemplate, scene, feet, 0, &error);
  if (!root) {
    gs::Log::error("PlayerFigure.build: " + error);
    return nullptr;
  }
  auto* player = root->getComponent<PlayerBehavior>();
  if (!player) gs::Log::error(std::string("PlayerFigure.build: ") + kTemplate + " has no PlayerBehavior");
  return player;
}

}  // namespace PlayerFigure
