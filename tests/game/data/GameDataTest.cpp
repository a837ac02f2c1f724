// The game data model: keys, defaults on first and later starts, mode reset, fight values.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/data/DataTestKit.h"

using datatest::DataWorld;
using datatest::json;
using SD = GameData::StorageDataEnum;
using TD = GameData::TempDataEnum;

// Checks the stored data model: how keys are named, which defaults a first start writes, what
// later starts repair or reset, and how a mode or a fight is cleared. Each test builds its own
// DataWorld, boots it and reads the save back as JSON, so nothing carries over between tests. The
// state after a boot differs from the plain defaults, because booting also grants gun 6 and resets
// training mode 109.
TEST(GameData, KeysArePerModeOrGlobal) {
  DataWorld w;
  ASSERT_TRUE(w.boot());
  EXPECT_EQ(DataManager::gameData().GetKey(104, SD::FenceHP), "mode104_FenceHP");
  EXPECT_EQ(DataManager::gameData().GetKey(101, SD::AdWeapon), "mode101_AdWeapon");
  EXPECT_STREQ(GameData::name(GameData::CustomStorageEnum::TrackRecord), "TrackRecord");
}

TEST(GameData, FirstStartWritesEveryKeyWithItsDefault) {
  DataWorld w;
  ASSERT_FALSE(w.saveExists());
  ASSERT_TRUE(w.boot());
  json doc = w.readSave();
  ASSERT_TRUE(doc.is_object());
  // One UserId, 9 modes with 20 keys each, and the 8 global keys checked at the end. A new stored
  // key changes this sum and the 189 expected further down.
  EXPECT_EQ(doc.size(), 1u + 180u + 8u);
  ASSERT_TRUE(doc["UserId"].is_string());
  EXPECT_FALSE(doc["UserId"].get<std::string>().empty());
  for (int m = 101; m <= 109; ++m) {
    SCOPED_TRACE(m);
    std::string p = "mode" + std::to_string(m) + "_";
    EXPECT_EQ(doc[p + "Life"], m <= 104 ? 3 : 1);
    // The kind is checked separately because JSON comparison treats 100 and 100.0 as equal, so a
    // value stored as an integer would pass the equality test.
    EXPECT_TRUE(doc[p + "Coin"].is_number_float());
    EXPECT_TRUE(doc[p + "FenceHP"].is_number_float());
    EXPECT_EQ(doc[p + "FenceHP"], 100.0);
    EXPECT_EQ(doc[p + "Gun1"], 1);
    EXPECT_EQ(doc[p + "Gun2"], 0);
    EXPECT_EQ(doc[p + "IsMainWeapon"], true);
    EXPECT_EQ(doc[p + "GunList"], json::array({1, 6})) << "the gift gun is granted at boot";
    EXPECT_EQ(doc[p + "WeaponTime"], (json{{"1", 0}}));
    EXPECT_EQ(doc[p + "AdWeapon"], json::array({6}));
    EXPECT_FALSE(doc.contains(p + "UserId"));
  }
  EXPECT_EQ(doc["TrainZombieAmount"], 1);
  EXPECT_EQ(doc["TrainZombieInterval"], 0.0);
  EXPECT_EQ(doc["TrainHPNoLimit"], false);
  EXPECT_EQ(doc["TrainBulletNoLimit"], false);
  EXPECT_EQ(doc["TrainZombieTypes"], json::array({1, 2, 3, 4}));
  EXPECT_EQ(doc["RescueZombieSpeed"], 1.0);
  EXPECT_EQ(doc["TrackRecord"], json::array());
  EXPECT_EQ(doc["Rate"], false);
  EXPECT_EQ(DataManager::getUserId(), doc["UserId"]);
}

TEST(GameData, LaterStartsOnlyAddMissingKeysAndResetTraining) {
  DataWorld w;
  ASSERT_TRUE(w.boot());
  json doc = w.readSave();
  // Removes one key from an otherwise complete save, so the next start has exactly one gap to
  // fill.
  doc.erase("mode103_Gun2");
  doc["mode101_Coin"] = 250.0;
  doc["mode109_Coin"] = 77.0;
  // Unlike ResetModeData, the reset at start also clears training's records, so this 9.0 must not
  // survive.
  doc["mode109_BestScore"] = 9.0;
  doc["UserId"] = "keepme0001-1";
  w.writeSave(doc);
  ASSERT_TRUE(w.reboot());
  json after = w.readSave();
  EXPECT_EQ(after["mode103_Gun2"], 0);
  EXPECT_EQ(after["mode101_Coin"], 250.0);
  EXPECT_EQ(after["UserId"], "keepme0001-1");
  EXPECT_EQ(after["mode109_Coin"], 0.0);
  EXPECT_EQ(after["mode109_BestScore"], 0.0) << "training is reset, records included";
  doc.erase("mode109_Coin");  // compare everything outside training
  // Every key of the edited save outside training must keep its value. The erased mode103_Gun2 is
  // not in doc, so it is checked separately above.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key().rfind("mode109_", 0) == 0) continue;
    EXPECT_EQ(after[it.key()], *it) << it.key();
  }
}

