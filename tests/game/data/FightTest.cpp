// The fight's values and its boundaries: entering, leaving, the end of the fight screen and
// the end of a run of the mode.
#include <gtest/gtest.h>

#include "tests/game/data/DataTestKit.h"

using datatest::DataWorld;
using datatest::EventLog;
using datatest::json;
using Ev = Constant::EventEnum;
using SD = GameData::StorageDataEnum;
using TD = GameData::TempDataEnum;
using Tracks = std::vector<std::pair<std::string, std::string>>;

// Checks what a fight does to the data, from entering it to a win or a loss, the closing of the
// fight screen and the end of a whole run. recordEnterGame clears the fight's values, the change
// and cal calls fill them, and recordExitGame moves them into the mode's stored totals and
// records, so tests follow that order. Time comes from the test world's clock, and tracking calls
// are read back from the test host. Tests clear recorded calls and events midway so that only the
// step under test remains.
struct Fight : datatest::BootedTest {};

TEST_F(Fight, FightCountersAnnounceBeforeAndAfter) {
  // The first four counters return the value before the change, hence the zeros, and send the old
  // and new values in their event.
  EXPECT_FLOAT_EQ(DataManager::changeGameCoin(2.5f), 0.0f);
  EXPECT_FLOAT_EQ(DataManager::changeGameScore(4), 0.0f);
  EXPECT_EQ(DataManager::changeGameHitNum(3), 0);
  EXPECT_EQ(DataManager::changeGameRescueNum(1), 0);
  // Wave and HP return the new value instead, 0 + 2 = 2 and 10 - 4 = 6, and send no event, so only
  // four ids are expected below.
  EXPECT_EQ(DataManager::changeGameWaveNum(2), 2);
  EXPECT_FLOAT_EQ(DataManager::changeGameHP(-4), 6.0f);
  ASSERT_EQ(events.ids(), (std::vector<Ev>{Ev::GameCoinChange, Ev::GameScoreChange, Ev::GameHitNumChange,
                                           Ev::GameRescueNumChange}));
  const auto& coin = events.entries()[0].payload;
  EXPECT_TRUE(coin[0].isFloat() && coin[1].isFloat());
  EXPECT_FLOAT_EQ(coin[1].asFloat(), 2.5f);
  const auto& hits = events.entries()[2].payload;
  EXPECT_TRUE(hits[0].isInt() && hits[1].isInt());
  EXPECT_EQ(hits[1].asInt(), 3);
}

TEST_F(Fight, EachKillCountsOneWhateverIsLeft) {
  // The argument is not added to the count. It is passed on as the second payload value, after the
  // new count, so 7 given twice yields (1, 7) and (2, 7).
  EXPECT_EQ(DataManager::changeGameKillNum(7), 1);
  EXPECT_EQ(DataManager::changeGameKillNum(7), 2);
  auto kills = events.of(Ev::GameKillNumChange);
  ASSERT_EQ(kills.size(), 2u);
  EXPECT_EQ(kills[0].payload[0].asInt(), 1);
  EXPECT_EQ(kills[0].payload[1].asInt(), 7);
  EXPECT_EQ(kills[1].payload[0].asInt(), 2);
  EXPECT_EQ(kills[1].payload[1].asInt(), 7);
}

TEST_F(Fight, HitsPayByTheGunInHand) {
  // Gun 2: Money 2, Sort 20.
  gd().SetData(101, SD::Gun1, 2);
  // The main weapon is in hand by default, so Gun1 decides the pay: 1.5 times Money 2 is 3 coins.
  DataManager::calGameCoin(1.5f);
  DataManager::calGameScore(50);
  EXPECT_FLOAT_EQ(DataManager::getGameCoin(), 3.0f);
  EXPECT_FLOAT_EQ(DataManager::getGameScore(), 10.0f);
}

