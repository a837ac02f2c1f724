// The corridor after a fight of thirty zombies, shot down wave after wave with every kind of
// death (head shots, body shots, blasts): the last bodies (the fight keeps four) lie on the floor
// where they fell, with the blood pools and the meat splats of all the others around them, and
// nothing hangs in the air.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/zombies/Effect.h"
#include "game/zombies/MapManager.h"
#include "game/zombies/ObjectPool.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieEachBody.h"
#include "game/zombies/ZombieSplit.h"
#include "tests/scenario/ZombieRun.h"
#include "tests/support/TestSupport.h"

namespace {

using scenario::ZombieRun;
using Slot = ZombieEachBody::BodyIndex;

gs::Collider2D* hitBox(ZombieController& z, Slot s) {
  ZombieEachBody* part = z.split()->getEachBody(static_cast<int>(s));
  return part ? part->gameObject()->getComponent<gs::Collider2D>() : nullptr;
}

TEST(CorridorAfterFight, ThirtyBodiesLieOnTheFloorAmongTheirBloodAndMeat) {
  ZombieRun r(101);
  r.hideScenery();
  r.director()->cancelInvoke("delaySpawn");
  struct Body {
    gs::Ref<ZombieController> z;
    float feet;
  };
  std::vector<Body> bodies;
  constexpr int kWaves = 5, kPerWave = 6;
  for (int wave = 0; wave < kWaves; ++wave) {
    std::vector<ZombieController*> crowd;
    for (int i = 0; i < kPerWave; ++i) {
      const float x = -5.0f + 2.1f * static_cast<float>(i) + 0.45f * static_cast<float>(wave);
      crowd.push_back(r.spawn(1 + (i + wave) % 3, x, 1, 0.01f));
      ASSERT_NE(crowd.back(), nullptr);
    }
    r.run().frames(2);
    for (int i = 0; i < kPerWave; ++i) {
      ZombieController& z = *crowd[static_cast<size_t>(i)];
      bodies.push_back({gs::Ref<ZombieController>(&z), z.transform().position().y});
      switch ((i + wave) % 3) {
        case 0: z.OnHit(r.hitsOn(z, "Head"), 1000, BulletType::Normal, false); break;
        case 1:
          // Shot to pieces in the belly: hits that keep coming until it drops.
          for (int shot = 0; shot < 8 && !z.isDead(); ++shot) {
            z.OnHit(r.hitsOn(z, "Stomach"), 30, BulletType::Normal, false);
            r.run().frames(3);
          }
          break;
        default:
          z.split()->explode(gs::Vec2(z.transform().position().x - 1, -2),
                             {hitBox(z, Slot::E_Body), hitBox(z, Slot::E_Head), hitBox(z, Slot::E_ArmLeft), hitBox(z, Slot::E_LongLegRight)},
                             1000, gs::Vec2(1, 0));
      }
      r.run().frames(4);
    }
    r.seconds(1.5f);
  }
  r.seconds(2);

  int lying = 0;
  for (const Body& b : bodies) {
    ZombieController* z = b.z.get();
    if (!z) continue;  // the fight keeps only the last few bodies
    EXPECT_TRUE(z->isDead());
    ++lying;
    ZombieSplit& split = *z->split();
    for (int slot = 0; slot < ZombieSplit::kParts; ++slot) {
      gs::Collider2D* piece = split.RBbody[static_cast<size_t>(slot)]->getComponent<gs::Collider2D>();
      EXPECT_GT(piece->bounds().y, b.feet - 0.2f) << "a piece sank, slot " << slot;
      EXPECT_LT(piece->bounds().y, b.feet + 1.2f) << "a piece hangs in the air, slot " << slot;
    }
  }
  EXPECT_GE(lying, 2) << "the last bodies still lie on the floor";
  EXPECT_LE(lying, 4) << "the fight keeps four bodies at most";
  Effect* effects = Effect::Instance();
  ASSERT_NE(effects, nullptr);
  int splats = 0;
  for (gs::Transform* holder : effects->gameObject()->transform().find("pools")->children())
    if (holder->gameObject().name() == "meatSplat")
      for (gs::Transform* t : holder->children()) splats += t->gameObject().activeSelf() ? 1 : 0;
  EXPECT_GE(splats, 15) << "blood pools and meat splats on the floor";

  std::filesystem::create_directories(gs::test::outputDir() + "/gore");
  r.screenshot("gore/corridor_after_fight");
}

}  // namespace
