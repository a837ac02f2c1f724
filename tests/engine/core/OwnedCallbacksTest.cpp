// Timed calls and routines that reach an object other than the component running them: the
// owner is destroyed mid-flight and nothing of it runs afterwards (the sanitizer build proves
// that nothing touches freed memory).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::test::HeadlessEngine;

// The component that runs the timed calls and routines of others.
struct Runner : gs::Component {};

// The owner: a zombie whose member coroutines another component runs.
struct Zombie : gs::Component {
  // Points at the rig's list, so the notes can still be read after the zombie is gone. It must be
  // set before the first note(), which makeZombie sees to.
  std::vector<std::string>* trail = nullptr;
  bool ready = false;
  void note(const std::string& s) { trail->push_back(s); }

  // Uses the zombie again after every wait, so a single resume after its death would touch freed
  // memory.
  gs::Routine walk() {
    for (;;) {
      note("step");
      co_await gs::NextFrame{};
    }
  }
  gs::Routine waitForReady() {
    // The condition captures the zombie and writes "asked" each time it is polled, which makes any
    // poll after the zombie's death visible in the trail.
    co_await gs::WaitUntil{[this] {
      note("asked");
      return ready;
    }};
    note("ready");
  }
  gs::Routine fall() {
    note("falling");
    co_await gs::WaitForSeconds{0.5f};
    note("fell");
  }
};

// Members are initialised in the order they are declared: the engine must come before the objects
// made in its scene, and zombieObject before makeZombie, which adds a component to it.
struct Rig {
  HeadlessEngine h;
  std::vector<std::string> trail;
  gs::GameObject* runnerObject = h.scene().createObject("runner");
  Runner* runner = runnerObject->addComponent<Runner>();
  gs::GameObject* zombieObject = h.scene().createObject("zombie");
  Zombie* zombie = makeZombie();

  Zombie* makeZombie() {
    auto* z = zombieObject->addComponent<Zombie>();
    z->trail = &trail;
    return z;
  }
  // Both ways an object dies: at once, or at the end of the frame that asked for it.
  void kill(gs::GameObject* go, bool immediate) {
    if (immediate) gs::destroyImmediate(go);
    else gs::destroy(go);
  }
};

TEST(OwnedTimedCall, IsDroppedWhenItsOwnerDies) {
  for (bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "destroyed at once" : "destroyed at the end of a frame");
    Rig r;
    Zombie* z = r.zombie;
    // The last argument names the owner of the call. The lambda holds a bare pointer to the
    // zombie, so the runner has to drop the call when that owner dies; "own" names no other owner
    // and must still come.
    r.runner->invoke("groan", 0.5f, [z] { z->note("groan"); }, z);
    r.runner->invokeRepeating("drip", 0.1f, 0.1f, [z] { z->note("drip"); }, z);
    r.runner->invoke("own", 0.5f, [&r] { r.trail.push_back("own"); });
    r.h.seconds(0.25f);
    EXPECT_TRUE(r.runner->isInvoking("groan"));
    // Drips fall due at about 0.1 and 0.2 s by now. The count is taken as a baseline, so the exact
    // number does not matter.
    size_t drips = r.trail.size();
    EXPECT_GE(drips, 1u);
    r.kill(r.zombieObject, immediate);
    r.h.seconds(1.0f);
    // From here z may dangle; only the runner, which is still alive, is asked.
    EXPECT_FALSE(r.runner->isInvoking("groan"));
    EXPECT_FALSE(r.runner->isInvoking("drip"));
    EXPECT_EQ(r.trail.size(), drips + 1) << "only the runner's own call came";
    EXPECT_EQ(r.trail.back(), "own");
  }
}

TEST(OwnedTimedCall, ARepeatingCallThatKillsItsOwnerStops) {
  Rig r;
  Zombie* z = r.zombie;
  gs::GameObject* zo = r.zombieObject;
  // The interval is far shorter than a frame, so one frame owes many repeats. The first call
  // destroys the owner, and the rest owed in that same frame must be dropped too.
  r.runner->invokeRepeating("bleed", 0.1f, 0.0001f, [z, zo] {
    z->note("bleed");
    gs::destroyImmediate(zo);
  }, z);
  r.h.seconds(0.5f);
  EXPECT_EQ(r.trail, std::vector<std::string>{"bleed"}) << "catch-up repeats stop once the owner is gone";
}

