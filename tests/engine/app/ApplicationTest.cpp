// The command line and whole headless runs of the application loop.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "tests/support/TestSupport.h"

namespace {

// Checks how command-line flags become options, then runs the whole application loop without a
// window. The option tests feed flag lists through parse and read back the fields or the error
// text. The run tests register a scene, load it and only then call run or step, because the loop
// plays whatever scene is active. Scatter draws from the shared random generator and paints the
// result, so the seed shows up both in its list of numbers and in the screenshot's bytes. The
// remaining tests pin down when the loop stops and what status it returns.
std::vector<const char*> argvOf(const std::vector<std::string>& args) {
  // argv[0] is the program's own name, so the flags start at index 1 and the count passed on is
  // one more than the number of flags.
  std::vector<const char*> v{"gutshot"};
  for (auto& a : args) v.push_back(a.c_str());
  return v;
}

// The array holds pointers into the strings of args, so args has to outlive the parse; a braced
// list at the call lives until the whole call is done. The last argument is the folder the default
// assets path is built from: "/opt/gutshot" becomes "/opt/gutshot/assets".
gs::AppOptions parse(const std::vector<std::string>& args) {
  auto v = argvOf(args);
  return gs::parseCommandLine(static_cast<int>(v.size()), v.data(), "/opt/gutshot");
}

TEST(CommandLine, FlagsAndTheirErrors) {
  auto o = parse({"--headless", "--frames", "120", "--seed", "42", "--data-dir", "/tmp/d", "--screenshot",
                  "shot.png@30", "--size", "800x600", "--variant", "g2", "--set", "channel=test"});
  EXPECT_TRUE(o.error.empty()) << o.error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.assetsDir, "/opt/gutshot/assets");
  EXPECT_EQ(o.screenshotFile, "shot.png");
  // The part after the @ is split off as the frame number, so "shot.png@30" gives the file
  // "shot.png" and frame 30.
  EXPECT_EQ(o.screenshotFrame, 30);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  // Two different flags feed this one list: --variant g2 is stored as the pair variant=g2,
  // followed by the pair from --set, in command-line order. The size is asserted because the next
  // lines index into it.
  ASSERT_EQ(o.settings.size(), 2u);
  EXPECT_EQ(o.settings[0], (std::pair<std::string, std::string>{"variant", "g2"}));
  EXPECT_EQ(o.settings[1], (std::pair<std::string, std::string>{"channel", "test"}));

  // One mistake per entry: a missing value, a value that is not a number, a size without its
  // second half, a frame that is not a number, a setting without "=", and an unknown flag.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "ten"}, {"--seed", "x"}, {"--size", "100"}, {"--screenshot", "a.png@z"},
      {"--set", "novalue"}, {"--wat"}};
  for (const auto& b : bad) EXPECT_FALSE(parse(b).error.empty()) << b[0];
  EXPECT_TRUE(parse({"--help"}).help);
  EXPECT_NE(gs::commandLineHelp("gutshot").find("--screenshot FILE[@N]"), std::string::npos);
}

// Draws a square at a random place every frame and remembers the numbers drawn.
class Scatter : public gs::System {
 public:
  explicit Scatter(gs::Scene&) {}
  std::vector<uint32_t> drawn;
  void onPhase(gs::FramePhase phase) override {
    // One number per Animate phase makes the list's length a frame count: 30 frames must leave 30
    // numbers. Drawing numbers here and not in render keeps the sequence independent of how often
    // the picture is drawn.
    if (phase == gs::FramePhase::Animate) drawn.push_back(gs::Random::shared().nextU32());
  }
  void render(SDL_Renderer* r, int w, int h) override {
    // back() on an empty vector is undefined, so nothing is painted before the first number
    // exists.
    if (drawn.empty()) return;
    SDL_SetRenderDrawColor(r, 200, 40, 40, 255);
    // One number gives both coordinates. At 160x90, 0x00640005 gives x = 6553605 % 160 = 5 and y =
    // 100 % 90 = 10. The unsigned casts keep the remainder from going negative.
    SDL_Rect rect{static_cast<int>(drawn.back() % uint32_t(w)), static_cast<int>((drawn.back() >> 16) % uint32_t(h)),
                  20, 20};
    SDL_RenderFillRect(r, &rect);
  }
};

struct RunResult {
  std::vector<uint32_t> numbers;
  std::string png;
};

