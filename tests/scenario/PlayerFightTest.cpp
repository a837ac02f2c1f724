// The player's controller, gun, shot, kick and camera in real corridor fights, driven by touches,
// the HUD's messages and keys; shots land on small targets that answer like zombies.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FigureAtlasLink.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"
#include "game/core/EventManager.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/player/CameraController.h"
#include "game/player/CaseSound.h"
#include "game/player/DesktopControls.h"
#include "game/player/Kicking.h"
#include "game/player/GamepadControls.h"
#include "game/player/NewRayShoot.h"
#include "game/player/PlayerBehavior.h"
#include "game/player/ShootRotate.h"
#include "game/player/Walk.h"
#include "tests/scenario/PlayerFightRun.h"
#include "tests/support/TestSupport.h"

namespace {

using Layer = Constant::LayerEnum;
// The layers as plain ints, the form that target() and setLayer() take.
constexpr int kZombieani = static_cast<int>(Layer::Zombieani);
constexpr int kDamagePart = static_cast<int>(Layer::DamagePart);
constexpr int kEnemy = static_cast<int>(Layer::Enemy);
// Seconds to frames at 60 a second, rounded to the nearest, so a float product just under a whole
// number does not lose a frame.
int frames(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }
// The figure draws its atlas copy of a picture, which keeps the picture's name.
std::string shownPicture(const gs::SpriteRenderer* r) { return r && r->sprite() ? r->sprite()->name() : std::string(); }

// Each test gets its own booted game and must call enter() before using any helper here, since
// they all read the live fight.
struct PlayerFight : ::testing::Test {
  scenario::PlayerFightRun f;
  void enter(int gun1 = 1, int gun2 = 7) {
    f.enter(gun1, gun2);
    f.run.frames(20);  // the rest angle is taken after 0.1 s
  }
  gs::Vec3 muzzle() { return f.gun().rayShoot->transform().position(); }
  // The point the aim turns about: back from the muzzle by mOffset against the line's direction.
  // With the line pointing along (1, 0) and an offset of 2, a muzzle at x 5 gives a pivot at x 3.
  // A touch at pivot() plus an offset therefore asks for that offset's angle.
  gs::Vec3 pivot() {
    const gs::Transform& line = f.gun().rayShoot->transform();
    const gs::Vec2 r = line.right();
    return line.position() - gs::Vec3(r.x, r.y, 0) * f.player().mOffset;
  }
  std::string gunState() { return f.gun().myanimator->getCurrentAnimatorStateInfo(0).name; }
  float x() { return f.player().transform().position().x; }
  // The frame after the key goes up lets the game see the release before the test continues.
  void key(const char* name, int heldFrames) {
    auto& input = f.run.engine().system<gs::Input>();
    input.keyDown(gs::Input::keycodeFromName(name));
    f.run.frames(heldFrames);
    input.keyUp(gs::Input::keycodeFromName(name));
    f.run.frames(1);
  }
};

// ---- the template ----

TEST_F(PlayerFight, ThePlayerComesFromItsTemplateWithEveryPieceWired) {
  enter(1, 31);
  PlayerBehavior& p = f.player();
  gs::GameObject& root = *p.gameObject();
  EXPECT_EQ(root.name(), "Player");
  EXPECT_TRUE(root.compareTag("Player"));
  EXPECT_EQ(root.layer(), static_cast<int>(Layer::Player));
  EXPECT_EQ(root.getComponents<DesktopControls>().size(), 1u);
  ASSERT_EQ(root.getComponents<GamepadControls>().size(), 1u);
  EXPECT_EQ(root.getComponent<GamepadControls>()->player, &p);
  // Pairs each wired pointer with the name its node must carry. Two different nodes are both
  // called "gun", the shoulder and the one that holds the gun's own behaviour.
  const std::pair<const gs::Transform*, const char*> nodes[] = {
      {p.mHead, "head"}, {p.mShoulder, "gun"}, {p.mgunFixAngle, "gunFixAngle"}, {&f.gun().transform(), "gun"},
      {&f.gun().rayShoot->transform(), "muzzle"}, {f.gun().bullet, "bullet"}};
  for (const auto& [node, name] : nodes) {
    ASSERT_NE(node, nullptr) << name;
    EXPECT_EQ(node->gameObject().name(), name);
  }
  EXPECT_EQ(p.mAnimator, root.getComponent<gs::Animator>());
  EXPECT_EQ(p.mywalk, &f.walk());
  EXPECT_NE(p.mykicking, nullptr);
  EXPECT_NE(p.mBackGunAnimator, nullptr);
  EXPECT_NE(p.mBackGunRender, nullptr);
  EXPECT_EQ(f.walk().line, f.gun().rayShoot);
  EXPECT_NE(f.walk().controller, nullptr) << "the death pose";
  EXPECT_EQ(p.mykicking->player, &p);
  EXPECT_EQ(dynamic_cast<PlayerBehavior*>(f.gun().mOwner.get()), &p);
  ASSERT_NE(f.gun().mGunPicture, nullptr);
  EXPECT_EQ(f.gun().mGunPicture->gameObject()->name(), "gunSprite");
  auto& resources = f.run.engine().system<gs::Resources>();
  EXPECT_EQ(shownPicture(f.gun().mGunPicture), resources.load<gs::Sprite>("texture/guns/gun_1")->name());
  EXPECT_EQ(f.gun().ani_gunfire->controller(), resources.load<gs::AnimatorController>("Animations/Gun/flash"));

  // The shotgun in the other hand flashes big.
  f.fight().ChangeWeapon(false);
  // The 18 frames outlast the ten-step raise of the new gun, so its picture and flash are in place
  // when they are read.
  f.run.frames(frames(0.3f));
  ASSERT_EQ(DataManager::currentGun(), 31);
  EXPECT_EQ(shownPicture(f.gun().mGunPicture), resources.load<gs::Sprite>("texture/guns/gun_31")->name());
  EXPECT_EQ(f.gun().ani_gunfire->controller(), resources.load<gs::AnimatorController>("Animations/Gun/flashBig"));
}

// One atlas for the whole figure: built once, kept while the back gun's animator keys its picture
// every frame, built once more when a gun switch dresses the figure anew.
TEST_F(PlayerFight, TheFigureIsDrawnFromAnAtlasOfItsOwnRebuiltOnlyByAGunSwitch) {
  enter(1, 31);
  gs::GameObject& root = *f.player().gameObject();
  auto* link = root.getComponent<gs::FigureAtlasLink>();
  ASSERT_NE(link, nullptr);
  // A part is on the atlas exactly when it blends with plain alpha. Parts with another blend mode
  // must keep their own picture, so both directions are checked. Renderers without a picture are
  // passed over.
  auto everyPartOnTheAtlas = [&] {
    for (gs::SpriteRenderer* r : root.getComponentsInChildren<gs::SpriteRenderer>(true)) {
      if (!r->sprite()) continue;
      const bool onAtlas = link->owns(r->sprite().get());
      EXPECT_EQ(onAtlas, r->blendMode() == gs::BlendMode::Alpha) << r->gameObject()->name() << " " << r->sprite()->name();
    }
  };
  everyPartOnTheAtlas();
  // From here on the count must stand still for a second of play, although the animators set
  // pictures all the while.
  const int built = link->builds();
  f.run.frames(60);
  EXPECT_EQ(link->builds(), built);

  f.fight().ChangeWeapon(false);
  f.run.frames(frames(0.3f));
  ASSERT_EQ(DataManager::currentGun(), 31);
  EXPECT_EQ(shownPicture(f.gun().mGunPicture), "gun_31");
  EXPECT_GT(link->builds(), built);
  // A switch may cost one or two builds, not one for every frame of the raise.
  EXPECT_LE(link->builds(), built + 2);
  everyPartOnTheAtlas();
  const int switched = link->builds();
  f.run.frames(60);
  EXPECT_EQ(link->builds(), switched);
}

// ---- aiming ----

TEST_F(PlayerFight, TheAimIsHeldBetweenFortyFiveUpAndTheSteepLineDown) {
  enter();
  struct Case {
    const char* what;
    gs::Vec3 offset;  // from the aim pivot
    float degrees;
  };
  // The limits are 45 up and 63.435 down, the angle of two units down for one across. So (1, -8),
  // about -83 by itself, is held at -63.435, while (8, 2) lies inside the limits and gives its
  // true 14.036. A point level behind the player ends at the upper limit.
  const Case cases[] = {{"straight up", {0, 6, 0}, 45},
                        {"behind and level", {-4, 0, 0}, 45},
                        {"far below", {1, -8, 0}, -63.435f},
                        {"level in front", {10, 0, 0}, 0},
                        {"a little up", {8, 2, 0}, 14.036f}};
  for (const Case& c : cases) {
    // A touch with an empty magazine reloads instead of aiming, so the gun data is reset before
    // each case.
    f.fight().resetGunData(true, true);
    f.touchWorld(pivot() + c.offset);
    f.run.frames(frames(0.4f));
    EXPECT_NEAR(f.player().relativeAngle(), c.degrees, 0.6f) << c.what;
  }
}

TEST_F(PlayerFight, ATouchOnAnEmptyMagazineDoesNotTurnTheGunAndStartsAReload) {
  enter();
  const float before = f.player().relativeAngle();
  // Empties the main gun directly, without firing it down.
  f.fight().mBullet1Num = 0;
  f.touchWorld(pivot() + gs::Vec3(2, 2, 0));
  // The angle must be unchanged, not just close: the touch is turned into a reload before any
  // aiming.
  EXPECT_FLOAT_EQ(f.player().relativeAngle(), before);
  EXPECT_EQ(gunState(), "reload_empty");
  EXPECT_TRUE(f.player().mIsLoading) << "the reload's start locks touch input";
}

// ---- walking ----

TEST_F(PlayerFight, TheFirstHeldDirectionKeepsGoingUntilBothAreReleased) {
  enter();
  // Far enough away that the border cannot end the walk before the keys do.
  f.fight().mBorderRight = 60;
  const float x0 = x();
  f.player().Move("rightTrue");
  f.run.frames(10);
  f.player().Move("leftTrue");
  // Right goes up while left is still down. The walk keeps the direction it began with, so x must
  // go on growing.
  f.player().Move("rightFalse");
  f.run.frames(20);
  const float x1 = x();
  EXPECT_GT(x1, x0 + 0.5f) << "still walking right with only left held";
  f.player().Move("leftFalse");
  // A few frames to come to rest, so that x2 is the standing position and the next ten frames must
  // not change it.
  f.run.frames(5);
  const float x2 = x();
  f.run.frames(10);
  EXPECT_FLOAT_EQ(x(), x2) << "standing once both are up";
  f.player().Move("leftTrue");
  f.run.frames(10);
  EXPECT_LT(x(), x2) << "a new press walks the other way";
  f.player().Move("leftFalse");
}

TEST_F(PlayerFight, WalkingStopsOneUnitFromEachBorderAndAtAWall) {
  enter();
  GameController& fight = f.fight();
  // With the player at 0 the borders are -2 and 2, so the walk right ends near 1 and the walk left
  // near -1.
  fight.mBorderLeft = x() - 2;
  fight.mBorderRight = x() + 2;
  f.player().Move("rightTrue");
  // Long enough to cover the distance with time to spare, so the position read is where the border
  // held the player, not where the time ran out.
  f.run.frames(frames(2));
  f.player().Move("rightFalse");
  f.run.frames(2);
  EXPECT_NEAR(x(), fight.mBorderRight - 1, 0.1f);
  EXPECT_LE(x(), fight.mBorderRight - 1 + 0.06f);
  f.player().Move("leftTrue");
  f.run.frames(frames(3));
  f.player().Move("leftFalse");
  f.run.frames(2);  // a walk goes on until both directions are up
  EXPECT_NEAR(x(), fight.mBorderLeft + 1, 0.1f);

  // A wall trigger in front.
  fight.mBorderRight = x() + 20;
  gs::GameObject* wall = fight.gameObject()->scene()->createObject("wall");
  // The wall's middle is 2.5 units ahead and it is half a unit wide, so its near face is 2.25
  // units away. The border was moved off to 20 units, which leaves the wall as the only thing in
  // the way.
  wall->transform().setPosition(gs::Vec3(x() + 2.5f, 1.5f, 0));
  auto* box = wall->addComponent<gs::BoxCollider2D>();
  box->setSize(gs::Vec2(0.5f, 4));
  box->setTrigger(true);
  wall->addComponent<WallCollider>();
  f.player().Move("rightTrue");
  f.run.frames(frames(2));
  f.player().Move("rightFalse");
  f.run.frames(2);
  const float atWall = x();
  EXPECT_TRUE(f.walk().hitWall);
  EXPECT_LT(atWall, wall->transform().position().x) << "the wall stops the walk";
  // hitWall was set when the walk stopped. It must block only the way into the wall, or the player
  // would be stuck there.
  f.player().Move("leftTrue");
  f.run.frames(frames(0.5f));
  f.player().Move("leftFalse");
  EXPECT_LT(x(), atWall - 0.5f) << "walking away from it works";
}

// ---- health ----

TEST_F(PlayerFight, HealingStartsTwoSecondsAfterAHitAndStopsAtTheFirstTickAtFive) {
  enter();
  std::vector<float> reported;
  EventManager::Instance().Register(Constant::EventEnum::HPChange,
                                    [&](const EventArgs& e) { reported.push_back(e.get<float>(0)); });
  // changeGameHP takes a difference, so this brings the health to exactly 5.8, and the hit of 1
  // leaves 4.8.
  DataManager::changeGameHP(5.8f - DataManager::getGameHP());
  f.player().onHit(1);
  ASSERT_FLOAT_EQ(DataManager::getGameHP(), 4.8f);
  f.run.frames(frames(1.9f));
  EXPECT_FLOAT_EQ(DataManager::getGameHP(), 4.8f) << "no healing before 2 s";
  // Passes the 2 second mark by a tenth of a second: one tick has added 0.5, giving 5.3.
  f.run.frames(frames(0.2f));
  EXPECT_NEAR(DataManager::getGameHP(), 5.3f, 1e-4f);
  f.run.frames(frames(3));
  EXPECT_NEAR(DataManager::getGameHP(), 5.3f, 1e-4f) << "the next tick finds 5 or more and stops";
  // Below zero means that no healing is running.
  EXPECT_LT(f.player().fAutoAddHP, 0);
  ASSERT_GE(reported.size(), 2u);
  EXPECT_NEAR(reported.back(), 5.3f, 1e-4f);
}

TEST_F(PlayerFight, AHitWhileHealingRestartsTheWait) {
  enter();
  DataManager::changeGameHP(3 - DataManager::getGameHP());
  // 3 less 0.5 is 2.5, and the single tick after two seconds brings back 3.0.
  f.player().onHit(0.5f);
  f.run.frames(frames(2.1f));
  EXPECT_NEAR(DataManager::getGameHP(), 3.0f, 1e-4f) << "one tick: 2.5 + 0.5";
  f.player().onHit(0.5f);
  // Only 1.5 seconds since the second hit. Had the first wait simply gone on, health would have
  // risen above 2.5 by now.
  f.run.frames(frames(1.5f));
  EXPECT_NEAR(DataManager::getGameHP(), 2.5f, 1e-4f);
  // Together with the 1.5 seconds before, this is 2.1 seconds after the second hit, so its first
  // tick has come.
  f.run.frames(frames(0.6f));
  EXPECT_NEAR(DataManager::getGameHP(), 3.0f, 1e-4f);
}

TEST_F(PlayerFight, UnlimitedTrainingLifeTakesNoDamageButStillRestartsTheWait) {
  enter();
  DataManager::setGameMode(109);
  DataManager::setTrainLifeNoLimit(true);
  DataManager::changeGameHP(4 - DataManager::getGameHP());
  f.player().onHit(1);
  EXPECT_FLOAT_EQ(DataManager::getGameHP(), 4);
  // The hit takes no health, yet the timer that starts healing is set and the healing itself is
  // off, just as after a real hit.
  EXPECT_TRUE(f.player().isInvoking("refreshAutoHP"));
  EXPECT_LT(f.player().fAutoAddHP, 0);
}

TEST_F(PlayerFight, DeathEmitsOnceLosesTheColliderAndIgnoresTouches) {
  enter();
  int dead = 0;
  EventManager::Instance().Register(Constant::EventEnum::PlayerDead, [&](const EventArgs&) { ++dead; });
  // Leaves exactly 1 health, so a hit of 1 lands on zero and must already count as death.
  DataManager::changeGameHP(1 - DataManager::getGameHP());
  f.player().onHit(1);
  EXPECT_EQ(dead, 1);
  EXPECT_TRUE(f.player().isDead());
  EXPECT_FALSE(f.player().mBodyCollider->enabled());
  EXPECT_FALSE(f.walk().allowWalk);
  // Taken after the death, so any later change could only come from the touch below.
  const int bullets = f.fight().getCurGunBulletNum();
  f.touchWorld(pivot() + gs::Vec3(5, 0, 0));
  f.run.frames(10);
  EXPECT_EQ(f.fight().getCurGunBulletNum(), bullets);
}

// ---- reload and switch ----

TEST_F(PlayerFight, AReloadLocksTouchesBetweenItsStartAndEndAndFillsTheMagazine) {
  enter(1);
  f.fight().mBullet1Num = 3;
  f.player().myReload();
  // One frame for the reload animation to start, since it is its start that locks touches.
  f.run.frames(1);
  ASSERT_TRUE(f.player().mIsLoading);
  const float angle = f.player().relativeAngle();
  f.touchWorld(pivot() + gs::Vec3(2, 2, 0));
  EXPECT_FLOAT_EQ(f.player().relativeAngle(), angle) << "touches are ignored while reloading";
  EXPECT_EQ(f.fight().getCurGunBulletNum(), 3);
  // Outlasts the reload, whose end both fills the magazine and frees touches again.
  f.run.frames(frames(2));
  EXPECT_FALSE(f.player().mIsLoading);
  EXPECT_EQ(f.fight().getCurGunBulletNum(), f.fight().getCurGunBulletMax());
  EXPECT_EQ(gunState(), "idle");
}

TEST_F(PlayerFight, AFullMagazineIsNotReloaded) {
  enter(1);
  f.player().myReload();
  f.run.frames(2);
  EXPECT_EQ(gunState(), "idle");
  EXPECT_FALSE(f.player().mIsLoading);
}

TEST_F(PlayerFight, AShellByShellReloadLoadsWhatIsMissingAndDoesNotLoopWhenFull) {
  enter(31);  // pump shotgun, six shells
  // Four of six shells, so the loop has to run twice and then stop. The four seconds below leave
  // room for a needless third pass to show up.
  f.fight().mBullet1Num = 4;
  f.player().myReload();
  f.run.frames(1);
  ASSERT_TRUE(f.player().mIsLoading);
  f.run.frames(frames(4));
  EXPECT_EQ(f.fight().getCurGunBulletNum(), 6);
  EXPECT_FALSE(f.player().mIsLoading);
  EXPECT_EQ(gunState(), "idle") << "a full magazine ends the loop";
}

TEST_F(PlayerFight, ASwitchRaisesTheGunInTenStepsToItsRestAngleWhateverWasAimed) {
  enter(1, 7);
  f.run.engine().system<gs::Input>();
  f.fight().ChangeWeapon(false);
  EXPECT_EQ(DataManager::currentGun(), 7);
  // Ten equal steps ending at 0 with the first at -72 means 8 degrees a step, starting from -80.
  // This is read before any frame has run, so the first step must happen within the switch itself.
  EXPECT_NEAR(f.gun().transform().localRotation(), -72, 0.01f) << "the first step runs at once";
  f.touchWorld(pivot() + gs::Vec3(2, 3, 0));  // accepted, then discarded by the raise's end
  f.run.frames(frames(0.3f));
  EXPECT_NEAR(f.gun().transform().localRotation(), 0, 0.01f);
  EXPECT_NEAR(f.player().relativeAngle(), 0, 0.01f);
  // Compares the controller objects themselves, so the gun must use the very one the resource
  // system hands out for this path.
  EXPECT_EQ(f.gun().myanimator->controller().get(),
            f.run.engine().system<gs::Resources>().load<gs::AnimatorController>("Animations/Gun/007/007").get());
}

// ---- firing ----

TEST_F(PlayerFight, ASingleShotTakesOneBulletAtItsShotEvent) {
  enter(1);
  const int before = f.fight().getCurGunBulletNum();
  f.touchWorld(pivot() + gs::Vec3(8, 0, 0));
  // The bullet leaves at the animation's shot event, not at the touch, so the count is read half a
  // second later.
  f.run.frames(frames(0.5f));
  EXPECT_EQ(f.fight().getCurGunBulletNum(), before - 1);
}

TEST_F(PlayerFight, AutomaticFireShootsEveryFiftiethOfASecondForGunSevenAndStopsEmpty) {
  enter(7);
  const int before = f.fight().getCurGunBulletNum();
  f.press(pivot() + gs::Vec3(8, 0, 0));
  // press() ran the first frame, so this makes 30 in all. One shot every 0.05 seconds gives 10 in
  // that half second, with one more or less allowed for where the first falls.
  f.run.frames(29);  // 0.5 s held
  const int fired = before - f.fight().getCurGunBulletNum();
  EXPECT_GE(fired, 9);
  EXPECT_LE(fired, 11);
  EXPECT_TRUE(f.gun().isBursting());
  // Two bullets last 0.1 seconds at this rate, so the 0.3 seconds below must see the gun run dry
  // while the finger is still down.
  f.fight().mBullet1Num = 2;
  f.run.frames(frames(0.3f));
  EXPECT_EQ(f.fight().getCurGunBulletNum(), 0);
  EXPECT_FALSE(f.gun().isBursting()) << "an empty magazine ends automatic fire";
  EXPECT_FALSE(f.player().mAnimator->getBool("burst"));
  // The muzzle flash has to go out with the fire, not stay lit until the release.
  EXPECT_EQ(f.gun().ani_gunfire->getCurrentAnimatorStateInfo(0).name, "empty");
  f.release(pivot() + gs::Vec3(8, 0, 0));
}

TEST_F(PlayerFight, UnlimitedAmmunitionNeverStopsAutomaticFire) {
  enter(7);
  DataManager::setStage(1);  // a cleared corridor level offers unlimited ammunition,
  DataManager::mIsAdBullet = true;  // and its advert was watched
  ASSERT_TRUE(DataManager::isBulletNoLimit());
  f.press(pivot() + gs::Vec3(8, 0, 0));
  f.run.frames(frames(3));  // 60 shots from a magazine of 30
  EXPECT_TRUE(f.gun().isBursting());
  f.release(pivot() + gs::Vec3(8, 0, 0));
  EXPECT_FALSE(f.gun().isBursting());
}

// ---- grenade launchers ----

struct Launcher : PlayerFight {
  int launches = 0;
  gs::Vec2 lastFrom, lastDirection;
  bool roundSeen = false;
  // Puts a counter in place of the gun's launch callback, so the test sees where and in which
  // direction a grenade would go and none is really sent off. It has to follow enter(), because
  // the gun exists only in the fight.
  void enterWith(int gun) {
    enter(gun);
    f.gun().rayShoot->mLaunchGrenade = [this](gs::Vec2 from, gs::Vec2 direction) {
      ++launches;
      lastFrom = from;
      lastDirection = direction;
    };
  }
  // The round shown during a reload, or null for a gun whose picture has no such node.
  gs::GameObject* round() {
    gs::Transform* t = f.gun().transform().find("gunSprite/round");
    return t ? &t->gameObject() : nullptr;
  }
  // Runs frames, noting whether the round going in was on show.
  void watch(float seconds, const char* picture = nullptr) {
    for (int i = 0; i < frames(seconds); ++i) {
      f.run.frames(1);
      const bool shown = round() && round()->activeInHierarchy();
      if (shown && !roundSeen && picture) {
        // Twelve extra frames, so the picture shows the round well on its way in. They are not
        // counted in i, so a watch() that takes a picture lasts 0.2 seconds longer than asked.
        f.run.frames(12);
        EXPECT_TRUE(f.screenshot(picture));
      }
      roundSeen = roundSeen || shown;
    }
  }
  // Worked out anew on each call, because the pivot follows the gun. The point lies level with it,
  // so the launch direction is close to (1, 0).
  gs::Vec3 ahead() { return pivot() + gs::Vec3(8, 0, 0); }
};

TEST_F(Launcher, TheTubeLaunchesAtItsShotFrameThenReloadsItselfThroughTheBreech) {
  enterWith(54);
  ASSERT_EQ(f.fight().getCurGunBulletNum(), 1);
  ASSERT_NE(round(), nullptr);
  EXPECT_FALSE(round()->activeSelf());
  f.press(ahead());
  // Two frames after the touch, with the finger still down, the launch must already have happened.
  f.run.frames(1);
  EXPECT_TRUE(f.screenshot("launcher_firing"));
  EXPECT_EQ(launches, 1) << "the launch is the shot frame's event";
  EXPECT_NEAR(lastDirection.x, 1, 0.05f);
  EXPECT_FALSE(f.gun().rayShoot->gameObject()->getComponent<gs::LineRenderer>()->enabled()) << "a launcher has no aim line";
  f.release(ahead());
  EXPECT_EQ(f.fight().getCurGunBulletNum(), 0);
  // No touch is given in this time, so a reload seen at its end was started by the gun itself.
  watch(1.1f);
  EXPECT_TRUE(f.player().mIsLoading) << "an empty tube reloads by itself";
  EXPECT_EQ(gunState(), "reload_empty");
  watch(1.6f, "launcher_reload");
  EXPECT_TRUE(roundSeen) << "a fresh round goes in";
  EXPECT_FALSE(round()->activeSelf());
  EXPECT_FALSE(f.player().mIsLoading);
  EXPECT_EQ(f.fight().getCurGunBulletNum(), 1);
  f.touchWorld(ahead());
  EXPECT_EQ(launches, 2);
}

TEST_F(Launcher, ThePumpHoldsTheNextLaunchUntilItIsHome) {
  enterWith(56);
  f.touchWorld(ahead());
  ASSERT_EQ(launches, 1);
  // Inside the pump's stroke: the touch that follows must neither launch nor be kept for later.
  // The further 0.8 seconds bring the wait past the stroke's end.
  f.run.frames(frames(0.4f));
  f.touchWorld(ahead());
  EXPECT_EQ(launches, 1) << "the pump is still moving";
  f.run.frames(frames(0.8f));
  f.touchWorld(ahead());
  EXPECT_EQ(launches, 2);
  // The ignored touch cost nothing: of four rounds two are launched and two are left.
  EXPECT_EQ(f.fight().getCurGunBulletNum(), 2);
  f.run.frames(frames(1.2f));
  f.touchWorld(ahead());
  f.run.frames(frames(1.2f));
  f.touchWorld(ahead());
  ASSERT_EQ(f.fight().getCurGunBulletNum(), 0);
  f.run.frames(frames(1.2f));
  f.touchWorld(ahead());
  ASSERT_TRUE(f.player().mIsLoading);
  // Counts the frames until touches are free again, with six seconds as the limit. Four rounds in
  // about 3.2 seconds is 0.8 seconds each, so between 168 and 216 frames pass.
  int steps = 0;
  for (; steps < frames(6) && f.player().mIsLoading; ++steps) {
    f.run.frames(1);
    roundSeen = roundSeen || round()->activeInHierarchy();
  }
  EXPECT_EQ(f.fight().getCurGunBulletNum(), 4);
  EXPECT_TRUE(roundSeen);
  EXPECT_NEAR(steps / 60.f, 3.2f, 0.4f) << "about the sheet's 3.2 seconds for four";
}

TEST_F(Launcher, TheDrumEmptiesThenTakesItsSixRoundsOneByOne) {
  enterWith(58);
  for (int shot = 0; shot < 6; ++shot) {
    f.touchWorld(ahead());
    // Leaves 37 frames between touches, enough for the drum to be ready for the next. If one touch
    // came too early, the count of six launches below would fall short.
    f.run.frames(frames(0.62f));
  }
  EXPECT_EQ(launches, 6);
  ASSERT_EQ(f.fight().getCurGunBulletNum(), 0);
  f.touchWorld(ahead());
  EXPECT_EQ(launches, 6) << "an empty drum starts a reload instead";
  ASSERT_TRUE(f.player().mIsLoading);
  int loaded = 0, steps = 0;
  for (int i = 0; i < frames(6) && f.player().mIsLoading; ++i) {
    f.run.frames(1);
    roundSeen = roundSeen || round()->activeInHierarchy();
    // Looks every frame, so two rounds arriving together would show as a jump and fail. The count
    // has to climb 1, 2, 3 up to 6.
    if (f.fight().getCurGunBulletNum() != loaded) {
      EXPECT_EQ(f.fight().getCurGunBulletNum(), loaded + 1) << "one round at a time";
      loaded = f.fight().getCurGunBulletNum();
    }
    ++steps;
  }
  EXPECT_EQ(loaded, 6);
  EXPECT_TRUE(roundSeen);
  EXPECT_NEAR(steps / 60.f, 4.0f, 0.4f) << "about the sheet's four seconds";
}

// ---- cases ----

TEST_F(PlayerFight, AnEjectedCaseLandsOnTheFloorWithOneSoundAndLiesThere) {
  enter(1);
  std::vector<CaseSound*> sounds = f.player().gameObject()->getComponentsInChildren<CaseSound>();
  ASSERT_EQ(sounds.size(), 1u);
  CaseSound& sound = *sounds[0];
  auto& audio = f.run.engine().system<gs::AudioSystem>();
  // Aims upward, so the case is thrown out of a raised gun and still has to come down to the
  // floor.
  f.touchWorld(pivot() + gs::Vec3(8, 3, 0));
  bool heard = false;
  // Ends on the first frame where a landing has been counted and its sound is still playing. A
  // check made later could miss a short sound that had already ended.
  for (int i = 0; i < frames(1.5f) && !heard; ++i) {
    f.run.frames(1);
    heard = sound.landings > 0 && audio.isPlaying(sound.lastVoice);
  }
  ASSERT_TRUE(heard) << "the case landed with its sound";
  // Time for the case to bounce, which must not raise the count of landings.
  f.run.frames(frames(0.3f));
  EXPECT_EQ(sound.landings, 1) << "its bounces are silent";
  auto* cases = sound.gameObject()->getComponent<gs::ParticleSystem>();
  ASSERT_EQ(cases->particleCount(), 1) << "it lies on the floor a moment";
  // The floor lies about 0.15 below the player's position, and the case has to rest within 0.2 of
  // that.
  EXPECT_NEAR(cases->worldPosition(cases->particles()[0]).y, f.player().transform().position().y - 0.15f, 0.2f);
}

TEST_F(PlayerFight, AutomaticFireLandsCasesWithinTheVoiceLimitAndShellsSoundLikeHulls) {
  enter(7, 31);
  std::vector<CaseSound*> sounds = f.player().gameObject()->getComponentsInChildren<CaseSound>();
  ASSERT_EQ(sounds.size(), 1u);
  auto& audio = f.run.engine().system<gs::AudioSystem>();
  // Kept in a constant because the pivot moves with the recoiling gun, so press and release use
  // the same point.
  const gs::Vec3 aim = pivot() + gs::Vec3(8, 0, 0);
  f.press(aim);
  int most = 0;
  for (int i = 0; i < frames(2.5f); ++i) {
    f.run.frames(1);
    // Keeps the highest number of voices seen, counted from the first case sound on. A limit
    // broken for a single frame would still be caught.
    if (sounds[0]->lastVoice) most = std::max(most, audio.voiceCount());
  }
  f.release(aim);
  EXPECT_GT(sounds[0]->landings, 15);
  EXPECT_LE(most, audio.maxVoices());
  key("Q", 1);
  f.run.frames(30);
  ASSERT_EQ(DataManager::currentGun(), 31);
  f.touchWorld(pivot() + gs::Vec3(8, 0, 0));
  int hulls = 0;
  for (int i = 0; i < frames(2); ++i) {
    // Landings are running totals, so the sum starts from zero each frame and the last frame holds
    // the result. The components are fetched each time too, after the switch to the shotgun.
    f.run.frames(1);
    hulls = 0;
    for (CaseSound* s : f.player().gameObject()->getComponentsInChildren<CaseSound>()) {
      EXPECT_EQ(s->clip, "gun_hull_drop");
      hulls += s->landings;
    }
  }
  EXPECT_EQ(hulls, 1) << "one shell ejected by the pump";
}

// ---- shots ----

TEST_F(PlayerFight, TheRayReachesThirtyUnitsOnTheTwoZombieLayersOnly) {
  enter(1);
  const gs::Vec3 m = muzzle();
  const float origin = m.x - 0.5f;  // the pistol's ray starts half a unit behind the muzzle
  // The box reaches from 29 to 29.5 units from the ray's start, just inside its range of 30.
  auto* near = f.target(origin + 29.0f, m.y, {0.5f, 1}, kZombieani);
  f.touchWorld(gs::Vec3(m.x + 10, m.y, 0));
  f.run.frames(frames(0.5f));
  EXPECT_EQ(near->hits, 1) << "29 units away on Zombieani";
  // The near target stays where it is and only leaves the zombie layers. The ray must pass through
  // it, and the far one at 30.5 can then be missed for its distance alone.
  near->gameObject()->setLayer(static_cast<int>(Layer::Default));
  auto* far = f.target(origin + 30.5f, m.y, {0.5f, 1}, kZombieani);
  const int before = f.fight().getCurGunBulletNum();
  f.touchWorld(gs::Vec3(m.x + 10, m.y, 0));
  f.run.frames(frames(0.5f));
  EXPECT_EQ(near->hits, 1) << "a collider on another layer is not hit";
  EXPECT_EQ(far->hits, 0) << "beyond 30 units";
  EXPECT_EQ(f.fight().getCurGunBulletNum(), before - 1) << "a miss still uses a bullet";
  // Closer than both others, on the second layer that the ray looks at.
  auto* part = f.target(origin + 5, m.y, {0.5f, 1}, kDamagePart);
  f.touchWorld(gs::Vec3(m.x + 10, m.y, 0));
  f.run.frames(frames(0.5f));
  EXPECT_EQ(part->hits, 1) << "DamagePart";
  EXPECT_FLOAT_EQ(part->lastDamage, f.fight().curGunAttack());
}

TEST_F(PlayerFight, ArmourMetFirstGoesToTheSecondHitHandler) {
  enter(1);
  const gs::Vec3 m = muzzle();
  // The tag makes the difference: the same box on the same layer, but "DefensePart" sends the hit
  // to OnHit2, which counts armour hits.
  auto* t = f.target(m.x + 4, m.y, {0.5f, 1}, kDamagePart, "DefensePart");
  f.touchWorld(gs::Vec3(m.x + 10, m.y, 0));
  f.run.frames(frames(0.5f));
  EXPECT_EQ(t->armourHits, 1);
  EXPECT_EQ(t->hits, 0);
}

TEST_F(PlayerFight, TheSlugHurtsTheFirstTwoOfThreeZombiesBehindItsContact) {
  enter(31);
  // Fills all six places of the shotgun with type 4, the slug, and the reset below brings the
  // saved load into the running fight. The ASSERT makes sure it arrived before anything is fired.
  GameManager::instance()->SaveBullet(31, {4, 4, 4, 4, 4, 4});
  f.fight().resetGunData(true, true);
  ASSERT_EQ(f.fight().bulletsType().front(), BulletType::Shotgun4);
  const gs::Vec3 m = muzzle();
  std::vector<scenario::PlayerTestTarget*> zombies;
  // Near edges at 6, 6.9 and 7.8 units from the muzzle, each box 0.5 wide. All three stand in the
  // line of fire, so the third is spared by the limit of two, not by a miss.
  for (int i = 0; i < 3; ++i) zombies.push_back(f.target(m.x + 6 + 0.9f * i, m.y, {0.5f, 1}, kZombieani));
  f.touchWorld(gs::Vec3(m.x + 10, m.y, 0));
  f.run.frames(frames(1));
  EXPECT_EQ(zombies[0]->slugHits, 1);
  EXPECT_EQ(zombies[1]->slugHits, 1);
  EXPECT_EQ(zombies[2]->slugHits, 0);
}

// ---- kick ----

std::shared_ptr<gs::AnimatorController> kickable() {
  // The least a zombie's animator needs to be kicked: allowKicked is on from the start, and
  // isKicked is a trigger that no transition uses up. It therefore stays set and can be read after
  // the kick.
  return gs::AnimatorController::fromJson(
      R"({"parameters": [{"name": "allowKicked", "type": "bool", "default": 1}, {"name": "isKicked", "type": "trigger"}],
          "layers": [{"name": "Base", "states": [{"name": "stand"}]}]})",
      "kickable", nullptr);
}

