/*
 * Places a trigger at the camera's left edge once at start, then removes each survivor that enters
 * it and adds one to both the local and the stored rescue count.
 */
#include "game/zombies/RescueSuccess.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/core/Constant.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/zombies/ZombieController.h"

void RescueSuccess::start() {
  GameController* fight = GameController::Instance();
  gs::Camera* cam = fight ? fight->GetCamera() : nullptr;
  if (!cam) cam = gs::Camera::main(engine());
  if (!cam) return;
  float width = fight ? fight->getCameraWidth() : 0;
  // The orthographic size is half the view's height: size 5 at aspect 1.6 gives a width of 16.
  if (width <= 0) width = cam->orthographicSize() * cam->aspect() * 2;
  transform().setParent(&cam->transform(), true);
  const gs::Vec3 at = transform().position();
  // Camera x 3 and width 16 put the goal at x -5; its height in the world is kept.
  transform().setPosition(gs::Vec3(cam->transform().position().x - 0.5f * width, at.y, 0));
}

void RescueSuccess::onTriggerEnter2D(gs::Collider2D& other) {
  if (other.layer() != static_cast<int>(Constant::LayerEnum::Doctor)) return;
  gs::GameObject* go = other.gameObject();
  ZombieController* survivor = go ? go->getComponentInParent<ZombieController>() : nullptr;
  // Each of the survivor's colliders enters; the first one counts and sends it away.
  if (!survivor || survivor->gameObject()->isDestroyed()) return;
  ++mRescued;
  DataManager::changeGameRescueNum(1);
  survivor->destroy();
  gs::destroy(survivor->gameObject());
}