// Each call builds a new application with its own empty data folder, so nothing saved by one run
// can reach the next. The folder is declared before the application and is therefore destroyed
// after it.
RunResult runHeadless(uint64_t seed, const std::string& shot) {
  gs::AppOptions o;
  o.headless = true;
  o.frames = 30;
  o.seed = seed;
  o.seedGiven = true;
  o.width = 160;
  o.height = 90;
  o.screenshotFile = shot;
  gs::test::TempDir data;
  o.dataDir = data.path();
  gs::Application app(o);
  EXPECT_TRUE(app.ok());
  app.engine().scenes().registerScene(0, "Boot", [](gs::Scene& s) { s.system<Scatter>(); });
  app.engine().scenes().loadSceneNow(0);
  EXPECT_EQ(app.run(), 0);
  RunResult r;
  // The numbers are copied out here because the scene and its system go away with the application
  // when this function returns.
  r.numbers = app.engine().scenes().activeScene().system<Scatter>().drawn;
  // A missing screenshot becomes an empty string, which the caller checks for before it looks
  // inside.
  r.png = gs::files::readAll(shot).value_or("");
  return r;
}

TEST(HeadlessRun, SameSeedSameRunDifferentSeedDifferentRun) {
  gs::test::TempDir dir;
  RunResult a = runHeadless(5, dir.file("a.png"));
  RunResult b = runHeadless(5, dir.file("b.png"));
  RunResult c = runHeadless(6, dir.file("c.png"));
  EXPECT_EQ(a.numbers.size(), 30u);
  EXPECT_EQ(a.numbers, b.numbers);
  EXPECT_NE(a.numbers, c.numbers);
  // This has to stop the test: substr(1, 3) on an empty string throws.
  ASSERT_FALSE(a.png.empty());
  // A PNG file starts with the byte 0x89 and then the letters PNG, hence the offset of 1.
  EXPECT_EQ(a.png.substr(1, 3), "PNG");
  EXPECT_EQ(a.png, b.png) << "the same frames were drawn";
  EXPECT_NE(a.png, c.png);
}

TEST(HeadlessRun, StopsAtTheFrameCountAndTakesTheScreenshotAtTheRequestedFrame) {
  gs::test::TempDir dir;
  gs::AppOptions o;
  o.headless = true;
  o.frames = 12;
  o.width = 64;
  o.height = 64;
  o.screenshotFile = dir.file("early.png");
  o.screenshotFrame = 3;
  o.dataDir = dir.path();
  gs::Application app(o);
  int frames = 0;
  while (app.step()) ++frames;
  // The step that runs the last frame already returns false, so the loop counts 11 of the 12
  // frames and the one that ended it is added here.
  EXPECT_EQ(frames + 1, 12);
  EXPECT_EQ(app.engine().time().frameCount(), 12);
  EXPECT_TRUE(gs::files::exists(dir.file("early.png")));
  // A headless frame advances the clock by a fixed 1/60 s however long it really took, so 12
  // frames give 0.2 s.
  EXPECT_NEAR(app.engine().time().unscaledTime(), 12.0f / 60.0f, 1e-4);
}

}  // namespace

namespace {

TEST(HeadlessRun, AQuitWithACodeIsTheProgramsExitStatus) {
  gs::test::TempDir dir;
  gs::AppOptions o;
  o.headless = true;
  o.frames = 100;
  o.width = 32;
  o.height = 32;
  o.dataDir = dir.path();
  {
    // The inner block destroys the first application before the second one opens the same data
    // folder with the same options.
    gs::Application app(o);
    app.engine().scenes().registerScene(0, "Boot", [](gs::Scene& s) { s.engine().quit(3); });
    app.engine().scenes().loadSceneNow(0);
    EXPECT_EQ(app.run(), 3) << "a scene that refuses to start ends the run at once";
    EXPECT_EQ(app.engine().time().frameCount(), 0);
  }
  struct QuitLater : gs::Component {
    void update() override {
      // The frame count goes up after update, so this fires during the fifth frame. That frame is
      // still finished, which is why the count ends at 5 and not 4. quit without an argument gives
      // status 0.
      if (time().frameCount() == 4) engine().quit();
    }
  };
  gs::Application app(o);
  app.engine().scenes().registerScene(0, "Boot",
                                      [](gs::Scene& s) { s.createObject("q")->addComponent<QuitLater>(); });
  app.engine().scenes().loadSceneNow(0);
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(app.engine().time().frameCount(), 5);
}

}  // namespace