TEST_F(PlayerFight, AKickMeetsWholeZombiesWithinReachTwoAtMost) {
  enter();
  const float px = x();
  const float feetY = f.player().transform().position().y;
  struct Case {
    std::vector<float> fronts;  // where each zombie's collider begins, from the player
    std::vector<bool> kicked;
  };
  // The reach ends between 3.0 and 3.3 units. In the last case all three stand within it, so the
  // third goes free only because a kick takes two.
  const Case cases[] = {{{3.0f}, {true}}, {{3.3f}, {false}}, {{1.0f, 1.6f, 2.2f}, {true, true, false}}};
  for (const Case& c : cases) {
    std::vector<gs::Animator*> animators;
    for (float front : c.fronts) {
      // Centred 1.2 above the feet and 2 high, so the box spans 0.2 to 2.2 above them, about a
      // standing zombie.
      auto* t = f.target(px + front, feetY + 1.2f, {0.4f, 2}, kEnemy, "ZombieOfWhole");
      animators.push_back(t->gameObject()->addComponent<gs::Animator>(kickable()));
    }
    // A frame for the new colliders and animators to become part of the scene before the kick
    // looks for them.
    f.run.frames(1);
    f.player().Kick();
    f.run.frames(frames(0.3f));
    for (size_t i = 0; i < animators.size(); ++i) {
      EXPECT_EQ(animators[i]->getBool("isKicked"), c.kicked[i]) << "zombie " << i << " at " << c.fronts[i];
      // Cleared away before the next case, where a leftover zombie would take one of the two
      // places.
      gs::destroy(animators[i]->gameObject());
    }
    // Lets the kick run out. A kick asked for during another is ignored, so the next case would
    // otherwise test nothing.
    f.run.frames(frames(0.5f));
  }
}

