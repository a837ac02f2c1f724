#include "game/player/PlayerFigure.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/FigureAtlasLink.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/Template.h"
#include "game/player/PlayerBehavior.h"

namespace PlayerFigure {

namespace {

// The figure, the guns and the case in hand drawn from one atlas of the player's own: a handful
// of batches instead of one per part. A gun switch dresses the figure anew (one atlas); the back
// gun's animator keys the same picture every frame, which goes back to its atlas sprite. The
// additive muzzle flash is a batch of its own anyway and changes picture every frame it shows.
void putOnFigureAtlas(gs::GameObject& root) {
  auto* link = root.addComponent<gs::FigureAtlasLink>();
  link->setReturnsSourcePictures(true);
  for (gs::SpriteRenderer* r : root.getComponentsInChildren<gs::SpriteRenderer>(true))
    if (r->blendMode() == gs::BlendMode::Alpha) link->add(*r);
}

}  // namespace

PlayerBehavior* build(gs::Scene& scene, gs::Vec2 feet) {
  std::string error;
  gs::GameObject* root = gs::Template::instantiate(scene.engine(), kTemplate, scene, feet, 0, &error);
  if (!root) {
    gs::Log::error("PlayerFigure.build: " + error);
    return nullptr;
  }
  putOnFigureAtlas(*root);
  auto* player = root->getComponent<PlayerBehavior>();
  if (!player) gs::Log::error(std::string("PlayerFigure.build: ") + kTemplate + " has no PlayerBehavior");
  return player;
}

}  // namespace PlayerFigure
