// The frame's order of systems, stated once, and the frame's time when steps are capped.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::FramePhase;
using gs::test::HeadlessEngine;

using Journal = std::vector<std::string>;

// Writes its name into a journal at each input phase and each draw.
template <int Place, char Name>
struct Probe : gs::System {
  // Static, so a test can set it before the system exists, and separate for each Place and Name
  // pair. Null keeps the probe silent.
  static inline Journal* journal = nullptr;
  // Grows over the whole process and is not reset, so tests compare it with an earlier reading.
  static inline int orderAsked = 0;
  template <class Owner>
  explicit Probe(Owner&) {}
  int order() const override {
    ++orderAsked;
    return Place;
  }
  // Only the input phase is noted, which gives one entry per frame however many phases the frame
  // has.
  void onPhase(FramePhase phase) override {
    if (phase == FramePhase::Input && journal) journal->push_back(std::string(1, Name));
  }
  void render(SDL_Renderer*, int, int) override {
    if (journal) journal->push_back(std::string("draw ") + Name);
  }
};
using Early = Probe<-2000, 'E'>;
using TwinA = Probe<50, 'A'>;  // TwinA and TwinB share a place
using TwinB = Probe<50, 'B'>;
using Late = Probe<500, 'L'>;
using Middle = Probe<-90, 'M'>;  // a scene system between engine ones

// The static pointers outlive a test's local journal, so each user sets them back to null before
// its journal goes away.
void useJournal(Journal* j) { Early::journal = TwinA::journal = TwinB::journal = Late::journal = Middle::journal = j; }

// Creates the systems in the given order, then runs two frames and one draw. Middle is created
// through the scene and the others through the engine, so both owners feed the same walk.
Journal runWithFirstUse(const std::vector<char>& firstUse) {
  Journal j;
  useJournal(&j);
  HeadlessEngine h;
  for (char c : firstUse) {
    switch (c) {
      case 'E': h.engine.system<Early>(); break;
      case 'A': h.engine.system<TwinA>(); break;
      case 'B': h.engine.system<TwinB>(); break;
      case 'L': h.engine.system<Late>(); break;
      case 'M': h.scene().system<Middle>(); break;
    }
  }
  h.frames(2);
  h.engine.render(nullptr, 0, 0);
  useJournal(nullptr);
  return j;
}

TEST(FrameOrder, SystemsRunInTheirStatedPlaceWhateverWasUsedFirst) {
  // B is used before A here but after A in the other two runs, so creation order cannot be what
  // places the twins.
  Journal forward = runWithFirstUse({'L', 'B', 'M', 'E', 'A'});
  Journal backward = runWithFirstUse({'A', 'E', 'M', 'B', 'L'});
  Journal shuffled = runWithFirstUse({'M', 'A', 'L', 'B', 'E'});
  Journal oneFrame = {"E", "M", "A", "B", "L"};  // twins by type name
  Journal expected;
  // Two frames of five names, then five draws: 15 entries in all, with the draws in the same order
  // as the phases.
  for (int f = 0; f < 2; ++f) expected.insert(expected.end(), oneFrame.begin(), oneFrame.end());
  for (const std::string& s : oneFrame) expected.push_back("draw " + s);
  EXPECT_EQ(forward, expected);
  EXPECT_EQ(backward, expected);
  EXPECT_EQ(shuffled, expected);
}

// Creates another system when it first runs, from inside the walk.
struct Spawner : gs::System {
  explicit Spawner(gs::Engine& e) : engine(e) {}
  gs::Engine& engine;
  // Between Early at -2000 and Late at 500: when Early is created its place in the current walk
  // has already gone by, while Late is still to come.
  int order() const override { return 0; }
  void onPhase(FramePhase phase) override {
    if (phase == FramePhase::Input) engine.system<Early>();
  }
};

TEST(FrameOrder, ASystemAddedLaterTakesItsPlaceFromTheNextWalk) {
  Journal j;
  useJournal(&j);
  HeadlessEngine h;
  h.engine.system<Late>();
  h.frames(1);
  EXPECT_EQ(j, (Journal{"L"}));
  h.engine.system<Spawner>();
  h.frames(1);  // Early is born inside this walk, which goes on with the list it began with
  EXPECT_EQ(j, (Journal{"L", "L"}));
  // The first walk begun with Early in the list. It runs ahead of Late and only once, although
  // Spawner asks for it again in this frame.
  h.frames(1);
  EXPECT_EQ(j, (Journal{"L", "L", "E", "L"}));
  useJournal(nullptr);
}

TEST(FrameOrder, TheListIsSortedWhenItChangesNotEveryPhase) {
  HeadlessEngine h;
  h.engine.system<TwinA>();
  h.scene().system<TwinB>();
  h.frames(1);
  // Taken after one frame, when the list has settled. Both twins are counted because one belongs
  // to the engine and the other to the scene.
  int asked = TwinA::orderAsked + TwinB::orderAsked;
  h.frames(20);
  h.engine.render(nullptr, 0, 0);
  EXPECT_EQ(TwinA::orderAsked + TwinB::orderAsked, asked) << "an unchanged list is not sorted again";
  h.engine.system<Late>();
  h.frames(1);
  // Only growth is checked, since how often a sort asks for a place depends on the sorting
  // algorithm.
  EXPECT_GT(TwinA::orderAsked + TwinB::orderAsked, asked) << "a new system sorts it again";
}