TEST_F(PlayerFight, AKickPushesABodyPartJustInFront) {
  enter();
  gs::GameObject* zombie = f.fight().gameObject()->scene()->createObject("ragdoll");
  zombie->transform().setPosition(f.player().transform().position() + gs::Vec3(2, 1.5f, 0));
  auto* body = zombie->addComponent<gs::Rigidbody2D>();
  // Without gravity, the speed measured at the end comes from the kick alone.
  body->setGravityScale(0);
  // The box sits on a child and the body on its parent, as in a ragdoll. The kick has to find its
  // way from the part it meets to the body that moves.
  gs::GameObject* part = zombie->createChild("part");
  part->setLayer(kZombieani);
  part->addComponent<gs::BoxCollider2D>()->setSize(gs::Vec2(0.5f, 0.5f));
  f.run.frames(1);
  f.player().Kick();
  f.run.frames(frames(0.3f));
  EXPECT_GT(body->velocity().x, 1.0f);
}

TEST_F(PlayerFight, AKickDuringAKickDoesNotRestartIt) {
  enter();
  f.player().Kick();
  f.run.frames(frames(0.1f));
  ASSERT_TRUE(f.walk().iskicking);
  const float t = f.player().mAnimator->getCurrentAnimatorStateInfo(0).normalizedTime;
  f.player().Kick();
  f.run.frames(1);
  // A restart would set the time back towards zero, so a larger value shows the first kick still
  // running.
  EXPECT_GT(f.player().mAnimator->getCurrentAnimatorStateInfo(0).normalizedTime, t);
  f.run.frames(frames(0.6f));
  EXPECT_FALSE(f.walk().iskicking);
  EXPECT_FALSE(f.player().mAnimator->getBool("kick"));
}

