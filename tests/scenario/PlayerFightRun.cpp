/*
 * Drives a booted game through its menus into a fight, the way a player would, and then hands out
 * the fight's live pieces. enter() must have succeeded before anything else is used, because the
 * accessors follow GameController's instance and its player without checking for null. Touches are
 * given as world points, turned into screen points by the fight's camera, and sent to the input
 * system, with a frame run after each so the game reacts.
 */
#include "tests/scenario/PlayerFightRun.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/player/CameraController.h"
#include "game/player/PlayerBehavior.h"
#include "game/player/ShootRotate.h"
#include "game/player/Walk.h"

namespace scenario {

PlayerFightRun::PlayerFightRun() {}

GameController& PlayerFightRun::fight() { return *GameController::Instance(); }
// Looked up anew on each call, so the reference follows the current fight. The cast is not checked
// here; enter() asserts it once.
PlayerBehavior& PlayerFightRun::player() { return *dynamic_cast<PlayerBehavior*>(fight().mPlayer.get()); }
ShootRotate& PlayerFightRun::gun() { return *player().mGunBehavior; }
Walk& PlayerFightRun::walk() { return *player().mywalk; }
CameraController& PlayerFightRun::camera() { return *dynamic_cast<CameraController*>(fight().mCameraController.get()); }

// Mode and guns are saved before the menus are tapped, so the fight starts with them. A failed
// ASSERT returns from here only, and the calling test runs on.
void PlayerFightRun::enter(int gun1, int gun2) {
  run.boot();
  ASSERT_TRUE(run.frames(3));
  DataManager::setGameMode(101);
  DataManager::setGun1(gun1);
  DataManager::setGun2(gun2);
  DataManager::setIsMainWeapon(true);
  run.tapUi("BaseLayer/Home/start");
  run.tapUi("BaseLayer/LevelSelectPanel/levelmenu/Viewport/content/Zoulang");
  run.tapUi("BaseLayer/LevelSelectPanel/startgame");
  run.tapUi("BaseLayer/WeaponSelectPanel/start");
  run.frames(10);
  ASSERT_NE(GameController::Instance(), nullptr);
  ASSERT_NE(dynamic_cast<PlayerBehavior*>(fight().mPlayer.get()), nullptr);
  ASSERT_NE(dynamic_cast<CameraController*>(fight().mCameraController.get()), nullptr);
}

PlayerTestTarget* PlayerFightRun::target(float x, float y, gs::Vec2 size, int layer, const std::string& tag) {
  gs::Scene& scene = *fight().gameObject()->scene();
  gs::GameObject* o = scene.createObject("testTarget");
  // x is the near edge, not the middle: at x 10 a box 0.5 wide is centred on 10.25 and reaches
  // from 10 to 10.5.
  o->transform().setPosition(gs::Vec3(x + size.x / 2, y, 0));
  o->setLayer(layer);
  o->setTag(tag);
  auto* box = o->addComponent<gs::BoxCollider2D>();
  box->setSize(size);
  return o->addComponent<PlayerTestTarget>();
}

gs::Vec2 PlayerFightRun::screenOf(gs::Vec3 world) {
  gs::Vec3 s = fight().GetCamera()->WorldToScreenPoint(world);
  return gs::Vec2(s.x, s.y);
}

void PlayerFightRun::press(gs::Vec3 world) {
  run.engine().system<gs::Input>().pointerDown(0, screenOf(world));
  run.frames(1);
}

void PlayerFightRun::release(gs::Vec3 world) {
  run.engine().system<gs::Input>().pointerUp(0, screenOf(world));
  run.frames(1);
}

void PlayerFightRun::touchWorld(gs::Vec3 world, int heldFrames) {
  press(world);
  // press() has already run one held frame, so only the rest are run here: 5 means 1 + 4, then one
  // more for the release. Zero or less acts like 1.
  if (heldFrames > 1) run.frames(heldFrames - 1);
  release(world);
}

bool PlayerFightRun::screenshot(const std::string& name) {
  const int w = 1280, h = 720;
  gs::OffscreenTarget target(w, h);
  if (!target.valid()) return false;
  target.clear(gs::Color(0.2f, 0.22f, 0.25f, 1));
  run.engine().render(target.renderer(), w, h);
  return target.savePng(gs::test::outputDir() + "/" + name + ".png");
}

void PlayerFightRun::plainBackdrop() {
  // The player is told apart by its root object, so its own pictures stay on.
  gs::GameObject* playerRoot = fight().mPlayer->gameObject();
  for (gs::Transform* root : fight().gameObject()->scene()->roots()) {
    if (&root->gameObject() == playerRoot) continue;
    for (auto* r : root->gameObject().getComponentsInChildren<gs::SpriteRenderer>(true)) r->setEnabled(false);
  }
}

}  // namespace scenario
