// The player in a real corridor fight, driven by touches and keys, with pictures of it aiming
// up, level and down, of the muzzle flash and of cases in the air.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/flow/GameController.h"
#include "game/player/PlayerBehavior.h"
#include "game/player/ShootRotate.h"
#include "tests/scenario/PlayerFightRun.h"

namespace {

TEST(PlayerScreenshot, AimingUpLevelAndDownWithFlashAndCases) {
  scenario::PlayerFightRun f;
  f.enter(7, 1);
  f.run.frames(20);
  const gs::Vec3 feet = f.player().transform().position();
  EXPECT_TRUE(f.screenshot("player_level"));
  f.press(feet + gs::Vec3(3, 8, 0));
  f.run.frames(2);
  EXPECT_TRUE(f.screenshot("player_up_flash"));
  f.release(feet + gs::Vec3(3, 8, 0));
  f.press(feet + gs::Vec3(4, -5, 0));
  f.run.frames(4);
  EXPECT_TRUE(f.screenshot("player_down_cases"));
  f.release(feet + gs::Vec3(4, -5, 0));
}

}  // namespace