// ---- camera ----

TEST_F(PlayerFight, TheCameraFollowsWithinTheBorders) {
  enter();
  CameraController& cam = f.camera();
  GameController& fight = f.fight();
  const float half = cam.offsetCameraPoint;
  // Ahead of the player the camera leads by 0.8 of the half view. With a half view of 8, a player
  // at 0 puts the camera at 6.4.
  EXPECT_NEAR(cam.width, 0.8f * half, 1e-4f);
  fight.mBorderLeft = -100;
  fight.mBorderRight = 100;
  f.run.frames(1);
  EXPECT_NEAR(cam.transform().position().x, x() + cam.width, 1e-3f);
  // With the border at the player, the camera may not go below border plus half view. In the same
  // example that is 8, so it is pushed on from 6.4.
  fight.mBorderLeft = x();
  f.run.frames(1);
  EXPECT_NEAR(cam.transform().position().x, fight.mBorderLeft + half, 1e-3f) << "the left border";
  // The left border is moved away again so that only the right one acts. With it 3 units ahead of
  // a player at 0, the camera is held at 3 - 8 = -5.
  fight.mBorderLeft = -100;
  fight.mBorderRight = x() + 3;
  f.run.frames(1);
  EXPECT_NEAR(cam.transform().position().x, fight.mBorderRight - half, 1e-3f) << "the right border";
}

