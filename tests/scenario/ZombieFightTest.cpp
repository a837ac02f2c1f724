// Whole fights on the maps: the corridor's first level shot clear and won, zombies breaking the
// defense barricade, a survivor reaching the left edge in the rescue, and pictures of zombies
// walking, attacking and reacting on each of the five maps (build/<preset>/test-output/).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/core/EventManager.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/zombies/MapManager.h"
#include "game/zombies/RescueSuccess.h"
#include "game/zombies/ZombieController.h"
#include "tests/scenario/ZombieRun.h"
#include "tests/support/TestSupport.h"

namespace {

using scenario::ZombieRun;
using Status = Constant::GameStatus;

// Looks for the path below those children of the fight that carry a MapManager and returns the
// first match. It returns null when no map has the node, which one test below expects.
gs::GameObject* mapNode(ZombieRun& r, const std::string& path) {
  for (gs::Transform* t : r.fight().gameObject()->transform().children())
    if (t->gameObject().getComponent<MapManager>())
      if (gs::Transform* n = t->find(path)) return &n->gameObject();
  return nullptr;
}

// Listens for the end of a fight for as long as it lives. The listener captures this object's
// address, so the destructor has to unregister it. The win flag is read from the second argument
// just when the first says the game is over.
struct Outcome {
  bool over = false, won = false;
  EventManager::ListenerId id;
  Outcome() {
    id = EventManager::Instance().Register(Constant::EventEnum::GameStatusChange, [this](const EventArgs& e) {
      if (e.get<int>(0) == static_cast<int>(Status::Over)) {
        over = true;
        won = e.get<bool>(1);
      }
    });
  }
  ~Outcome() { EventManager::Instance().UnRegister(Constant::EventEnum::GameStatusChange, id); }
};

TEST(ZombieFight, TheCorridorsFirstLevelIsShotClearAndWon) {
  ZombieRun r(101);
  r.hideScenery();
  Outcome outcome;
  const float damage = r.fight().curGunAttack();
  ASSERT_GT(damage, 0);
  bool walking = false, reacting = false, bodies = false;
  int spawned = 0;
  // These references turn empty when their object is destroyed, so an entry for a removed zombie
  // can't match a later one and hide it from the count.
  std::vector<gs::Ref<gs::GameObject>> seen;
  // A shot at the nearest zombie's head every 0.25 s, once it is well in view.
  for (int tick = 0; tick < 600 && !outcome.over; ++tick) {
    r.seconds(0.25f);
    for (ZombieController* z : r.zombies()) {
      bool known = false;
      for (auto& s : seen) known = known || s.get() == z->gameObject();
      if (!known) {
        seen.push_back(z->gameObject());
        ++spawned;
      }
    }
    // The target is the living zombie furthest to the left, which is the one closest to the
    // player, provided it has come inside x = 8.
    ZombieController* target = nullptr;
    for (ZombieController* z : r.zombies())
      if (!z->isDead() && z->transform().position().x < 8 && (!target || z->transform().position().x < target->transform().position().x))
        target = z;
    // Between arrivals there may be nobody to shoot; the loop then just lets another quarter
    // second pass.
    if (!target) continue;
    if (!walking) {
      r.screenshot("ZoulangMap-walking");
      walking = true;
    }
    target->OnHit(r.hitsOn(*target, "Head"), damage, BulletType::Normal, false);
    if (DataManager::getGameKillNum() >= 3 && !bodies) {
      // A second after the third kill the bodies have had time to drop for the picture.
      r.seconds(1);
      std::filesystem::create_directories(gs::test::outputDir() + "/gore");
      r.screenshot("gore/corridor_bodies");
      bodies = true;
    }
    if (!reacting) {
      // The short wait shows the zombie in the middle of its reaction to the shot just fired.
      r.seconds(0.15f);
      r.screenshot("ZoulangMap-reacting");
      reacting = true;
    }
  }
  EXPECT_TRUE(outcome.over);
  EXPECT_TRUE(outcome.won);
  EXPECT_EQ(spawned, 6) << "one zombie per row of the level";
  EXPECT_EQ(r.fight().iZombieCount, 0);
  EXPECT_EQ(r.player()->hits, 0) << "none reached the player";
}

// Stands in for the barricade's own behaviour: it breaks after a number of blows.
struct StandInBarricade : gs::Component {
  int blows = 0, breaksAt = 3;

