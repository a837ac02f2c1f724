// The ragdoll side of a zombie in a real fight: knock-downs that lie and get up from where the
// body lies, limbs that come off, death, blasts and their severing rules, the leg bookkeeping
// that makes a zombie limp or crawl, the body parts' damage, burn and coins, with gore on and off.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/DBGun.h"
#include "game/data/DataManager.h"
#include "game/platform/ADUtil.h"
#include "game/flow/GameController.h"
#include "game/player/NewRayShoot.h"
#include "game/player/ShootRotate.h"
#include "game/zombies/MapManager.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieEachBody.h"
#include "game/zombies/ZombieSplit.h"
#include "game/zombies/ZombieTypes.h"
#include "tests/scenario/PlayerFightRun.h"
#include "tests/scenario/ZombieRun.h"
#include "tests/support/TestSupport.h"

namespace {

using scenario::ZombieRun;
using Slot = ZombieEachBody::BodyIndex;

struct Gore : ::testing::Test {
  ZombieRun r{101};
  ZombieController* z = nullptr;
  void SetUp() override {
    r.hideScenery();
    r.director()->cancelInvoke("delaySpawn");
  }
  ZombieController& spawn(float x = 4, int monster = 1) {
    z = r.spawn(monster, x, 1);
    EXPECT_NE(z, nullptr);
    r.run().frames(2);
    return *z;
  }
  ZombieSplit& split() { return *z->split(); }
  ZombieEachBody& part(Slot s) { return *split().getEachBody(static_cast<int>(s)); }
  gs::Animator& anim() { return *z->animator(); }
  void shoot(const std::string& tag, float damage) { z->OnHit(r.hitsOn(*z, tag), damage, BulletType::Normal, false); }
  // The hit collider of a slot.
  gs::Collider2D* hitBox(Slot s) { return part(s).gameObject()->getComponent<gs::Collider2D>(); }
  // The wait time has to be set before the shot, because the shot itself starts the knock-down.
  // The assertion leaves just this helper when it fails, not the calling test.
  void knockDown(float waittime = 2.0f) {
    split().mFixedWaitTime = waittime;
    shoot("Stomach", 51);  // 49 of 100 left: at or below half, the first time
    ASSERT_FALSE(split().isAllowOutRB());
  }
  void screenshot(const std::string& name) {
    std::filesystem::create_directories(gs::test::outputDir() + "/gore");
    r.screenshot("gore/" + name);
  }
  // Takes the lowest bottom edge among the colliders of the ragdoll parts and skips empty slots.
  // Comparing it with the height of the feet shows whether a body sank or floats.
  float lowestPartY() {
    float lowest = 1e9f;
    for (int i = 0; i < ZombieSplit::kParts; ++i)
      if (split().RBbody[static_cast<size_t>(i)])
        for (gs::Collider2D* c : split().RBbody[static_cast<size_t>(i)]->getComponents<gs::Collider2D>())
          lowest = std::min(lowest, c->bounds().y);
    return lowest;
  }
};

TEST_F(Gore, AKnockedDownBodyLiesOnTheFloorAndGetsUpFromThere) {
  spawn();
  // The root follows the torso during the fall, so the ground height is noted while the zombie
  // still stands.
  const float feet = z->transform().position().y;
  knockDown();
  r.seconds(1.4f);
  EXPECT_NEAR(lowestPartY(), feet, 0.15f) << "the body lies on the ground under its feet";
  EXPECT_EQ(split().statu, "toLieUp") << "pushed back, it lies on its back";
  // Index 2 is the torso in both sets of parts. Keeping the root at the torso is what lets the
  // zombie get up where it lies and not where it was shot.
  EXPECT_NEAR(z->transform().position().x, split().ANIbody[2]->transform().position().x, 0.05f) << "the root follows the torso";
  const int lane = split().RBbody[2]->layer();
  EXPECT_EQ(ZombieTypes::floorLayerOf(lane), split().mFloor->layer()) << "the pieces and their floor share the lane";
  screenshot("knocked_down");
  for (int i = 0; i < ZombieSplit::kParts; ++i) {
    // Parts without a hinge are passed over. A reference angle near 0 means that the joint limits
    // are measured from the resting skeleton and not from the pose at the moment of the fall.
    if (auto* hinge = split().RBbody[static_cast<size_t>(i)]->getComponent<gs::HingeJoint2D>()) {
      EXPECT_NEAR(hinge->referenceAngle(), 0, 0.5f) << "slot " << i << ": limits count from the skeleton at rest";
    }
  }
  // Frame by frame into the get-up: the parts start from where they lie.
  std::array<gs::Vec3, ZombieSplit::kParts> lying{};
  for (int frame = 0; frame < 120 && !split().isAllowOutRB(); ++frame) {
    // The positions are stored before each step, so when the loop ends they are those of the last
    // frame on the floor. The next check compares them with the first animated pose and allows
    // each part to move less than 0.25.
    for (int i = 0; i < ZombieSplit::kParts; ++i) lying[static_cast<size_t>(i)] = split().ANIbody[static_cast<size_t>(i)]->transform().position();
    r.run().frames(1);
  }
  ASSERT_TRUE(split().isAllowOutRB());
  r.run().frames(1);  // the animator's first pose
  for (int i = 0; i < ZombieSplit::kParts; ++i) {
    const gs::Vec3 now = split().ANIbody[static_cast<size_t>(i)]->transform().position();
    EXPECT_LT(std::hypot(now.x - lying[static_cast<size_t>(i)].x, now.y - lying[static_cast<size_t>(i)].y), 0.25f)
        << "slot " << i << " snapped";
  }
  r.seconds(0.25f);
  screenshot("getting_up");
  r.seconds(1.5f);
  EXPECT_TRUE(anim().getCurrentAnimatorStateInfo(0).isName("Moving")) << "it walks on: " << anim().getCurrentAnimatorStateInfo(0).name;
  // The local height is compared with the stored rest pose, because the root has moved along with
  // the fall.
  EXPECT_NEAR(split().ANIbody[2]->transform().localPosition().y, split().restLocalPosition[2].y, 0.3f) << "the torso is back on the hips";
}

TEST_F(Gore, AHeadHitCountsTwiceForTheZombieAndEarnsItsScore) {
  spawn();
  ZombieEachBody& head = part(Slot::E_Head);
  // Gives the head 20 health of its own. A hit of 12 leaves it 8, while the zombie loses 12 × 2 =
  // 24 and goes from 100 to 76.
  head.init(20);
  const DataGun& gun = DBGun::Get(DataManager::currentGun());
  const float coins = DataManager::getGameCoin(), score = DataManager::getGameScore();
  const float dealt = head.takeDamage(12, gs::Vec2(1, 0), hitBox(Slot::E_Head)->bounds().center());
  EXPECT_FLOAT_EQ(head.HP(), 8);
  EXPECT_FLOAT_EQ(dealt, 24);
  EXPECT_FLOAT_EQ(z->mProperty->CurrentHealth(), 76);
  EXPECT_NEAR(DataManager::getGameCoin() - coins, static_cast<float>(gun.getMoney()) * 24, 1e-3f) << "coins for the health removed";
  // The score uses the 12 before doubling, times the head's own score rate of 2.7 and divided by
  // 100. The coins above use the doubled 24.
  EXPECT_NEAR(DataManager::getGameScore() - score, static_cast<float>(gun.getSort()) * 2.7f * 12 / 100, 1e-3f);
}

TEST_F(Gore, PartsScaleDamageByKind) {
  spawn();
  struct Row {
    Slot slot;
    float multiple, score;
  };
  // The rate turns damage on a part into damage to the zombie: a hit of 50 costs it 1.5 on an arm,
  // 100 on the head and 50 on the torso. The score rate differs from it just for the head.
  const Row rows[] = {{Slot::E_LongLegLeft, 0.03f, 0.03f}, {Slot::E_ShortLegRight, 0.03f, 0.03f}, {Slot::E_ArmLeft, 0.03f, 0.03f},
                      {Slot::E_HandRight, 0.03f, 0.03f},   {Slot::E_Head, 2, 2.7f},                {Slot::E_Body, 1, 1}};
  for (const Row& row : rows) {
    EXPECT_FLOAT_EQ(part(row.slot).getDamageRate(), row.multiple) << static_cast<int>(row.slot);
    EXPECT_FLOAT_EQ(part(row.slot).getScoreRate(), row.score) << static_cast<int>(row.slot);
  }
  EXPECT_FLOAT_EQ(part(Slot::E_LongLegLeft).HP(), 60) << "the monster row's thigh health";
  EXPECT_FLOAT_EQ(part(Slot::E_Head).HP(), 50);
}

TEST_F(Gore, AThighOffADownedBodyDragsItsShin) {
  spawn();
  knockDown(3);
  r.seconds(0.5f);
  ZombieEachBody& thigh = part(Slot::E_LongLegLeft);
  // With 2 health left in the thigh, a hit of 5 is sure to take it off.
  thigh.bloodOfcomponent = 2;
  thigh.takeDamage(5, gs::Vec2(1, 0), hitBox(Slot::E_LongLegLeft)->bounds().center());
  EXPECT_TRUE(thigh.isLost());
  EXPECT_TRUE(part(Slot::E_ShortLegLeft).isLost()) << "the shin goes with it";
  EXPECT_FALSE(split().inSkeleton(0));
  EXPECT_FALSE(split().inSkeleton(3));
  EXPECT_TRUE(split().inSkeleton(1) && split().inSkeleton(4)) << "the other leg stays";
  // The knee hinge sits on the shin (slot 3) and joins it to the thigh (slot 0). It has to stay
  // enabled when the thigh comes off, or the two would part on the floor.
  auto* knee = split().RBbody[3]->getComponent<gs::HingeJoint2D>();
  EXPECT_TRUE(knee->enabled()) << "the shin still hangs on its thigh";
  // One thigh lost counts in both leg counters, since its shin left the skeleton with it.
  EXPECT_EQ(split().mLongLeg, 1);
  EXPECT_EQ(split().mShortLeg, 1);
  ZombieEachBody& shin = part(Slot::E_ShortLegLeft);
  shin.bloodOfcomponent = 1;
  r.seconds(1);
  // The hinge's anchor, carried into the world by the thigh, is compared with the origin of the
  // shin. After a second of movement they still meet within 0.1, so the joint really holds the
  // pieces together.
  const gs::Vec2 kneeOnThigh = split().RBbody[0]->transform().transformPoint(knee->connectedAnchor());
  const gs::Vec2 kneeOnShin = split().RBbody[3]->transform().position().xy();
  EXPECT_NEAR(kneeOnThigh.x, kneeOnShin.x, 0.1f);
  EXPECT_NEAR(kneeOnThigh.y, kneeOnShin.y, 0.1f);
  shin.AttackEachDeadBody(5, gs::Vec2(1, 0), shin.transform().position().xy());
  EXPECT_FALSE(knee->enabled()) << "shot apart, the shin leaves its severed thigh";
  // The counter must not rise to 2 here: it decides how the zombie moves afterwards, and the other
  // shin is still on.
  EXPECT_EQ(split().mShortLeg, 1) << "but it was counted when it went with the thigh";
}

TEST_F(Gore, TheTorsoNeverComesOff) {
  spawn();
  knockDown(3);
  ZombieEachBody& torso = part(Slot::E_Body);
  // Tries both ways to lose a part: damage far beyond its health, then a direct call to take it
  // off. The torso has to refuse both, since the root follows it.
  torso.AttackEachDeadBody(10000, gs::Vec2(1, 0), hitBox(Slot::E_Body)->bounds().center());
  torso.OffBody(gs::Vec2(1, 0), hitBox(Slot::E_Body)->bounds().center());
  EXPECT_FALSE(torso.isLost());
  EXPECT_TRUE(split().inSkeleton(2));
}

TEST_F(Gore, GoreOffMarksAPartLostWhereItIs) {
  // This setting is static and outlives the test, so it is put back to 0 at the end; otherwise
  // later tests would run without gore.
  ADUtil::mAuditState = 1;  // under review: no gore
  ASSERT_FALSE(DataManager::isBodyBroken());
  spawn();
  knockDown(3);
  ZombieEachBody& arm = part(Slot::E_ArmRight);
  arm.AttackEachDeadBody(10000, gs::Vec2(1, 0), hitBox(Slot::E_ArmRight)->bounds().center());
  EXPECT_TRUE(arm.isLost());
  // The part is marked lost, but it stays in the skeleton with its hinge enabled. With gore on, a
  // lost part leaves the skeleton.
  EXPECT_TRUE(arm.bIsHingleFalse);
  EXPECT_TRUE(split().inSkeleton(7)) << "it stays on the body";
  EXPECT_TRUE(split().RBbody[7]->getComponent<gs::HingeJoint2D>()->enabled());
  const float before = arm.HP();
  arm.AttackEachDeadBody(5, gs::Vec2(1, 0), hitBox(Slot::E_ArmRight)->bounds().center());
  // Its health keeps falling although it is far below zero already, so the hit was still taken.
  EXPECT_FLOAT_EQ(arm.HP(), before - 5) << "hits on it go to the dead-body path, without coming off again";
  ADUtil::mAuditState = 0;
}

TEST_F(Gore, ABurnTicksEverySecondAndASecondFireHitMakesTheNextTickTheLast) {
  spawn();
  ZombieEachBody& torso = part(Slot::E_Body);
  // 60 damage spread over five ticks makes 12 a tick, and the first falls at once with the fire
  // hit.
  torso.mBurnDuration = 5;
  const float tick = 60.0f / 5;  // "BlueBulletDamage" over five ticks
  const gs::Vec2 at = hitBox(Slot::E_Body)->bounds().center();
  const float start = torso.HP();
  torso.takeFire(gs::Vec2(1, 0), at);
  struct Row {
    float at;  // seconds since the first fire hit
    int ticks;
  };
  // Ticks fall at 0, 1, 2 and 3 s. The second fire hit at 2.5 s makes the tick at 3 s the last, so
  // the loss stays at 4 × 12 = 48 from there on and the fifth tick never comes.
  const Row rows[] = {{0.0f, 1}, {0.5f, 1}, {1.5f, 2}, {2.4f, 3}, {3.5f, 4}, {4.5f, 4}, {5.5f, 4}};
  float now = 0;
  for (const Row& row : rows) {
    r.seconds(row.at - now);
    now = row.at;
    if (row.at == 2.4f) {
      r.seconds(0.1f);
      // The extra 0.1 s is added to the clock here, so that the next row waits 1.0 s, from 2.5 to
      // 3.5.
      now = 2.5f;
      torso.takeFire(gs::Vec2(1, 0), at);  // during the burn
    }
    EXPECT_NEAR(start - torso.HP(), tick * static_cast<float>(row.ticks), 1e-3f) << "at " << row.at << " s";
  }
  EXPECT_FALSE(torso.bIsFiring);
  torso.takeFire(gs::Vec2(1, 0), at);
  // The new burn's first tick falls at once and brings the total to 5 × 12 = 60.
  EXPECT_NEAR(start - torso.HP(), tick * 5, 1e-3f) << "a fire hit after the burn starts a new one";
}

TEST_F(Gore, AKnockDownLiesForItsWaitAndProbesHalfwayAndAtTheEndOfTheFirstHalf) {
  spawn();
  // Taken before the shot. Each row then waits for what is left to its own time by the engine's
  // clock, so rounding to whole frames doesn't add up over the rows.
  const float start = r.run().engine().time().time();
  knockDown(2.0f);
  struct Row {
    float at;
    int probes;
    bool up;
  };
  // For a wait of 2 s the probes come at about 0.5, 1 and 2 s, and the body gets up with the
  // third. Each pair of rows stands just before and just after one of these moments.
  const Row rows[] = {{0.45f, 0, false}, {0.55f, 1, false}, {0.95f, 1, false}, {1.05f, 2, false}, {1.95f, 2, false}, {2.05f, 3, true}};
  for (const Row& row : rows) {
    r.seconds(row.at - (r.run().engine().time().time() - start));
    EXPECT_EQ(split().mProbeCount, row.probes) << "at " << row.at << " s";
    EXPECT_EQ(split().isAllowOutRB(), row.up) << "at " << row.at << " s";
  }
  EXPECT_EQ(split().mGetUps, 1);
  EXPECT_TRUE(anim().enabled());
}

TEST_F(Gore, ABlastAcrossBothThighsSeversOnlyTheFirstAndItsShin) {
  spawn();
  // A chance of 0 rules out that the zombie stays on its feet, so the outcome doesn't depend on a
  // random draw.
  split().mStayUpChance = 0;
  // The left thigh is first in the list and is the one that comes off. The blast costs the zombie
  // 10 health in all, not 10 for each thigh it touched.
  split().explode(gs::Vec2(4, -2), {hitBox(Slot::E_LongLegLeft), hitBox(Slot::E_LongLegRight)}, 10, gs::Vec2(1, 0));
  EXPECT_TRUE(part(Slot::E_LongLegLeft).isLost());
  EXPECT_TRUE(part(Slot::E_ShortLegLeft).isLost());
  EXPECT_FALSE(part(Slot::E_LongLegRight).isLost());
  EXPECT_FALSE(part(Slot::E_ShortLegRight).isLost());
  EXPECT_FALSE(split().inSkeleton(0));
  EXPECT_FALSE(split().inSkeleton(3));
  EXPECT_TRUE(split().inSkeleton(1));
  EXPECT_FLOAT_EQ(z->mProperty->CurrentHealth(), 90);
  r.seconds(2.2f);
  EXPECT_TRUE(split().isAllowOutRB()) << "up again";
  // The leg counts reach the animator by the time it is up again, so that it can choose the right
  // way of moving.
  EXPECT_EQ(anim().getInteger("isLoseLongLeg"), 1);
  EXPECT_EQ(anim().getInteger("isLoseShortLeg"), 1);
}

// A piece thrown past the end of its floor falls through the ground; out of sight under it, it
// stops for good instead of falling (and being stepped) for ever. One that lands on it stays.
TEST_F(Gore, APieceThrownPastItsFloorStopsUnderTheGroundAndOneOnItStays) {
  for (const bool pastTheEnd : {false, true}) {
    SCOPED_TRACE(pastTheEnd ? "thrown past the floor's end" : "on the floor");
    spawn();
    split().mStayUpChance = 0;
    split().explode(gs::Vec2(4, -2), {hitBox(Slot::E_LongLegLeft)}, 10, gs::Vec2(1, 0));
    ASSERT_FALSE(split().inSkeleton(0));
    ASSERT_TRUE(split().mSevered);
    gs::GameObject& thigh = *split().RBbody[0];
    // A severed piece moves under its own node, away from the zombie, so it doesn't follow when
    // the zombie walks on.
    ASSERT_EQ(thigh.transform().parent(), &split().mSevered->transform());
    if (pastTheEnd) {
      gs::Vec3 away = thigh.transform().position();
      // A shift by the full width of the floor puts the piece beyond its end, wherever on the
      // floor it lay.
      away.x += ZombieSplit::kSeveredFloorWidth;
      thigh.transform().setPosition(away);
    }
    r.seconds(3);
    // The piece past the end must be switched off, both as a body and as an object; the one on the
    // floor must keep both.
    EXPECT_EQ(thigh.getComponent<gs::Rigidbody2D>()->simulated(), !pastTheEnd) << "at y " << thigh.transform().position().y;
    EXPECT_EQ(thigh.activeSelf(), !pastTheEnd);
    EXPECT_GT(thigh.transform().position().y, split().mSevered->transform().position().y - 8) << "it stopped near the floor";
  }
}

TEST_F(Gore, ABlastOnTheBodyBoxHurtsThroughTheTorso) {
  spawn();
  split().mStayUpChance = 1;
  // This is the collider on the zombie's own object and not one of a body part. Its hit counts at
  // the torso's rate of 1, so 10 damage leaves 90.
  split().explode(gs::Vec2(4, -2), {z->gameObject()->getComponent<gs::Collider2D>()}, 10, gs::Vec2(1, 0));
  EXPECT_FLOAT_EQ(z->mProperty->CurrentHealth(), 90);
  EXPECT_TRUE(split().isAllowOutRB()) << "this one stays on its feet";
}

TEST_F(Gore, AKillingBlastPlaysTwoDeathBurstsAndTheBodyStaysDown) {
  spawn();
  // Four parts are hit by a blast far above the zombie's health. Two death bursts are expected all
  // the same, not four.
  split().explode(gs::Vec2(4, -2),
                  {hitBox(Slot::E_Body), hitBox(Slot::E_Head), hitBox(Slot::E_ArmLeft), hitBox(Slot::E_LongLegRight)}, 1000,
                  gs::Vec2(1, 0));
  EXPECT_TRUE(z->isDead());
  int bursts = 0;
  for (const std::string& e : z->mEffectsPlayed) bursts += e == "bloodEffect4";
  EXPECT_EQ(bursts, 2) << "torso and head";
  EXPECT_TRUE(part(Slot::E_Head).isLost()) << "a dead zombie's head goes";
  // Longer than the usual lie, so a body that could still get up would have done so by now.
  r.seconds(3);
  EXPECT_FALSE(split().isAllowOutRB());
  EXPECT_EQ(split().mGetUps, 0);
  screenshot("exploded");
}

TEST_F(Gore, ADeadBodyBlastedAgainIsOnlyPushed) {
  spawn();
  split().explode(gs::Vec2(4, -2), {hitBox(Slot::E_Body), hitBox(Slot::E_ArmLeft)}, 1000, gs::Vec2(1, 0));
  ASSERT_TRUE(z->isDead());
  ASSERT_TRUE(part(Slot::E_ArmLeft).isLost());
  r.seconds(1.5f);
  gs::Rigidbody2D* head = part(Slot::E_Head).physicsBody();
  gs::Rigidbody2D* arm = part(Slot::E_ArmLeft).physicsBody();
  // The velocities are read right before the second blast, and no frame runs until they are read
  // again. Gravity and contacts can't add to the change, so what is measured is the blast's push
  // alone.
  const gs::Vec2 headBefore = head->velocity(), armBefore = arm->velocity();
  const float healthBefore = z->mProperty->CurrentHealth();
  split().explode(gs::Vec2(4, -2), {hitBox(Slot::E_Head), hitBox(Slot::E_ArmLeft)}, 1000, gs::Vec2(1, 0));
  // The length of the change in velocity, multiplied by the mass, gives the impulse: 15 for a part
  // still attached and 3 for a severed one.
  auto change = [](gs::Vec2 a, gs::Vec2 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); };
  EXPECT_NEAR(change(head->velocity(), headBefore) * head->mass(), 15, 1e-2f) << "an attached part";
  EXPECT_NEAR(change(arm->velocity(), armBefore) * arm->mass(), 3, 1e-2f) << "a severed part";
  EXPECT_FLOAT_EQ(z->mProperty->CurrentHealth(), healthBefore);
}