TEST_F(PlayerFight, EachShakeMovesTheCameraAndEndsStraight) {
  enter();
  CameraController& cam = f.camera();
  // Compares exactly, with no tolerance: a shake has to put the camera back to these values, not
  // just close to them, or small errors would add up from shake to shake.
  const auto straight = [&] {
    return cam.transform().rotation() == 0 && cam.transform().position().y == 0 && cam.transform().position().z == -10;
  };
  cam.StartShake(ShakeType::ShakeOnce, {});
  f.run.frames(2);
  EXPECT_LT(cam.transform().rotation(), 0) << "a clockwise tilt";
  f.run.frames(frames(cam.shakeDuration) + 2);
  EXPECT_TRUE(straight());
  EXPECT_FALSE(cam.isShaking);

  cam.StartShake(ShakeType::ShakeContinuous, {});
  // Three times the length of a single shake. One that did not repeat would be over by now.
  f.run.frames(frames(cam.shakeDuration * 3));
  EXPECT_TRUE(cam.isMoving()) << "the repeating tilt goes on";
  cam.StopShake();
  // No frame is run in between, so StopShake() itself has to straighten the camera.
  EXPECT_TRUE(straight());
  EXPECT_EQ(cam.mShakeType, ShakeType::None);

  const float x0 = cam.transform().position().x;
  cam.StartShake(ShakeType::ShakeExplode, {});
  f.run.frames(2);
  // The camera is thrown up or down by no more than four times shakeMagnitude.
  EXPECT_LE(std::fabs(cam.transform().position().y), 4 * cam.shakeMagnitude + 1e-4f);
  EXPECT_TRUE(cam.isShaking);
  // By 2.3 durations and two frames the explosion shake must have ended on its own, with the
  // camera back at the x it had before.
  f.run.frames(frames(cam.shakeDuration * 2.3f) + 2);
  EXPECT_FALSE(cam.isShaking);
  EXPECT_TRUE(straight());
  EXPECT_NEAR(cam.transform().position().x, x0, 1e-3f);

  // Moves the border away so that it does not hold the camera back on its way to the point six
  // units ahead of the player.
  f.fight().mBorderLeft = -100;
  cam.StartShake(ShakeType::ShakeRescue, f.player().transform().position() + gs::Vec3(6, 0, 0));
  f.run.frames(30);
  EXPECT_FALSE(cam.target) << "the rescue motion stops following";
  // A smaller orthographic size means the view has closed in.
  EXPECT_LT(cam.camera()->orthographicSize(), 5.0f);
}

