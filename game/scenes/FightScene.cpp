#include "game/scenes/FightScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"
#include "game/scenes/FightSceneParts.h"

namespace FightScene {

void build(gs::Scene& scene) {
  gs::GameObject* cameraObject = scene.createObject("Main Camera");
  auto* camera = cameraObject->addComponent<gs::Camera>();
  // Eight units of height: the maps' floor band runs down to -4, and a 5.25-unit figure on the
  // nearer lane (-1.6) still shows whole.
  camera->setOrthographicSize(4);
  cameraObject->transform().setPosition(gs::Vec3(0, 0, -10));

  gs::GameObject* root = scene.createObject("GameController");
  root->addComponent<gs::AudioSource>();  // "startGameLevel"
  auto* fight = root->addComponent<GameController>();
  // The zombies live below the controller, so "shakeCamera" sent up from a body reaches it.
  fight->mZombieGroup = root->createChild("ZombieGroup");
  fight->mZombieGraveyard = root->createChild("ZombieGraveyard");
  // The lanes on the maps' floor band: the player's and the zombies' nearer one, and the far one.
  for (float y : {-1.6f, -2.4f}) {
    gs::GameObject* floor = root->createChild("Floor");
    floor->transform().setPosition(gs::Vec3(0, y, 0));
    fight->mFloors.push_back(floor);
  }
  FightSceneParts::addPlayer(scene, *fight);
  FightSceneParts::addZombies(scene, *fight);
}

}  // namespace FightScene
