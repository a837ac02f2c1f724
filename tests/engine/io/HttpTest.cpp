// The non-blocking GET against a server the test runs on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Http.h"
#include "tests/engine/io/HttpTestServer.h"
#include "tests/support/TestSupport.h"

using gs::HttpGet;
using gs::test::HttpTestServer;

namespace {
// Polls like a frame loop would, with a bound on the number of frames.
bool pollUntilDone(HttpGet& get, int maxFrames = 2000) {
  // Polls before sleeping, so a finished request returns without delay. The default 2000 rounds of
  // 2 ms give up after at least 4 seconds, and the false result fails the caller's ASSERT instead
  // of hanging the test.
  for (int i = 0; i < maxFrames; ++i) {
    if (get.poll()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}
}  // namespace

TEST(HttpGet, FetchesAPageWithoutBlocking) {
  HttpTestServer server;
  server.route("/sign.json", {200, R"({"log": true})"});
  // The server cuts the path at '?' before it looks up the route, so this still finds
  // "/sign.json".
  HttpGet get(server.url("/sign.json?t=5"));
  EXPECT_FALSE(get.done());
  ASSERT_TRUE(pollUntilDone(get));
  EXPECT_TRUE(get.ok()) << get.error();
  EXPECT_EQ(get.status(), 200);
  EXPECT_EQ(get.body(), R"({"log": true})");
  EXPECT_TRUE(get.poll()) << "finished stays finished";
}

TEST(HttpGet, AnHttpErrorIsAFailure) {
  HttpTestServer server;
  server.route("/gone", {404, "missing"});
  server.route("/broken", {500, "oops"});
  for (const char* path : {"/gone", "/broken"}) {
    HttpGet get(server.url(path));
    ASSERT_TRUE(pollUntilDone(get));
    EXPECT_FALSE(get.ok());
    EXPECT_NE(get.error().find("HTTP"), std::string::npos) << get.error();
    // The server does send "missing" or "oops", but the text of an error page must not pass for
    // fetched content.
    EXPECT_TRUE(get.body().empty());
  }
}

TEST(HttpGet, ARefusedConnectionIsAFailure) {
  HttpGet get("http://127.0.0.1:" + std::to_string(HttpTestServer::refusedPort()) + "/x");
  ASSERT_TRUE(pollUntilDone(get));
  EXPECT_FALSE(get.ok());
  // No reply ever arrived, so there is no HTTP status to report and it stays 0.
  EXPECT_EQ(get.status(), 0);
  EXPECT_FALSE(get.error().empty());
}

TEST(HttpGet, AServerThatNeverAnswersTimesOut) {
  HttpTestServer server;
  server.route("/slow", {200, "", true});
  // The clock starts before the request is made, so the measured time cannot come out shorter than
  // the request's own wait.
  auto start = std::chrono::steady_clock::now();
  HttpGet get(server.url("/slow"), 0.3f);
  ASSERT_TRUE(pollUntilDone(get));
  double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(get.ok());
  // Leaving out the first letter matches both "Timeout" and "timeout".
  EXPECT_NE(get.error().find("imeout"), std::string::npos) << get.error();
  // The limit is 0.3 s; the lower bound of 0.25 leaves room for timer rounding while still
  // catching a request that fails at once.
  EXPECT_GE(waited, 0.25);
}

TEST(HttpGet, OnlyHttpAndHttpsAreFetched) {
  HttpGet get("file:///etc/passwd");
  ASSERT_TRUE(pollUntilDone(get));
  EXPECT_FALSE(get.ok());
  // The file exists on ordinary Unix systems, so following the URL would have produced a body.
  EXPECT_TRUE(get.body().empty());
}

TEST(HttpGet, DroppingARequestMidwayReleasesIt) {
  HttpTestServer server;
  server.route("/slow", {200, "", true});
  auto get = std::make_unique<HttpGet>(server.url("/slow"), 5.0f);
  for (int i = 0; i < 20; ++i) get->poll();
  get.reset();  // no crash, no leak (ASan)
  // The server notices the close on its own socket, so the test has to wait for it. 500 rounds of
  // 2 ms are about one second, well under the request's 5 s limit, so a close seen here comes from
  // the reset and not from a time-out.
  for (int i = 0; i < 500 && server.hungAndClosed() < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(server.hungAndClosed(), 1) << "the connection is closed at once";
}

// A routine waits on a request that its owner drops: the wait never resumes, since all it could
// do next is read a request that is gone.
TEST(HttpGet, ARequestDestroyedWhileAwaitedNeverResumesItsRoutine) {
  struct Caller : gs::Component {
    std::unique_ptr<HttpGet> request;
    bool resumed = false;
    gs::Routine fetch() {
      co_await request->wait();
      resumed = true;
    }
  };
  HttpTestServer server;
  server.route("/slow", {200, "", true});
  gs::test::HeadlessEngine h;
  auto* caller = h.scene().createObject("caller")->addComponent<Caller>();
  caller->request = std::make_unique<HttpGet>(server.url("/slow"), 5.0f);
  auto id = caller->startRoutine(caller->fetch());
  // Gives the routine frames in which to reach its co_await before the request is taken away.
  h.frames(5);
  // The component owns the request, so this destroys it while the routine is still suspended on
  // it.
  caller->request.reset();
  h.frames(5);
  EXPECT_FALSE(caller->resumed);
  EXPECT_TRUE(caller->isRoutineRunning(id)) << "it waits on, harmlessly, until its component stops it";
  caller->stopRoutine(id);
  h.frames(1);
}