TEST_F(PlayerFight, SingleShotsTiltTheCameraOnlyWithTheSettingOn) {
  enter(1);
  f.press(pivot() + gs::Vec3(8, 0, 0));
  // The second frame with the finger down: the shot has gone off and its tilt is running. The
  // release then has to end it within its own frame.
  f.run.frames(1);
  EXPECT_EQ(f.camera().mShakeType, ShakeType::ShakeOnce);
  f.release(pivot() + gs::Vec3(8, 0, 0));
  EXPECT_EQ(f.camera().mShakeType, ShakeType::None);
}

// ---- keyboard ----

TEST_F(PlayerFight, KeysWalkReloadSwitchAndKickThroughTheButtonsPaths) {
  enter(1, 7);
  auto& input = f.run.engine().system<gs::Input>();
  f.fight().mBorderRight = 60;
  const float x0 = x();
  // Goes through the input system rather than calling Move(), so the key binding is tested along
  // with the walk.
  input.keyDown(gs::Input::keycodeFromName("D"));
  f.run.frames(20);
  EXPECT_GT(x(), x0 + 0.5f);
  input.keyUp(gs::Input::keycodeFromName("D"));
  f.run.frames(2);
  EXPECT_FALSE(f.walk().D);

  f.fight().mBullet1Num = 2;
  input.keyDown(gs::Input::keycodeFromName("R"));
  f.run.frames(1);
  input.keyUp(gs::Input::keycodeFromName("R"));
  f.run.frames(1);
  EXPECT_TRUE(f.player().mIsLoading);
  // The reload has to be over before the switch, as it locks the controls while it runs.
  f.run.frames(frames(2));
  EXPECT_EQ(f.fight().getCurGunBulletNum(), f.fight().getCurGunBulletMax());

  input.keyDown(gs::Input::keycodeFromName("Q"));
  f.run.frames(1);
  input.keyUp(gs::Input::keycodeFromName("Q"));
  f.run.frames(frames(0.3f));
  EXPECT_EQ(DataManager::currentGun(), 7);

  input.keyDown(gs::Input::keycodeFromName("Space"));
  // A few frames for the kick to begin. It is still running when it is checked.
  f.run.frames(3);
  input.keyUp(gs::Input::keycodeFromName("Space"));
  EXPECT_TRUE(f.walk().iskicking);
}

