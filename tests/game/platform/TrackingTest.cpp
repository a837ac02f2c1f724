// Event tracking through the host and the host queries the progress service relies on.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/platform/GameUtil.h"
#include "game/platform/TrackUtil.h"
#include "tests/game/data/DataTestKit.h"

using datatest::DataWorld;
using datatest::json;
using TE = TrackUtil::Event;
using Tracks = std::vector<std::pair<std::string, std::string>>;

TEST(TrackUtil, FunnelEventsAreSentOncePerSaveFile) {
  DataWorld w;
  ASSERT_TRUE(w.boot());
  w.host->clearCalls();
  // Four calls give three sends. enter_game goes out each time, while the second loss_enter_game
  // finds its name in the record and is dropped.
  TrackUtil::track(TE::enter_game, "");
  TrackUtil::track(TE::loss_enter_game, "");
  TrackUtil::track(TE::enter_game, "");
  TrackUtil::track(TE::loss_enter_game, "");
  EXPECT_EQ(w.tracked(), (Tracks{{"enter_game", ""}, {"loss_enter_game", ""}, {"enter_game", ""}}));
  EXPECT_EQ(w.readSave()["TrackRecord"], json::array({"loss_enter_game"})) << "recorded and written at once";
  // A new start of the game over the same save.
  ASSERT_TRUE(w.reboot());
  // Drops what the second boot sent. The record comes back from the save, so loss_enter_game is
  // now held back on its first call.
  w.host->clearCalls();
  TrackUtil::track(TE::loss_enter_game, "");
  TrackUtil::track(TE::enter_game, "");
  EXPECT_EQ(w.tracked(), (Tracks{{"enter_game", ""}}));
}

TEST(TrackUtil, BeforeBootFunnelEventsGoOutUnrecorded) {
  // The record belongs to the save, which the progress service hands in at boot.
  DataWorld w;
  // With no save to record in, there is nothing to compare against, so the repeat goes out as
  // well.
  TrackUtil::track(TE::loss_enter_game, "");
  TrackUtil::track(TE::loss_enter_game, "");
  EXPECT_EQ(w.tracked(), (Tracks{{"loss_enter_game", ""}, {"loss_enter_game", ""}}));
  EXPECT_FALSE(w.saveExists()) << "tracking alone never opens the save";
  ASSERT_TRUE(w.boot());
  TrackUtil::track(TE::loss_enter_game, "");
  TrackUtil::track(TE::loss_enter_game, "");
  // Two sends before boot and one after. The early ones were not added to the record later, so the
  // first call after boot still goes out and is recorded, and the next is dropped.
  EXPECT_EQ(w.tracked().size(), 3u) << "recorded from boot on";
}

TEST(TrackUtil, ModeDataIsModeTimesTenThousandPlusTheValue) {
  DataWorld w;
  ASSERT_TRUE(w.boot());
  w.host->clearCalls();
  // 104 * 10000 + 7 = 1040007, sent as text. The value keeps the last four digits to itself, so it
  // stays readable next to the mode.
  TrackUtil::trackModeData(TE::level, 104, 7);
  TrackUtil::trackModeData(TE::buy_gun, 101, 3);
  EXPECT_EQ(w.tracked(), (Tracks{{"level", "1040007"}, {"buy_gun", "1010003"}}));
  EXPECT_EQ(w.host->calls()[0].args.size(), 2u) << "track takes the event name and one parameter";
}

TEST(TrackUtil, EventNamesAreTheMemberNames) {
  EXPECT_STREQ(TrackUtil::name(TE::show_interstitial), "show_interstitial");
  EXPECT_STREQ(TrackUtil::name(TE::ad_topgun), "ad_topgun");
  // The numbers are pinned as well as the names, so a change to either value fails here.
  EXPECT_EQ(static_cast<int>(TE::loss_enter_game), 10);
  EXPECT_EQ(static_cast<int>(TE::ad_bullet), 8);
}

TEST(ADUtil, HostAnswersAreAskedOnceAndCached) {
  // The cached answers are static and outlive a test, so they are cleared before the host is
  // installed and again at the end.
  datatest::resetAll();
  auto& host = gs::HostBridge::install<gs::TestHost>();
  host.answerString("getChannel", "com.google.play");
  host.answerBool("isAudit", true);
  EXPECT_EQ(ADUtil::getChannel(), "com.google.play");
  EXPECT_TRUE(ADUtil::isGoogle());
  EXPECT_TRUE(ADUtil::isGoogle());
  // The text fetched by getChannel is not reused by isGoogle, which asks for itself once and then
  // answers from mGoogleState.
  EXPECT_EQ(host.count("getChannel"), 2) << "once by getChannel, once by the first isGoogle";
  EXPECT_EQ(ADUtil::mGoogleState, 1);
  EXPECT_TRUE(ADUtil::isAudit());
  EXPECT_TRUE(ADUtil::isAudit());
  EXPECT_EQ(host.count("isAudit"), 1);
  datatest::resetAll();
}

TEST(ADUtil, ActivityVersionAndManifest) {
  datatest::resetAll();
  auto& host = gs::HostBridge::install<gs::TestHost>();
  host.setVersionCode(312);
  EXPECT_EQ(ADUtil::getAd(), &host);
  EXPECT_EQ(ADUtil::getAd2(), 312);
  // The fallback "g2" belongs to the key "game"; another key without metadata gives empty text.
  EXPECT_EQ(ADUtil::getAd4("game"), "g2") << "no manifest metadata: the platform answer";
  host.setMetadata("game", "g1");
  EXPECT_EQ(ADUtil::getAd4("game"), "g1");
  EXPECT_EQ(ADUtil::getAd4("other"), "");
  // Without an activity neither the version nor the metadata can be reached: 312 becomes 0, and
  // "game" falls back to "g2" although "g1" is still set.
  host.setActivity(false);
  EXPECT_EQ(ADUtil::getAd(), nullptr);
  EXPECT_EQ(ADUtil::getAd2(), 0);
  EXPECT_EQ(ADUtil::getAd4("game"), "g2");
  datatest::resetAll();
  EXPECT_EQ(ADUtil::getAd(), nullptr) << "the silent host has no activity";
  EXPECT_EQ(ADUtil::getChannel(), "");
}

TEST(ADUtil, TheVariantIsChosenAtBoot) {
  struct Case {
    // Separates a manifest without the entry from one that holds a value. The first row has no
    // entry and ends up like "g2".
    bool manifest;
    std::string game;
    bool toilet;
  };
  for (const Case& c : {Case{false, "", true}, Case{true, "g1", false}, Case{true, "g2", true}}) {
    DataWorld w;
    // Set before boot, because the variant is picked there.
    if (c.manifest) w.host->setMetadata("game", c.game);
    ASSERT_TRUE(w.boot());
    EXPECT_EQ(DataManager::isToilet(), c.toilet) << c.game;
  }
}

TEST(GameUtil, TimingLog) {
  gs::LogCapture log;
  // Taken before the timer starts. The comparison allows equality, since both readings can fall in
  // the same millisecond.
  int64_t before = GameUtil::getTimeStampMS();
  GameUtil::logTimeStart("boot");
  EXPECT_GE(GameUtil::mCurTime, before);
  GameUtil::logTimeEnd("boot");
  EXPECT_TRUE(log.contains("boot-logTimeStart"));
  // Only the fixed part of the line is checked; the elapsed time after it differs from run to run.
  EXPECT_TRUE(log.contains("boot-logTimeEnd: "));
}
