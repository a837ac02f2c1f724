// Coins, lives, fence health and records: rules, floors, events and when the file is written.
#include <gtest/gtest.h>

#include "tests/game/data/DataTestKit.h"

using datatest::DataWorld;
using datatest::EventLog;
using datatest::json;
using Ev = Constant::EventEnum;
using SD = GameData::StorageDataEnum;

namespace {
// Checks how coins, lives, fence health and records change, which events each change sends and
// whether the save file is touched. Tests put balances straight into the data model, call a
// DataManager operation, then compare its return value, the recorded events and the JSON on disk.
// The fixture starts in mode 101, so per-mode values sit under mode101_ keys until a test switches
// mode. Steps inside a test build on each other, because balances, recorded events and host call
// counts carry over.
struct Economy : datatest::BootedTest {
  void setCoins(float c) { gd().SetData(DataManager::getGameMode(), SD::Coin, c); }
};
}  // namespace

TEST_F(Economy, CoinsAreTruncatedAndChangeCoinZeroReannounces) {
  setCoins(5.9f);
  EXPECT_EQ(DataManager::getCoin(), 5);
  // The return value is the balance before the change, cut to a whole number: 5.9 gives 5. A
  // change of 0 still sends the event, with old and new both 5, and stores the cut value over 5.9.
  EXPECT_FLOAT_EQ(DataManager::changeCoin(0), 5.0f);
  ASSERT_EQ(events.of(Ev::CoinChange).size(), 1u);
  const gs::Value::List p = events.of(Ev::CoinChange)[0].payload;
  ASSERT_EQ(p.size(), 2u);
  EXPECT_TRUE(p[0].isFloat() && p[1].isFloat());
  EXPECT_FLOAT_EQ(p[0].asFloat(), 5.0f);
  EXPECT_FLOAT_EQ(p[1].asFloat(), 5.0f);
  EXPECT_FLOAT_EQ(DataManager::gameData().GetData<float>(101, SD::Coin), 5.0f) << "the fraction is dropped";
}

TEST_F(Economy, CoinsNeverDropBelowZeroAndOnlyChangeMemory) {
  setCoins(30);
  json before = disk();
  // 30 - 100 is held at 0, yet the call returns the old balance of 30. A caller that needs the new
  // balance must read it afterwards.
  EXPECT_FLOAT_EQ(DataManager::changeCoin(-100), 30.0f);
  EXPECT_EQ(DataManager::getCoin(), 0);
  auto e = events.of(Ev::CoinChange);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_FLOAT_EQ(e[0].payload[0].asFloat(), 30.0f);
  EXPECT_FLOAT_EQ(e[0].payload[1].asFloat(), 0.0f);
  // Only the old balance is cut, not the sum: 0 + 12.75 is stored as 12.75, and the fraction stays
  // until the next change.
  DataManager::changeCoin(12.75f);
  EXPECT_FLOAT_EQ(DataManager::gameData().GetData<float>(101, SD::Coin), 12.75f);
  EXPECT_EQ(disk(), before) << "changeCoin does not write the file";
}

TEST_F(Economy, BuyingALifeWithoutCoinsOnlyReannouncesTheBalance) {
  // One coin short of the 100 that the next test sees charged.
  setCoins(99);
  EXPECT_EQ(DataManager::changeLife(1), 3);
  EXPECT_EQ(events.ids(), std::vector<Ev>{Ev::CoinChange});
  EXPECT_EQ(DataManager::getLife(), 3);
  EXPECT_EQ(DataManager::getCoin(), 99);
}

TEST_F(Economy, BuyingLivesChargesThePriceOnceAnnouncesThenSaves) {
  setCoins(250);
  // Starts as true so that the test also fails if the handler never runs.
  bool savedBeforeEvent = true;
  // The handler reads the file while the event is being sent, which shows whether the save has
  // happened yet.
  EventManager::Instance().Register(Ev::LifeChange, [&](const EventArgs&) {
    savedBeforeEvent = disk()["mode101_Life"] == 5;
  });
  // Two lives cost 100, not 200: 250 - 100 = 150, and 3 + 2 = 5 lives. The coins are charged
  // first, so CoinChange comes before LifeChange.
  EXPECT_EQ(DataManager::changeLife(2), 5);
  EXPECT_EQ(events.ids(), (std::vector<Ev>{Ev::CoinChange, Ev::LifeChange}));
  EXPECT_EQ(events.of(Ev::LifeChange)[0].payload[0].asInt(), 5);
  EXPECT_TRUE(events.of(Ev::LifeChange)[0].payload[0].isInt());
  EXPECT_EQ(DataManager::getCoin(), 150) << "the price is charged once per call";
  EXPECT_FALSE(savedBeforeEvent) << "LifeChange is emitted before the save";
  EXPECT_EQ(disk()["mode101_Life"], 5);
  EXPECT_EQ(disk()["mode101_Coin"], 150.0) << "the save carries the charge";
}