TEST(FrameOrder, ASceneLoadTakesItsSystemsOutAndTheNewOnesIn) {
  Journal j;
  useJournal(&j);
  HeadlessEngine h;
  h.engine.scenes().registerScene(0, "first", [](gs::Scene& s) { s.system<Middle>(); });
  h.engine.scenes().registerScene(1, "second", [](gs::Scene& s) { s.system<Late>(); });
  // Owned by the engine, so it stays through both loads, while Middle leaves with the first scene
  // and Late arrives with the second.
  h.engine.system<Early>();
  h.engine.scenes().loadSceneNow(0);
  h.frames(1);
  h.engine.scenes().loadSceneNow(1);
  h.frames(1);
  EXPECT_EQ(j, (Journal{"E", "M", "E", "L"}));
  useJournal(nullptr);
}

// A file that cannot be opened gives an empty string, which the caller has to check for.
std::string readSource(const std::string& path) {
  std::ifstream in(gs::test::sourceDir() + "/" + path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Collects the first capture group of each match in text order, so the pattern must have a group.
// The text and the pattern must outlive the loop, because the iterators refer to them.
std::vector<std::string> matches(const std::string& text, const std::regex& re) {
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1].str());
  return out;
}

TEST(FrameOrder, TheArchitecturePageShowsTheHeadersList) {
  std::string header = readSource("engine/core/FrameOrder.h");
  std::string page = readSource("docs/architecture.md");
  ASSERT_FALSE(header.empty());
  ASSERT_FALSE(page.empty());
  // Takes the names from indented lines such as "  Name = -90," in the header and from numbered
  // items with the name in backticks on the page.
  std::vector<std::string> places = matches(header, std::regex(R"(\n  (\w+) = -?\d+,)"));
  std::vector<std::string> listed = matches(page, std::regex(R"(\n\d+\. `(\w+)`)"));
  // Without a minimum, two patterns that matched nothing would give equal empty lists and the test
  // would pass.
  EXPECT_GE(places.size(), 10u);
  EXPECT_EQ(listed, places);
}

// Counts the fixed steps and remembers the update's frame time.
struct StepCounter : gs::Component {
  int fixedSteps = 0;
  // Starts negative so that an update that never ran cannot pass for a real frame time.
  float updateDelta = -1;
  bool waited = false;
  void fixedUpdate() override { ++fixedSteps; }
  void update() override { updateDelta = engine().time().deltaTime(); }
  gs::Routine wait(float s) {
    co_await gs::WaitForSeconds{s};
    waited = true;
  }
};

TEST(FrameTime, AFrameBeyondTheStepCapAdvancesGameTimeByWhatWasSimulated) {
  struct Case {
    const char* what;
    float timeScale, frame;
    int frames;
    int steps;        // fixed steps in all
    float gameTime;   // game time at the end
  };
  // With a fixed step of 0.02 s, the first case owes 0.1 * 3 / 0.02 = 15 steps. Five run, so game
  // time moves by 5 * 0.02 = 0.1 s and the other 0.2 s is dropped. In the last case each frame
  // owes less than two steps, so 30 frames give the full 1 s and 50 steps.
  const Case cases[] = {
      {"fast forward: 15 steps owed, 5 run", 3, 0.1f, 1, 5, 0.1f},
      {"a stall clamped to the longest frame", 1, 0.5f, 1, 5, 0.1f},
      {"exactly the cap", 2, 0.05f, 1, 5, 0.1f},
      {"many capped frames", 10, 1.0f / 60, 30, 150, 3.0f},
      {"below the cap nothing is dropped", 2, 1.0f / 60, 30, 50, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh engine for each case, so no time or leftover part of a step carries over from the
    // one before.
    HeadlessEngine h;
    h.frameTime = c.frame;
    h.engine.time().setTimeScale(c.timeScale);
    auto* counter = h.scene().createObject("counter")->addComponent<StepCounter>();
    // Ends 0.05 s after the expected game time. In the first case that is 0.15 s, which the
    // undropped 0.3 s would have passed, so the routine would finish and set the flag.
    counter->startRoutine(counter->wait(c.gameTime + 0.05f));
    h.frames(c.frames);
    const gs::Time& t = h.engine.time();
    EXPECT_EQ(counter->fixedSteps, c.steps);
    EXPECT_NEAR(t.time(), c.gameTime, 1e-4f);
    EXPECT_NEAR(t.fixedTime(), c.steps * gs::Time::kFixedDeltaTime, 1e-4f);
    // Game time is never more than a part of a step ahead of the physics.
    EXPECT_GE(t.time() - t.fixedTime(), -1e-4f);
    // A whole step or more in hand would mean that time beyond the cap had been kept for later
    // frames.
    EXPECT_LT(t.time() - t.fixedTime(), gs::Time::kFixedDeltaTime);
    EXPECT_FALSE(counter->waited) << "a wait of game time sees only the time simulated";
  }
}

TEST(FrameTime, TheUpdateSeesTheFrameTimeThatWasKept) {
  HeadlessEngine h;
  h.frameTime = 0.1f;
  h.engine.time().setTimeScale(4);  // 20 steps owed
  auto* counter = h.scene().createObject("counter")->addComponent<StepCounter>();
  h.frames(1);
  EXPECT_EQ(counter->fixedSteps, gs::Engine::kMaxFixedStepsPerFrame);
  // The frame asked for 0.1 * 4 = 0.4 s of game time, but five steps of 0.02 s cover only 0.1 s,
  // and the update must see that smaller value.
  EXPECT_NEAR(counter->updateDelta, 0.1f, 1e-5f);
  EXPECT_NEAR(h.engine.time().unscaledDeltaTime(), 0.1f, 1e-6f) << "real time is not dropped";
}

}  // namespace
