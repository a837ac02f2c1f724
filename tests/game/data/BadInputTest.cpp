// Saves and sheets from outside: numbers beyond a double, beyond an int or of the wrong kind.
// A save that cannot be read is kept aside and the game starts from defaults; a sheet that
// cannot be read fails boot naming the sheet, the row and the column; values a player can edit
// never overflow what they are added to.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "engine/core/Log.h"
#include "game/data/DBMonster.h"
#include "tests/game/data/DataTestKit.h"

using datatest::DataWorld;
using datatest::json;

namespace {

// Takes raw text because the numbers under test cannot pass through a json value: 1e400 has no
// finite double to be stored in. The parameter is a copy, since Encrypt3 changes its argument in
// place.
std::string scrambledSave(std::string text) {
  CryptoUtil::Encrypt3(text, "");
  return text;
}

// Returns the first file whose name starts with the prefix, or an empty string if there is none.
// The folder must exist, or the iterator throws.
std::string keptAside(const DataWorld& w) {
  for (const auto& e : std::filesystem::directory_iterator(w.tmp.file("files/data")))
    if (e.path().filename().string().rfind("storage.dat.bad-", 0) == 0) return e.path().string();
  return {};
}

TEST(BadSave, ANumberBeyondADoubleKeepsTheSaveAsideAndStartsFromDefaults) {
  // A double ends near 1.8e308, so each of these fails in the parser itself. The third hides the
  // number in a nested object, and the first carries a good field beside the bad one.
  const char* cases[] = {
      R"({"mode101_Coin": 1e400, "UserId": "abc"})",
      R"({"mode101_Coin": -1e400})",
      R"({"mode101_WeaponTime": {"1": 1e999}})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    DataWorld w;
    gs::files::createDirectories(w.tmp.file("files/data"));
    ASSERT_TRUE(gs::files::writeAtomic(w.savePath(), scrambledSave(text)));
    gs::LogCapture log;
    ASSERT_TRUE(w.boot());
    std::string aside = keptAside(w);
    ASSERT_FALSE(aside.empty());
    // The file kept aside holds the same bytes as were written, so nothing of the player's save is
    // lost.
    EXPECT_EQ(*gs::files::readAll(aside), scrambledSave(text));
    EXPECT_TRUE(log.contains("number overflow")) << "the reason is said";
    EXPECT_TRUE(log.contains(aside));
    EXPECT_EQ(DataManager::getCoin(), 0);
    EXPECT_TRUE(w.readSave().is_object()) << "a fresh save is written";
  }
}

TEST(BadSave, AValueOutOfRangeOrOfTheWrongKindReadsAsZero) {
  struct Case {
    const char* key;
    json value;
    int (*read)();
  };
  // The keys carry the mode that boot() selects by default, so the getters read these very fields.
  // The values miss in different ways: 1e30 is beyond an int, "1e39" is text beyond a float (about
  // 3.4e38), and 2.5 is not whole and gives 0, not 2.
  const Case cases[] = {
      {"mode101_KillNum", 1e30, [] { return DataManager::getKillNum(); }},
      {"mode101_KillNum", -1e30, [] { return DataManager::getKillNum(); }},
      {"mode101_KillNum", 99999999999LL, [] { return DataManager::getKillNum(); }},
      {"mode101_KillNum", "many", [] { return DataManager::getKillNum(); }},
      {"mode101_KillNum", json::array(), [] { return DataManager::getKillNum(); }},
      {"mode101_Coin", 1e300, [] { return DataManager::getCoin(); }},
      {"mode101_Coin", "1e39", [] { return DataManager::getCoin(); }},
      {"mode101_Stage", 2.5, [] { return DataManager::getStage(); }},
      {"mode101_Gun2", json::object(), [] { return DataManager::getGun2(); }},
      {"mode101_WeaponTime", {{"1", 1e30}}, [] { return DataManager::getWeaponTime(1); }},
      {"mode101_WeaponTime", "x", [] { return DataManager::getWeaponTime(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    DataWorld w;
    w.writeSave(json{{c.key, c.value}});
    ASSERT_TRUE(w.boot());
    EXPECT_EQ(c.read(), 0);
    // Adding to what was read starts from zero.
    DataManager::changeKillNum(1);
    DataManager::addWeaponTime(1, 2);
    EXPECT_GE(DataManager::getKillNum(), 0);
  }
}

TEST(BadSave, CountersAPlayerCanEditStopAtTheLimitInsteadOfWrapping) {
  DataWorld w;
  // Each counter sits at or just under its limit: HitNum at INT_MAX - 1 would pass it by 4 when 5
  // is added. Coin and Score sit near the end of a float instead.
  w.writeSave(json{{"mode101_KillNum", INT_MAX}, {"mode101_HitNum", INT_MAX - 1}, {"mode101_WaveNum", INT_MAX},
                   {"mode101_GameTime", INT_MAX}, {"mode101_Life", INT_MAX}, {"mode101_Coin", 3.0e38},
                   {"mode101_WeaponTime", {{"1", INT_MAX}}}, {"mode101_Score", 3.4e38}});
  ASSERT_TRUE(w.boot());
  EXPECT_EQ(DataManager::changeKillNum(5), INT_MAX);
  EXPECT_EQ(DataManager::changeHitNum(5), INT_MAX);
  EXPECT_EQ(DataManager::changeWaveNum(5), INT_MAX);
  EXPECT_EQ(DataManager::changeGameTime(5), INT_MAX);
  EXPECT_EQ(DataManager::getCoin(), INT_MAX) << "a coin total beyond an int reads as the largest int";
  // 3.0e38 + 3.0e38 is beyond a float and would become infinity; the getter must still give the
  // largest int.
  DataManager::changeCoin(3.0e38f);
  EXPECT_EQ(DataManager::getCoin(), INT_MAX);
  EXPECT_TRUE(std::isfinite(DataManager::changeScore(3.4e38f)));
  DataManager::addWeaponTime(1, 100);
  EXPECT_EQ(DataManager::getWeaponTime(1), INT_MAX);
  // Negative changes at the other end.
  w.writeSave(json{{"mode101_KillNum", INT_MIN}});
  // The running game keeps its values in memory, so the new save counts only after a reboot.
  ASSERT_TRUE(w.reboot());
  EXPECT_EQ(DataManager::changeKillNum(-5), INT_MIN);
}

TEST(BadSave, FightTimesPastTheYear2038AreMeasuredInFull) {
  DataWorld w;
  ASSERT_TRUE(w.boot());
  w.setClock(4102444800000LL);  // 2100-01-01, beyond a 32-bit count of seconds
  DataManager::recordEnterGame();
  // The difference is small, but both clock readings are about 4.1 billion seconds, beyond the
  // 2147483647 of an int. Narrowing either one before subtracting would spoil the 95.
  w.advanceSeconds(95);
  DataManager::recordExitGame(true);
  EXPECT_EQ(DataManager::getInGameTime(), 95);
  EXPECT_EQ(DataManager::getGameTime(), 95);
  EXPECT_EQ(DataManager::getWeaponTime(DataManager::getGun1()), 95);
}

TEST(BadSheet, ABadCellFailsBootNamingTheSheetRowAndColumn) {
  struct Case {
    const char* text;  // the Monster sheet
    const char* says;  // a piece of the boot error
  };
  // Rows and columns are counted from 1 in the messages, while keys[1] counts from 0. In the sheet
  // with the stray comma the fault falls in a third cell; there are only two keys, so the column
  // is given by number and not by name.
  const Case cases[] = {
      {R"({"keys": ["Id", "HP"], "datas": [[1, 100], [2, 1e400]]})", "row 2, column \"HP\": not valid JSON"},
      {R"({"keys": ["Id", "HP"], "datas": [[1, 100], [2, -1e400]]})", "number overflow parsing '-1e400'"},
      {R"({"keys": ["Id", "HP"], "datas": [[1e400, 100]]})", "row 1, column \"Id\""},
      {R"({"keys": ["Id", "HP"], "datas": [[1, 100], [2, 5,]]})", "row 2, column 3: not valid JSON (parse error at line 1"},
      {R"({"keys": ["Id", 1e400], "datas": []})", "keys[1]: not valid JSON"},
      {R"({"keys": ["Id", "HP"], "datas": [[1e30, 100]]})", "row 1, column \"Id\": \"1e+30\" is not a whole number"},
      {R"({"keys": ["Id", "HP"], "datas": [[2.5, 100]]})", "row 1, column \"Id\": \"2.5\" is not a whole number"},
      {R"({"keys": ["Id", "HP"], "datas": [[1, {"hp": 1}]]})", "row 1, column \"HP\": a cell must be text or a number"},
      {R"({"keys": ["Id", "HP"], "datas": [[1]]})", "row 1: 1 cells for 2 columns"},
      {R"({"keys": ["Id", "HP"], "datas": {"1": [1, 2]}})", "no \"datas\" array"},
      {R"({"keys": "Id", "datas": []})", "no \"keys\" array"},
      {R"([1])", "the sheet is not a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DataWorld w;
    // Written as text, because several of these sheets are not valid JSON and could not be built
    // as a json value.
    w.writeSheetText("Monster", c.text);
    gs::LogCapture log;
    EXPECT_FALSE(w.boot());
    const std::string& e = DataManager::parseError();
    EXPECT_NE(e.find("sheet Monster"), std::string::npos) << e;
    EXPECT_NE(e.find(c.says), std::string::npos) << e;
  }
}

TEST(BadSheet, ANumberBeyondAnIntOrAFloatInACellReadsAsZero) {
  DataWorld w;
  // In the Id column 1e30 stops the boot, as the test above shows; in HP the same number loads and
  // reads as 0. The second row tries the same with digits held as text.
  w.writeSheet("Monster", datatest::sheet({"Id", "HP", "MonsterPrefab"},
                                          {json::array({1, 1e30, "1e39"}), json::array({2, "99999999999", 1e300})}));
  ASSERT_TRUE(w.boot());
  gs::LogCapture log;
  EXPECT_EQ(DBMonster::Get(1).getHP(), 0);
  EXPECT_EQ(DBMonster::Get(2).getHP(), 0);
}

}  // namespace
