// Rewarded videos, interstitials and their pacing, asked of a test host over a booted save.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/platform/ADUtil.h"
#include "tests/game/data/DataTestKit.h"

using datatest::DataWorld;
using datatest::json;
using Tracks = std::vector<std::pair<std::string, std::string>>;

namespace {

// A booted corridor with a fixed clock. Every gun paces kill adverts at 8 kills or 45 seconds,
// except gun 2 (20 seconds, no count rule).
struct Adverts : ::testing::Test {
  // The clock starts here and is moved by hand with advanceSeconds, so a pacing case can stop
  // exactly one second short of a limit and then land on it.
  static constexpr int64_t kStartMs = 1'700'000'000'000;

  // A fresh process and save, then boot.
  void fresh(const std::string& channel = "googleplay", int mode = 101) {
    world.reset();  // first: a world resets the services as it goes
    // The new world has to exist before boot, which writes its sheet and host answers through
    // *world. After this line `w` still refers to the first world, now destroyed, so a test that
    // calls fresh reads through `world`.
    world = std::make_unique<DataWorld>();
    boot(channel, mode);
  }
  // The Gun sheet, the channel answer and the clock are all put in place before dw.boot, so
  // booting already sees them. A fatal ASSERT leaves only this helper, not the test that called
  // it.
  void boot(const std::string& channel = "googleplay", int mode = 101) {
    DataWorld& dw = *world;
    json guns;
    for (const auto& [name, doc] : datatest::standardSheets())
      if (name == "Gun") guns = doc;
    // Keys and row values are matched by position, so the two values pushed to each row below must
    // follow the order of these two keys: time first, then kill count.
    guns["keys"].push_back("ADTime");
    guns["keys"].push_back("ADZombieCount");
    for (auto& row : guns["datas"]) {
      // The first column is the gun's id. Gun 4 gets 45 and 8, gun 2 gets 20 and 0, where 0 leaves
      // it without a count rule.
      const bool gun2 = row[0] == 2;
      row.push_back(gun2 ? 20 : 45);
      row.push_back(gun2 ? 0 : 8);
    }
    dw.writeSheet("Gun", guns);
    dw.host->answerString("getChannel", channel);
    dw.setClock(kStartMs);
    ASSERT_TRUE(dw.boot(mode));
    // Whatever booting asked of the host is dropped, so that a test's expectations cover its own
    // calls alone.
    dw.host->clearCalls();
  }
  // The argument of every call to a host method, in order.
  std::vector<std::string> argsOf(const std::string& method) const {
    // A call without arguments still adds an empty entry, so the length of the result equals the
    // number of calls.
    std::vector<std::string> out;
    for (const auto& c : world->host->callsTo(method)) out.push_back(c.args.empty() ? "" : c.args[0]);
    return out;
  }
  // Plays the host's part when an advert ends. The default kind is the one that settles a pending
  // video; a test passes another kind to show that the video is left waiting.
  static void answer(bool state, const std::string& ad = "RewardVideo") {
    json data = {{"ad", ad}, {"state", state}};
    ADUtil::onFinish(&data);
  }
  // Kills until one makes an advert due; the number of that kill (0: none within `most`).
  static int killsUntilDue(int most) {
    // The kill that returns true also restarts the count, so two calls in a row measure separate
    // rounds. A call that returns 0 leaves its kills on the count: after killsUntilDue(5) gives 0,
    // five kills are already in.
    for (int k = 1; k <= most; ++k)
      if (ADUtil::checkZombieKill()) return k;
    return 0;
  }

  // Declared before `w` because members are initialised in declaration order and `w` binds to
  // *world.
  std::unique_ptr<DataWorld> world = std::make_unique<DataWorld>();
  DataWorld& w = *world;  // the first world; table cases use fresh() and world
  gs::LogCapture log;
};

// Keeps the number of answers and the last one. The listener captures this object's address, so an
// Answer must stay in place and outlive the request it was handed to.
struct Answer {
  int calls = 0;
  bool ok = false;
  gs::Value param;
  ADUtil::onVideoListener listener() {
    return [this](bool s, const gs::Value& p) {
      ++calls;
      ok = s;
      param = p;
    };
  }
};

}  // namespace

