// The ragdoll side of a zombie in a real fight: knock-downs that lie and get up from where the
// body lies, limbs that come off, death, blasts and their severing rules, the leg bookkeeping
// that makes a zombie limp or crawl, the body parts' damage, burn and coins, with gore on and off.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/zombies/MapManager.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieEachBody.h"
#include "game/zombies/ZombieSplit.h"
#include "tests/scenario/ZombieRun.h"
#include "tests/support/TestSupport.h"

namespace {

using scenario::ZombieRun;
using Slot = ZombieEachBody::BodyIndex;

struct Gore : ::testing::Test {
  ZombieRun r{101};
  ZombieController* z = nullptr;
  void SetUp() override {
    r.hideScenery();
    r.director()->cancelInvoke("delaySpawn");
  }
  ZombieController& spawn(float x = 4, int monster = 1) {
    z = r.spawn(monster, x, 1);
    EXPECT_NE(z, nullptr);
    r.run().frames(2);
    return *z;
  }
  ZombieSplit& split() { return *z->split(); }
  ZombieEachBody& part(Slot s) { return *split().getEachBody(static_cast<int>(s)); }
  gs::Animator& anim() { return *z->animator(); }
  void shoot(const std::string& tag, float damage) { z->OnHit(r.hitsOn(*z, tag), damage, BulletType::Normal, false); }
  // The hit collider of a slot.
  gs::Collider2D* hitBox(Slot s) { return part(s).gameObject()->getComponent<gs::Collider2D>(); }
  void knockDown(float waittime = 2.0f) {
    split().mFixedWaitTime = waittime;
    shoot("Stomach", 51);  // 49 of 100 left: at or below half, the first time
    ASSERT_FALSE(split().isAllowOutRB());
  }
  void screenshot(const std::string& name) {
    std::filesystem::create_directories(gs::test::outputDir() + "/gore");
    r.screenshot("gore/" + name);
  }
  float lowestPartY() {
    float lowest = 1e9f;
    for (int i = 0; i < ZombieSplit::kParts; ++i)
      if (split().RBbody[static_cast<size_t>(i)])
        for (gs::Collider2D* c : split().RBbody[static_cast<size_t>(i)]->getComponents<gs::Collider2D>())
          lowest = std::min(lowest, c->bounds().y);
    return lowest;
  }
};

TEST_F(Gore, AKnockedDownBodyLiesOnTheFloorAndGetsUpFromThere) {
  spawn();
  const float feet = z->transform().position().y;
  knockDown();
  r.seconds(1.4f);
  EXPECT_NEAR(lowestPartY(), feet, 0.15f) << "the body lies on the ground under its feet";
  screenshot("knocked_down");
  r.seconds(0.75f);
  EXPECT_TRUE(split().isAllowOutRB());
  r.seconds(0.25f);
  screenshot("getting_up");
}

}  // namespace
