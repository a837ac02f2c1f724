// GameApi.Get as a routine in a headless run, against a server the test runs on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/platform/GameApi.h"
#include "tests/engine/io/HttpTestServer.h"
#include "tests/support/TestSupport.h"

using gs::test::HttpTestServer;

namespace {
// A component that fetches once and keeps what came back.
struct Fetcher : gs::Component {
  std::string url;
  float timeout = GameApi::kTimeoutSeconds;
  std::string text = "unset";
  bool finished = false;
  gs::Routine fetch() {
    text = co_await GameApi::Get(url, timeout);
    finished = true;
  }
  void start() override { startRoutine(fetch()); }
};

struct FetchRun {
  FetchRun() {
    h.engine.scenes().registerScene(0, "T", [](gs::Scene&) {});
    h.engine.scenes().loadSceneNow(0);
  }
  Fetcher* fetcher(const std::string& url, float timeout = GameApi::kTimeoutSeconds) {
    auto* f = h.scene().createObject("Fetch")->addComponent<Fetcher>();
    f->url = url;
    f->timeout = timeout;
    return f;
  }
  // Frames until the routine finished; frames also pass real time so the server can answer.
  bool until(const Fetcher* f, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !f->finished; ++i) {
      h.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return f->finished;
  }
  gs::test::HeadlessEngine h;
};
}  // namespace

TEST(GameApi, HandsBackThePage) {
  HttpTestServer server;
  server.route("/games/1001-brisk/sign.json", {200, R"({"adtime": 30})"});
  FetchRun run;
  Fetcher* f = run.fetcher(server.url("/games/1001-brisk/sign.json?t=28333333"));
  ASSERT_TRUE(run.until(f));
  EXPECT_EQ(f->text, R"({"adtime": 30})");
  EXPECT_EQ(server.requests(), 1);
}

TEST(GameApi, HandsBackEmptyTextOnAnHttpError) {
  HttpTestServer server;
  server.route("/down", {503, "maintenance"});
  FetchRun run;
  Fetcher* f = run.fetcher(server.url("/down"));
  ASSERT_TRUE(run.until(f));
  EXPECT_EQ(f->text, "");
}

TEST(GameApi, HandsBackEmptyTextWhenRefused) {
  FetchRun run;
  Fetcher* f = run.fetcher("http://127.0.0.1:" + std::to_string(HttpTestServer::refusedPort()) + "/sign.json");
  ASSERT_TRUE(run.until(f));
  EXPECT_EQ(f->text, "");
}

TEST(GameApi, HandsBackEmptyTextAfterTheTimeOut) {
  HttpTestServer server;
  server.route("/never", {200, "", true});
  FetchRun run;
  Fetcher* f = run.fetcher(server.url("/never"), 0.25f);
  run.h.frames(5);
  EXPECT_FALSE(f->finished) << "the frame loop goes on while the request waits";
  ASSERT_TRUE(run.until(f));
  EXPECT_EQ(f->text, "");
}

TEST(GameApi, EmptyStrings) {
  std::string empty, full = "x";
  EXPECT_TRUE(GameApi::stringIsEmpty(nullptr));
  EXPECT_TRUE(GameApi::stringIsEmpty(&empty));
  EXPECT_FALSE(GameApi::stringIsEmpty(&full));
  EXPECT_TRUE(GameApi::stringIsEmpty(std::string()));
}
