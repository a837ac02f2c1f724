// One scripted stretch of a corridor fight, keys and touches as a player gives them: walk, aim up,
// level and down with a pistol, switch to the submachine gun and hold fire, reload, kick. The
// pictures (test-output/player_*.png) are for a person to look at.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/player/NewRayShoot.h"
#include "game/player/PlayerBehavior.h"
#include "game/player/ShootRotate.h"
#include "game/player/Walk.h"
#include "tests/scenario/PlayerFightRun.h"

namespace {

// Adds up the particle counts of the particle systems found from the player's object down. The
// burst check calls it while the trigger is still held.
int casesInTheAir(PlayerBehavior& p) {
  int n = 0;
  for (auto* s : p.gameObject()->getComponentsInChildren<gs::ParticleSystem>(true)) n += s->particleCount();
  return n;
}

TEST(PlayerScreenshot, WalkAimFireSwitchReloadAndKick) {
  scenario::PlayerFightRun f;
  f.enter(1, 7);
  f.plainBackdrop();
  f.run.frames(20);
  auto& input = f.run.engine().system<gs::Input>();
  // Holds the named key for the given number of frames, then lets go and runs one more frame so
  // that the release is seen too. A tap of 1 therefore costs two frames.
  const auto key = [&](const char* name, int frames) {
    input.keyDown(gs::Input::keycodeFromName(name));
    f.run.frames(frames);
    input.keyUp(gs::Input::keycodeFromName(name));
    f.run.frames(1);
  };
  f.fight().mBorderRight = 40;
  const float x0 = f.player().transform().position().x;
  key("D", 30);
  f.run.frames(3);
  EXPECT_GT(f.player().transform().position().x, x0 + 1);
  EXPECT_TRUE(f.screenshot("player_walked"));

  // The muzzle position is read once, after the walk. The three aims are offsets from it: (2, 9)
  // steeply up, (12, 0) level, (2, -9) steeply down.
  const gs::Vec3 at = f.gun().rayShoot->transform().position();
  f.press(at + gs::Vec3(2, 9, 0));
  // One frame only, and the touch stays down until the picture is taken, to catch the flash.
  f.run.frames(1);
  EXPECT_TRUE(f.screenshot("player_aim_up_flash"));
  f.release(at + gs::Vec3(2, 9, 0));
  f.run.frames(20);
  f.touchWorld(at + gs::Vec3(12, 0, 0));
  f.run.frames(2);
  EXPECT_TRUE(f.screenshot("player_aim_level"));
  f.run.frames(20);
  f.touchWorld(at + gs::Vec3(2, -9, 0));
  f.run.frames(2);
  EXPECT_TRUE(f.screenshot("player_aim_down"));
  f.run.frames(20);

  key("Q", 1);
  f.run.frames(20);
  // Fatal, because the ammunition and reload checks below all read the current gun.
  ASSERT_EQ(DataManager::currentGun(), 7);
  const gs::Vec3 level = f.gun().rayShoot->transform().position() + gs::Vec3(12, 0.5f, 0);
  // Read before the press. The later check wants at least four rounds gone: from 30, a count of 26
  // passes and 27 fails.
  const int before = f.fight().getCurGunBulletNum();
  f.press(level);
  f.run.frames(14);
  EXPECT_GT(casesInTheAir(f.player()), 2);
  EXPECT_TRUE(f.screenshot("player_burst_cases"));
  f.release(level);
  EXPECT_LT(f.fight().getCurGunBulletNum(), before - 3);
  f.run.frames(55);
  EXPECT_TRUE(f.screenshot("player_cases_on_floor"));

  key("R", 1);
  // Short enough to catch the reload under way; the 150 frames further down let it finish before
  // the magazine is compared with its maximum.
  f.run.frames(20);
  EXPECT_TRUE(f.player().mIsLoading);
  EXPECT_TRUE(f.screenshot("player_reload"));
  f.run.frames(150);
  EXPECT_EQ(f.fight().getCurGunBulletNum(), f.fight().getCurGunBulletMax());

  key("Space", 1);
  f.run.frames(10);
  EXPECT_TRUE(f.walk().iskicking);
  EXPECT_TRUE(f.screenshot("player_kick"));

  f.run.frames(40);
  // The call takes a difference, so 1 minus the current health leaves exactly 1: from 100 it adds
  // -99. The hit of 1 that follows is then deadly.
  DataManager::changeGameHP(1 - DataManager::getGameHP());
  f.player().onHit(1);
  f.run.frames(60);
  EXPECT_TRUE(f.player().isDead());
  EXPECT_TRUE(f.screenshot("player_dead"));
}

}  // namespace
