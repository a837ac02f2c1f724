// The desktop host's advert stand-ins: their clock and answers, the overlay that shows them in
// a headless engine, and the tracking file that sees every bridge call.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/host/DesktopAdverts.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostAdvertOverlay.h"
#include "engine/host/TestHost.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/TestSupport.h"

using gs::DesktopAdverts;
using gs::DesktopHost;
using Kind = DesktopAdverts::Kind;

namespace {
const std::string kEarned = R"({"cmd":"AdFinish","data":{"ad":"RewardVideo","state":true}})";
const std::string kForfeit = R"({"cmd":"AdFinish","data":{"ad":"RewardVideo","state":false}})";
const std::string kClose = R"({"cmd":"AdClose"})";
using Posts = std::vector<std::string>;

// The callback captures this, so a Recorder must stay where it was built, neither copied nor
// moved. The posts are declared before the adverts so that they exist before the first answer and
// outlive the last.
struct Recorder {
  Posts posts;
  DesktopAdverts adverts{DesktopAdverts::Answer::Overlay, [this](std::string json) { posts.push_back(std::move(json)); }};
};

// A file that cannot be read gives an empty list, so the caller's size check fails instead of this
// helper. A malformed line makes parse throw, which fails the test.
std::vector<nlohmann::json> jsonLines(const std::string& path) {
  std::vector<nlohmann::json> out;
  auto text = gs::files::readAll(path);
  if (!text) return out;
  size_t start = 0;
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    // A last line without a newline runs to the end of the text; start then passes the size and
    // the loop ends.
    if (end == std::string::npos) end = text->size();
    // Empty lines are skipped because parse throws on them. For "1\n\n2" the ranges are 0 to 1,
    // the empty 2 to 2, and 3 to 4, giving two values.
    if (end > start) out.push_back(nlohmann::json::parse(text->substr(start, end - start)));
    start = end + 1;
  }
  return out;
}
}  // namespace

TEST(DesktopAdverts, ARewardedVideoEarnsItsRewardAtTheEndOfTheCountdown) {
  Recorder r;
  r.adverts.showRewardVideo("unlockGun");
  EXPECT_EQ(r.adverts.showing(), Kind::RewardVideo);
  EXPECT_EQ(r.adverts.event(), "unlockGun");
  EXPECT_EQ(r.adverts.secondsShown(), 5);
  // Leaves 4.5 seconds, still shown as 5: the remaining time is rounded up.
  r.adverts.tick(0.5f);
  EXPECT_EQ(r.adverts.secondsShown(), 5);
  // 4.9 of 5 seconds have gone; the 0.1 left shows as 1, so the player does not see 0 while the
  // advert runs.
  r.adverts.tick(4.4f);
  EXPECT_EQ(r.adverts.secondsShown(), 1);
  EXPECT_TRUE(r.posts.empty()) << "nothing is answered before the end";
  r.adverts.tick(0.2f);
  EXPECT_EQ(r.posts, (Posts{kEarned, kClose}));
  EXPECT_EQ(r.adverts.showing(), Kind::None);
  // With nothing showing, further time and a close must both post nothing, or the reward could be
  // answered twice.
  r.adverts.tick(10);
  r.adverts.close();
  EXPECT_EQ(r.posts.size(), 2u) << "a finished advert answers once";
}

TEST(DesktopAdverts, ClosingARewardedVideoEarlyForfeitsTheReward) {
  Recorder r;
  r.adverts.showRewardVideo("bulletFree");
  // Only 0.1 seconds short of the end: being close to it earns nothing.
  r.adverts.tick(4.9f);
  r.adverts.close();
  EXPECT_EQ(r.posts, (Posts{kForfeit, kClose}));
  EXPECT_EQ(r.adverts.showing(), Kind::None);
}

TEST(DesktopAdverts, AnInterstitialClosesItselfOrByItsButton) {
  Recorder r;
  r.adverts.showInterstitial("interGameEnd");
  EXPECT_EQ(r.adverts.showing(), Kind::Interstitial);
  // Measured from the constant, so the test keeps straddling the end if the length changes: 0.1
  // before it, then 0.1 past it.
  r.adverts.tick(DesktopAdverts::kInterstitialSeconds - 0.1f);
  EXPECT_TRUE(r.posts.empty());
  r.adverts.tick(0.2f);
  EXPECT_EQ(r.posts, (Posts{kClose})) << "no reward to answer: only the close";
  r.adverts.showInterstitial("interHelp");
  r.adverts.close();
  EXPECT_EQ(r.posts, (Posts{kClose, kClose}));
}