TEST_F(PlayerFight, TheMouseWheelSwitchesGuns) {
  enter(1, 7);
  // A real SDL event handed straight to the input system, so the path from event to gun switch is
  // tested without a mouse or window. One notch is enough.
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;
  f.run.engine().system<gs::Input>().handleSdlEvent(wheel, 1280, 720);
  f.run.frames(frames(0.3f));
  EXPECT_EQ(DataManager::currentGun(), 7);
}

TEST_F(PlayerFight, ARebindingIsStoredAndUsed) {
  enter(1, 7);
  auto* keys = f.player().gameObject()->getComponent<DesktopControls>();
  ASSERT_NE(keys, nullptr);
  // The given list takes the place of the old keys rather than adding to them, so Space has to
  // stop working.
  keys->bind(DesktopControls::Action::Kick, {"K"});
  EXPECT_EQ(keys->keys(DesktopControls::Action::Kick), std::vector<std::string>{"K"});
  auto& input = f.run.engine().system<gs::Input>();
  input.keyDown(gs::Input::keycodeFromName("Space"));
  f.run.frames(3);
  input.keyUp(gs::Input::keycodeFromName("Space"));
  EXPECT_FALSE(f.walk().iskicking) << "the old key does nothing";
  input.keyDown(gs::Input::keycodeFromName("K"));
  f.run.frames(3);
  input.keyUp(gs::Input::keycodeFromName("K"));
  EXPECT_TRUE(f.walk().iskicking);
}