TEST_F(Adverts, AnUnlockVideoUnlocksTheGunOnlyWhenEarned) {
  boot();
  Answer first;
  ADUtil::showUnlockGunVideo(4, first.listener());
  EXPECT_EQ(w.tracked(), (Tracks{{"show_video", "unlockGun"}}));
  EXPECT_EQ(argsOf("showRewardVideo"), std::vector<std::string>{"unlockGun"});
  EXPECT_TRUE(ADUtil::hasPendingVideo());
  // A video closed early still answers its listener, with false and the gun's id, so a caller can
  // react to a failure. Only the unlock is withheld.
  answer(false);
  EXPECT_EQ(first.calls, 1);
  EXPECT_FALSE(first.ok);
  EXPECT_EQ(first.param.asInt(), 4);
  EXPECT_FALSE(DataManager::isGameGunUnlock(4)) << "closed early: no reward";
  EXPECT_TRUE(log.contains("Core-ADUtil.onFinish0 = false"));

  Answer second;
  ADUtil::showUnlockGunVideo(4, second.listener());
  answer(true);
  EXPECT_TRUE(second.ok);
  EXPECT_TRUE(DataManager::isGameGunUnlock(4));
  // The save is read back from storage rather than from DataManager, and the gun just earned is
  // the last entry of the list.
  EXPECT_EQ(w.readSave()["mode101_AdWeapon"].back(), 4) << "written at once";
  EXPECT_FALSE(ADUtil::hasPendingVideo());

  // Cleared so that the empty call list below rules out both the tracking call and the video
  // request.
  w.host->clearCalls();
  Answer third;
  ADUtil::showUnlockGunVideo(4, third.listener());
  EXPECT_TRUE(w.host->calls().empty()) << "an unlocked gun asks for no video";
  answer(true);
  EXPECT_EQ(third.calls, 0);
  EXPECT_TRUE(log.contains("Core-ADUtil.onFinish1 = true")) << "an answer with nothing pending is only logged";
}

// There is one pending slot. The bullet request overwrites the gun request, the first answer goes
// to the bullets, and the second finds the slot empty, which is why bullets.calls stays at 1 and
// gun 7 stays locked although both answers were true.
TEST_F(Adverts, ASecondRequestReplacesThePendingOne) {
  boot();
  Answer gun, bullets;
  ADUtil::showUnlockGunVideo(7, gun.listener());
  ADUtil::showBulletVideo(bullets.listener());
  answer(true);
  answer(true);
  EXPECT_EQ(gun.calls, 0) << "the replaced request is never answered";
  EXPECT_FALSE(DataManager::isGameGunUnlock(7));
  EXPECT_EQ(bullets.calls, 1);
  EXPECT_EQ(bullets.param.asString(), "bulletFree");
}

TEST_F(Adverts, AnotherKindOfAdvertFinishingLeavesTheVideoPending) {
  boot();
  Answer gun;
  ADUtil::showUnlockGunVideo(7, gun.listener());
  // Three answers that must not settle the video: an advert of another kind, a null pointer, and
  // JSON that is an array and so has no "ad" field to read. The real answer at the end still finds
  // the request waiting.
  answer(true, "Interstitial");
  ADUtil::onFinish(nullptr);
  json notAnObject = json::array({1});
  ADUtil::onFinish(&notAnObject);
  EXPECT_EQ(gun.calls, 0);
  EXPECT_TRUE(ADUtil::hasPendingVideo());
  EXPECT_TRUE(log.contains(R"(Core-ADUtil.onFinish: {"ad":"Interstitial","state":true})"));
  answer(true);
  EXPECT_EQ(gun.calls, 1);
}