TEST(GameData, AnEmptyUserIdIsReplaced) {
  DataWorld w;
  // The key is present but empty, so filling in missing keys alone would not replace it.
  w.writeSave(json{{"UserId", ""}});
  ASSERT_TRUE(w.boot());
  EXPECT_FALSE(DataManager::getUserId().empty());
}

TEST(GameData, NothingMissingMeansNoWriteAtBootButTraining) {
  // Training is reset at every start, so a start always writes; the file stays complete.
  DataWorld w;
  ASSERT_TRUE(w.boot());
  ASSERT_TRUE(w.reboot());
  // The same 1 + 180 + 8 keys as after a first start, so a second start neither drops nor adds
  // one.
  EXPECT_EQ(w.readSave().size(), 189u);
}

TEST(GameData, ResetOfAModeKeepsTheFourRecords) {
  DataWorld w;
  ASSERT_TRUE(w.boot());
  GameData& gd = DataManager::gameData();
  gd.SetData(101, SD::BestScore, 12.5f);
  gd.SetData(101, SD::BestKillNum, 40);
  gd.SetData(101, SD::BestHitNum, 90);
  gd.SetData(101, SD::BestRescueNum, 2);
  gd.SetData(101, SD::Coin, 300.0f);
  gd.SetData(101, SD::Stage, 2);
  // A value in a neighbouring mode, to show that the reset touches only the keys of the mode it is
  // given. It reaches the file because the whole document is written.
  gd.SetData(102, SD::Coin, 55.0f);
  gd.ResetModeData(101, false);
  json doc = w.readSave();  // written whatever bFlush says
  EXPECT_EQ(doc["mode101_Coin"], 0.0);
  EXPECT_EQ(doc["mode101_Stage"], 0);
  EXPECT_EQ(doc["mode101_BestScore"], 12.5);
  EXPECT_EQ(doc["mode101_BestKillNum"], 40);
  EXPECT_EQ(doc["mode101_BestHitNum"], 90);
  EXPECT_EQ(doc["mode101_BestRescueNum"], 2);
  EXPECT_EQ(doc["mode101_GunList"], json::array({1})) << "defaults; callers keep guns themselves";
  EXPECT_EQ(doc["mode102_Coin"], 55.0);
}

TEST(GameData, DefaultsAreFreshValues) {
  DataWorld w;
  ASSERT_TRUE(w.boot());
  auto a = DataManager::gameData().getDefaultStorageData(101);
  // Changes the first copy only. If the defaults shared one list, the 99 would turn up in b.
  a[17].second.push_back(99);
  auto b = DataManager::gameData().getDefaultStorageData(101);
  // The test relies on the order of the defaults: entry 17 is the gun list, and entry 0 matches
  // the starting lives, 3 for mode 101 and 1 for 107.
  EXPECT_EQ(b[17].first, SD::GunList);
  EXPECT_EQ(b[17].second, json::array({1}));
  EXPECT_EQ(b[0].second, 3);
  EXPECT_EQ(DataManager::gameData().getDefaultStorageData(107)[0].second, 1);
}

TEST(GameData, FightValuesStartAtTheirDefaults) {
  DataWorld w;
  ASSERT_TRUE(w.boot());
  GameData& gd = DataManager::gameData();
  EXPECT_FLOAT_EQ(DataManager::getGameHP(), 10.0f);
  EXPECT_FLOAT_EQ(gd.GetData<float>(TD::Coin), 0.0f);
  EXPECT_EQ(gd.GetData<int>(TD::KillNum), 0);
  // Moves a value off its default so that ResetTmpData has something to undo.
  gd.SetData(TD::KillNum, 4);
  gd.ResetTmpData();
  EXPECT_EQ(gd.GetData<int>(TD::KillNum), 0);
  // The capture has to exist before the read below, because that read writes the log line.
  gs::LogCapture log;
  // A read with the wrong type is not converted: HP holds 10.0, yet the int read gives 0 and logs
  // the mismatch.
  EXPECT_EQ(gd.GetData<int>(TD::HP), 0) << "HP is a float";
  EXPECT_TRUE(log.contains("HP is not read as int"));
}