TEST_F(PlayerFight, APadWalksAimsFiresReloadsSwitchesAndKicksThroughTheSamePaths) {
  enter(1, 7);
  auto* pad = f.player().gameObject()->getComponent<GamepadControls>();
  ASSERT_NE(pad, nullptr);
  using B = GamepadControls::Button;
  // One state shared by all the steps. It keeps what was set last, so each step has to put its
  // stick, trigger or button back before the next.
  GamepadControls::State s;
  // Applies the state anew before each frame, as a pad that is read once a frame would. Holding a
  // button means giving the same state for several frames.
  const auto give = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      pad->apply(s);
      f.run.frames(1);
    }
  };
  f.fight().mBorderRight = 60;
  const float x0 = x();
  s.leftStick = {0.9f, 0};
  give(20);
  EXPECT_GT(x(), x0 + 0.5f) << "the left stick walks";
  s.leftStick = {0, 0};
  give(2);
  EXPECT_FALSE(f.walk().D);

  // Equal parts right and up ask for 45 degrees, which is also the upper limit of the aim.
  s.rightStick = {0.7f, 0.7f};
  give(2);
  EXPECT_NEAR(f.player().relativeAngle(), 45, 3) << "the right stick aims";
  const int before = f.fight().getCurGunBulletNum();
  // The stick is turned level in the same reading that pulls the trigger, so the shot has to
  // follow the new aim.
  s.rightStick = {1, 0};
  s.rightTrigger = 1;
  give(2);
  s.rightTrigger = 0;
  // The shot leaves at its animation event, so the bullet count is read only after these 30
  // frames.
  give(30);
  EXPECT_EQ(f.fight().getCurGunBulletNum(), before - 1) << "the trigger fires like a touch";
  EXPECT_NEAR(f.player().relativeAngle(), 0, 3);

  s.buttons[static_cast<int>(B::Reload)] = true;
  give(2);
  s.buttons[static_cast<int>(B::Reload)] = false;
  give(1);
  EXPECT_TRUE(f.player().mIsLoading);
  // Waits the reload out, so that the switch below is not asked for while the player is still
  // busy.
  give(frames(2));

  s.buttons[static_cast<int>(B::Switch)] = true;
  give(2);
  s.buttons[static_cast<int>(B::Switch)] = false;
  give(frames(0.3f));
  EXPECT_EQ(DataManager::currentGun(), 7);

  s.buttons[static_cast<int>(B::Kick)] = true;
  give(3);
  EXPECT_TRUE(f.walk().iskicking);
  pad->bind(B::Kick, "a");
  EXPECT_EQ(pad->binding(B::Kick), "a");
}

// The pad as the input layer reads it: its bound buttons and trigger act, and a recording keeps
// the readings but not the touch the trigger makes, so a replay fires once, not twice.
TEST_F(PlayerFight, PadReadingsFromTheInputLayerFireAndAreRecordedWithoutTheirTouch) {
  enter(1, 7);
  auto& input = f.run.engine().system<gs::Input>();
  const gs::test::TempDir dir;
  // Recording starts before the first reading, so all the pad steps of this test are in it.
  input.startRecording(dir.file("pad.json"));
  gs::PadState pad;
  pad.connected = true;
  // 32767 is the top of a signed 16-bit axis: the right stick pushed fully to the right, a level
  // aim.
  pad.axes[gs::PadState::RightX] = 32767;
  input.padReading(pad);
  f.run.frames(2);
  const int before = f.fight().getCurGunBulletNum();
  pad.axes[gs::PadState::RightTrigger] = 32767;
  input.padReading(pad);
  f.run.frames(2);
  // Letting the trigger go is a reading of its own, and counts as the third of the four expected
  // below.
  pad.axes[gs::PadState::RightTrigger] = 0;
  input.padReading(pad);
  f.run.frames(30);
  EXPECT_EQ(f.fight().getCurGunBulletNum(), before - 1) << "the trigger fires like a touch";
  // The buttons are a bit mask, one bit for each button number. Plain assignment leaves x as the
  // only one down.
  pad.buttons = 1u << gs::Input::padButtonFromName("x");  // reload, as bound by default
  input.padReading(pad);
  f.run.frames(2);
  EXPECT_TRUE(f.player().mIsLoading);
  ASSERT_TRUE(input.stopRecording());
  int padSteps = 0;
  for (const gs::ScriptedInput& step : input.recordedSteps()) {
    // kFinger marks the touch that the trigger makes. If it were recorded beside the readings, a
    // replay would produce it twice.
    EXPECT_NE(step.finger, GamepadControls::kFinger) << "the trigger's touch was recorded";
    if (step.type == gs::ScriptedInput::Type::Pad) ++padSteps;
  }
  // One step for each reading given: aim, trigger down, trigger up and the reload button. Frames
  // without a new reading add none.
  EXPECT_EQ(padSteps, 4);
}

}  // namespace
