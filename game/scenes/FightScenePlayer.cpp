#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/player/CameraController.h"
#include "game/player/CaseSound.h"
#include "game/player/PlayerBehavior.h"
#include "game/player/PlayerFigure.h"
#include "game/player/PlayerTypes.h"
#include "game/scenes/FightSceneParts.h"

namespace FightSceneParts {

namespace {
// The player stands near the map's left end, feet on the floor line.
const gs::Vec2 kPlayerFeet(2.0f, -1.6f);

// The floor the ejected cases land on, a little in front of the player's feet, along every map.
void addCaseFloor(gs::Scene& scene) {
  gs::GameObject* floor = scene.createObject("caseFloor");
  floor->setLayer(CaseSound::kFloorLayer);
  floor->transform().setPosition(gs::Vec3(25, kPlayerFeet.y - 0.15f - 0.5f, 0));
  floor->addComponent<gs::BoxCollider2D>()->setSize(gs::Vec2(200, 1));
}
}  // namespace

void addPlayer(gs::Scene& scene, GameController& fight) {
  // Before the map is built: it carries the barricade.
  PlayerTypes::registerAll(scene.engine());
  addCaseFloor(scene);
  PlayerBehavior* player = PlayerFigure::build(scene, kPlayerFeet);
  gs::Camera* camera = gs::Camera::main(scene.engine());
  CameraController* follow = nullptr;
  if (camera) {
    follow = camera->gameObject()->addComponent<CameraController>();
    fight.mCameraController = gs::Ref<gs::Component>(follow);
  }
  if (!player) return;
  fight.mPlayer = gs::Ref<gs::Component>(player);
  if (follow) {
    follow->target = gs::Ref<gs::GameObject>(player->gameObject());
    player->cameraController = gs::Ref<gs::Component>(follow);
  }
}

}  // namespace FightSceneParts