TEST(DesktopAdverts, ANewRequestReplacesTheAdvertShowing) {
  Recorder r;
  r.adverts.showRewardVideo("unlockGun");
  // Leaves 2 seconds of the first video, so a countdown carried over to the second would show 2
  // and not 5.
  r.adverts.tick(3);
  r.adverts.showRewardVideo("recommendGun");
  EXPECT_EQ(r.adverts.event(), "recommendGun");
  EXPECT_EQ(r.adverts.secondsShown(), 5) << "the countdown starts again";
  r.adverts.showInterstitial("interZombie");
  EXPECT_EQ(r.adverts.showing(), Kind::RewardVideo) << "an interstitial never cuts a rewarded video short";
  // Exactly the full length is enough to finish. The replaced request has posted neither a forfeit
  // nor a close of its own, and the refused interstitial posts nothing either.
  r.adverts.tick(5);
  EXPECT_EQ(r.posts, (Posts{kEarned, kClose})) << "one answer, for the request that stands";
}

TEST(DesktopAdverts, InstantAnswersShowNothing) {
  // The posts expected straight after each request, before any tick. Empty lists mark the settings
  // that put the advert on screen and wait.
  struct Case {
    std::string setting;
    Posts reward, interstitial;
  };
  for (const Case& c : {Case{"instant-ok", {kEarned, kClose}, {kClose}}, Case{"instant-fail", {kForfeit, kClose}, {kClose}},
                        Case{"", {}, {}}, Case{"overlay", {}, {}}}) {
    SCOPED_TRACE("ads=" + c.setting);
    Recorder r;
    r.adverts.setAnswer(DesktopAdverts::answerFrom(c.setting));
    r.adverts.showRewardVideo("unlockGun");
    EXPECT_EQ(r.posts, c.reward);
    // A video still on screen would make the interstitial request be ignored, so it is ended first
    // and its posts are thrown away. After an instant answer this does nothing.
    r.adverts.close();  // whatever shows
    r.posts.clear();
    r.adverts.showInterstitial("interGameEnd");
    EXPECT_EQ(r.posts, c.interstitial);
    // The two outcomes exclude each other: either the request was answered at once and nothing
    // shows, or nothing was posted and the advert is up.
    EXPECT_EQ(r.adverts.showing() == Kind::None, !c.interstitial.empty());
  }
}

TEST(DesktopHost, EveryBridgeCallIsTrackedAndAdvertsAnswerThroughTheInbox) {
  gs::test::TempDir dir;
  gs::EngineConfig config;
  config.dataDir = dir.path();
  config.settings = {{"ads", "instant-fail"}};
  DesktopHost host(config);
  gs::LogCapture log;
  host.call("track", {"show_video", "unlockGun"});
  host.call("showRewardVideo", {"unlockGun"});
  host.call("showInterstitial", {"interGameEnd"});
  host.call("setAdAudit", {"false"});
  // A call without arguments must still be tracked with an empty array, which lines[4] checks
  // below.
  host.call("launchMarget", {});
  EXPECT_FALSE(host.callBool("isAudit", {}));
  EXPECT_EQ(host.callString("getChannel", {}), DesktopHost::channelForSystemLocale());
  auto lines = jsonLines(host.trackFile());
  // One line for each bridge call, in call order: five through call, then callBool, then
  // callString, so getChannel is lines[6].
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0]["event"], "show_video") << "analytics keep their own shape";
  EXPECT_EQ(lines[1]["call"], "showRewardVideo");
  EXPECT_EQ(lines[1]["args"], nlohmann::json::array({"unlockGun"}));
  EXPECT_EQ(lines[4]["call"], "launchMarget");
  EXPECT_EQ(lines[4]["args"], nlohmann::json::array());
  EXPECT_EQ(lines[6]["call"], "getChannel");
  EXPECT_TRUE(lines[6]["time"].is_number_integer());
  EXPECT_TRUE(log.contains("launchMarget")) << "the store page is only named in the log";
  EXPECT_EQ(host.adAudit(), "false");
  // No message handler is set and nothing pumps, so the answers stay queued: two for the video and
  // one for the interstitial.
  EXPECT_EQ(host.pendingMessages(), 3u) << "forfeit and close for the video, close for the interstitial";
}

