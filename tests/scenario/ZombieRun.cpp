#include "tests/scenario/ZombieRun.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "game/core/Constant.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/zombies/MapManager.h"
#include "game/zombies/ZombieController.h"

namespace scenario {

gs::Vec3 StandInPlayer::playerPosition() const { return transform().position(); }

// Hits arrive as an "onHit" message; the payload is ignored, so `hits` counts messages, not
// damage.
void StandInPlayer::awake() {
  onMessage("onHit", [this](const gs::Value&) { ++hits; });
}

ZombieRun::ZombieRun(int mode, int stage, const std::function<void()>& beforeFight) {
  mRun.boot();
  mRun.frames(3);
  // Runs before the two setters below, so a mode or stage set in here is overwritten by the
  // constructor's arguments.
  if (beforeFight) beforeFight();
  DataManager::setGameMode(mode);
  DataManager::setStage(stage);
  mRun.engine().scenes().loadScene(2);
  mRun.frames(1);
  GameController* fight = GameController::Instance();
  if (!fight) {
    ADD_FAILURE() << "no fight scene";
    // `mPlayer` stays null on this path, so `player()` returns null.
    return;
  }
  // The fight's own player makes way for a stand-in whose place and hits the tests control.
  if (gs::Component* real = fight->mPlayer.get()) gs::destroyImmediate(real->gameObject());
  // The player stands at the left of the view on the lane.
  gs::GameObject* p = fight->gameObject()->scene()->createObject("player");
  p->setTag("Player");
  p->setLayer(static_cast<int>(Constant::LayerEnum::Player));
  p->transform().setPosition(gs::Vec3(-6, -0.6f, 0));
  auto* box = p->addComponent<gs::BoxCollider2D>();
  // Half the height of 5 as offset puts the box's bottom at the player's position: it spans y from
  // -0.6 to 4.4.
  box->setOffset(gs::Vec2(0, 2.5f));
  box->setSize(gs::Vec2(1, 5));
  mPlayer = p->addComponent<StandInPlayer>();
  fight->mPlayer = mPlayer;
  mRun.frames(1);
}

GameController& ZombieRun::fight() { return *GameController::Instance(); }

// Looks at direct children of the controller's object and returns null when none carries a
// `MapManager`.
MapManager* ZombieRun::director() {
  for (gs::Transform* t : fight().gameObject()->transform().children())
    if (auto* m = t->gameObject().getComponent<MapManager>()) return m;
  return nullptr;
}

ZombieController* ZombieRun::spawn(int monsterId, float x, int walkState, float speedRate) {
  gs::GameObject* go = fight().SpawnZombie(monsterId, gs::Vec3(x, -0.6f, 0), static_cast<float>(walkState), speedRate);
  return go ? go->getComponent<ZombieController>() : nullptr;
}

std::vector<ZombieController*> ZombieRun::zombies() {
  std::vector<ZombieController*> out;
  for (gs::Transform* t : fight().mZombieGroup->transform().children())
    if (auto* z = t->gameObject().getComponent<ZombieController>()) out.push_back(z);
  return out;
}

std::vector<gs::RaycastHit2D> ZombieRun::hitsOn(ZombieController& z, const std::string& tag) {
  std::vector<gs::Collider2D*> colliders = z.gameObject()->getComponentsInChildren<gs::Collider2D>();
  gs::Collider2D* wanted = nullptr;
  for (gs::Collider2D* c : colliders)
    if (c->compareTag(tag)) wanted = wanted ? wanted : c;
  if (!wanted) {
    ADD_FAILURE() << "no " << tag << " collider";
    return {};
  }
  const gs::Vec2 at = wanted->bounds().center();
  auto& physics = z.scene().system<gs::Physics2D>();
  const uint32_t mask = 1u << static_cast<int>(Constant::LayerEnum::DamagePart);
  // The ray passes level through the part's centre, from 6 units left to 6 right: a centre at x =
  // 4 gives -2 to 10.
  std::vector<gs::RaycastHit2D> all = physics.RaycastAll(gs::Vec2(at.x - 6, at.y), gs::Vec2(1, 0), 12, mask);
  std::vector<gs::RaycastHit2D> out;
  // Two passes put the wanted part first and keep the ray's order for this zombie's other parts;
  // hits on other zombies are dropped.
  for (const auto& h : all)
    if (h.collider == wanted) out.push_back(h);
  for (const auto& h : all)
    if (h.collider != wanted && h.collider->gameObject()->getComponentInParent<ZombieController>() == &z) out.push_back(h);
  if (out.empty() || out[0].collider != wanted) ADD_FAILURE() << "the ray missed the " << tag;
  return out;
}

// Leaves `mSceneryHidden` alone, so `screenshot` can show the scenery briefly and still know to
// hide it again.
void ZombieRun::showScenery(bool on) {
  for (gs::Transform* t : fight().gameObject()->transform().children())
    if (t->gameObject().getComponent<MapManager>())
      for (const char* part : {"BackGround", "Decorations"})
        if (gs::Transform* scenery = t->find(part)) scenery->gameObject().setActive(on);
}

void ZombieRun::hideScenery() {
  showScenery(false);
  mSceneryHidden = true;
}

// Steps whole frames, so it may overshoot by part of one; zero or less runs none, and a false from
// `frames` ends it early.
void ZombieRun::seconds(float s) {
  const float until = mRun.engine().time().time() + s;
  while (mRun.engine().time().time() < until)
    if (!mRun.frames(1)) return;
}

void ZombieRun::screenshot(const std::string& name) {
  // The whole figures in view: the camera steps back for the picture.
  gs::Camera* cam = gs::Camera::main(mRun.engine());
  const gs::Vec3 at = cam ? cam->transform().position() : gs::Vec3();
  const float size = cam ? cam->orthographicSize() : 5;
  if (cam) {
    cam->transform().setPosition(gs::Vec3(at.x, 1.9f, at.z));
    // The size is half the view's height, so around y = 1.9 the picture covers -4.0 to 7.8.
    cam->setOrthographicSize(5.9f);
  }
  if (mSceneryHidden) showScenery(true);
  gs::OffscreenTarget target(1280, 720);
  target.clear(gs::Color(0, 0, 0, 1));
  mRun.engine().render(target.renderer(), 1280, 720);
  // A failed save doesn't return here, so the scenery and camera below are still put back.
  EXPECT_TRUE(target.savePng(gs::test::outputDir() + "/" + name + ".png")) << name;
  if (mSceneryHidden) showScenery(false);
  if (cam) {
    cam->transform().setPosition(at);
    cam->setOrthographicSize(size);
  }
}

}  // namespace scenario
