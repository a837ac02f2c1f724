// The player's arithmetic and tables, one case a row: the aim clamp, automatic fire's interval,
// the gun animation paths and case table, and what a shot takes off armour.
#include <gtest/gtest.h>

#include <string>

#include "game/player/DefensePart.h"
#include "game/player/PlayerAim.h"
#include "game/player/ShootRotate.h"

namespace {

TEST(PlayerAim, TouchesAreHeldBetweenFortyFiveUpAndTheSteepLineDown) {
  struct Case {
    const char* what;
    gs::Vec3 touched;  // from the pivot at the origin
    float degrees;     // from the world's right
  };
  // The lower limit is the direction (1, -2), about -63.435 degrees, and the upper is 45. Touches
  // behind the pivot are held at 45 rather than mirrored, even when slightly low. In between, the
  // angle passes unchanged: (4, -1) gives -14.036.
  const Case cases[] = {{"straight up", {0, 5}, 45},         {"behind and level", {-3, 0}, 45},
                        {"behind and low", {-3, -1}, 45},    {"far below", {0.5f, -9}, -63.435f},
                        {"on the steep line", {1, -2}, -63.435f}, {"level", {7, 0}, 0},
                        {"just under 45", {5, 4.9f}, 44.42f}, {"down a little", {4, -1}, -14.036f}};
  for (const Case& c : cases) {
    const gs::Vec3 d = PlayerAim::clampedDirection({0, 0, 0}, c.touched);
    EXPECT_NEAR(PlayerAim::signedAngle({1, 0, 0}, d), c.degrees, 0.01f) << c.what;
  }
  // A zero vector has no angle, so the result is defined as 0.
  EXPECT_FLOAT_EQ(PlayerAim::signedAngle({0, 0, 0}, {1, 0, 0}), 0) << "no direction, no turn";
}

TEST(PlayerAim, AnglesReadSignedAndWrapped) {
  // Each row holds the input, its signed reading from -180 up to but not including 180, and its
  // wrapped reading from 0 up to but not including 360. So 279 reads as -81 signed, and 180 reads
  // as -180.
  const float cases[][3] = {{-80, -80, 280}, {279, -81, 279}, {180, -180, 180}, {360, 0, 0}, {-360, 0, 0}, {10, 10, 10}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(PlayerAim::signedDegrees(c[0]), c[1]) << c[0];
    EXPECT_FLOAT_EQ(PlayerAim::wrappedDegrees(c[0]), c[2]) << c[0];
  }
}

TEST(GunRules, AutomaticFireKeepsGunSevensPaceAsItsUnit) {
  // With 20 as the second number throughout, the interval equals 1 divided by the first: 24 gives
  // 1 / 24 = 0.0416667, and doubling 20 to 40 halves 0.05 to 0.025.
  const float cases[][3] = {{20, 20, 0.05f}, {40, 20, 0.025f}, {10, 20, 0.1f}, {5, 20, 0.2f}, {24, 20, 0.0416667f}};
  for (const auto& c : cases) EXPECT_NEAR(ShootRotate::burstInterval(c[0], c[1]), c[2], 1e-6f) << c[0];
}

TEST(GunRules, EachBaseIdFindsItsAnimationSet) {
  // The id is padded to three digits and used twice, as folder and as name: 7 becomes 007/007.
  const std::pair<int, const char*> cases[] = {
      {7, "Animations/Gun/007/007"}, {1, "Animations/Gun/001/001"}, {54, "Animations/Gun/054/054"}, {10, "Animations/Gun/010/010"}};
  for (const auto& [id, path] : cases) EXPECT_EQ(ShootRotate::gunAnimationPath(id), path);
}

TEST(GunRules, TheCaseTableNamesTheTemplateAndHowCasesFly) {
  struct Case {
    int base, index, ejection;  // 0 one case, 1 a shell by colour, -1 none
  };
  // Several bases share one template: 14 and 30 use 14, 31 and 46 use 31. Bases 56 and 58 use 56
  // although they lie between 47 and 60, which use 47, so they must be picked out before a plain
  // range applies. Bases that eject nothing keep their own number as index.
  const Case cases[] = {{1, 1, 0},   {9, 1, 0},    {10, 10, 0},  {14, 14, 0}, {30, 14, 0}, {31, 31, 1},
                        {46, 31, 1}, {47, 47, 0},  {60, 47, 0},  {56, 56, 0}, {58, 56, 0}, {2, 2, -1},
                        {32, 32, -1}, {54, 54, -1}, {25, 25, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(ShootRotate::caseIndex(c.base), c.index) << c.base;
    EXPECT_EQ(ShootRotate::caseEjection(c.base), c.ejection) << c.base;
  }
  for (int b : {54, 56, 58}) EXPECT_TRUE(ShootRotate::isGrenadeLauncher(b));
  // 55 lies between two launchers and is not one, so the check goes by single ids and not by a
  // range.
  EXPECT_FALSE(ShootRotate::isGrenadeLauncher(55));
}

TEST(GunRules, ShotgunsThirdCartridgeAlwaysTakesTwelveOffArmour) {
  using T = DataGun::Type;
  struct Case {
    T type;
    BulletType bullet;
    float gunArmour, taken;
  };
  // The fixed 12 needs both the Group3 gun and the Shotgun3 bullet, and replaces larger and
  // smaller values alike (30 and 3). With one of the two missing, the gun's own armour value is
  // taken, as in Group4 with Shotgun3, where 9 stays 9.
  const Case cases[] = {{T::Group3, BulletType::Shotgun3, 30, 12}, {T::Group3, BulletType::Shotgun3, 3, 12},
                        {T::Group3, BulletType::Shotgun1, 30, 30}, {T::Group2, BulletType::Normal, 7, 7},
                        {T::Group4, BulletType::Shotgun3, 9, 9}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(DefensePart::armourDamage(c.type, c.bullet, c.gunArmour), c.taken);
}

}  // namespace