namespace {
// A headless engine with the desktop host installed and the overlay on an object of its own.
struct OverlayRun {
  // The host goes in before the pump and the overlay that work with it. The single frame at the
  // end runs the new overlay once before a test looks at it.
  OverlayRun() {
    host = &gs::HostBridge::install<DesktopHost>(DesktopHost::Options{"desktop", "", "", dir.path()});
    host->setMessageHandler([this](const std::string& json) { received.push_back(json); });
    h.engine.scenes().registerScene(0, "T", [](gs::Scene&) {});
    h.engine.scenes().loadSceneNow(0);
    h.engine.system<gs::HostMessagePump>();
    overlay = h.scene().createObject("Host")->addComponent<gs::HostAdvertOverlay>();
    h.frames(1);
  }
  // Runs before the members are destroyed, so the host and its handler, which writes to received,
  // are gone while received and the engine still exist.
  ~OverlayRun() { gs::HostBridge::uninstall(); }
  // The path starts at the overlay's root object. A missing object or label comes back as a marker
  // holding the path, so a failed comparison names it instead of dereferencing null.
  std::string text(const std::string& path) {
    gs::Transform* t = overlay->overlay()->transform().find(path);
    auto* label = t ? t->gameObject().getComponent<gs::Text>() : nullptr;
    return label ? label->text() : "<missing " + path + ">";
  }
  gs::test::TempDir dir;
  gs::test::HeadlessEngine h;
  DesktopHost* host = nullptr;
  gs::HostAdvertOverlay* overlay = nullptr;
  Posts received;
};
}  // namespace

TEST(HostAdvertOverlay, ShowsTheCountdownAndHidesWhenTheAdvertEnds) {
  OverlayRun run;
  EXPECT_FALSE(run.overlay->showing());
  run.host->call("showRewardVideo", {"unlockGun"});
  // The call only starts the advert; the overlay picks it up on the next frame.
  run.h.frames(1);
  ASSERT_TRUE(run.overlay->showing());
  EXPECT_EQ(run.text("card/title"), gs::HostAdvertOverlay::kRewardTitle);
  EXPECT_EQ(run.text("card/event"), "unlockGun");
  EXPECT_EQ(run.text("card/countdown"), "5");
  run.h.engine.time().setTimeScale(0);  // the game is paused: the advert still runs
  // About 2.5 of the 5 seconds are left, rounded up to 3. A countdown on scaled time would still
  // show 5.
  run.h.seconds(2.5f);
  EXPECT_EQ(run.text("card/countdown"), "3");
  // Brings the total to just over 5.1 seconds, past the end.
  run.h.seconds(2.6f);
  EXPECT_FALSE(run.overlay->showing());
  EXPECT_EQ(run.received, (Posts{kEarned, kClose}));
}

TEST(HostAdvertOverlay, TheCloseButtonEndsTheAdvert) {
  OverlayRun run;
  run.host->call("showRewardVideo", {"unlockGun"});
  run.h.seconds(1);
  run.overlay->closeButton()->getComponent<gs::Button>()->press();
  // Gives the pump a frame to deliver the posted messages and the overlay one to hide.
  run.h.frames(2);
  EXPECT_FALSE(run.overlay->showing());
  EXPECT_EQ(run.received, (Posts{kForfeit, kClose}));
  run.host->call("showInterstitial", {"interHelp"});
  run.h.frames(1);
  EXPECT_EQ(run.text("card/title"), gs::HostAdvertOverlay::kInterstitialTitle);
  EXPECT_EQ(run.text("card/close/label"), "Close");
  run.overlay->closeButton()->getComponent<gs::Button>()->press();
  run.h.frames(2);
  // Looks at the newest message only, since the video's two answers are still in received.
  EXPECT_EQ(run.received.back(), kClose);
}

TEST(HostAdvertOverlay, StaysHiddenUnderAnotherHost) {
  OverlayRun run;
  // Takes the desktop host's place as the current one, so run.host is not used from here on.
  // TestHost merely records the request, so there is no advert for the overlay to show.
  auto& test = gs::HostBridge::install<gs::TestHost>();
  test.call("showRewardVideo", {"unlockGun"});
  run.h.seconds(1);
  EXPECT_FALSE(run.overlay->showing());
}