TEST_F(Fight, EnteringResetsTheFightSavesAndTracks) {
  gd().SetData(101, SD::Stage, 1);
  gd().SetData(101, SD::Gun1, 2);
  gd().SetData(101, SD::Gun2, 4);
  // Puts one kill on the counter so that the reset on entering can be seen.
  DataManager::changeGameKillNum(0);
  DataManager::recordEnterGame();
  EXPECT_EQ(DataManager::getGameKillNum(), 0);
  // While the fight runs this value holds its start time in seconds. recordExitGame later replaces
  // it with the duration.
  EXPECT_EQ(DataManager::getInGameTime(), static_cast<int>(kStartMs / 1000));
  EXPECT_EQ(DataManager::mCurGunTime, static_cast<int>(kStartMs / 1000));
  EXPECT_EQ(w.readSave()["mode101_Gun2"], 4) << "entering saves";
  // The values are the mode followed by a four-digit number, so gun 4 in mode 101 becomes 1010004.
  EXPECT_EQ(w.tracked(), (Tracks{{"enter_mode", "1010002"},
                                 {"loss_enter_mode", ""},
                                 {"use_gun1", "1010002"},
                                 {"use_gun2", "1010004"}}));
  w.host->clearCalls();
  // A Gun2 of 0 means that no secondary gun is carried.
  gd().SetData(101, SD::Gun2, 0);
  DataManager::recordEnterGame();
  EXPECT_EQ(w.tracked(), (Tracks{{"enter_mode", "1010002"}, {"use_gun1", "1010002"}}))
      << "the funnel event once per save; no secondary gun, no use_gun2";
  // The event's name is kept in the save, which is what stops it from being sent on the second
  // entry.
  EXPECT_EQ(w.readSave()["TrackRecord"], json::array({"loss_enter_mode"}));
}

TEST_F(Fight, AWinRaisesTheStageAndMovesTheFightIntoTheRecords) {
  DataManager::recordEnterGame();
  // The fraction shows the difference between the two reads below: getCoin gives 40, while the
  // file holds 40.5.
  DataManager::changeGameCoin(40.5f);
  // Two calls make two kills, whatever the arguments 3 and 2 say.
  DataManager::changeGameKillNum(3);
  DataManager::changeGameKillNum(2);
  DataManager::changeGameHitNum(9);
  DataManager::changeGameRescueNum(1);
  DataManager::changeGameWaveNum(2);
  DataManager::changeGameScore(7);
  w.advanceSeconds(95);
  // Drops what entering and the counters produced, so the checks below see only what leaving does.
  w.host->clearCalls();
  events.clear();
  DataManager::recordExitGame(true);
  EXPECT_EQ(DataManager::getStage(), 1);
  EXPECT_EQ(w.tracked(), (Tracks{{"level", "1010001"}}));
  EXPECT_EQ(DataManager::getCoin(), 40);
  EXPECT_EQ(DataManager::getKillNum(), 2);
  EXPECT_EQ(DataManager::getBestKillNum(), 2);
  EXPECT_EQ(DataManager::getHitNum(), 9);
  EXPECT_EQ(DataManager::getRescueNum(), 1);
  EXPECT_EQ(DataManager::getWaveNum(), 2);
  EXPECT_EQ(DataManager::getInGameTime(), 95) << "the fight's time becomes its duration";
  EXPECT_EQ(DataManager::getGameTime(), 95);
  EXPECT_FLOAT_EQ(DataManager::getBestScore(), 7.0f);
  // The stage is raised before the score is worked out: stage 1 and 2 kills give 1 + 2 / 10000 =
  // 1.0002.
  EXPECT_FLOAT_EQ(DataManager::getScore(), 1.0002f) << "stage plus kills / 10000 in modes 101-104";
  // Gun 1 was in hand for the whole fight, so it gets all 95 seconds.
  EXPECT_EQ(DataManager::getWeaponTime(1), 95);
  EXPECT_EQ(events.ids(), std::vector<Ev>{Ev::CoinChange}) << "a win announces only the coins";
  json doc = w.readSave();
  EXPECT_EQ(doc["mode101_Stage"], 1);
  EXPECT_EQ(doc["mode101_Coin"], 40.5);
  EXPECT_EQ(doc["mode101_WeaponTime"]["1"], 95);
  EXPECT_EQ(DataManager::getGameKillNum(), 2) << "the fight's values stay for the result panels";
}

TEST_F(Fight, WinningTheLastLevelKeepsTheStage) {
  // Stage 3 is the top for mode 101, so a win adds nothing and no level event is tracked. Mode 104
  // goes further, as the defense test below moves from 3 to 4.
  gd().SetData(101, SD::Stage, 3);
  DataManager::recordEnterGame();
  w.host->clearCalls();
  DataManager::recordExitGame(true);
  EXPECT_EQ(DataManager::getStage(), 3);
  EXPECT_TRUE(w.tracked().empty());
}