TEST_F(Gore, ALeftThighLostUprightMakesItCrawlWithBothLegCountsAtOne) {
  spawn();
  const float feet = z->transform().position().y;
  ZombieEachBody& thigh = part(Slot::E_LongLegLeft);
  // One point more than the thigh's health takes it off. At the limb rate of 0.03 the zombie
  // itself loses less than 2 of its 100 health, so it is laid down by the lost leg and not by the
  // half-health rule.
  thigh.takeDamage(thigh.HP() + 1, gs::Vec2(1, 0), hitBox(Slot::E_LongLegLeft)->bounds().center());
  EXPECT_TRUE(thigh.isLost());
  EXPECT_FALSE(split().isAllowOutRB()) << "the limb loss lays it down";
  r.seconds(2.1f);
  ASSERT_TRUE(split().isAllowOutRB());
  EXPECT_EQ(anim().getInteger("isLoseLongLeg"), 1);
  EXPECT_EQ(anim().getInteger("isLoseShortLeg"), 1);
  r.seconds(1.6f);
  EXPECT_TRUE(anim().getCurrentAnimatorStateInfo(0).isName("crawl")) << anim().getCurrentAnimatorStateInfo(0).name;
  // The thigh and the shin stay on the ground at the height where the feet were, within 0.15 below
  // and 0.3 above, while the zombie gets up without them.
  for (int slot : {0, 3}) {
    gs::Collider2D* piece = split().RBbody[static_cast<size_t>(slot)]->getComponent<gs::Collider2D>();
    EXPECT_GT(piece->bounds().y, feet - 0.15f) << "the leg lies on the ground where it fell, slot " << slot << " at " << piece->bounds().y;
    EXPECT_LT(piece->bounds().y, feet + 0.3f) << slot;
  }
  r.seconds(2);  // it crawls on, away from its leg
  screenshot("crawling");
}

