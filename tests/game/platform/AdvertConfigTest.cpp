// The advert configuration fetched from a server the test runs on 127.0.0.1, in headless runs
// of the engine loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/data/DataManager.h"
#include "game/platform/ADUtil.h"
#include "tests/engine/io/HttpTestServer.h"
#include "tests/game/data/DataTestKit.h"

using gs::test::HttpTestServer;

namespace {

// Waits for the configuration as the home screen does.
struct ConfigWaiter : gs::Component {
  // Set once the fetch has ended, whatever its outcome. It says nothing about success.
  bool finished = false;
  gs::Routine wait() {
    co_await ADUtil::doo();
    finished = true;
  }
  // The routine belongs to this component, so it ends when the component's scene is unloaded.
  void start() override { startRoutine(wait()); }
};

struct AdvertConfig : ::testing::Test {
  // 1'700'000'000'000 / 60'000 is 28333333.33, and the fraction is dropped in the request address.
  static constexpr int64_t kClockMs = 1'700'000'000'000;  // minute 28333333
  // Routes are matched without the query part, so the "?t=" added to the request does not matter
  // here.
  static constexpr const char* kPath = "/games/1001-brisk/sign.json";

  void SetUp() override {
    // The logging switch is global and configurations change it, so TearDown puts back the value
    // found here.
    wasLogging = gs::Log::enabled();
    gs::Log::setEnabled(false);  // as the game manager leaves it
    // Selects the entry under "channels" that applies to this run. The version code on the next
    // line is compared with that entry's "ver".
    host().answerString("getChannel", "googleplay");
    host().setVersionCode(10);
    world.setClock(kClockMs);
    // Two empty scenes: the fetch starts in the first, and the second exists to leave it for.
    h.engine.scenes().registerScene(0, "Home", [](gs::Scene&) {});
    h.engine.scenes().registerScene(1, "Other", [](gs::Scene&) {});
    h.engine.scenes().loadSceneNow(0);
  }
  void TearDown() override { gs::Log::setEnabled(wasLogging); }