TEST_F(Economy, LivesFloorAtZeroAndStillAnnounce) {
  DataManager::gameData().SetData(101, SD::Life, 0);
  // Losing a life needs no coins. The count stays at 0, but the event is still sent, unlike the
  // change of 0 below.
  EXPECT_EQ(DataManager::changeLife(-1), 0);
  ASSERT_EQ(events.of(Ev::LifeChange).size(), 1u);
  EXPECT_EQ(events.of(Ev::LifeChange)[0].payload[0].asInt(), 0);
  EXPECT_EQ(DataManager::changeLife(0), 0);
  EXPECT_EQ(events.entries().size(), 1u) << "a change of 0 does nothing";
}

TEST_F(Economy, FenceRepairsAreChargedUpToFullHealth) {
  // The mode is switched first because changeFenceHP works on the current mode's fence and coins.
  DataManager::setGameMode(104);
  DataManager::gameData().SetData(104, SD::FenceHP, 95);
  DataManager::gameData().SetData(104, SD::Coin, 60.0f);
  // Starts as false, the reverse of the life test, because here the handler must run and must find
  // the new value on disk.
  bool savedBeforeEvent = false;
  EventManager::Instance().Register(Ev::FenceChange, [&](const EventArgs&) {
    savedBeforeEvent = disk()["mode104_FenceHP"] == 105;
  });
  // The limit is checked before the repair and not after it: 95 is below 100, so the whole 10 is
  // added and gives 105. The repair costs 50 coins, 60 - 50 = 10.
  EXPECT_EQ(DataManager::changeFenceHP(10), 105) << "may pass full health";
  EXPECT_EQ(events.ids(), (std::vector<Ev>{Ev::CoinChange, Ev::FenceChange}));
  EXPECT_TRUE(savedBeforeEvent) << "the fence is saved before FenceChange";
  EXPECT_EQ(DataManager::getCoin(), 10);
  events.clear();
  DataManager::gameData().SetData(104, SD::FenceHP, 100);
  // The 10 coins left could not pay for a repair, and an unpaid repair sends CoinChange. The empty
  // event list therefore shows that full health is checked before the coins.
  EXPECT_EQ(DataManager::changeFenceHP(10), 100);
  EXPECT_TRUE(events.entries().empty()) << "nothing happens at full health";
}

TEST_F(Economy, FenceRepairWithoutCoinsAndDamageFloors) {
  DataManager::setGameMode(104);
  DataManager::gameData().SetData(104, SD::FenceHP, 40);
  // One coin below the repair price of 50, so the fence stays at 40 and only the balance is
  // announced.
  DataManager::gameData().SetData(104, SD::Coin, 49.0f);
  EXPECT_EQ(DataManager::changeFenceHP(10), 40);
  EXPECT_EQ(events.ids(), std::vector<Ev>{Ev::CoinChange});
  events.clear();
  // 40 - 70 is held at 0. Damage skips the coin step, so no CoinChange appears, and the result is
  // written at once.
  EXPECT_EQ(DataManager::changeFenceHP(-70), 0);
  EXPECT_EQ(events.ids(), std::vector<Ev>{Ev::FenceChange});
  EXPECT_EQ(events.entries()[0].payload[0].asInt(), 0);
  EXPECT_EQ(disk()["mode104_FenceHP"], 0);
  EXPECT_EQ(DataManager::getCoin(), 49) << "damage costs nothing";
}