TEST_F(Adverts, TheBulletAndRecommendedGunVideosRewardOnlyWithAListener) {
  boot();
  ADUtil::showBulletVideo(nullptr);
  EXPECT_EQ(w.tracked(), (Tracks{{"ad_bullet", ""}, {"show_video", "bulletFree"}})) << "tracked before the video";
  // Set by hand so that a change would show. The same false answer leaves the flag alone without a
  // listener and clears it with one.
  DataManager::mIsAdBullet = true;
  answer(false);
  EXPECT_TRUE(DataManager::mIsAdBullet) << "nobody listened: nothing changes";
  Answer bullets;
  ADUtil::showBulletVideo(bullets.listener());
  answer(false);
  EXPECT_FALSE(DataManager::mIsAdBullet);
  EXPECT_FALSE(bullets.ok);

  w.host->clearCalls();
  // Gun 9 is lent in the first slot and then goes through three videos: earned without a listener
  // (stays 9), closed early with one (stays 9), earned with one (becomes 0).
  DataManager::setRecommendGuns(9, 0);
  ADUtil::showRecommendGunVideo(nullptr);
  EXPECT_EQ(w.tracked(), (Tracks{{"ad_topgun", ""}, {"show_video", "recommendGun"}}));
  answer(true);
  EXPECT_EQ(DataManager::mRecommendGun1, 9) << "nobody listened: the lent gun stays lent";
  Answer lent;
  ADUtil::showRecommendGunVideo(lent.listener());
  answer(false);
  EXPECT_EQ(DataManager::mRecommendGun1, 9);
  // The same Answer serves both requests, hence the two calls expected below, one for the failure
  // and one for the reward.
  ADUtil::showRecommendGunVideo(lent.listener());
  answer(true);
  EXPECT_EQ(DataManager::mRecommendGun1, 0) << "earned: the lent guns are kept";
  EXPECT_EQ(lent.calls, 2);
  EXPECT_EQ(lent.param.asString(), "recommendGun");
}

// The shop closes while its video plays: the gun is still unlocked, the shop hears nothing.
TEST_F(Adverts, AListenerWhoseOwnerWentIsNotCalled) {
  boot();
  auto shop = std::make_unique<gs::Trackable>();
  Answer heard;
  // The third argument ties the listener to its owner's lifetime. The owner is destroyed before
  // the answer arrives, and the listener is then skipped.
  ADUtil::showUnlockGunVideo(8, heard.listener(), shop.get());
  shop.reset();
  answer(true);
  EXPECT_EQ(heard.calls, 0);
  // Here the reward does not hang on someone listening, unlike the bullet and recommended gun
  // videos.
  EXPECT_TRUE(DataManager::isGameGunUnlock(8));
}

