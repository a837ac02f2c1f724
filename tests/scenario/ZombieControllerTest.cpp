// One zombie in a real fight: health and knock-downs, its walk and where it stops, its draw
// order, the recovery timers, the clip steps, the reactions to shots by region (flinch, head
// snap, bends, hit-back, the fast walker's fall), armour, and how it is dressed.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EventManager.h"
#include "game/flow/GameController.h"
#include "game/player/DefensePart.h"
#include "game/zombies/MapManager.h"
#include "game/zombies/RoleAppearance.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieEachBody.h"
#include "game/zombies/ZombieSplit.h"
#include "tests/scenario/ZombieRun.h"

namespace {

using scenario::ZombieRun;

// A corridor fight whose director sends nobody; the test spawns its own zombie.
struct OneZombie : ::testing::Test {
  ZombieRun r{101};
  ZombieController* z = nullptr;
  void SetUp() override {
    r.hideScenery();
    r.director()->cancelInvoke("delaySpawn");
  }
  // Points z at the newest zombie, so a second call in the same test moves the helpers below over
  // to it while the earlier one stays in the fight. Two frames run before the return, so tests
  // meet a zombie that has already been updated.
  ZombieController& spawn(int walkState = 1, float x = 4, int monster = 1) {
    z = r.spawn(monster, x, walkState);
    EXPECT_NE(z, nullptr);
    r.run().frames(2);
    return *z;
  }
  gs::Animator& anim() { return *z->animator(); }
  std::string layerState(int layer) { return anim().getCurrentAnimatorStateInfo(layer).name; }
  std::string layerNext(int layer) { return anim().getNextAnimatorStateInfo(layer).name; }
  // Asks for the hits afresh on each call, so they fit the pose of that moment. The default damage
  // of 1 leaves a zombie of 100 health far above the knock-down threshold, so a test of reactions
  // isn't disturbed by a fall.
  void shoot(const std::string& tag, float damage = 1) { z->OnHit(r.hitsOn(*z, tag), damage, BulletType::Normal, false); }
  // Returns the first collider among the zombie and its children that carries the tag, or null.
  // Callers hand the result straight to hitAt, which dereferences it, so the tag has to exist on
  // the figure.
  gs::Collider2D* collider(const std::string& tag) {
    for (gs::Collider2D* c : z->gameObject()->getComponentsInChildren<gs::Collider2D>())
      if (c->compareTag(tag)) return c;
    return nullptr;
  }
  // Builds a hit by hand with just the collider, its object and the centre of its bounds; the
  // other fields keep their defaults. This lets a test fix which colliders a shot crosses and in
  // what order, whatever the pose.
  gs::RaycastHit2D hitAt(gs::Collider2D* c) {
    gs::RaycastHit2D h;
    h.collider = c;
    h.gameObject = c->gameObject();
    h.point = c->bounds().center();
    return h;
  }
  // Sums the blood stamps over part indexes 0 to 9, leaving out one index and skipping empty
  // slots. With the struck part left out, the sum shows how far the blood spread.
  int stampsElsewhere(int except) {
    int n = 0;
    for (int i = 0; i < 10; ++i)
      if (i != except)
        if (ZombieEachBody* p = z->split()->getEachBody(i)) n += p->mBloodStamps;
    return n;
  }
};

// The health runs 100, 55, 49, 43, 37. 55 is still above the threshold of 50, 49 crosses it and
// causes the first knock-down, 43 causes none, and 37 causes the second because of the special-hit
// flag.
TEST_F(OneZombie, TakesDamageAndIsKnockedDownOnceAtHalfHealth) {
  spawn();
  EXPECT_FLOAT_EQ(z->mProperty->MaxHealth(), 100);
  EXPECT_FLOAT_EQ(z->mFallHP, 50);
  shoot("Stomach", 45);
  EXPECT_EQ(z->split()->mKnockDowns, 0);
  shoot("Stomach", 6);
  EXPECT_FLOAT_EQ(z->mProperty->CurrentHealth(), 49);
  EXPECT_EQ(z->split()->mKnockDowns, 1) << "49 <= 50, the first time";
  shoot("Stomach", 6);
  EXPECT_EQ(z->split()->mKnockDowns, 1) << "only once";
  // The special hit has to land on a standing zombie, otherwise the count couldn't show a new
  // knock-down. The assertion after the wait makes sure of that.
  r.seconds(3.5f);  // up again
  ASSERT_TRUE(z->split()->isAllowOutRB());
  // The flag is used up by the hit: it reads false afterwards, so one setting gives one extra
  // knock-down.
  z->bSpecialHit = true;
  shoot("Stomach", 6);
  EXPECT_EQ(z->split()->mKnockDowns, 2) << "a special hit knocks it down again";
  EXPECT_FALSE(z->bSpecialHit);
}

// takeDamage returns the health really removed, not the damage asked for. From 100 the calls
// return 97, then 3 of the 10 asked, then 0 from a zombie already dead.
TEST_F(OneZombie, AFatalHitDealsOnlyTheHealthLeftAndTheZombieDiesOnce) {
  spawn();
  ZombieEachBody& torso = *z->split()->getEachBody(static_cast<int>(ZombieEachBody::BodyIndex::E_Body));
  EXPECT_FLOAT_EQ(torso.takeDamage(97, z->transform().right(), {0, 0}), 97);
  int deaths = 0;
  // The listener holds a reference to the local counter, so it must be unregistered before the
  // test returns. Otherwise a later death event would write to a variable that is gone.
  const auto id = EventManager::Instance().Register(Constant::EventEnum::ZombieDead, [&deaths](const EventArgs&) { ++deaths; });
  EXPECT_FLOAT_EQ(torso.takeDamage(10, z->transform().right(), {0, 0}), 3);
  EXPECT_TRUE(z->isDead());
  EXPECT_FLOAT_EQ(torso.takeDamage(10, z->transform().right(), {0, 0}), 0);
  EXPECT_EQ(deaths, 1);
  EventManager::Instance().UnRegister(Constant::EventEnum::ZombieDead, id);
  // Death also moves the zombie under the graveyard node.
  EXPECT_EQ(z->transform().parent(), &r.fight().mZombieGraveyard->transform());
}

// State 4 gives a blend value of 1 and state 2 gives 0.25. State 7 has no blend value, so
// walkState takes the 7 while the animator keeps the 0.25 of the state before.
TEST_F(OneZombie, AWalkStateOutsideTheFourIsStoredButLeavesTheBlend) {
  spawn(4);
  EXPECT_FLOAT_EQ(anim().getFloat("status"), 1);
  z->setWalkState(2);
  EXPECT_FLOAT_EQ(anim().getFloat("status"), 0.25f);
  z->setWalkState(7);
  EXPECT_EQ(z->walkState, 7);
  EXPECT_FLOAT_EQ(anim().getFloat("status"), 0.25f);
}

TEST_F(OneZombie, AnEnemyStopsOneUnitBeforeThePlayer) {
  r.player()->gameObject()->getComponent<gs::BoxCollider2D>()->setEnabled(false);  // no contact to stop it first
  // From -2 it walks left towards the player at -6. One unit short of the player is -5, so after
  // three seconds it has to stand between -5 and -4.7: near the limit but not past it.
  spawn(4, -2);
  r.seconds(3);
  const float x = z->transform().position().x;
  EXPECT_GT(x, -5.0f) << "player at -6";
  EXPECT_LT(x, -4.7f) << "it came as close as it may";
}

// Here the player's box stays enabled, unlike in the stopping test, so contact can set the
// obstacle flag and start the attack. The four seconds cover both the walk and at least one blow
// that lands.
TEST_F(OneZombie, AtThePlayerItAttacksThroughTheRay) {
  spawn(4, -2);
  r.seconds(4);
  EXPECT_TRUE(z->mIsContactObstacle);
  EXPECT_TRUE(anim().getBool("attack"));
  EXPECT_GE(r.player()->hits, 1) << "the attack ray reached the player";
}

TEST_F(OneZombie, DrawsInFrontWhenLowerOnTheScreen) {
  spawn();
  auto* group = z->gameObject()->getComponent<gs::SortingGroup>();
  // The second height is 2.7 units lower and must get the higher order. Both numbers agree with
  // 100 minus ten times y with the fraction of the product dropped: 23.5 counts as 23 and gives
  // 77, -3.5 counts as -3 and gives 103.
  for (auto [y, order] : {std::pair{2.35f, 77}, std::pair{-0.35f, 103}}) {
    z->transform().setPosition(gs::Vec3(4, y, 0));
    z->ChangeSort();
    EXPECT_EQ(group->sortingOrder(), order) << y;
  }
}

// Measured from the second hit, the head counter is still 2 at 0.3 s and 0 at 0.45 s; the body
// counter is still 2 at 0.85 s and 0 at 1.15 s. The two counters therefore clear at different
// times, and a new hit restarts the wait.
TEST_F(OneZombie, RecoveryTimersCountFromTheLatestHit) {
  spawn();
  z->mBodyDenfense = 2;
  z->mHeadHitBack = 2;
  z->hitfalse();
  r.seconds(0.3f);
  z->hitfalse();
  r.seconds(0.3f);
  EXPECT_EQ(z->mHeadHitBack, 2) << "0.6 s after the first hit, 0.3 s after the second";
  r.seconds(0.15f);
  EXPECT_EQ(z->mHeadHitBack, 0);
  r.seconds(0.4f);
  EXPECT_EQ(z->mBodyDenfense, 2);
  r.seconds(0.3f);
  EXPECT_EQ(z->mBodyDenfense, 0);
  EXPECT_FALSE(z->isSettingHitFalse);
}

TEST_F(OneZombie, ClipStepsSetTheSpeedsTheirClipsAllow) {
  spawn();
  // A rate other than 1 tells scaled speeds from fixed ones. The 3.76 of clip 27 with walk2
  // becomes 11.28, while 5.04 for the same clip with walk4 stays as it is, as do the climb's 15
  // and the two speeds of -6.
  z->mSpeedRate = 3;
  struct Step {
    const char* clip;
    const char* step;
    float speed;
  };
  // The pairs show that clip and step decide together: clip 27 has different speeds for walk2 and
  // walk4, clip 23 has the same for walk1 and walk4, and the unknown clip "x" gives 0. Negative
  // speeds are the backward steps.
  const Step steps[] = {
      {"27", "walk4", 5.04f},      {"27", "walk2", 3.76f * 3}, {"23", "walk1", 1.96f * 3}, {"23", "walk4", 1.96f * 3},
      {"26", "run", 11.25f * 3},   {"64", "run", 12.0f * 3},   {"21", "back", -5.0f * 3},  {"54", "Pause", 0},
      {"x", "walk1", 0},           {"28", "climb", 15},        {"31", "backSlow", -6},     {"47", "walk1", -6},
  };
  for (const Step& s : steps) {
    z->onAnimationEvent(s.clip, 0, 0, s.step);
    EXPECT_FLOAT_EQ(z->mSpeed, s.speed) << s.clip << " " << s.step;
  }
}

TEST_F(OneZombie, FourBodyHitsWithinASecondBendIt) {
  spawn();
  // The same hits serve for the four shots, so a changing pose can't alter which regions are
  // struck. Whether a shoulder is among them decides which of the two bends to expect.
  const std::vector<gs::RaycastHit2D> hits = r.hitsOn(*z, "Stomach");
  bool shoulder = false;
  for (const auto& h : hits) shoulder = shoulder || h.collider->compareTag("Shoulder");
  const std::string bend = shoulder ? "19mid" : "20dow";
  // Three hits must leave the bend unplayed. The frame after them gives the animator the chance to
  // show it if the count were reached too early.
  for (int i = 0; i < 3; ++i) z->OnHit(hits, 1, BulletType::Normal, false);
  r.run().frames(1);
  EXPECT_NE(layerState(2), bend);
  EXPECT_NE(layerNext(2), bend);
  z->OnHit(hits, 1, BulletType::Normal, false);
  r.run().frames(1);
  // The bend may still be blending in one frame after the hit, so it counts whether it is the
  // current state of layer 2 or the next one.
  EXPECT_TRUE(layerState(2) == bend || layerNext(2) == bend) << layerState(2);
  EXPECT_TRUE(anim().getBool("isHit"));
  // 1.2 s without a hit is long enough for the body counter to clear, so the next hit counts as 1
  // instead of 5.
  r.seconds(1.2f);
  EXPECT_EQ(z->mBodyDenfense, 0);
  z->OnHit(hits, 1, BulletType::Normal, false);
  EXPECT_EQ(z->mBodyDenfense, 1) << "counts from 1 again";
}

TEST_F(OneZombie, AShotThroughTheShoulderBendsWithTheShoulder) {
  spawn();
  // The shoulder comes first and the stomach second, as for a shot that passes through the
  // shoulder into the body.
  const std::vector<gs::RaycastHit2D> hits = {hitAt(collider("Shoulder")), hitAt(collider("Stomach"))};
  // Presetting the counter to 3 makes the next shot the fourth, so one call is enough to reach the
  // bend.
  z->mBodyDenfense = 3;
  const float before = z->mProperty->CurrentHealth();
  z->OnHit(hits, 5, BulletType::Normal, false);
  EXPECT_FLOAT_EQ(z->mProperty->CurrentHealth(), before - 5) << "the body behind the shoulder took it";
  r.run().frames(1);
  EXPECT_TRUE(layerState(2) == "19mid" || layerNext(2) == "19mid");
  // A shoulder with nothing behind it does nothing.
  z->OnHit({hitAt(collider("Shoulder"))}, 5, BulletType::Normal, false);
  EXPECT_FLOAT_EQ(z->mProperty->CurrentHealth(), before - 5);
}

TEST_F(OneZombie, AHeadHitWhileTheHeadIsSnappedBackSpreadsNoBlood) {
  spawn();
  const int head = static_cast<int>(ZombieEachBody::BodyIndex::E_Head);
  shoot("Head");
  // Ten parts less the head leave nine, and the sum of nine fits one stamp on each.
  EXPECT_EQ(stampsElsewhere(head), 9) << "the first hit spreads to the nine other parts";
  // Gives layer 2 time to reach the snapped-back state. The second shot has to arrive while that
  // state is current, since this is what holds back the blood.
  r.seconds(0.2f);
  ASSERT_EQ(layerState(2), "8up");
  const size_t effects = z->mEffectsPlayed.size();
  shoot("Head");
  EXPECT_EQ(stampsElsewhere(head), 9);
  EXPECT_GT(z->mEffectsPlayed.size(), effects) << "the hit effect still shows";
  EXPECT_TRUE(z->isSettingHitFalse);
}

TEST_F(OneZombie, HandHitsOnASnappedHeadThrowItBackAndSetUpTheFall) {
  spawn();
  for (int round = 1; round <= 4; ++round) {
    for (int i = 0; i < 3; ++i) {
      // Puts the head back into the snapped pose at its start before each shot, so each of the
      // twelve hits is taken as one on a snapped head, wherever the previous reaction left the
      // layer.
      anim().play("8up", 2, 0);
      shoot("Hand");
    }
    // The third hit of a round throws the head back: the hit counter returns to 0 and the throw
    // counter goes up by one. After rounds 1, 2 and 3 the special-hit flag is still off; the
    // fourth round sets it.
    EXPECT_EQ(z->mHeadHitBack, 0) << round;
    EXPECT_EQ(z->mFallHitBack, round);
    EXPECT_EQ(z->bSpecialHit, round > 3) << round;
  }
  r.run().frames(2);
  EXPECT_TRUE(layerState(0) == "hitBack" || layerNext(0) == "hitBack") << layerState(0);
}

// One point of head damage leaves the health far above 50, so the fall comes from the walk state
// and not from the half-health rule.
TEST_F(OneZombie, AFastWalkerShotInTheHeadGoesDownAtOnce) {
  spawn(4);
  shoot("Head");
  EXPECT_EQ(z->split()->mKnockDowns, 1);
  // A fresh zombie starts with its own knock-down count, so the 0 expected below isn't touched by
  // the fall of the first one.
  spawn(1, 6);
  shoot("Head");
  EXPECT_EQ(z->split()->mKnockDowns, 0) << "a slow walker only snaps its head back";
}

struct StandInArmour : gs::Component, ShotArmour {
  float hp = 0;
  // Goes below zero without clamping, so a test can tell armour at exactly zero from armour that
  // has been overrun.
  void setDefenseHp(float damage) override { hp -= damage; }
  float defenseHP() const override { return hp; }
};

TEST_F(OneZombie, ArmourBroughtToExactlyZeroStillStopsThatShot) {
  spawn();
  // Armour loses the gun's second attack value, not the 30 passed to OnHit2. Giving the helmet
  // exactly this much health makes the first shot end at zero.
  const float armourDamage = r.fight().curGunAttack2();
  ASSERT_GT(armourDamage, 0);
  gs::Collider2D* headCol = collider("Head");
  // The helmet hangs beside the head collider, under the same parent.
  gs::GameObject* helmet = headCol->gameObject()->transform().parent()->gameObject().createChild("helmet");
  helmet->setTag("DefensePart");
  auto* box = helmet->addComponent<gs::BoxCollider2D>();
  box->setTrigger(true);
  auto* armour = helmet->addComponent<StandInArmour>();
  armour->hp = armourDamage;
  // The helmet stands before the head in the list, as the first thing the shot meets.
  const std::vector<gs::RaycastHit2D> hits = {hitAt(box), hitAt(headCol)};
  z->OnHit2(hits, 30, BulletType::Normal);
  EXPECT_FLOAT_EQ(armour->hp, 0);
  EXPECT_FLOAT_EQ(z->mProperty->CurrentHealth(), 100) << "blocked";
  EXPECT_EQ(z->mEffectsPlayed.front(), "smokeEffect3");
  // Now the armour drops below zero and the shot goes through: 30 counts double on the head, which
  // takes 60 of the 100 health and leaves 40.
  z->OnHit2(hits, 30, BulletType::Normal);
  EXPECT_LT(armour->hp, 0);
  EXPECT_FLOAT_EQ(z->mProperty->CurrentHealth(), 40) << "the broken armour lets the shot through (to the head, twice)";
}

TEST_F(OneZombie, ArmouredMonstersWearAHelmetAndAVestThatStopShots) {
  // A piece counts as worn when its armour is unbroken and both its collider and its picture are
  // enabled. A plain walker still owns the two objects, so their mere presence proves nothing.
  const auto worn = [](gs::GameObject* piece) {
    auto* armour = piece->getComponent<DefensePart>();
    return armour && !armour->broken() && armour->mBody->enabled() && armour->mRenderer && armour->mRenderer->enabled();
  };
  spawn(1, 4, 1);
  EXPECT_FALSE(worn(z->mHelmet.get())) << "a plain walker wears none";
  EXPECT_FALSE(worn(z->mVest.get()));
  for (int monster : {4, 14}) {
    spawn(1, 4, monster);
    ASSERT_TRUE(worn(z->mHelmet.get()) && worn(z->mVest.get())) << monster;
    EXPECT_FLOAT_EQ(z->mHelmet->getComponent<DefensePart>()->mdefenseHP, 40);
    EXPECT_FLOAT_EQ(z->mVest->getComponent<DefensePart>()->mdefenseHP, 80);
    const std::vector<gs::RaycastHit2D> hits = r.hitsOn(*z, "DefensePart");
    ASSERT_GE(hits.size(), 2u);
    DefensePart* struck = hits[0].collider->gameObject()->getComponent<DefensePart>();
    ASSERT_NE(struck, nullptr);
    // The first hit may be on the helmet (40) or the vest (80), so the loss is measured against
    // the value that the struck piece had before the shot.
    const float armourBefore = struck->mdefenseHP, health = z->mProperty->CurrentHealth();
    z->OnHit2(hits, 30, BulletType::Normal);
    EXPECT_FLOAT_EQ(struck->mdefenseHP, armourBefore - r.fight().curGunAttack2()) << monster;
    EXPECT_FLOAT_EQ(z->mProperty->CurrentHealth(), health) << "the armour held " << monster;
  }
}

TEST_F(OneZombie, IsDressedTwiceOnSpawnWithRightPiecesCopyingTheLeft) {
  spawn();
  auto* look = z->gameObject()->getComponent<RoleAppearance>();
  EXPECT_EQ(look->mRefreshes, 2) << "start's dressing, then the one asked for by the spawn";
  int copies = 0;
  for (int slot = 0; slot < RoleAppearance::kSlots; ++slot) {
    const int from = RoleAppearance::relativeOf(slot);
    // A negative source marks a slot that copies nothing. Slots where either side has no renderer
    // are passed over too.
    if (from < 0 || !look->render(slot) || !look->render(from)) continue;
    ++copies;
    ASSERT_NE(look->render(slot)->sprite(), nullptr) << slot;
    ASSERT_NE(look->render(from)->sprite(), nullptr) << from;
    // The same picture, copied twice onto the figure's atlas: a wound on one side stays there.
    EXPECT_EQ(look->render(slot)->sprite()->name(), look->render(from)->sprite()->name()) << slot;
    EXPECT_EQ(look->render(slot)->sprite()->texture(), look->render(from)->sprite()->texture()) << slot;
  }
  // Without this lower bound the loop could skip each slot and the test would pass with nothing
  // compared.
  EXPECT_GE(copies, 8);
  for (int slot : {3, 6, 12, 18}) EXPECT_NE(look->render(slot)->color(), gs::Color::white()) << "tinted skin " << slot;
}

}  // namespace