 protected:
  void awake() override {
    onMessage("Onhit", [this](const gs::Value&) {
      // Comparing for equality turns the collider off once, at the third blow; later blows are
      // still counted but change nothing.
      if (++blows == breaksAt) gameObject()->getComponent<gs::Collider2D>()->setEnabled(false);
    });
  }
};

TEST(ZombieFight, DefenseZombiesBreakTheBarricadeAndWalkOn) {
  ZombieRun r(104);
  r.hideScenery();
  gs::GameObject* fence = mapNode(r, "fence");
  ASSERT_NE(fence, nullptr);
  auto* barricade = fence->addComponent<StandInBarricade>();
  const float fenceX = fence->transform().position().x;
  bool attacking = false;
  // Waits at most 30 s (120 steps of 0.25 s) for the third blow, and stops as soon as it has
  // fallen.
  for (int i = 0; i < 120 && barricade->blows < barricade->breaksAt; ++i) {
    r.seconds(0.25f);
    if (!attacking && barricade->blows >= 1) {
      r.screenshot("FangyuMap-attacking");
      attacking = true;
    }
  }
  ASSERT_EQ(barricade->blows, barricade->breaksAt) << "the zombies beat on the barricade";
  ASSERT_FALSE(r.zombies().empty());
  r.seconds(2);
  // Starts far to the right so that the first zombie replaces it. The list was checked to be
  // non-empty, so the result is a real position.
  float leftmost = 1e9f;
  for (ZombieController* z : r.zombies()) leftmost = std::min(leftmost, z->transform().position().x);
  EXPECT_LT(leftmost, fenceX) << "through the broken barricade";
}

TEST(ZombieFight, ASurvivorReachesTheLeftEdgeAndIsRescued) {
  ZombieRun r(107);
  r.hideScenery();
  r.director()->cancelInvoke("delaySpawn");
  gs::GameObject* goal = mapNode(r, "RescueSuccess");
  // Null is the expected answer here: the goal isn't below the map node, which is where mapNode
  // searches.
  ASSERT_EQ(goal, nullptr) << "the goal moved under the camera";
  // The rescue count may already hold earlier rescues, so the test compares with the value from
  // before.
  const int before = DataManager::getGameRescueNum();
  ZombieController* survivor = r.spawn(6, 6);
  ASSERT_NE(survivor, nullptr);
  EXPECT_FALSE(survivor->isEnemy());
  // Becomes empty once the object is destroyed, so it can be tested after the survivor has gone,
  // when the raw pointer can't be used.
  gs::Ref<gs::GameObject> alive = survivor->gameObject();
  r.seconds(0.4f);
  r.screenshot("JiuyuanMap-running");
  r.seconds(3);
  EXPECT_FALSE(alive) << "the rescued survivor left the fight";
  EXPECT_EQ(DataManager::getGameRescueNum(), before + 1);
}

// Every map with three zombies: one at the player (attacking), one walking, one just shot.
TEST(ZombieFight, ZombiesWalkAttackAndReactOnEveryMap) {
  const std::pair<int, const char*> maps[] = {
      {101, "ZoulangMap"}, {104, "FangyuMap"}, {105, "ParkMap"}, {107, "JiuyuanMap"}, {109, "XunlianMap"}};
  for (const auto& [mode, name] : maps) {
    ZombieRun r(mode);
    r.hideScenery();
    r.director()->cancelInvoke("delaySpawn");
    // With the fence inactive, the attacker can walk on to the player instead of stopping at the
    // barricade. Maps without that node are left as they are.
    if (gs::GameObject* fence = mapNode(r, "fence")) fence->setActive(false);
    // The three start at different distances so that one picture shows three behaviours: the
    // nearest reaches the player within 2.2 s, the second is still walking, and the third is shot
    // just before the picture.
    ZombieController* attacker = r.spawn(1, -3.5f, 4);
    ZombieController* walker = r.spawn(11, 3, 3);
    ZombieController* shot = r.spawn(21, 6.5f, 1);
    ASSERT_TRUE(attacker && walker && shot) << name;
    r.seconds(2.2f);
    shot->OnHit(r.hitsOn(*shot, "Head"), 1, BulletType::Normal, false);
    // Lets the reaction to the shot become visible, yet is short enough that it hasn't ended.
    r.seconds(0.12f);
    r.screenshot(std::string(name) + "-zombies");
    EXPECT_TRUE(attacker->mIsContactObstacle) << name;
    EXPECT_LT(walker->transform().position().x, 3.0f) << name;
  }
}

}  // namespace
