// Owned guns, the loadout, use time, unlocks, the gift gun, the lent gun and ammunition.
#include <gtest/gtest.h>

#include "game/data/JsonLists.h"
#include "tests/game/data/DataTestKit.h"

using datatest::DataWorld;
using datatest::EventLog;
using datatest::json;
using Ev = Constant::EventEnum;
using SD = GameData::StorageDataEnum;
using Tracks = std::vector<std::pair<std::string, std::string>>;

// Drives the weapon rules of DataManager on a freshly booted save, in mode 101 until a test
// changes it, owning guns 1 and 6. Tests put values straight into the saved data through gd(),
// call the DataManager operation, then look at its getters, the raised events, the tracking calls
// and the save file. Saved data is kept per mode, while a lent gun lives only in DataManager and
// lies over the saved loadout. That is why tests compare the getters with the stored values.
struct Weapons : datatest::BootedTest {};

TEST_F(Weapons, BuyingAGun) {
  // Writing the balance directly raises no event, so the one CoinChange below belongs to the
  // purchase.
  gd().SetData(101, SD::Coin, 1000.0f);
  EXPECT_TRUE(DataManager::addGun(3));  // 800 coins
  EXPECT_EQ(DataManager::getCoin(), 200);
  EXPECT_EQ(DataManager::getGunList(), (std::vector<int>{1, 6, 3}));
  EXPECT_TRUE(DataManager::hasGun(3));
  EXPECT_EQ(events.ids(), std::vector<Ev>{Ev::CoinChange});
  // The tracked id is the mode followed by the gun in four digits: mode 101 and gun 3 give
  // 1010003.
  EXPECT_EQ(w.tracked(), (Tracks{{"buy_gun", "1010003"}}));
  // Read from the file, not from memory: a purchase is saved at once, with the gun and the new
  // balance of 1000 - 800 = 200 together.
  json doc = w.readSave();
  EXPECT_EQ(doc["mode101_GunList"], json::array({1, 6, 3}));
  EXPECT_EQ(doc["mode101_Coin"], 200.0);
}

TEST_F(Weapons, BuyingAnOwnedGunOrWithoutCoins) {
  events.clear();
  EXPECT_FALSE(DataManager::addGun(1));
  EXPECT_TRUE(events.entries().empty()) << "an owned gun: no event";
  // One coin short of the price of 800, so the comparison is tested right at its edge.
  gd().SetData(101, SD::Coin, 799.0f);
  EXPECT_FALSE(DataManager::addGun(3));
  EXPECT_EQ(events.ids(), std::vector<Ev>{Ev::CoinChange}) << "the balance is re-announced";
  EXPECT_FALSE(DataManager::hasGun(3));
  EXPECT_EQ(DataManager::getCoin(), 799);
  // Neither refusal is tracked, since only completed purchases are.
  EXPECT_TRUE(w.tracked().empty());
}

TEST_F(Weapons, GunsAreFreeWhereTheModeHasNoGold) {
  DataManager::setGameMode(109);
  EXPECT_TRUE(DataManager::addGun(8));
  EXPECT_TRUE(DataManager::hasGun(8));
  // No coins move in a mode without gold, so no CoinChange is raised, but the purchase is still
  // tracked.
  EXPECT_TRUE(events.entries().empty());
  EXPECT_EQ(w.tracked(), (Tracks{{"buy_gun", "1090008"}}));
}

TEST_F(Weapons, ALentGunCountsOnlyInCorridorAndDefense) {
  gd().SetData(101, SD::Gun2, 3);
  // Both modes store the same second gun, so a different answer after the mode change can only
  // come from the lending rule.
  gd().SetData(102, SD::Gun2, 3);
  // The arguments are the lent gun for the main slot and for the secondary slot, with 0 for none.
  DataManager::setRecommendGuns(0, 8);
  EXPECT_EQ(DataManager::getGun2(), 8);
  EXPECT_EQ(gd().GetData<int>(101, SD::Gun2), 3) << "the saved gun is unchanged";
  EXPECT_FALSE(DataManager::isMainWeapon()) << "the lent gun is in hand";
  EXPECT_EQ(DataManager::currentGun(), 8);
  DataManager::setGameMode(102);
  EXPECT_EQ(DataManager::getGun2(), 3);
}

TEST_F(Weapons, MainWeaponFallsBackWithoutASecondGun) {
  // With an empty second slot there is nothing to switch to, so a stored "secondary in hand"
  // cannot stand.
  gd().SetData(101, SD::IsMainWeapon, false);
  EXPECT_TRUE(DataManager::isMainWeapon());
  // Asking isMainWeapon also repairs the stored flag, so this getter can change the saved data.
  EXPECT_TRUE(gd().GetData<bool>(101, SD::IsMainWeapon)) << "the flag is set";
  gd().SetData(101, SD::Gun2, 4);
  gd().SetData(101, SD::IsMainWeapon, false);
  EXPECT_FALSE(DataManager::isMainWeapon());
  EXPECT_EQ(DataManager::currentGun(), 4);
}

