// The zombie side's small pieces: health and its death callbacks, the clip-event relay's text
// format, and the monster sequence read from a level row.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/zombies/Character.h"
#include "game/zombies/GameAnimationEvent.h"
#include "game/zombies/MonsterSequence.h"
#include "tests/support/TestSupport.h"

namespace {

// Health starts at 10: the hit of 7 leaves 3, and the hit of 10 then returns 3, so TakeDamage
// reports the health removed rather than the damage asked for.
TEST(Character, DamageTakesWhatIsLeftAndDiesOnceWithTheDeadFlagAlreadySet) {
  Character c(10);
  std::vector<bool> seenDead;
  // Recording isDead inside the callback checks two things at once: the vector's length counts the
  // calls, and its value shows that the flag was set before listeners ran.
  c.Die.push_back([&] { seenDead.push_back(c.isDead); });
  EXPECT_FLOAT_EQ(c.TakeDamage(7), 7);
  EXPECT_FLOAT_EQ(c.CurrentHealth(), 3);
  EXPECT_TRUE(seenDead.empty());
  EXPECT_FLOAT_EQ(c.TakeDamage(10), 3) << "a fatal hit returns the health left";
  EXPECT_FLOAT_EQ(c.CurrentHealth(), 0);
  EXPECT_EQ(seenDead, std::vector<bool>{true});
  EXPECT_FLOAT_EQ(c.TakeDamage(5), 0) << "nothing is taken from the dead";
  EXPECT_EQ(seenDead.size(), 1u);
  Character exact(5);
  EXPECT_FLOAT_EQ(exact.TakeDamage(5), 5);
  EXPECT_TRUE(exact.isDead) << "health 5 - 5 is no longer above 0";
}

TEST(GameAnimationEvent, FourFieldTextsReachTheListenerOthersDoNot) {
  gs::test::HeadlessEngine h;
  gs::GameObject* go = h.scene().createObject("figure");
  auto* relay = go->addComponent<GameAnimationEvent>();
  std::vector<std::string> got;
  relay->onFrameEvent("23|8|30|walk1");  // no listener yet: nothing, and no fault
  relay->onKeyFrame = [&got](const std::string& a, int i, int n, const std::string& p) {
    got.push_back(a + "," + std::to_string(i) + "," + std::to_string(n) + "," + p);
  };
  struct Case {
    const char* text;
    const char* expected;  // empty: no call
  };
  // The rows fix how loosely a text is read: a number field that is not a number becomes 0
  // ("54|x|30|attack"), an empty fourth field still counts ("7|1|2|"), a fifth is dropped, and
  // three fields or fewer make no call.
  const Case cases[] = {
      {"23|8|30|walk1", "23,8,30,walk1"},  {"54|x|30|attack", "54,0,30,attack"}, {"7|1|2|", "7,1,2,"},
      {"walk1", ""},                       {"23|8|walk1", ""},                  {"", ""},
      {"a|1|2|b|extra", "a,1,2,b"},
  };
  for (const Case& c : cases) {
    // Without this, a call left over from the row before could pass or fail the next one.
    got.clear();
    relay->onFrameEvent(c.text);
    if (*c.expected) EXPECT_EQ(got, std::vector<std::string>{c.expected}) << c.text;
    else EXPECT_TRUE(got.empty()) << c.text;
  }
  got.clear();
  go->sendMessage("onFrameEvent", gs::Value("26|0|16|run"));
  EXPECT_EQ(got, std::vector<std::string>{"26,0,16,run"}) << "clips reach it by message";
}

TEST(MonsterSequence, PlayableOnlyWithAMonsterASpeedAndTwoBoundsOfEachClock) {
  struct Case {
    MonsterSequence s;
    bool playable;
  };
  // The first row is the complete one. Each later row empties one list or, in the fourth, leaves
  // {7} with a single bound, and that alone must make the sequence unplayable.
  const Case cases[] = {
      {MonsterSequence(1, {1, 11}, {7, 9}, {1.5f, 2.5f}, 10, {1, 3}, 0), true},
      {MonsterSequence(1, {}, {7, 9}, {1.5f, 2.5f}, 10, {1}, 0), false},
      {MonsterSequence(1, {1}, {7, 9}, {1.5f, 2.5f}, 10, {}, 0), false},
      {MonsterSequence(1, {1}, {7}, {1.5f, 2.5f}, 10, {1}, 0), false},
      {MonsterSequence(1, {1}, {7, 9}, {}, 10, {1}, 0), false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].s.isPlayable(), cases[i].playable) << i;
}

}  // namespace