TEST(RoutineOwner, AMemberCoroutineRunOnAnotherComponentStopsWithEither) {
  struct Case {
    const char* name;
    bool killZombie;  // else the runner dies
    bool immediate;
  };
  const Case cases[] = {{"owner at once", true, true},
                        {"owner at frame end", true, false},
                        {"runner at once", false, true},
                        {"runner at frame end", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    // The coroutine's object is the zombie but the runner drives it, so the death of either one
    // has to end it.
    auto id = r.runner->startRoutine(r.zombie->walk());
    r.h.frames(3);
    EXPECT_TRUE(r.runner->isRoutineRunning(id));
    r.kill(c.killZombie ? r.zombieObject : r.runnerObject, c.immediate);
    // Only this case can be asked right away: a deferred kill has not happened yet, and a runner
    // killed at once leaves r.runner dangling.
    if (c.killZombie && c.immediate) {
      EXPECT_FALSE(r.runner->isRoutineRunning(id));
    }
    size_t steps = r.trail.size();
    r.h.frames(5);
    // A deferred destruction lets the frame that asked for it finish.
    EXPECT_LE(r.trail.size(), steps + (c.immediate ? 0u : 1u));
    // The runner may be asked only when it was the zombie that died.
    if (c.killZombie) {
      EXPECT_EQ(r.runner->runningRoutineCount(), 0);
    }
  }
}

TEST(RoutineOwner, AWaitConditionOfADeadOwnerIsNeverAskedAgain) {
  Rig r;
  r.runner->startRoutine(r.zombie->waitForReady());
  r.h.frames(2);
  ASSERT_FALSE(r.trail.empty());
  EXPECT_EQ(r.trail.back(), "asked");
  gs::destroyImmediate(r.zombieObject);
  size_t asked = r.trail.size();
  r.h.frames(3);
  EXPECT_EQ(r.trail.size(), asked);
}

TEST(RoutineOwner, ARoutineAwaitingADeadObjectsRoutineStopsWholly) {
  // Its routine waits on a routine of the victim, so the outer coroutine belongs to the killer and
  // the inner one to the zombie. If only the inner one were dropped and the outer resumed, "after
  // fall" would appear.
  struct Killer : gs::Component {
    Zombie* victim = nullptr;
    std::vector<std::string>* trail = nullptr;
    gs::Routine finish() {
      trail->push_back("aim");
      co_await victim->fall();
      trail->push_back("after fall");  // would reach a dead zombie
      victim->note("buried");
    }
  };
  Rig r;
  auto* killer = r.runnerObject->addComponent<Killer>();
  killer->victim = r.zombie;
  killer->trail = &r.trail;
  auto id = killer->startRoutine(killer->finish());
  // Three frames are well short of the 0.5 s wait in fall(), so the zombie dies while both
  // coroutines are suspended.
  r.h.frames(3);
  gs::destroyImmediate(r.zombieObject);
  r.h.seconds(1.0f);
  EXPECT_EQ(r.trail, (std::vector<std::string>{"aim", "falling"}));
  EXPECT_FALSE(killer->isRoutineRunning(id));
}

TEST(RoutineOwner, AFreeCoroutineBelongsToTheObjectItIsGiven) {
  struct Tools {
    // A static function has no object of its own; the GameObject passed by reference is the one
    // whose death must stop it, even though the runner drives it.
    static gs::Routine shake(gs::GameObject& go, int* shakes) {
      for (;;) {
        go.transform().setLocalPosition(go.transform().localPosition() + gs::Vec3(1, 0, 0));
        ++*shakes;
        co_await gs::NextFrame{};
      }
    }
  };
  Rig r;
  int shakes = 0;
  r.runner->startRoutine(Tools::shake(*r.zombieObject, &shakes));
  r.h.frames(3);
  gs::destroyImmediate(r.zombieObject);
  int before = shakes;
  r.h.frames(3);
  EXPECT_EQ(shakes, before);
}

TEST(RoutineOwner, ARoutineMadeByAnObjectThatDiedDoesNotStart) {
  Rig r;
  gs::Routine late = r.zombie->fall();
  gs::destroyImmediate(r.zombieObject);
  // Calling fall() only creates the coroutine; its body begins in startRoutine. With the owner
  // dead that returns 0, the id for "nothing started", and "falling" is never written.
  EXPECT_EQ(r.runner->startRoutine(std::move(late)), 0u);
  EXPECT_TRUE(r.trail.empty());
}

TEST(RoutineOwner, ItsOwnRoutinesAreUntouched) {
  Rig r;
  r.zombie->startRoutine(r.zombie->fall());
  r.runner->startRoutine(r.zombie->fall());
  r.h.seconds(1.0f);
  // Each start runs at once up to the first wait, so both "falling" notes come before either
  // "fell", whether the zombie drives the routine itself or the runner does.
  EXPECT_EQ(r.trail, (std::vector<std::string>{"falling", "falling", "fell", "fell"}));
}

}  // namespace