TEST_F(Weapons, GunChoicesAreTrackedOnlyDuringAFight) {
  DataManager::setGun1(2);
  EXPECT_TRUE(w.tracked().empty());
  // From here a choice of gun is tracked. The earlier setGun1(2) took effect without leaving a
  // record.
  DataManager::setFightControllerPresent(true);
  DataManager::setGun1(4);
  DataManager::setGun2(3);
  EXPECT_EQ(w.tracked(), (Tracks{{"use_gun1", "1010004"}, {"use_gun2", "1010003"}}));
  EXPECT_EQ(gd().GetData<int>(101, SD::Gun1), 4);
}

TEST_F(Weapons, UseTimeGoesToTheGunThatWasInHand) {
  gd().SetData(101, SD::Gun2, 4);
  // Starts the clock for use time. Each switch credits the time since the last start or switch to
  // the gun being put away.
  DataManager::recordEnterGame();
  w.advanceSeconds(40);
  // The 40 seconds belong to gun 1, which was in hand until now. Crediting after the switch would
  // give them to gun 4.
  DataManager::setIsMainWeapon(false);
  EXPECT_EQ(DataManager::getWeaponTime(1), 40);
  EXPECT_EQ(DataManager::getWeaponTime(4), 0);
  w.advanceSeconds(15);
  DataManager::setIsMainWeapon(true);
  EXPECT_EQ(DataManager::getWeaponTime(4), 15);
  auto times = DataManager::getWeaponsTime();
  ASSERT_EQ(times.size(), 2u);
  EXPECT_EQ(times[0].id, 1);
  EXPECT_EQ(times[0].useTime, 40);
  EXPECT_EQ(times[1].id, 4);
}

TEST_F(Weapons, SwitchingOutsideAFightCreditsNoUseTime) {
  gd().SetData(101, SD::Gun2, 4);
  // Time passes, but no fight has begun, so neither switch below may credit it.
  w.advanceSeconds(100);
  DataManager::setIsMainWeapon(false);  // before any fight: the clock is not running
  EXPECT_EQ(DataManager::getWeaponTime(1), 0);
  DataManager::setIsMainWeapon(true);
  EXPECT_EQ(DataManager::getWeaponTime(4), 0);

  DataManager::recordEnterGame();
  w.advanceSeconds(30);
  // Leaving the fight credits the 30 seconds to gun 1 and stops the clock, so the later 500
  // seconds count for nothing.
  DataManager::recordExitGame(true);
  EXPECT_EQ(DataManager::getWeaponTime(1), 30);
  w.advanceSeconds(500);  // back in the loadout
  DataManager::setIsMainWeapon(false);
  EXPECT_EQ(DataManager::getWeaponTime(1), 30);
}

TEST_F(Weapons, NoUseTimeForLentGunsOrNoGun) {
  DataManager::addWeaponTime(0, 30);
  // Id 0 stands for "no gun" and must not get an entry. The save still holds just gun 1 with no
  // time.
  EXPECT_EQ(w.readSave()["mode101_WeaponTime"], (json{{"1", 0}}));
  EXPECT_EQ(DataManager::getWeaponsTime().size(), 1u);
  // Gun 8 is now lent in the main slot, and time credited to it is dropped.
  DataManager::setRecommendGuns(8, 0);
  DataManager::addWeaponTime(8, 30);
  EXPECT_EQ(DataManager::getWeaponTime(8), 0);
  DataManager::addWeaponTime(0, 30);
  EXPECT_EQ(DataManager::getWeaponTime(0), 0) << "0 still matches the empty secondary slot";
}

TEST_F(Weapons, AdvertUnlocks) {
  EXPECT_FALSE(DataManager::isGameGunUnlock(9));
  EXPECT_TRUE(DataManager::unlockGameGun(9));
  EXPECT_TRUE(DataManager::isGameGunUnlock(9));
  // The gift gun 6 already stands in the unlock list, and gun 9 is added behind it.
  EXPECT_EQ(w.readSave()["mode101_AdWeapon"], json::array({6, 9}));
  // A repeated unlock returns false, so true means "newly unlocked".
  EXPECT_FALSE(DataManager::unlockGameGun(9));
  DataManager::setGameMode(104);
  EXPECT_FALSE(DataManager::isGameGunUnlock(9)) << "unlocks are per mode";
}

TEST_F(Weapons, TheGiftGunIsGrantedInEveryMode) {
  EXPECT_TRUE(DataManager::isGiftUnlock());
  // The range takes in hidden modes as well. The nodes are read directly, because DataManager's
  // getters answer only for the current mode.
  for (int m = 101; m <= 109; ++m) {
    EXPECT_TRUE(JsonLists::containsInt(gd().GetNode(m, SD::AdWeapon), 6)) << m;
    EXPECT_TRUE(JsonLists::containsInt(gd().GetNode(m, SD::GunList), 6)) << m;
  }
}