TEST_F(Gore, ADeadZombiesArmsGoLimpAfterAMoment) {
  spawn();
  shoot("Stomach", 1000);
  ASSERT_TRUE(z->isDead());
  EXPECT_FALSE(split().isAllowOutRB()) << "a ragdoll for good";
  // Tells whether the hinge of a slot still keeps its angle limits. Without them the joint turns
  // freely, which is what makes an arm limp.
  auto limited = [this](int slot) { return split().RBbody[static_cast<size_t>(slot)]->getComponent<gs::HingeJoint2D>()->useLimits(); };
  r.seconds(0.5f);
  EXPECT_TRUE(limited(8));
  r.seconds(0.4f);
  // Between 0.5 s and 0.9 s after death the limits of slots 6 to 9 are dropped. The legs and slot
  // 5 keep theirs, so they still bend only as far as their limits let them.
  for (int slot : {6, 7, 8, 9}) EXPECT_FALSE(limited(slot)) << slot;
  for (int slot : {0, 1, 3, 4, 5}) EXPECT_TRUE(limited(slot)) << slot;
  r.seconds(3);
  EXPECT_EQ(split().mGetUps, 0);
}

TEST_F(Gore, AHeadBurstsInOneOfThreeWaysAndHides) {
  spawn();
  ZombieEachBody& head = part(Slot::E_Head);
  ASSERT_TRUE(head.HeadMeat);
  head.headPlay();
  r.run().frames(3);
  const std::string state = head.HeadMeat->getCurrentAnimatorStateInfo(0).name;
  // One of three bursts is played and the test can't know which, so it accepts each of them.
  EXPECT_TRUE(state == "head" || state == "head1" || state == "head2") << state;
  auto* picture = head.HeadMeat->gameObject()->getComponent<gs::SpriteRenderer>();
  ASSERT_TRUE(picture->sprite());
  EXPECT_TRUE(picture->enabled());
  // Hides the burst by disabling its picture; the object itself stays.
  head.headDis();
  EXPECT_FALSE(picture->enabled());
}

