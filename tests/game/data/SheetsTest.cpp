// Sheet lookups over a booted data layer, the loading of all eight sheets and its failures.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/DBConstant.h"
#include "game/data/DBGun.h"
#include "game/data/DBLanguage.h"
#include "game/data/DBLevel.h"
#include "game/data/DBMode.h"
#include "game/data/DBMonster.h"
#include "game/data/DBPosition.h"
#include "game/data/DBPrefab.h"
#include "tests/game/data/DataTestKit.h"

using datatest::DataWorld;
using datatest::json;

// Exercises the static sheet accessors over tables held by DataManager. The first test needs no
// data, because grade and base id come from the id alone: 260 gives grade 2 and base 60, 7 gives
// grade 0 and base 7. The others build a DataWorld, which provides the sheet files and a test
// host, and call boot() before any lookup. Tests of failure damage a file between those two steps,
// since loading happens in boot(). The last test does without DataWorld and wires up host and
// resources itself, to load the real sheets.
TEST(Sheets, GunGradeAndBaseId) {
  EXPECT_EQ(DBGun::getGunGrade(260), 2);
  EXPECT_EQ(DBGun::getBaseGunId(260), 60);
  EXPECT_EQ(DBGun::getGunGrade(7), 0);
  EXPECT_EQ(DBGun::getBaseGunId(7), 7);
  EXPECT_EQ(DBGun::getGunGrade(DataGun::E_Gun101), 1);
  EXPECT_EQ(static_cast<int>(DataGun::E_Gun160), 160);
}

TEST(Sheets, GetDBDataKnowsOnlyTheEightSheets) {
  DataWorld w;
  // Building a DataWorld only prepares the files. Until boot() runs, a correct sheet name gives
  // null as well.
  EXPECT_EQ(DataManager::getDBData("Gun"), nullptr) << "nothing before loading";
  ASSERT_TRUE(w.boot());
  for (const auto& name : DataManager::mSheetsName) EXPECT_NE(DataManager::getDBData(name), nullptr) << name;
  EXPECT_EQ(DataManager::mSheetsName.size(), 8u);
  // Names are matched with their case, so "gun" misses although "Gun" is loaded. Unknown names
  // give null, not an error.
  EXPECT_EQ(DataManager::getDBData("gun"), nullptr);
  EXPECT_EQ(DataManager::getDBData("Weapons"), nullptr);
  EXPECT_EQ(DataManager::getDBData(""), nullptr);
}

TEST(Sheets, GunAvailabilityPerMode) {
  DataWorld w;
  ASSERT_TRUE(w.boot());
  // Gun 54: hidden everywhere but training, where it is on sale.
  EXPECT_FALSE(DBGun::Get(54).IsShow(101));
  // 109 is the training mode. Whether a gun is shown is stored per mode, so the same gun answers
  // differently for 101 and 109.
  EXPECT_TRUE(DBGun::Get(54).IsShow(109));
  EXPECT_FALSE(DBGun::Get(54).IsAd(109));
  // Gun 9: an advert unlock in every mode but training.
  EXPECT_TRUE(DBGun::Get(9).IsAd(104));
  EXPECT_FALSE(DBGun::Get(9).IsAd(109));
  // Gun 6: the gift gun, in training too.
  EXPECT_TRUE(DBGun::Get(6).IsDollarPurchase());
  // Gun 9 is unlocked by an advert and gun 6 is the gift, and the two kinds are kept apart by
  // separate queries.
  EXPECT_FALSE(DBGun::Get(9).IsDollarPurchase());
  EXPECT_EQ(DBGun::Get(4).getPrice(), 1500);
  EXPECT_FLOAT_EQ(DBGun::Get(3).getMoney(), 0.5f);
  EXPECT_EQ(DBGun::Get(7).getType(), DataGun::Type::Group3);
  EXPECT_EQ(DBGun::Get(1).getGunColor(), gs::Color::white());
  // Comparing addresses requires Get to return a reference to one stored view per id. Two
  // separately built views would have different addresses.
  EXPECT_EQ(&DBGun::Get(4), &DBGun::Get(4)) << "views are cached";
  // The count is not the highest id: there are 11 rows, yet ids 54 and 101 exist. A loop from 1 to
  // getCount() would therefore miss guns.
  EXPECT_EQ(DBGun::getCount(), 11);
  EXPECT_TRUE(DBGun::Contain(101));
  EXPECT_FALSE(DBGun::Contain(102));
}