  gs::TestHost& host() { return *world.host; }
  ConfigWaiter* startFetch() { return h.scene().createObject("Home")->addComponent<ConfigWaiter>(); }
  // Frames, with a little real time each so the server can answer, until the fetch ended.
  bool until(const ConfigWaiter* w, int maxFrames = 3000) {
    // Each frame sleeps at least a millisecond, so a fetch that does not end is given up after
    // three seconds or more, not waited for forever.
    for (int i = 0; i < maxFrames && !w->finished; ++i) frame();
    return w->finished;
  }
  void frame() {
    h.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Serves `body` and fetches it to the end.
  void fetch(const std::string& body, int status = 200) {
    server.route(kPath, {status, body});
    ADUtil::setConfigServer(server.url(""));
    // ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(until(startFetch()));
  }
  // Collects what was reported to the host, in order. An empty list means the flag was not sent,
  // which differs from a reported "false".
  std::vector<std::string> audits() const {
    std::vector<std::string> out;
    for (const auto& c : world.host->callsTo("setAdAudit")) out.push_back(c.args.at(0));
    return out;
  }
  // The state when nothing was applied: no advert time, no report to the host and logging still
  // off.
  void expectDefaults() {
    EXPECT_EQ(DataManager::getAdTime(), -1);
    EXPECT_TRUE(audits().empty());
    EXPECT_FALSE(gs::Log::enabled());
  }

  datatest::DataWorld world;  // the test host and reset services
  HttpTestServer server;
  // Members are built in order and destroyed in reverse, so the engine starts after the test host
  // and server exist and stops before they go.
  gs::test::HeadlessEngine h;
  // Lines are captured even while logging is switched off, which is how tests find the address and
  // exception lines with Log disabled.
  gs::LogCapture log;
  bool wasLogging = true;
};

}  // namespace

TEST_F(AdvertConfig, WithoutAServerNothingIsFetched) {
  ConfigWaiter* w = startFetch();
  h.frames(1);
  EXPECT_TRUE(w->finished) << "the home screen does not wait for nothing";
  EXPECT_EQ(server.requests(), 0);
  // The address is logged when a request is made, so its absence shows that none was tried.
  EXPECT_FALSE(log.contains(".io url"));
  expectDefaults();
}

TEST_F(AdvertConfig, AConfigurationSetsTheAdvertTimeTheReviewFlagAndLogging) {
  fetch(R"({"log": true, "adtime": 30, "channels": {"googleplay": {"ver": 5}, "other": {"ver": 99}}})");
  EXPECT_EQ(server.requests(), 1);
  EXPECT_TRUE(log.contains("Core-ADUtil.io url = " + server.url("/games/1001-brisk/sign.json?t=28333333")))
      << "the minute since 1970 keeps caches from answering";
  EXPECT_EQ(DataManager::getAdTime(), 30);
  EXPECT_TRUE(log.contains("Core-ADUtil.io channel = googleplay"));
  EXPECT_EQ(audits(), std::vector<std::string>{"true"}) << "approved version 5 is older than the running 10";
  EXPECT_TRUE(gs::Log::enabled());
  // The parsed data is written out again with its keys in alphabetical order, so "adtime" comes
  // first although the body begins with "log".
  EXPECT_TRUE(log.contains(R"(Core-ADUtil.io ad net info: {"adtime":30,"channels":)"));
}

// The approved version of a channel the server does not list is 10000000.
TEST_F(AdvertConfig, TheReviewFlagComparesTheApprovedVersionWithTheRunningOne) {
  struct Case {
    std::string channels;
    int versionCode;
    std::string audit;
  };
  // The flag is true only if the running version is strictly newer: 10000001 against 10000000
  // gives "true", equal versions give "false". An entry without "ver" counts like a missing one,
  // and the entry of another channel is ignored.
  const std::vector<Case> cases = {
      {R"({})", 10000001, "true"},
      {R"({})", 10000000, "false"},
      {R"({})", 9999999, "false"},
      {R"({"googleplay": {}})", 10000001, "true"},
      {R"({"googleplay": {"ver": 10000002}})", 10000001, "false"},
      {R"({"desktop": {"ver": 1}})", 9999999, "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channels + " with version code " + std::to_string(c.versionCode));
    // Drops the reports of the case before, so exactly one is expected per case.
    host().clearCalls();
    host().setVersionCode(c.versionCode);
    fetch(R"({"log": false, "adtime": 0, "channels": )" + c.channels + "}");
    EXPECT_EQ(audits(), std::vector<std::string>{c.audit});
  }
}

TEST_F(AdvertConfig, BrokenConfigurationsStopWhereTheyBreak) {
  struct Case {
    std::string body;
    int adTime;  // what stays stored
  };
  // The cases show the order of work. "log" and "adtime" must both be readable before the advert
  // time is stored, then the version is read, and logging is switched last. In the final case the
  // time of 30 therefore stays while the flag and logging are not reached.
  const std::vector<Case> cases = {
      {"{not json", -1},
      {"", -1},
      {R"({"adtime": 30, "channels": {}})", -1},                        // no "log"
      {R"({"log": true, "channels": {}})", -1},                         // no "adtime"
      {R"({"log": true, "adtime": "thirty"})", -1},                     // a text for a number
      {R"({"log": true, "adtime": 30, "channels": {"googleplay": {"ver": "new"}}})", 30},  // read up to there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    log.clear();
    // The stored time survives from one fetch to the next, so it is put back before each case.
    DataManager::setAdTime(-1);
    fetch(c.body);
    EXPECT_TRUE(log.contains("Core-ADUtil.io Exception: "));
    EXPECT_EQ(DataManager::getAdTime(), c.adTime);
    EXPECT_TRUE(audits().empty());
    EXPECT_FALSE(gs::Log::enabled()) << "logging stays as it was";
  }
}

TEST_F(AdvertConfig, UnreachableConfigurationsLeaveTheDefaults) {
  // The third value makes the server accept the request and leave it unanswered.
  server.route("/never/games/1001-brisk/sign.json", {200, "", true});
  // Keeps the unanswered case short: it ends after 0.3 seconds.
  ADUtil::setConfigTimeout(0.3f);
  for (const std::string& base :
       {server.url("/down"), "http://127.0.0.1:" + std::to_string(HttpTestServer::refusedPort()), server.url("/never")}) {
    SCOPED_TRACE(base);
    // The body is a readable configuration on purpose. If the status 503 were ignored, the time of
    // 30 would be stored and expectDefaults would fail.
    server.route("/down/games/1001-brisk/sign.json", {503, R"({"log": true, "adtime": 30})"});
    ADUtil::setConfigServer(base);
    ASSERT_TRUE(until(startFetch()));
    EXPECT_FALSE(log.contains("Core-ADUtil.io Exception")) << "not an answer: nothing to read";
    expectDefaults();
  }
}

// The loop goes on while the server keeps the request waiting.
TEST_F(AdvertConfig, NoFrameWaitsForAHangingServer) {
  server.route("/never/games/1001-brisk/sign.json", {200, "", true});
  ADUtil::setConfigServer(server.url("/never"));
  // Long enough to tell a time-out from an early failure: the wait must last at least 1.0 of these
  // 1.5 seconds.
  ADUtil::setConfigTimeout(1.5f);
  ConfigWaiter* w = startFetch();
  double longest = 0;
  int frames = 0;
  const auto begin = std::chrono::steady_clock::now();
  // The frame limit ends the loop even if the time-out does not work.
  while (!w->finished && frames < 100000) {
    const auto t0 = std::chrono::steady_clock::now();
    h.frames(1);
    // Measures only the engine frame, since the sleep comes after it. A fetch that blocked would
    // show up as one frame of about 1500 ms.
    longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  EXPECT_TRUE(w->finished);
  EXPECT_GE(waited, 1.0) << "the time-out ended it, not an answer";
  // With some 2 ms of sleep per round, 1.5 seconds leave room for hundreds of frames. Fifty is a
  // loose floor for slow machines.
  EXPECT_GT(frames, 50);
  // A bound far above a frame's cost: this checks that nothing blocks, not how fast a frame is.
  EXPECT_LT(longest, 50.0) << "longest frame in ms over " << frames << " frames";
  expectDefaults();
}

// The home screen's scene is gone before the answer: the request goes with it, nothing is read.
TEST_F(AdvertConfig, AFetchWhoseSceneIsGoneIsDropped) {
  server.route("/never/games/1001-brisk/sign.json", {200, "", true});
  ADUtil::setConfigServer(server.url("/never"));
  ConfigWaiter* w = startFetch();
  // Runs frames until the server holds the request. Leaving the scene earlier would leave no open
  // request to release.
  for (int i = 0; i < 1000 && server.hung() < 1; ++i) frame();
  ASSERT_EQ(server.hung(), 1);
  (void)w;
  // Destroys the waiter together with its scene, so w must not be used from here on.
  h.engine.scenes().loadSceneNow(1);
  h.frames(2);
  // No frames are needed any more. The server only has to notice the closed connection, for which
  // it gets up to about a second.
  for (int i = 0; i < 500 && server.hungAndClosed() < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(server.hungAndClosed(), 1) << "the request was released with its routine";
  // Further frames would give a surviving routine the chance to store something, which
  // expectDefaults would then catch.
  h.frames(5);
  expectDefaults();
}