TEST_F(Gore, FallenBodiesOfACrowdLieApartOnTheirOwnGround) {
  // Six zombies side by side: knocked down, shot dead, blasted; none sinks, none flies off.
  std::vector<ZombieController*> crowd;
  // They stand 1.3 apart, from x = 1.5 to x = 8, close enough for falling bodies to overlap.
  for (int i = 0; i < 6; ++i) crowd.push_back(r.spawn(1, 1.5f + 1.3f * static_cast<float>(i), 1));
  r.run().frames(2);
  std::vector<float> feet;
  for (ZombieController* c : crowd) feet.push_back(c->transform().position().y);
  for (size_t i = 0; i < crowd.size(); ++i) {
    // The fixture's helpers work on z, so it is set to each zombie in turn, here and in the checks
    // below.
    z = crowd[i];
    // The wait of 5 s is longer than the 2 s before the checks, so the bodies that may get up
    // again are still down when they are measured.
    split().mFixedWaitTime = 5;
    split().mStayUpChance = 0;
    // The three treatments alternate: zombies 0 and 3 are knocked down, 1 and 4 are shot dead, 2
    // and 5 are blasted.
    if (i % 3 == 0) shoot("Stomach", 51);
    else if (i % 3 == 1) shoot("Head", 1000);
    else split().explode(gs::Vec2(0, 0), {hitBox(Slot::E_ArmRight), hitBox(Slot::E_LongLegRight), hitBox(Slot::E_Body)}, 30, gs::Vec2(1, 0));
  }
  r.seconds(2);
  for (size_t i = 0; i < crowd.size(); ++i) {
    z = crowd[i];
    for (int slot = 0; slot < ZombieSplit::kParts; ++slot) {
      gs::Collider2D* piece = split().RBbody[static_cast<size_t>(slot)]->getComponent<gs::Collider2D>();
      EXPECT_GT(piece->bounds().y, feet[i] - 0.15f) << "zombie " << i << " slot " << slot << " sank";
      // A body slumped where it stood (a blast's push comes with its wounds) sits: below standing height.
      EXPECT_LT(piece->bounds().y, feet[i] + 3.5f) << "zombie " << i << " slot " << slot << " is in the air";
      EXPECT_LT(std::fabs(piece->bounds().center().x - z->transform().position().x), 6.0f) << "zombie " << i << " slot " << slot << " flew off";
      auto* hinge = split().RBbody[static_cast<size_t>(slot)]->getComponent<gs::HingeJoint2D>();
      // Joints that are not built or have lost their limits, such as the arms of the dead, have no
      // range to check. The rest may overshoot their limits by 8 degrees, since a physics joint
      // gives a little under load.
      if (hinge && hinge->isBuilt() && hinge->useLimits()) {
        EXPECT_GE(hinge->jointAngle(), hinge->limits().min - 8) << "zombie " << i << " slot " << slot << " bends the wrong way";
        EXPECT_LE(hinge->jointAngle(), hinge->limits().max + 8) << "zombie " << i << " slot " << slot << " bends too far";
      }
    }
  }
  screenshot("crowd");
}

