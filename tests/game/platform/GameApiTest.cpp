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
  // Differs from the empty text a failed fetch hands back, so a test can tell a failure from a
  // routine that never got its result.
  std::string text = "unset";
  bool finished = false;
  // The routine is suspended at co_await and resumed by later frames. `finished` is set after the
  // text is stored, so whoever sees it true can read the text.
  gs::Routine fetch() {
    text = co_await GameApi::Get(url, timeout);
    finished = true;
  }
  void start() override { startRoutine(fetch()); }
};

struct FetchRun {
  FetchRun() {
    // An empty scene is enough: it is loaded at once so that h.scene() has a place for the objects
    // the tests create.
    h.engine.scenes().registerScene(0, "T", [](gs::Scene&) {});
    h.engine.scenes().loadSceneNow(0);
  }
  Fetcher* fetcher(const std::string& url, float timeout = GameApi::kTimeoutSeconds) {
    // The url and timeout are set after the component is added, which works because the fetch
    // begins in start and not inside addComponent.
    auto* f = h.scene().createObject("Fetch")->addComponent<Fetcher>();
    f->url = url;
    f->timeout = timeout;
    return f;
  }
  // Frames until the routine finished; frames also pass real time so the server can answer.
  bool until(const Fetcher* f, int maxFrames = 3000) {
    // The bound keeps a request that never ends from hanging the test. 3000 frames with at least 1
    // ms of sleep each give three seconds or more, well past the 0.25 second timeout used below.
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
  // Declared before the run, so it is destroyed after it: the engine and its requests are gone
  // before the server stops.
  HttpTestServer server;
  // The route is registered without the query, and the request carrying ?t= still reaches it.
  server.route("/games/1001-brisk/sign.json", {200, R"({"adtime": 30})"});
  FetchRun run;
  Fetcher* f = run.fetcher(server.url("/games/1001-brisk/sign.json?t=28333333"));
  ASSERT_TRUE(run.until(f));
  EXPECT_EQ(f->text, R"({"adtime": 30})");
  EXPECT_EQ(server.requests(), 1);
}

TEST(GameApi, HandsBackEmptyTextOnAnHttpError) {
  HttpTestServer server;
  // The error page has a body, which must not come through as if it were the answer.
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
  // The true in the third place makes the server take the request and leave it hanging, so the
  // routine can end only through its own timeout.
  server.route("/never", {200, "", true});
  FetchRun run;
  Fetcher* f = run.fetcher(server.url("/never"), 0.25f);
  run.h.frames(5);
  EXPECT_FALSE(f->finished) << "the frame loop goes on while the request waits";
  ASSERT_TRUE(run.until(f));
  EXPECT_EQ(f->text, "");
}

// The caller goes before the answer comes: the request is released and nothing is handed back.
TEST(GameApi, ACallerDestroyedMidFlightGetsNothing) {
  // destroyImmediate acts at once, while destroy waits for the end of the frame. The two frames
  // run afterwards cover both, and `f` is not touched again once its object is gone.
  for (bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "destroyed at once" : "destroyed at the end of a frame");
    HttpTestServer server;
    server.route("/never", {200, "", true});
    FetchRun run;
    Fetcher* f = run.fetcher(server.url("/never"), 5.0f);
    // Waits until the server really holds the request; destroying the caller sooner would not test
    // a request in flight. The 5 second timeout is longer than these waits of about a second, so
    // it is not what closes the connection.
    for (int i = 0; i < 500 && server.hung() < 1; ++i) {
      run.h.frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(server.hung(), 1);
    if (immediate) {
      gs::destroyImmediate(f->gameObject());
    } else {
      gs::destroy(f->gameObject());
    }
    run.h.frames(2);
    // No frames run here. The connection must already have been let go by the frames above, and
    // the server just needs real time to notice.
    for (int i = 0; i < 500 && server.hungAndClosed() < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(server.hungAndClosed(), 1) << "the request went with its routine";
  }
}

// A screen's member routine run by a longer-lived component: the screen goes mid-flight, the
// answer comes, and nothing reaches the screen.
TEST(GameApi, AMemberRoutineRunElsewhereStopsWithItsObject) {
  struct Screen : gs::Component {
    std::string url;
    // Points to a counter in the test, because the screen itself cannot be read once it is
    // destroyed.
    int* handedBack = nullptr;
    std::string text;
    gs::Routine fetch() {
      text = co_await GameApi::Get(url, 5.0f);
      ++*handedBack;
    }
  };
  struct Runner : gs::Component {};
  HttpTestServer server;
  server.route("/late", {200, "", true});
  FetchRun run;
  auto* runner = run.h.scene().createObject("Runner")->addComponent<Runner>();
  auto* screen = run.h.scene().createObject("Screen")->addComponent<Screen>();
  int handedBack = 0;
  screen->url = server.url("/late");
  screen->handedBack = &handedBack;
  // The runner drives the routine, but the routine writes to the screen's members. It therefore
  // has to stop with the screen, although the runner lives on; resuming it would write into a
  // destroyed object.
  auto id = runner->startRoutine(screen->fetch());
  for (int i = 0; i < 500 && server.hung() < 1; ++i) {
    run.h.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(server.hung(), 1);
  gs::destroyImmediate(screen->gameObject());
  run.h.frames(3);
  EXPECT_FALSE(runner->isRoutineRunning(id));
  for (int i = 0; i < 500 && server.hungAndClosed() < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(server.hungAndClosed(), 1) << "the request went with the routine";
  EXPECT_EQ(handedBack, 0);
}

TEST(GameApi, EmptyStrings) {
  std::string empty, full = "x";
  // The pointer form counts null as empty, so callers need no check of their own; the last line
  // passes a string directly.
  EXPECT_TRUE(GameApi::stringIsEmpty(nullptr));
  EXPECT_TRUE(GameApi::stringIsEmpty(&empty));
  EXPECT_FALSE(GameApi::stringIsEmpty(&full));
  EXPECT_TRUE(GameApi::stringIsEmpty(std::string()));
}
