// The wave director in real fights: when a level's zombies come (the start delay, the two clocks,
// the walked distance, the training keepers), jumps, the rescue speed, the clear that wins, and
// level data it cannot play.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/EventManager.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/zombies/MapManager.h"
#include "game/zombies/ZombieController.h"
#include "tests/scenario/ZombieRun.h"

namespace {

using Ev = Constant::EventEnum;
using scenario::ZombieRun;

// Builds a sequence of one monster. The pairs are the lowest and highest seconds of the interval
// clock and of the empty-screen clock; 100 keeps a clock out of a short test. A walk threshold of
// 200 percent can't be passed within the corridor, so distance plays no part unless a test asks
// for it, and jump 0 means no jump.
MonsterSequence seq(int id, std::vector<float> next, std::vector<float> empty, int walk = 200, int jump = 0) {
  return MonsterSequence(id, {1}, std::move(next), std::move(empty), walk, {1}, jump);
}

// Counts the clear events for as long as it lives. The listener holds this object's address, so it
// has to be unregistered before the object goes away. Tests declare it after the run, so it is
// destroyed first.
struct Clears {
  int count = 0;
  EventManager::ListenerId id;
  Clears() { id = EventManager::Instance().Register(Ev::ZombieClear, [this](const EventArgs&) { ++count; }); }
  ~Clears() { EventManager::Instance().UnRegister(Ev::ZombieClear, id); }
};

// The map's director playing these sequences instead of the level's, its start delay anew.
MapManager& playing(ZombieRun& r, std::vector<MonsterSequence> level) {
  MapManager* d = r.director();
  EXPECT_NE(d, nullptr);
  // Drops the start delay still pending from the loaded level, which would otherwise run out
  // during the new level's own delay.
  d->cancelInvoke("delaySpawn");
  d->SetCurrentlevesMonster(std::move(level));
  return *d;
}

// Reports a player position of (x, 0, 0) by event alone, without walking there. The outer list
// holds the event's arguments, the inner one the coordinates.
void walkTo(float x) {
  EventManager::Instance().Emit(Ev::PlayePosition, gs::Value::List{gs::Value(gs::Value::List{gs::Value(x), gs::Value(0.0f), gs::Value(0.0f)})});
}

void kill(ZombieController& z) { z.TakeDamage(100000); }

TEST(WaveDirector, AOneSequenceLevelClearsInTheFirstFrameWithoutItsZombie) {
  ZombieRun r(101);
  r.hideScenery();
  Clears clears;
  // The start delay of 2 s and the clock of 0.5 s make 2.5 s, just inside the 2.6 s run below.
  MapManager& d = playing(r, {seq(1, {100, 100}, {0.5f, 0.5f})});
  r.seconds(2.6f);
  ASSERT_EQ(r.zombies().size(), 1u) << "the empty-screen clock spawned it";
  EXPECT_TRUE(d.bSpawnover);
  r.seconds(0.5f);
  EXPECT_EQ(clears.count, 0) << "no clear while the zombie lives";
  kill(*r.zombies()[0]);
  EXPECT_FALSE(r.fight().isZombiesExist()) << "the body went to the graveyard";
  // The kill empties the field at once, but the director notices it only in its next update, so
  // one frame is needed before the clear is counted.
  r.run().frames(1);
  EXPECT_EQ(clears.count, 1);
  EXPECT_EQ(r.fight().status(), Constant::GameStatus::Over);
  r.seconds(0.5f);
  EXPECT_EQ(clears.count, 1) << "once";
}

TEST(WaveDirector, NoClockSpawnsDuringTheFirstTwoSeconds) {
  ZombieRun r(101);
  r.hideScenery();  // level 1: empty-screen clock 1.5-2.5 s, interval 7-9 s
  r.seconds(1.95f);
  EXPECT_EQ(r.zombies().size(), 0u);
  EXPECT_FALSE(r.director()->IsStart);
  // This reaches 4.65 s. The empty-screen clock runs out at 2 + 2.5 = 4.5 s at the latest, while
  // the interval clock needs at least 7 s more, so exactly one zombie is due.
  r.seconds(2.7f);
  EXPECT_EQ(r.zombies().size(), 1u);
}

TEST(WaveDirector, AWalkedShareEqualToTheThresholdSpawnsNothing) {
  ZombieRun r(101);
  r.hideScenery();  // the corridor's right border stands at x 60
  // Both clocks stand at 100 s, so only distance can spawn. Position 6 of 60 is exactly 10 percent
  // and not enough; 6.01 is just above 10, and 13 is about 21.7, past the second threshold of 20.
  MapManager& d = playing(r, {seq(1, {100, 100}, {100, 100}, 10), seq(2, {100, 100}, {100, 100}, 20)});
  walkTo(6);
  r.run().frames(1);
  EXPECT_FLOAT_EQ(d.PlayerWalkPercenttest, 10);
  EXPECT_EQ(r.zombies().size(), 0u);
  walkTo(6.01f);
  r.run().frames(1);
  EXPECT_EQ(r.zombies().size(), 1u) << "before the start delay too";
  walkTo(13);
  r.run().frames(1);
  EXPECT_EQ(r.zombies().size(), 2u) << "a passed threshold spawns on the next position";
}

TEST(WaveDirector, ASpawnResetsBothClocks) {
  ZombieRun r(101);
  r.hideScenery();
  // Sequence 1 can come only by the empty-screen clock and sequence 2 only by the interval clock,
  // so each clock is seen causing one spawn. The third keeps the level from being over.
  MapManager& d = playing(r, {seq(1, {100, 100}, {0.4f, 0.4f}), seq(2, {0.5f, 0.5f}, {100, 100}), seq(3, {100, 100}, {100, 100})});
  r.seconds(2.0f);
  while (r.zombies().empty()) r.run().frames(1);
  // The loop above stops in the very frame of the spawn. The interval clock may already hold that
  // frame's time, hence the bound of one frame instead of zero.
  const float dt = r.run().engine().time().deltaTime();
  EXPECT_EQ(d.Delaytime, 0);
  EXPECT_LE(d.DefaultTimecount, dt + 1e-4f) << "the interval clock starts again from the frame time";
  while (r.zombies().size() < 2) r.run().frames(1);
  EXPECT_EQ(d.DefaultTimecount, 0);
  EXPECT_EQ(d.Delaytime, 0);
  // The index names the sequence still to come, here the third one, counted from 0.
  EXPECT_EQ(d.SeqenceIndex, 2);
}

TEST(WaveDirector, TrainingKeepsItsNumberOfZombiesAlive) {
  // The settings go in as a callback because the director builds its list from them when the run
  // is set up; setting them afterwards would be too late for the chosen types.
  ZombieRun r(109, 0, [] {
    DataManager::setTrainZombieAmount(2);
    DataManager::setTrainZombieInterval(0.5f);
    DataManager::setTrainZombieTypes({1, 3});
  });
  r.hideScenery();
  MapManager& d = *r.director();
  ASSERT_EQ(d.Mmonsters.size(), 2u) << "the chosen sequences only";
  EXPECT_EQ(d.Mmonsters[0].SequenceID, 1);
  EXPECT_EQ(d.Mmonsters[1].SequenceID, 3);
  r.seconds(6);
  EXPECT_EQ(r.zombies().size(), 2u);
  EXPECT_EQ(d.IcurrentzombieCount, 2);
  r.seconds(3);
  EXPECT_EQ(r.zombies().size(), 2u) << "the cap holds";
  // Saved before the kill to show that a death lowers the living count at once but leaves the
  // timer alone. With an interval of 0.5 s, the 1.5 s below are enough for the replacement.
  const float timer = d.FspaceingWaittimer;
  kill(*r.zombies()[0]);
  EXPECT_EQ(d.IcurrentzombieCount, 1);
  EXPECT_FLOAT_EQ(d.FspaceingWaittimer, timer) << "the interval keeper resumes where it stood";
  r.seconds(1.5f);
  EXPECT_EQ(r.zombies().size(), 2u);
  EXPECT_FALSE(d.bSpawnover) << "training never ends by clearing";
}

TEST(WaveDirector, AJumpResumesAfterTheNamedSequence) {
  ZombieRun r(101);
  r.hideScenery();
  // Row 1010101 is sequence 1 of the corridor's first level.
  MapManager& d = playing(r, {seq(1, {0.3f, 0.3f}, {100, 100}), seq(2, {0.3f, 0.3f}, {100, 100}),
                              seq(3, {0.3f, 0.3f}, {100, 100}, 200, 1010101)});
  EXPECT_TRUE(d.brokenReason().empty()) << d.brokenReason();
  // After the third spawn the jump names sequence 1, so play goes on with the one after it: index
  // 1, sequence 2. Two more spawns, 2 and 3, lead to the same jump again, and the level never
  // counts as spawned out.
  r.seconds(2.0f);
  while (r.zombies().size() < 3) r.run().frames(1);
  EXPECT_EQ(d.SeqenceIndex, 1);
  EXPECT_EQ(d.Mmonsters[static_cast<size_t>(d.SeqenceIndex)].SequenceID, 2);
  EXPECT_FALSE(d.bSpawnover);
  while (r.zombies().size() < 5) r.run().frames(1);
  EXPECT_EQ(d.SeqenceIndex, 1) << "the loop goes on";
}

TEST(WaveDirector, RescueZombiesComeAtTheRescueSpeed) {
  // Both modes get the same stored speed of 0.6, but only 107 may use it; 101 has to stay at 1.
  for (int mode : {107, 101}) {
    ZombieRun r(mode, 0, [] { DataManager::setRescueZombieSpeed(0.6f); });
    r.hideScenery();
    MapManager& d = *r.director();
    const float expected = mode == 107 ? 0.6f : 1.0f;
    EXPECT_FLOAT_EQ(d.fSpeedRatio, expected) << mode;
    // Passes the first walk threshold, so a zombie comes without waiting for the clocks.
    walkTo(59);
    r.run().frames(2);
    ASSERT_FALSE(r.zombies().empty()) << mode;
    EXPECT_FLOAT_EQ(r.zombies()[0]->mSpeedRate, expected) << mode;
  }
}

TEST(WaveDirector, LevelDataItCannotPlayEndsTheLevelAsCleared) {
  struct Case {
    const char* what;
    std::vector<MonsterSequence> level;
  };
  // Each level breaks one rule: there must be a sequence, a jump must name an existing row with
  // another sequence after it, each clock needs two bounds, and a sequence needs a monster. Row
  // 1010102 is the last sequence here, so resuming after it would run off the end.
  const std::vector<Case> cases = {
      {"no rows", {}},
      {"a jump to a missing row", {seq(1, {1, 2}, {1, 2}), seq(2, {1, 2}, {1, 2}, 200, 999)}},
      {"a jump to the last sequence itself", {seq(1, {1, 2}, {1, 2}), seq(2, {1, 2}, {1, 2}, 200, 1010102)}},
      {"one time bound", {seq(1, {1}, {1, 2})}},
      {"no monster", {MonsterSequence(1, {}, {1, 2}, {1, 2}, 10, {1}, 0)}},
  };
  for (const Case& c : cases) {
    ZombieRun r(101);
    r.hideScenery();
    Clears clears;
    MapManager& d = playing(r, c.level);
    EXPECT_FALSE(d.brokenReason().empty()) << c.what;
    // The walk and the time past the 2 s delay offer both ways to spawn, and neither may be taken.
    // The level still has to clear exactly once.
    walkTo(59);
    r.seconds(2.2f);
    EXPECT_EQ(r.zombies().size(), 0u) << c.what;
    EXPECT_EQ(clears.count, 1) << c.what;
    EXPECT_EQ(r.fight().status(), Constant::GameStatus::Over) << c.what;
  }
}

TEST(WaveDirector, TheZombiesLeftCountStopsAtZero) {
  ZombieRun r(105);
  r.hideScenery();
  // Keeps the director from starting its own spawns, so the two zombies placed by hand are the
  // ones that die.
  r.director()->cancelInvoke("delaySpawn");
  r.fight().initMapData(1, -8, 30);
  ZombieController* a = r.spawn(1, 4);
  ZombieController* b = r.spawn(1, 6);
  r.run().frames(2);
  kill(*a);
  kill(*b);
  EXPECT_EQ(r.fight().iZombieCount, 0);
}

}  // namespace