TEST_F(Gore, ThePresentationVariantSitsOnItsSeat) {
  // Has to be set before the spawn, which is when the zombie is fitted out. It is static, so it
  // goes back to false at the end for the sake of later tests.
  DataManager::mIsToilet = true;
  spawn();
  ASSERT_TRUE(split().mMaTong);
  EXPECT_TRUE(split().mMaTong->activeSelf());
  auto* seat = split().mMaTong->getComponent<ZombieEachBody>();
  // The seat is a body part with a rate of its own: a hit of 10 on it costs the zombie 5. The head
  // keeps its doubled rate in this variant.
  EXPECT_FLOAT_EQ(seat->getDamageRate(), 0.5f);
  EXPECT_FLOAT_EQ(part(Slot::E_Body).getDamageRate(), 0.5f) << "the trunk takes half in this variant";
  EXPECT_FLOAT_EQ(part(Slot::E_Head).getDamageRate(), 2);
  EXPECT_FLOAT_EQ(seat->HP(), 100) << "the monster row's body health";
  EXPECT_TRUE(z->gameObject()->getComponent<gs::CircleCollider2D>()->enabled());
  // The pictures directly under the torso are switched off, because the seat is drawn in their
  // place.
  for (gs::Transform* c : split().ANIbody[2]->transform().children()) {
    if (auto* picture = c->gameObject().getComponent<gs::SpriteRenderer>()) {
      EXPECT_FALSE(picture->enabled()) << "the torso is the seat";
    }
  }
  DataManager::mIsToilet = false;
}