TEST(Sheets, ModesListOnlyShownOnes) {
  DataWorld w;
  ASSERT_TRUE(w.boot());
  // Hidden modes such as 102 are left out here, so this list is shorter than the set of rows in
  // the sheet.
  EXPECT_EQ(DBMode::getIds(), (std::vector<int>{101, 104, 105, 107, 109}));
  // For modes, Contain follows the same filter as getIds. A false answer means "not listed", and
  // Get(102) below still finds its row.
  EXPECT_FALSE(DBMode::Contain(102));
  EXPECT_TRUE(DBMode::Contain(104));
  EXPECT_TRUE(DBMode::Get(102).hasRecord()) << "a hidden mode still has its view";
  EXPECT_EQ(DBMode::Get(102).getName(), "ModeName102");
  EXPECT_EQ(DBMode::Get(109).getGoldRetentionStatus(), DataMode::GoldRetentionStatus::NoGold);
  // These are dictionary keys, not display text: DBLanguage turns "Tip1" into "Aim for\nthe head"
  // in a later test.
  EXPECT_EQ(DBMode::Get(101).getPrompt(), (std::vector<std::string>{"Tip1", "Tip2"}));
}

TEST(Sheets, MaxStagePerMode) {
  DataWorld w;
  ASSERT_TRUE(w.boot());
  EXPECT_EQ(DBLevel::getMaxStage(101), 3);
  EXPECT_EQ(DBLevel::getMaxStage(104), 5) << "mode and level written as text cells";
  // A mode for which no level is found yields 0 as its highest stage, not an error.
  EXPECT_EQ(DBLevel::getMaxStage(105), 0);
  EXPECT_EQ(DBLevel::Get(4).getMonsterID(), (std::vector<int>{1, 2}));
}

TEST(Sheets, ConstantsFirstRowWinsAndStrictNumbers) {
  DataWorld w;
  ASSERT_TRUE(w.boot());
  EXPECT_EQ(DBConstant::GetValue("GiftGunId"), "6");
  EXPECT_EQ(DBConstant::GetValue("LifePrice"), "100");
  // GetValue answers an unknown key with an empty string, so a caller that must detect a missing
  // constant needs GetInt, which returns false and logs.
  EXPECT_EQ(DBConstant::GetValue("NoSuchKey"), "");
  int v = 0;
  EXPECT_TRUE(DBConstant::GetInt("BarricadeHP", v));
  EXPECT_EQ(v, 100);
  gs::LogCapture log;
  EXPECT_FALSE(DBConstant::GetInt("NoSuchKey", v));
  EXPECT_TRUE(log.contains("\"NoSuchKey\" must be a whole number"));
  std::vector<int> list;
  EXPECT_TRUE(DBConstant::GetIntList("ThreeLevelGunList", list));
  // The order of the cell is kept, neither sorted nor reduced. The same three guns form the
  // lending pool in the weapon tests.
  EXPECT_EQ(list, (std::vector<int>{4, 8, 7}));
}

TEST(Sheets, LanguageDictionary) {
  DataWorld w;
  ASSERT_TRUE(w.boot());
  const auto& dic = DBLanguage::getLanguageData();
  // Three counts distinct keys: the repeated JinBi row adds no entry and does not replace the
  // first.
  EXPECT_EQ(dic.size(), 3u);
  EXPECT_EQ(DBLanguage::GetValue("JinBi"), "Coins") << "the first row of a key wins";
  EXPECT_EQ(DBLanguage::GetValue("Tip1"), "Aim for\nthe head");
  // Switching the language affects the next lookup at once, with no reload of the sheet.
  DBLanguage::setCurrentLanguage("Chinese");
  EXPECT_EQ(DBLanguage::GetValue("JinBi"), "金币");
  EXPECT_EQ(DBLanguage::GetValue("Missing"), "");
  // A language the sheet does not have is accepted here and shows only in the lookups, which turn
  // up empty for keys that do exist.
  DBLanguage::setCurrentLanguage("Klingon");
  EXPECT_EQ(DBLanguage::GetValue("JinBi"), "");
}

TEST(Sheets, PrefabsPositionsMonsters) {
  DataWorld w;
  ASSERT_TRUE(w.boot());
  // Only some prefabs are player models. Prefab 2 is not among them but can still be read by id,
  // as the next lines do.
  EXPECT_EQ(DBPrefab::getPlayerIds(), (std::vector<int>{1, 4}));
  EXPECT_EQ(DBPrefab::Get(2).getHead(), (std::vector<int>{1, 2}));
  EXPECT_EQ(DBPrefab::Get(2).getBodyColor(), (std::vector<gs::Color>{gs::Color(1, 0, 0), gs::Color(0, 0, 1)}));
  EXPECT_EQ(DBPrefab::Get(1).getBodyColor(), std::vector<gs::Color>{gs::Color::white()});
  EXPECT_EQ(DBPosition::Get(2).getPrefabName(), "woman_head_1");
  EXPECT_EQ(DBPosition::Get(2).getPosition(), DataPosition::PositionType::头);
  EXPECT_EQ(DBMonster::Get(2).getHP(), 80);
  // Contain is the way to ask whether a row exists. Get on a missing id still hands out a view,
  // whose reads give 0 and log an error.
  EXPECT_FALSE(DBMonster::Contain(3));
  gs::LogCapture log;
  EXPECT_EQ(DBMonster::Get(3).getHP(), 0);
  EXPECT_TRUE(log.contains("sheet Monster has no row with id 3"));
}