// The first two levels of the corridor before the game is rated.
TEST_F(Adverts, InterstitialsKeepSilentEarlyInTheCorridorUntilRated) {
  struct Case {
    std::string channel;
    int mode, stage;
    bool rated;
    std::vector<std::string> shown;
  };
  // The start event ends in mode times 10000 plus the stage counted from 1, so mode 101 at stage 1
  // gives 1010002. At stage 0 of mode 101 the kill advert stays silent even when rated, while mode
  // 104 shows it there; at stage 1 unrated only the end advert is held back.
  const std::vector<Case> cases = {
      {"googleplay", 101, 0, false, {}},
      {"googleplay", 101, 1, false, {"interGameStart_1010002", "interZombie", "interHelp"}},
      {"googleplay", 101, 2, false, {"interGameStart_1010003", "interGameEnd", "interZombie", "interHelp"}},
      {"googleplay", 101, 0, true, {"interGameStart_1010001", "interGameEnd", "interHelp"}},
      {"googleplay", 104, 0, false, {"interGameStart_1040001", "interGameEnd", "interZombie", "interHelp"}},
      // Outside the store the game counts as rated.
      {"desktop", 101, 0, false, {"interGameStart_1010001", "interGameEnd", "interHelp"}},
      {"desktop", 101, 1, false, {"interGameStart_1010002", "interGameEnd", "interZombie", "interHelp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel + " mode " + std::to_string(c.mode) + " stage " + std::to_string(c.stage) +
                 (c.rated ? " rated" : ""));
    // Each case gets its own save, so a rating given in one row cannot carry over into the next.
    fresh(c.channel, c.mode);
    DataManager::setStage(c.stage);
    if (c.rated) DataManager::setRate();
    // Cleared again because setStage and setRate run after the clearing done in boot.
    world->host->clearCalls();
    // The four requests are made in the order in which the table lists them, since the comparison
    // below is sensitive to order.
    ADUtil::showGameStartAd();
    ADUtil::showGameEndAd();
    ADUtil::showZombieAd();
    ADUtil::showInterstitial("interHelp");
    EXPECT_EQ(argsOf("showInterstitial"), c.shown);
    Tracks tracks;
    for (const auto& e : c.shown) tracks.emplace_back("show_interstitial", e);
    EXPECT_EQ(world->tracked(), tracks) << "each shown one is tracked just before";
  }
}

TEST_F(Adverts, TheInterstitialLogNamesTheEventAndTheSilentState) {
  boot();
  // Stage 1 unrated is a case where the end advert is held back, so the log line must appear
  // although the host is never asked.
  DataManager::setStage(1);
  ADUtil::showGameEndAd();
  EXPECT_TRUE(log.contains("Core-ADUtil.showInterstitial: interGameEnd, 1"));
  EXPECT_EQ(w.host->count("showInterstitial"), 0);
}

TEST_F(Adverts, KillAdvertsComeAfterEightKillsOrFortyFiveSeconds) {
  boot("googleplay", 104);
  // Gun 4 carries the common pace of 45 seconds and 8 kills. Starting the game then resets both
  // the time and the count.
  DataManager::setGun1(4);
  ADUtil::showGameStartAd();
  EXPECT_EQ(killsUntilDue(20), 8) << "the eighth kill after a reset";
  EXPECT_EQ(killsUntilDue(20), 8) << "the count starts again";
  w.advanceSeconds(44);
  // This kill at 44 seconds is too early but still counts. The kill at 45 seconds is only the
  // second of the round, so it can be due by time alone.
  EXPECT_EQ(killsUntilDue(1), 0);
  w.advanceSeconds(1);
  EXPECT_EQ(killsUntilDue(1), 1) << "the first kill 45 seconds after the reset";
  // Had those two kills stayed on the count, the next advert would have come at the sixth kill
  // instead of the eighth.
  EXPECT_EQ(killsUntilDue(20), 8) << "the time rule restarted the count too";
  EXPECT_EQ(ADUtil::mZombieTime, 45);
  EXPECT_EQ(ADUtil::mZombieCount, 8);

  // Five kills are left standing before the advert closes. Without the reset in onClose the next
  // one would be due after three more.
  EXPECT_EQ(killsUntilDue(5), 0);
  ADUtil::onClose(nullptr);
  EXPECT_TRUE(log.contains("Core-ADUtil.onClose reset time"));
  EXPECT_EQ(killsUntilDue(20), 8) << "an advert closing restarts the count";
}

TEST_F(Adverts, TrainingPacesKillAdvertsByTimeOnly) {
  boot("googleplay", 109);
  DataManager::setGun1(4);
  ADUtil::showGameStartAd();
  EXPECT_EQ(killsUntilDue(30), 0);
  // Mode 109 replaces the gun's 8 with -1, which switches the count rule off: thirty kills in no
  // time make nothing due, and one kill at 45 seconds does.
  EXPECT_EQ(ADUtil::mZombieCount, -1);
  w.advanceSeconds(45);
  EXPECT_EQ(killsUntilDue(1), 1);
}

TEST_F(Adverts, TheConfiguredAdvertTimeOverridesEveryGun) {
  struct Case {
    int adTime, gun, secondsDue;
  };
  // A positive time replaces the gun's own in both directions, 45 down to 30 for gun 4 and 20 up
  // to 30 for gun 2. With 0 or -1 the gun's own time holds.
  for (const Case& c : {Case{30, 4, 30}, Case{30, 2, 30}, Case{0, 4, 45}, Case{-1, 2, 20}}) {
    SCOPED_TRACE("adtime " + std::to_string(c.adTime) + ", gun " + std::to_string(c.gun));
    fresh("googleplay", 104);
    DataManager::setAdTime(c.adTime);
    DataManager::setGun1(c.gun);
    ADUtil::showGameStartAd();
    // A single kill is tried one second early and another exactly on time, far below 8 kills, so
    // the count rule cannot be what makes the advert due.
    world->advanceSeconds(c.secondsDue - 1);
    EXPECT_FALSE(ADUtil::checkZombieKill());
    world->advanceSeconds(1);
    EXPECT_TRUE(ADUtil::checkZombieKill());
    EXPECT_EQ(ADUtil::mZombieTime, c.secondsDue);
  }
}

TEST_F(Adverts, RatingOpensTheStoreAboveThreeStars) {
  boot();
  EXPECT_FALSE(DataManager::isRate());
  ADUtil::goRate(3);
  EXPECT_TRUE(DataManager::isRate());
  EXPECT_EQ(w.host->count("launchMarget"), 0);
  EXPECT_TRUE(log.contains("Core-ADUtil.goRate = 3"));
  // The game is already rated by the first call, and five stars still open the store: the stars
  // decide, not the earlier rating. Three stars is the highest value that stays in the game.
  ADUtil::goRate(5);
  EXPECT_EQ(w.host->count("launchMarget"), 1);
}