TEST_F(Economy, RecordsKeepTheBestSingleFight) {
  GameData& gd = DataManager::gameData();
  gd.SetData(101, SD::KillNum, 500);
  gd.SetData(101, SD::BestKillNum, 10);
  // The total grows to 500 + 12 = 512, but the record is compared with the 12 passed in, not with
  // the total. Unlike changeCoin, this returns the new value.
  EXPECT_EQ(DataManager::changeKillNum(12), 512);
  EXPECT_EQ(DataManager::getBestKillNum(), 12);
  EXPECT_EQ(DataManager::changeKillNum(12), 524);
  EXPECT_EQ(DataManager::getBestKillNum(), 12) << "equal leaves the record";
  EXPECT_EQ(DataManager::changeKillNum(3), 527);
  EXPECT_EQ(DataManager::getBestKillNum(), 12);
  EXPECT_FLOAT_EQ(DataManager::changeScore(2.5f), 2.5f);
  EXPECT_FLOAT_EQ(DataManager::getBestScore(), 2.5f);
  DataManager::changeHitNum(30);
  DataManager::changeRescueNum(2);
  EXPECT_EQ(DataManager::getBestHitNum(), 30);
  EXPECT_EQ(DataManager::getBestRescueNum(), 2);
  EXPECT_EQ(DataManager::changeWaveNum(4), 4);
  EXPECT_EQ(DataManager::changeGameTime(60), 60);
  EXPECT_TRUE(events.entries().empty()) << "progress changes announce nothing";
}

TEST_F(Economy, MemoryOnlyOperationsLeaveTheFileAlone) {
  // The whole document is compared, so a write by any of the calls below would show up.
  json before = disk();
  DataManager::setStage(2);
  DataManager::setScore(3.0f);
  DataManager::changeKillNum(5);
  DataManager::setBestHitNum(8);
  DataManager::setRescueZombieSpeed(1.5f);
  DataManager::setGun1(2);
  DataManager::setIsMainWeapon(false);
  DataManager::changeCoin(10);
  EXPECT_EQ(disk(), before);
  // One Save writes the pending per-mode and global values together.
  DataManager::Save();
  EXPECT_EQ(disk()["mode101_Stage"], 2);
  EXPECT_EQ(disk()["RescueZombieSpeed"], 1.5);
}

TEST_F(Economy, GlobalSettersWriteAtOnce) {
  // Each value is checked on disk with no Save in between. RescueZombieSpeed is a global key too,
  // but the test above shows that its setter only changes memory.
  DataManager::setTrainZombieAmount(6);
  EXPECT_EQ(disk()["TrainZombieAmount"], 6);
  DataManager::setTrainZombieInterval(2.5f);
  EXPECT_EQ(disk()["TrainZombieInterval"], 2.5);
  // The setter speaks of life, but the key it writes is TrainHPNoLimit.
  DataManager::setTrainLifeNoLimit(true);
  EXPECT_EQ(disk()["TrainHPNoLimit"], true);
  EXPECT_TRUE(DataManager::getTrainLifeNoLimit());
  DataManager::setTrainZombieTypes({2, 4});
  EXPECT_EQ(disk()["TrainZombieTypes"], json::array({2, 4}));
  std::vector<int> types = DataManager::getTrainZombieTypes();
  types.push_back(9);
  EXPECT_EQ(DataManager::getTrainZombieTypes(), (std::vector<int>{2, 4})) << "the getter hands out a copy";
  DataManager::setTrainBulletNoLimit(true);
  EXPECT_EQ(disk()["TrainBulletNoLimit"], true);
}

TEST_F(Economy, AChannelWithoutGoogleCountsAsRated) {
  // The answer has to be in place before the first rating question, because the channel is asked
  // for only once.
  w.host->answerString("getChannel", "desktop");
  EXPECT_TRUE(DataManager::isRate());
  EXPECT_FALSE(DataManager::isNeedRate());
}

TEST_F(Economy, OnGoogleTheRateFlagDecides) {
  w.host->answerString("getChannel", "googleplay");
  EXPECT_FALSE(DataManager::isRate());
  EXPECT_TRUE(DataManager::isNeedRate());
  DataManager::setStage(2);
  EXPECT_FALSE(DataManager::isNeedRate()) << "only before the second level";
  // The stage goes back to 0 before the mode changes, so the mode alone can explain the next
  // false. setStage writes to the current mode, so the order matters.
  DataManager::setStage(0);
  DataManager::setGameMode(104);
  EXPECT_FALSE(DataManager::isNeedRate()) << "only in the corridor";
  DataManager::setGameMode(101);
  DataManager::setRate();
  EXPECT_TRUE(DataManager::isRate());
  EXPECT_EQ(disk()["Rate"], true);
  EXPECT_EQ(w.host->count("getChannel"), 1) << "the channel is asked once";
}

TEST_F(Economy, BodiesBreakUnlessUnderReview) {
  // The answer is set before the first call because that call's result is kept for later ones.
  w.host->answerBool("isAudit", true);
  EXPECT_FALSE(DataManager::isBodyBroken());
  EXPECT_EQ(w.host->count("isAudit"), 1);
  DataManager::isBodyBroken();
  EXPECT_EQ(w.host->count("isAudit"), 1) << "asked once";
}