TEST(Sheets, ABrokenSheetFailsBootNamingTheSheetRowAndColumn) {
  DataWorld w;
  // The sheet must be replaced before boot() reads it. The first row is valid and the second has
  // "x" as its id, so the error has to point at row 2, counting data rows from 1.
  w.writeSheet("Monster", datatest::sheet({"Id", "HP"}, {json::array({1, 100}), json::array({"x", 5})}));
  gs::LogCapture log;
  EXPECT_FALSE(w.boot());
  const std::string& e = DataManager::parseError();
  EXPECT_NE(e.find("sheet Monster"), std::string::npos) << e;
  EXPECT_NE(e.find(w.tmp.file("assets/db/Monster")), std::string::npos) << e;
  EXPECT_NE(e.find("row 2, column \"Id\""), std::string::npos) << e;
  EXPECT_TRUE(log.contains("DataManager.parseDB"));
  // Loading is all or nothing: Gun itself was fine, but one broken sheet discards the others too.
  EXPECT_EQ(DataManager::getDBData("Gun"), nullptr) << "nothing is kept from a failed load";
  EXPECT_FALSE(w.saveExists()) << "the save is not touched when boot fails";
}

TEST(Sheets, MissingOrWronglyScrambledSheetFailsBoot) {
  {
    DataWorld w;
    // Removed after the DataWorld has written its files and before boot() looks for them. Each
    // block uses its own world, so the two failures do not mix.
    gs::files::remove(w.tmp.file("assets/db/Level"));
    EXPECT_FALSE(w.boot());
    EXPECT_NE(DataManager::parseError().find("sheet Level"), std::string::npos);
    EXPECT_NE(DataManager::parseError().find("is missing"), std::string::npos);
  }
  {
    DataWorld w;
    // Scrambled with another sheet's name.
    std::string text = datatest::sheet({"Id"}, {json::array({1})}).dump();
    // The sheet name is part of the scrambling key. Undoing "Gun" scrambling with the name
    // "Prefab" gives garbage, so the mix-up surfaces as a JSON error and not as an error about
    // keys.
    CryptoUtil::Encrypt3(text, "Gun");
    gs::files::writeAtomic(w.tmp.file("assets/db/Prefab"), text);
    EXPECT_FALSE(w.boot());
    EXPECT_NE(DataManager::parseError().find("sheet Prefab"), std::string::npos);
    EXPECT_NE(DataManager::parseError().find("not valid JSON"), std::string::npos);
  }
}

TEST(Sheets, ParseDBRunsOnce) {
  DataWorld w;
  ASSERT_TRUE(w.boot());
  const DBData* gun = DataManager::getDBData("Gun");
  // With the file gone, a second real load would fail. A true result and the same pointer below
  // show that the loaded sheets were reused and pointers to them stay valid.
  gs::files::remove(w.tmp.file("assets/db/Gun"));
  EXPECT_TRUE(DataManager::parseDB());
  EXPECT_EQ(DataManager::getDBData("Gun"), gun);
}

// The sheets the build bakes from assets/sheets load and boot.
TEST(Sheets, ShippedSheetsBoot) {
  // No DataWorld is used here, so state left in the static services by earlier tests is cleared by
  // hand.
  datatest::resetAll();
  gs::test::TempDir files;
  auto& host = gs::HostBridge::install<gs::TestHost>();
  host.setFilesDir(files.path());
  gs::Resources shipped(gs::test::assetsDir());
  DataManager::setResources(&shipped);
  ASSERT_TRUE(DataManager::init()) << DataManager::parseError();
  int gift = 0;
  ASSERT_TRUE(DBConstant::GetInt(DBConstant::GiftGunId, gift));
  EXPECT_TRUE(DBGun::Contain(gift));
  EXPECT_TRUE(DBGun::Contain(1));
  // A mode the player can choose must have at least one level. This guards the shipped Mode and
  // Level sheets against drifting apart.
  for (int m : DBMode::getIds()) EXPECT_GT(DBLevel::getMaxStage(m), 0) << "listed mode " << m << " has levels";
  DataManager::setGameMode(101);
  EXPECT_TRUE(DataManager::isGiftUnlock());
  // DataManager was handed the address of the local `shipped`, so its state is reset while that
  // object still exists.
  datatest::resetAll();
}
