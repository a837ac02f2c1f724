// The wound tables: which stamps a shot or a blast leaves, by gun class, part, health and the
// rolls (scripted here, in the order the tables draw them).
#include <gtest/gtest.h>

#include <deque>

#include "game/zombies/WoundDecalTables.h"

namespace {

using K = ZombieEachBody::EachBody;
using G = WoundGunClass;

// Answers the draws in order; a draw past the script is a fault of the test.
struct Script {
  // Answers for the integer draws, taken from the front. A test can check that it is empty
  // afterwards to prove that the table drew as often as expected.
  std::deque<int> ints;
  std::deque<float> floats;
  // The bounds of each integer draw, in order; float draws are not recorded.
  std::vector<std::pair<int, int>> asked;
  WoundRolls rolls() {
    // The returned functions hold a pointer to this Script, so it must outlive them. Ranges are
    // half open: an answer equal to hi fails. When the answers run out the failure is reported and
    // lo is returned, so the table can finish without reading an empty queue.
    return {[this](int lo, int hi) {
              asked.emplace_back(lo, hi);
              EXPECT_FALSE(ints.empty()) << "unexpected draw in [" << lo << ", " << hi << ")";
              if (ints.empty()) return lo;
              const int v = ints.front();
              ints.pop_front();
              EXPECT_GE(v, lo);
              EXPECT_LT(v, hi);
              return v;
            },
            [this](float lo, float) {
              // Unlike an integer draw, a float draw without an answer is no failure and gives the
              // lower bound. The tests here script no floats, so each such draw gets lo.
              if (floats.empty()) return lo;
              const float v = floats.front();
              floats.pop_front();
              return v;
            }};
  }
};

// The order is blood, skin hole, meat hole, with -1 for none. Offsets left out are zero.
WoundStamp st(int blood, int skin, int meat, gs::Vec2 skinOffset = {}, gs::Vec2 meatOffset = {}) {
  return WoundStamp::of(blood, skin, meat, skinOffset, meatOffset);
}

// Stamps are compared through this text, which also makes failures readable. Offsets are cut to
// whole numbers, so 40.6 and 40 look the same; a test that needs the fraction has to compare the
// values themselves.
std::string show(const std::vector<WoundStamp>& list) {
  std::string out;
  for (const WoundStamp& s : list)
    out += "(" + std::to_string(s.blood) + "," + std::to_string(s.skin) + "," + std::to_string(s.meat) + ",(" +
           std::to_string(int(s.skinOffset.x)) + "," + std::to_string(int(s.skinOffset.y)) + "),(" +
           std::to_string(int(s.meatOffset.x)) + "," + std::to_string(int(s.meatOffset.y)) + ")" +
           (s.atGorePoint ? ",gore" : "") + ") ";
  return out;
}

TEST(WoundDecalTables, GunClassesGoByTheBaseGunId) {
  struct Case {
    int id;
    G cls;
  } cases[] = {{1, G::A}, {101, G::A}, {30, G::A}, {5, G::B}, {206, G::B}, {31, G::C}, {46, G::C},
               {47, G::D}, {60, G::D}, {49, G::E}, {2, G::None}, {3, G::None}, {48, G::None}, {0, G::None}};
  // Ids above 100 have classes too: 101 is in class A like 1. Neighbours can differ, as 46 to 49
  // show: C, D, none, E.
  for (const Case& c : cases) EXPECT_EQ(woundGunClassOf(c.id), c.cls) << c.id;
}

// Sample rows of the shot tables: class, part, health h of maximum 100, the rolls, the stamps.
TEST(WoundDecalTables, ShotRows) {
  struct Case {
    const char* what;
    G gun;
    K part;
    // Health out of a maximum of 100, so the number is also the percentage.
    float h;
    bool shotgun;
    // The first answer is o; the others follow only where the row draws more. For the class A hand
    // below 20 %, {3, -37, 7, 2} means o = 3, then the spray's x offset -37, then 7 for the skin
    // hole and 2 for the meat hole.
    std::deque<int> rolls;
    std::vector<WoundStamp> stamps;
  } cases[] = {
      {"class A hand at 50 %, o 20: a skin hole 0, no blood, no meat hole", G::A, K::isLoseShortHand, 50, false, {20},
       {st(-1, 0, -1)}},
      {"base id 2: no stamp", G::None, K::stomach, 10, false, {50}, {}},
      {"class C shotgun torso at 10 %: twice, the second 40 px right with holes 2", G::C, K::stomach, 10, true, {30},
       {st(1, 5, 0), st(1, 2, 2, {40, 0}, {40, 0})}},
      {"class C shot (not a shotgun) torso at 10 %, o 70: hole 4", G::C, K::stomach, 10, false, {70}, {st(1, 4, 0)}},
      {"class A hand below 20 %, o 3: spray then a small hole", G::A, K::isLoseLongHand, 10, false, {3, -37, 7, 2},
       {st(1, -1, -1, {-37, 0}), st(-1, 1, -1, {7, 0}, {2, 0})}},
      {"class B hand at 95 %: spray then a skin hole 0", G::B, K::isLoseShortHand, 95, false, {50, -36, -4},
       {st(1, -1, -1, {-36, 0}), st(-1, 0, -1, {-4, 0})}},
      {"class A torso below 10 %, o 85", G::A, K::stomach, 5, false, {85}, {st(3, 4, 2, {5, 0})}},
      {"class A torso at 40 %, o 80", G::A, K::stomach, 40, false, {80}, {st(1, 2, 0, {-5, 0}, {0, 0})}},
      {"class A leg below 90 %, second roll under 50: nothing", G::A, K::isLoseLongLeg, 70, false, {10, 49}, {}},
      {"class A leg at 40 %, o 95", G::A, K::isLoseShortLeg, 40, false, {95, 80}, {st(0, 5, 3, {}, {5, 0})}},
      {"class A leg at 95 %, o 90", G::A, K::isLoseShortLeg, 95, false, {90}, {st(0, 0, -1, {-10, 0})}},
      {"class A head full, any roll", G::A, K::head, 100, false, {50}, {st(2, 1, -1)}},
      {"class A head at 80 %, o 12", G::A, K::head, 80, false, {12, 60, -3}, {st(2, 1, -1, {60, -3})}},
      {"class A head at 90 %, o 30: nothing below 93 %", G::A, K::head, 90, false, {30}, {}},
      {"class B head full, o 60", G::B, K::head, 100, false, {60, 55, 4}, {st(2, -1, -1), st(-1, 1, -1, {55, 4})}},
      {"class C shotgun leg at 5 %", G::C, K::isLoseLongLeg, 5, true, {20}, {st(1, 3, 0, {5, 0}, {5, 0}), st(1, 2, 2, {34, 0}, {34, 0})}},
      {"class C leg at 30 %, o 85", G::C, K::isLoseLongLeg, 30, false, {85}, {st(1, 2, 0, {10, 0})}},
      {"class D torso alive", G::D, K::stomach, 50, false, {1, 47, 46}, {st(1, 2, 1), st(1, 2, 1, {47, 0}, {46, 0})}},
      {"class D limb, o 85", G::D, K::isLoseShortHand, 50, false, {85}, {st(4, 4, 3)}},
      {"class E torso dead, o 90", G::E, K::stomach, 0, false, {90}, {st(2, 2, 1, {10, 0}, {10, 0}), st(2, 2, 1, {45, 0}, {45, 0})}},
      {"class E head", G::E, K::head, 50, false, {5}, {st(1, 2, -1, {20, 0})}},
  };
  for (Case& c : cases) {
    // Each row gets its own script, so answers left by one row cannot feed the next.
    Script script{c.rolls, {}, {}};
    ShotWound hit;
    hit.gun = c.gun;
    hit.part = c.part;
    hit.h = c.h;
    hit.m = 100;
    hit.shotgun = c.shotgun;
    const WoundPlan plan = shotWounds(hit, script.rolls());
    EXPECT_EQ(show(plan.stamps), show(c.stamps)) << c.what;
    // Together with the failure on a missing answer, this fixes the exact number of integer draws
    // per row.
    EXPECT_TRUE(script.ints.empty()) << c.what << ": rolls left over";
    // Must stop here if nothing was drawn, because the next check reads the first entry.
    ASSERT_FALSE(script.asked.empty()) << c.what;
    // This holds even for the gun without a class: o is drawn although no stamp follows.
    EXPECT_EQ(script.asked[0], std::make_pair(1, 100)) << c.what << ": o comes first";
  }
}

TEST(WoundDecalTables, TheHeadBurstNeedsItsAnimationAndPlaysOnce) {
  ShotWound hit;
  hit.gun = G::A;
  hit.part = K::head;
  hit.h = 70;
  hit.m = 100;
  // The same roll, 50, is used with and without the animation, so the flag alone makes the
  // difference.
  Script none{{50}, {}, {}};
  EXPECT_TRUE(shotWounds(hit, none.rolls()).stamps.empty()) << "no head gore to play";
  hit.headBurstPossible = true;
  Script burst{{50}, {}, {}};
  const WoundPlan plan = shotWounds(hit, burst.rolls());
  // An ASSERT, since the next line reads the first stamp.
  ASSERT_EQ(plan.stamps.size(), 1u);
  EXPECT_TRUE(plan.stamps[0].atGorePoint);
  EXPECT_EQ(show(plan.stamps), show({[] {
              WoundStamp s = st(1, 2, 1);
              // show() prints the gore flag, so the expected stamp needs it set as well to match.
              s.atGorePoint = true;
              return s;
            }()}));
  EXPECT_TRUE(plan.playHeadGore);
  // A class C head shot on a dead zombie takes the head off two times in three.
  hit.gun = G::C;
  // The hit is reused: health 70 and the possible head burst still hold for the two shots below.
  hit.dead = true;
  // After o = 10, the second roll decides: 1 takes the head off, 2 leaves it on.
  Script off{{10, 1}, {}, {}};
  EXPECT_TRUE(shotWounds(hit, off.rolls()).headOff);
  Script stays{{10, 2}, {}, {}};
  EXPECT_FALSE(shotWounds(hit, stays.rolls()).headOff);
}

TEST(WoundDecalTables, BlastRows) {
  // This one blast is changed step by step, so flags set earlier stay set: the torso below is
  // still marked as off and falling.
  BlastWound b;
  b.part = K::isLoseShortHand;
  b.isOff = true;
  Script quiet{{30}, {}, {}};
  const WoundPlan severedHand = blastWounds(b, quiet.rolls());
  EXPECT_TRUE(severedHand.stamps.empty()) << "a severed short hand, not falling: nothing";
  EXPECT_TRUE(severedHand.pushes.empty());

  b.isFall = true;
  Script thrown{{30, -3}, {}, {}};
  const WoundPlan pushed = blastWounds(b, thrown.rolls());
  ASSERT_EQ(pushed.pushes.size(), 1u);
  // Only x is rolled; y is fixed at 10 and the length is always 2. For a roll of -3 the push is
  // about (-0.57, 1.92).
  const gs::Vec2 expect = gs::Vec2(-3, 10).normalized() * 2.0f;
  EXPECT_NEAR(pushed.pushes[0].x, expect.x, 1e-5f);
  EXPECT_NEAR(pushed.pushes[0].y, expect.y, 1e-5f);

  b.part = K::stomach;
  b.isDead = true;
  // The first roll, 60, is above the limit of 51 and so brings the eleventh stamp.
  std::deque<int> rolls{60};
  // Ten pairs of x and y: five at x = -27, then five at x = 27, each column with y at 0, 20, 50,
  // 80 and 100.
  for (int i = 0; i < 10; ++i) {
    rolls.push_back(i < 5 ? -27 : 27);
    rolls.push_back(i % 5 == 0 ? 0 : i % 5 == 1 ? 20 : i % 5 == 2 ? 50 : i % 5 == 3 ? 80 : 100);
  }
  // The last pair, (0, 40), places the extra stamp.
  rolls.push_back(0);
  rolls.push_back(40);
  Script torso{rolls, {}, {}};
  const WoundPlan blown = blastWounds(b, torso.rolls());
  ASSERT_EQ(blown.pushes.size(), 1u);
  EXPECT_FLOAT_EQ(blown.pushes[0].x, 29.41742f);
  ASSERT_EQ(blown.stamps.size(), 11u) << "ten over the torso and one more at a >= 51";
  // The rolled pairs come back as the meat offsets, while the skin offsets of the ten are
  // different numbers, so mixing up the two would show. The extra stamp uses its pair for both.
  EXPECT_EQ(show({blown.stamps[0]}), show({st(1, 5, 3, {-25, 0}, {-27, 0})}));
  EXPECT_EQ(show({blown.stamps[1]}), show({st(1, 5, 4, {-25, 40}, {-27, 20})}));
  EXPECT_EQ(show({blown.stamps[9]}), show({st(1, 5, 3, {25, 120}, {27, 100})}));
  EXPECT_EQ(show({blown.stamps[10]}), show({st(1, 0, 0, {0, 40}, {0, 40})}));

  // A new object, so none of the flags set on b carry over.
  BlastWound leg;
  leg.part = K::isLoseLongLeg;
  leg.left = true;
  leg.isFall = true;
  // One roll for o and then one per stamp. It is the meat hole's x; the y values, from 20 down to
  // -80, are not rolled.
  Script legRolls{{5, -20, -20, -20, -20, -20, -20}, {}, {}};
  const WoundPlan legPlan = blastWounds(leg, legRolls.rolls());
  ASSERT_EQ(legPlan.stamps.size(), 6u);
  // The last stamp has no skin hole, yet its skin offset is compared too, since show() prints
  // offsets in any case.
  EXPECT_EQ(show({legPlan.stamps[0], legPlan.stamps[5]}), show({st(0, 3, 1, {-30, 20}, {-20, 20}), st(-1, -1, 1, {-30, -60}, {-20, -80})}));
}

}  // namespace
