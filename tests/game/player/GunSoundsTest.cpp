// A gun whose sheet row leaves a sound column empty keeps the sound of the gun used before it.
#include <gtest/gtest.h>

#include <string>

#include "game/data/DBData.h"
#include "game/data/DataGun.h"
#include "game/player/ShootRotate.h"

namespace {

// Rows list their values in the order of these column names. The indexes are built before the
// table is handed out, and a failure shows its error text but does not stop the test, since it is
// an EXPECT.
std::unique_ptr<DBData> sheet(std::vector<DBData::Row> rows) {
  auto db = std::make_unique<DBData>(
      "Gun",
      std::vector<std::string>{"Id", "ShootMusic", "OpenGunMusic", "ClipMusic1", "ClipMusic2", "ClipMusic3", "ClipMusic4",
                               "GunLoaded1", "GunLoaded2"},
      std::move(rows));
  std::string error;
  EXPECT_TRUE(db->buildIndexes(error)) << error;
  return db;
}

TEST(GunSounds, EmptyColumnsCarryTheSoundOfTheGunBefore) {
  // Row 2 leaves four columns empty: OpenGunMusic, ClipMusic2, ClipMusic3 and GunLoaded1.
  auto db = sheet({{"1", "shot_a", "open_a", "clip1_a", "clip2_a", "clip3_a", "clip4_a", "on1_a", "on2_a"},
                   {"2", "shot_b", "", "clip1_b", "", "", "clip4_b", "", "on2_b"}});
  ASSERT_TRUE(db);
  const DataGun first(db->getData(1), db.get(), 1), second(db->getData(2), db.get(), 2);
  ShootRotate gun;
  // The order matters: the full row goes first. Taken last, it would overwrite every slot and
  // nothing would show as carried over.
  gun.takeSounds(first);
  gun.takeSounds(second);
  // The pairs point into gun, so they read its slots as they stand after both calls.
  const std::pair<const std::string*, const char*> expected[] = {
      {&gun.audioclip_shooting, "shot_b"},   {&gun.audioclip_openGun, "open_a"},    {&gun.audioclip_reloadGun1, "clip1_b"},
      {&gun.audioclip_reloadGun2, "clip2_a"}, {&gun.audioclip_reloadGun3, "clip3_a"}, {&gun.audioclip_reloadGun4, "clip4_b"},
      {&gun.audioclip_onGun1, "on1_a"},      {&gun.audioclip_onGun2, "on2_b"}};
  for (const auto& [slot, sound] : expected) EXPECT_EQ(*slot, sound);
}

}  // namespace