TEST_F(Gore, TheOrdinaryZombieHasNoSeat) {
  spawn();
  // The seat object exists on an ordinary zombie too, but it is inactive, and the round collider
  // that goes with it is disabled.
  EXPECT_FALSE(split().mMaTong->activeSelf());
  EXPECT_FALSE(z->gameObject()->getComponent<gs::CircleCollider2D>()->enabled());
}


// In a real fight the player's rifle fires at the belly until the zombie goes down: the gun's
// push projectile throws it over onto the floor, lying, not kneeling where it stood.
TEST(GoreRealFight, TheRifleKnocksAZombieOntoTheFloor) {
  scenario::PlayerFightRun f;
  f.enter(14, 7);
  f.run.frames(20);
  const gs::Vec3 muzzle = f.gun().rayShoot->transform().position();
  // Placed 7 units to the right of the muzzle, in the line of fire.
  gs::GameObject* go = f.fight().SpawnZombie(1, gs::Vec3(muzzle.x + 7, -1.6f, 0), 1, 0.01f);
  ASSERT_NE(go, nullptr);
  ZombieController* z = go->getComponent<ZombieController>();
  f.run.frames(3);
  ZombieSplit& split = *z->split();
  split.mFixedWaitTime = 3;
  split.mStayUpChance = 0;
  const float feet = z->transform().position().y;
  gs::Collider2D* belly = split.getEachBody(static_cast<int>(Slot::E_Body))->gameObject()->getComponent<gs::Collider2D>();
  // The aim is taken once from the belly and then held, so the shots keep going to the same point
  // while the zombie moves.
  const gs::Vec2 aim = belly->bounds().center();
  f.press(gs::Vec3(aim.x, aim.y, 0));
  // Fires for at most 240 frames, about 4 s, and stops in the frame in which the zombie goes down.
  // Shooting on could kill it, and the test needs a living zombie on the floor.
  for (int i = 0; i < 240 && split.isAllowOutRB() && !z->isDead(); ++i) f.run.frames(1);
  f.release(gs::Vec3(aim.x, aim.y, 0));
  ASSERT_FALSE(split.isAllowOutRB()) << "the shots knocked it down";
  ASSERT_FALSE(z->isDead());
  // Less than half of the 3 s wait, so the body has come to rest but hasn't begun to get up.
  f.run.frames(84);  // 1.4 s
  EXPECT_NE(split.statu, "toKneel") << "thrown over, it lies on the floor";
  // The lowest collider edge of the ragdoll should lie within 0.2 of the height where the feet
  // stood before the shots.
  float lowest = 1e9f;
  for (int i = 0; i < ZombieSplit::kParts; ++i)
    for (gs::Collider2D* c : split.RBbody[static_cast<size_t>(i)]->getComponents<gs::Collider2D>()) lowest = std::min(lowest, c->bounds().y);
  EXPECT_NEAR(lowest, feet, 0.2f) << "on the floor, not sunk, not in the air";
  std::filesystem::create_directories(gs::test::outputDir() + "/gore");
  f.screenshot("gore/knocked_down_by_the_rifle");
}

}  // namespace