TEST_F(Fight, ALossCostsALife) {
  DataManager::recordEnterGame();
  events.clear();
  // A loss takes one of the 3 starting lives and leaves the stage alone. The life is announced
  // before the coins, and CoinChange is sent even though nothing was earned.
  DataManager::recordExitGame(false);
  EXPECT_EQ(DataManager::getLife(), 2);
  EXPECT_EQ(DataManager::getStage(), 0);
  EXPECT_EQ(events.ids(), (std::vector<Ev>{Ev::LifeChange, Ev::CoinChange}));
}

TEST_F(Fight, DefenseScoreIsStageAndKills) {
  DataManager::setGameMode(104);
  gd().SetData(104, SD::Stage, 3);
  // 2490 stored kills plus the 10 below make 2500. With the stage raised to 4 the score is 4 +
  // 2500 / 10000 = 4.25, so it uses the mode's total and not only this fight's kills.
  gd().SetData(104, SD::KillNum, 2490);
  DataManager::recordEnterGame();
  for (int i = 0; i < 10; ++i) DataManager::changeGameKillNum(0);
  DataManager::recordExitGame(true);
  EXPECT_EQ(DataManager::getStage(), 4);
  EXPECT_FLOAT_EQ(DataManager::getScore(), 4.25f);
}

TEST_F(Fight, OtherModesKeepTheirScore) {
  DataManager::setGameMode(105);
  DataManager::recordEnterGame();
  // Outside modes 101 to 104 the fight's own score is stored as it is.
  DataManager::changeGameScore(12);
  DataManager::recordExitGame(true);
  EXPECT_FLOAT_EQ(DataManager::getScore(), 12.0f);
  EXPECT_EQ(DataManager::getStage(), 0) << "mode 105 has no levels here";
}

TEST_F(Fight, LeavingTheFightScreen) {
  // Puts the secondary weapon in hand while Gun2 is still 0, a state that gameOver has to correct.
  gd().SetData(101, SD::IsMainWeapon, false);
  DataManager::mLastRandGunId = 4;
  DataManager::setRecommendGuns(0, 4);
  DataManager::gameOver();
  EXPECT_EQ(DataManager::mRecommendGun2, 0);
  EXPECT_EQ(DataManager::mLastRandGunId, 0);
  EXPECT_TRUE(gd().GetData<bool>(101, SD::IsMainWeapon)) << "no secondary gun: the main one is in hand";

  DataManager::setGameMode(109);
  gd().SetData(109, SD::Coin, 80.0f);
  // The record is set to show that this reset spares it. The reset of training at program start
  // clears records as well.
  gd().SetData(109, SD::BestKillNum, 5);
  DataManager::gameOver();
  EXPECT_EQ(w.readSave()["mode109_Coin"], 0.0) << "training resets and writes";
  EXPECT_EQ(w.readSave()["mode109_BestKillNum"], 5);
}

TEST_F(Fight, EndingARunTakesBackTheTwoMostUsedGuns) {
  gd().SetData(101, SD::GunList, json::array({1, 5, 6, 8, 9}));
  gd().SetData(101, SD::AdWeapon, json::array({6, 8}));
  // By time used the order is 5, 1, 8, 9. Gun 1 is passed over, so 5 and 8 are taken, which leaves
  // 1, 6 and 9. Gun 8 also leaves AdWeapon.
  gd().SetData(101, SD::WeaponTime, json{{"5", 300}, {"1", 200}, {"8", 100}, {"9", 50}});
  gd().SetData(101, SD::Coin, 999.0f);
  gd().SetData(101, SD::BestScore, 3.0f);
  DataManager::resetModeData();
  json doc = w.readSave();
  EXPECT_EQ(doc["mode101_GunList"], json::array({1, 6, 9}));
  EXPECT_EQ(doc["mode101_AdWeapon"], json::array({6}));
  // The usage times end up empty, not at the first-start default that lists gun 1 with 0.
  EXPECT_EQ(doc["mode101_WeaponTime"], json::object());
  EXPECT_EQ(doc["mode101_Coin"], 0.0);
  EXPECT_EQ(doc["mode101_BestScore"], 3.0);
}

TEST_F(Fight, EndingARunNeverTakesTheFirstOrTheGiftGun) {
  gd().SetData(101, SD::GunList, json::array({1, 6, 3}));
  // Guns 6 and 1 lead the list but are passed over without using up a turn, so gun 3 is taken
  // despite its 10 seconds.
  gd().SetData(101, SD::WeaponTime, json{{"6", 900}, {"1", 800}, {"3", 10}});
  DataManager::resetModeData();
  EXPECT_EQ(w.readSave()["mode101_GunList"], json::array({1, 6}));
}