TEST_F(Weapons, GrantingTheGiftLeavesModesThatHaveItAlone) {
  // Sold back in 102 but still unlocked there: the gun list is not touched again.
  gd().SetData(102, SD::GunList, json::array({1}));
  // Mode 103 is the reverse case: the gun is owned but the unlock entry is missing. Granting adds
  // the entry and must not list the gun a second time.
  gd().SetData(103, SD::AdWeapon, json::array());
  gd().SetData(103, SD::GunList, json::array({1, 6}));
  DataManager::unlockGift();
  // The unlock entry decides whether a mode has had the gift. Mode 102 has it, so its gun list
  // stays without gun 6.
  EXPECT_EQ(*gd().GetNode(102, SD::GunList), json::array({1}));
  EXPECT_EQ(*gd().GetNode(103, SD::AdWeapon), json::array({6}));
  EXPECT_EQ(*gd().GetNode(103, SD::GunList), json::array({1, 6})) << "not added twice";
  EXPECT_EQ(w.readSave()["mode103_AdWeapon"], json::array({6}));
}

TEST_F(Weapons, ProposingAGunToLend) {
  // Pool 4|8|7.
  for (int i = 0; i < 20; ++i) {
    // The choice is random, so twenty draws check only that each result is in the pool, not how
    // often each comes up.
    int g = DataManager::getRecommendGun();
    EXPECT_TRUE(g == 4 || g == 8 || g == 7) << g;
    // The proposal is remembered because saveRecommendGuns later lends exactly this gun.
    EXPECT_EQ(DataManager::mLastRandGunId, g);
  }
  // Owned guns are taken out of the pool: 4, 8, 7 without 4 and 7 leaves 8, which makes the result
  // certain.
  gd().SetData(101, SD::GunList, json::array({1, 4, 7}));
  EXPECT_EQ(DataManager::getRecommendGun(), 8) << "the one left";
  gd().SetData(101, SD::GunList, json::array({1, 4, 7, 8}));
  EXPECT_EQ(DataManager::getRecommendGun(), 0);
  // With nothing to propose the remembered id is cleared too, so an earlier proposal cannot be
  // lent by mistake.
  EXPECT_EQ(DataManager::mLastRandGunId, 0);
  DataManager::setGameMode(105);
  EXPECT_EQ(DataManager::getRecommendGun(), 0) << "only corridor and defense lend";
}

TEST_F(Weapons, LendingReplacesTheWeakerGun) {
  struct Case {
    int gun1, gun2;
    // The gun lent into each slot, with 0 for a slot that keeps the saved gun.
    int lent1, lent2;
    // Whether the main gun is in hand afterwards. It follows the slot that received the lent gun.
    bool main;
  };
  // Damage: gun 1 10, gun 2 25, gun 3 8, gun 5 14, gun 6 14.
  const std::vector<Case> cases = {
      {1, 0, 0, 8, false},  // empty secondary slot
      {2, 1, 0, 8, false},  // gun 2 stronger: the secondary goes
      {1, 2, 8, 0, true},   // gun 1 weaker: the main goes
      {5, 6, 0, 8, false},  // a tie: the secondary goes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gun1 << "," << c.gun2);
    gd().SetData(101, SD::Gun1, c.gun1);
    gd().SetData(101, SD::Gun2, c.gun2);
    // Set by hand in place of a random proposal, so that each case lends gun 8. The third case
    // also shows that lending into one slot clears what the case before lent into the other.
    DataManager::mLastRandGunId = 8;
    DataManager::saveRecommendGuns();
    EXPECT_EQ(DataManager::mRecommendGun1, c.lent1);
    EXPECT_EQ(DataManager::mRecommendGun2, c.lent2);
    EXPECT_EQ(DataManager::isMainWeapon(), c.main);
    EXPECT_EQ(DataManager::currentGun(), 8);
    EXPECT_FALSE(DataManager::hasGun(8)) << "a lent gun is never owned";
  }
  // The last case left gun 8 lent. Saving in a mode that does not lend clears both slots, and the
  // sum of the two ids is 0 only if both are.
  DataManager::setGameMode(102);
  DataManager::saveRecommendGuns();
  EXPECT_EQ(DataManager::mRecommendGun1 + DataManager::mRecommendGun2, 0);
}

TEST_F(Weapons, UnlimitedAmmunition) {
  EXPECT_FALSE(DataManager::isAdBullet()) << "not before a level of 101 or 104 is cleared";
  // The current mode is 101, but a cleared level of 104 is enough: either mode opens the offer for
  // both.
  gd().SetData(104, SD::Stage, 1);
  EXPECT_TRUE(DataManager::isAdBullet());
  EXPECT_TRUE(DataManager::isBulletNoLimit());
  DataManager::mIsAdBullet = false;
  EXPECT_FALSE(DataManager::isAdBullet());
  // Turned on again so that the refusal in mode 105 comes from the mode and not from this flag.
  DataManager::mIsAdBullet = true;
  DataManager::setGameMode(105);
  EXPECT_FALSE(DataManager::isAdBullet());
  DataManager::setGameMode(109);
  EXPECT_FALSE(DataManager::isBulletNoLimit());
  // Training has its own switch, independent of the advert one. It is saved under a key without a
  // mode prefix.
  DataManager::setTrainBulletNoLimit(true);
  EXPECT_TRUE(DataManager::isBulletNoLimit());
  EXPECT_EQ(w.readSave()["TrainBulletNoLimit"], true);
}
