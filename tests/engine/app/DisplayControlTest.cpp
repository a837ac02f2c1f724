// The game's asks of the window: the frame-rate limit really spaces the frames of a windowed
// run, and a fullscreen request reaches the window and is reported back.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/app/Application.h"
#include "engine/app/DisplayControl.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(DisplayControl, WaitsWhatIsLeftOfTheFrameAndNothingWithoutALimit) {
  struct Case {
    int limit;
    double busy, wait;
  };
  const Case cases[] = {{0, 0.001, 0}, {-5, 0, 0}, {20, 0.01, 0.04}, {30, 0.05, 0}, {60, 0, 1.0 / 60}, {120, 1.0 / 120, 0}};
  for (const Case& c : cases) EXPECT_NEAR(gs::DisplayControl::waitSeconds(c.limit, c.busy), c.wait, 1e-9) << c.limit << " fps";
}

struct WindowedRun : ::testing::Test {
  gs::test::TempDir data;
  std::unique_ptr<gs::Application> app;
  void SetUp() override {
    gs::AppOptions o;
    o.headless = false;  // a window of SDL's dummy video driver
    o.dataDir = data.path();
    o.width = 320;
    o.height = 180;
    app = std::make_unique<gs::Application>(o);
    if (!app->ok() || app->options().headless) GTEST_SKIP() << "no window on this machine";
  }
};

TEST_F(WindowedRun, TheFrameRateLimitSpacesTheFrames) {
  app->engine().system<gs::DisplayControl>().setFrameRateLimit(20);
  ASSERT_TRUE(app->step());
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(app->step());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Six frames at no more than 20 a second take at least 0.3 s (a lower bound: this checks the
  // wait happens, not how fast anything is).
  EXPECT_GE(seconds, 0.29);
}

TEST_F(WindowedRun, AFullscreenRequestReachesTheWindowAndComesBack) {
  auto& display = app->engine().system<gs::DisplayControl>();
  ASSERT_TRUE(app->step());
  EXPECT_FALSE(display.fullscreen());
  display.requestFullscreen(true);
  ASSERT_TRUE(app->step());
  EXPECT_TRUE(display.fullscreen());
  display.requestFullscreen(false);
  ASSERT_TRUE(app->step());
  EXPECT_FALSE(display.fullscreen());
}

}  // namespace
