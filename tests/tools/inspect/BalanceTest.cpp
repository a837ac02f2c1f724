// gutshot-inspect balance: the arithmetic of the rules on known numbers, and the report on the
// sheets the build bakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "game/data/CryptoUtil.h"
#include "tests/support/TestSupport.h"
#include "tools/inspect/BalanceModel.h"
#include "tools/inspect/Inspect.h"

namespace {

balance::Gun pistol() {
  balance::Gun g;
  g.id = g.base = 1;
  g.damage = 20;
  g.magazine = 12;
  g.cycle = 0.3f;
  g.reload = 1.4f;
  g.armourDamage = 4;
  g.money = 1;
  return g;
}

balance::Monster armoured() {
  balance::Monster m;
  m.id = 4;
  m.hp = m.body = 150;
  m.head = 75;
  m.helmet = 40;
  m.vest = 80;
  return m;
}

TEST(InspectBalance, ShotsToKillCountArmourAndTheHead) {
  balance::Gun g = pistol();
  balance::Monster m = armoured();
  // The helmet stops 10 shots (40 / 4, the tenth leaves it at 0); then 150 / (2 x 20) = 4 shots.
  EXPECT_EQ(balance::killShots(g, m, true), 14);
  EXPECT_EQ(balance::killShots(g, m, false), 20 + 8);
  g.armourDamage = 0;
  EXPECT_EQ(balance::killShots(g, m, true), 0) << "armour the gun cannot scratch";
  m.helmet = m.vest = 0;
  EXPECT_EQ(balance::killShots(g, m, false), 8);
  g.damage = 50;
  EXPECT_EQ(balance::killShots(g, m, false), 3) << "150 / 50 is three shots, not four";
  g.grenade = true;
  m.helmet = 40;
  EXPECT_EQ(balance::killShots(g, m, true), 4) << "a blast ignores armour: 150 / 37.5";
  EXPECT_EQ(balance::severShots(pistol(), 45), 3);
}

TEST(InspectBalance, TimeIncludesReloadsAndSustainedFireCountsThem) {
  balance::Gun g = pistol();
  g.magazine = 3;
  g.cycle = 0.5f;
  g.reload = 2;
  EXPECT_FLOAT_EQ(g.shotsTime(1), 0);
  EXPECT_FLOAT_EQ(g.shotsTime(3), 1.0f);
  EXPECT_FLOAT_EQ(g.shotsTime(4), 0.5f * 2 + 2);
  EXPECT_FLOAT_EQ(g.sustainedDps(), 20 * 3 / (3 * 0.5f + 2));
  g.magazine = 1;
  EXPECT_FLOAT_EQ(g.shotsTime(3), 4) << "a single-shot gun reloads between shots";
}

TEST(InspectBalance, AZombieThatReachesThePlayerStrikesUntilItDies) {
  balance::Sheets s;
  balance::Monster walker;
  walker.id = 1;
  walker.hp = 100;
  s.monsters[1] = walker;
  balance::LevelRow row;
  row.monsters = {1};
  row.speeds = {4};  // runs the 13 units in 13 / 10.1 s
  row.interval = 10;
  row.empty = 1;
  balance::Gun g = pistol();
  const float shot = (12 * 0.3f + 1.4f) / 12;  // a magazine and its reload, per shot
  // In view 3 s in (2 s start, 1 s empty screen), the first shot 0.25 s later, 5 shots; it arrives
  // before the third shot halves it.
  auto f = balance::playLevel(s, g, {row});
  const float dies = 3 + 0.25f + 5 * shot, arrives = 3 + 13 / 10.1f;
  EXPECT_NEAR(f.time, dies, 1e-4);
  EXPECT_NEAR(f.contact, dies - arrives, 1e-4);
  EXPECT_NEAR(f.blows, f.contact / 1.3f, 1e-4);
  // A slow walker halved on the way is knocked down for 2 s: 20 shots end before it gets up
  // and arrives (without the fall it would arrive at 11.3 s, before the 11.6 s it takes).
  row.speeds = {1};
  g.damage = 5;
  f = balance::playLevel(s, g, {row});
  EXPECT_NEAR(f.time, 3 + 0.25f + 20 * shot, 1e-4);
  EXPECT_EQ(f.contact, 0);
  s.monsters[1].enemy = false;
  EXPECT_EQ(balance::playLevel(s, g, {row}).time, 0) << "nobody shoots a survivor";
}

TEST(InspectBalance, ReadsTheBakedSheets) {
  balance::Sheets s;
  std::string error;
  ASSERT_TRUE(balance::load(gs::test::assetsDir(), s, error)) << error;
  ASSERT_TRUE(s.guns.count(7));
  EXPECT_FLOAT_EQ(s.guns.at(7).cycle, 0.05f) << "gun 7 sets the automatic fire's clock";
  EXPECT_GT(s.monsters.at(4).vest, 0) << "the armoured zombie's armour";
  EXPECT_FALSE(s.monsters.at(6).enemy) << "the survivor";
  EXPECT_FALSE(s.levels.at(101).empty());
  EXPECT_FALSE(balance::load("/nonexistent", s, error));
  EXPECT_NE(error.find("/nonexistent/db/Gun"), std::string::npos);
}

TEST(InspectBalance, TheShippedSheetsMeetEveryTarget) {
  std::string out, err;
  int rc = inspect::run({"balance", gs::test::assetsDir()}, out, err);
  EXPECT_EQ(rc, 0) << out.substr(out.find("== Targets =="));
  for (const char* part : {"== Guns: time to kill ==", "== Guns: shots ==", "== Coins a kill pays",
                           "== The climb of mode 101", "prices in levels of coins", "== Targets =="})
    EXPECT_NE(out.find(part), std::string::npos) << part;
  EXPECT_NE(out.find("\n  1 Rookie 9 "), std::string::npos) << "every gun has a row";
  EXPECT_EQ(out.find("[MISSED]"), std::string::npos);
}

// A sheet that breaks a target makes the command fail, so a test or a script can hold the line.
TEST(InspectBalance, AMissedTargetFailsTheCommand) {
  gs::test::TempDir dir;
  for (const char* name : {"Mode", "Level", "Monster", "Prefab", "Constant"})
    gs::files::writeAtomic(dir.file(std::string("db/") + name),
                           *gs::files::readAll(gs::test::assetsDir() + "/db/" + name));
  auto doc = nlohmann::json::parse(CryptoUtil::Encrypt2(*gs::files::readAll(gs::test::assetsDir() + "/db/Gun"), "Gun"));
  const auto& keys = doc["keys"];
  const size_t price = static_cast<size_t>(std::find(keys.begin(), keys.end(), "Price") - keys.begin());
  for (auto& row : doc["datas"])
    if (row[0] == 1) row[price] = 300;
  std::string text = doc.dump();
  CryptoUtil::Encrypt3(text, "Gun");
  gs::files::writeAtomic(dir.file("db/Gun"), text);
  std::string out, err;
  EXPECT_EQ(inspect::run({"balance", dir.path()}, out, err), 1) << err;
  EXPECT_NE(out.find("[MISSED] gun 1 is the free starting gun"), std::string::npos);
  EXPECT_EQ(inspect::run({"balance", dir.file("nothing")}, out, err), 1);
  EXPECT_NE(err.find("cannot be read"), std::string::npos);
}

}  // namespace
