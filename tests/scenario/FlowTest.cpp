// The game's flow in real runs: boot into the home panel, taps through the menus into a fight,
// the fight's status and counts, bodies, pauses around panels and host messages, and the save
// written when the program ends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/AppLifecycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/host/HostBridge.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/data/DBGun.h"
#include "game/data/DataManager.h"
#include "game/data/GameLocalStorage.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"
#include "tests/scenario/GameRun.h"

namespace {

using Ev = Constant::EventEnum;
using Status = Constant::GameStatus;

// A figure that answers as a zombie does, for the fight's counting and graveyard.
struct StandInZombie : gs::Component, FightZombie {
  bool enemy = true;
  int* destroyed = nullptr;
  void SetId(int, int, bool isEnemy, float, float) override { enemy = isEnemy; }
  bool isEnemy() const override { return enemy; }
  // Only counts the call and leaves the object alone, so a body that disappears in a test was
  // removed by the fight.
  void destroy() override {
    if (destroyed) ++*destroyed;
  }
};

// Records status and kill events as short strings from the moment it is created, so where a test
// creates it decides what the log holds. The listeners capture `this`, so the object must stay
// where it was constructed.
struct Events {
  std::vector<std::string> log;
  std::vector<EventManager::ListenerId> ids;
  Events() {
    auto& bus = EventManager::Instance();
    // Argument 0 is the status number and argument 1 tells whether the fight was won: (4, true) is
    // logged as "status 4 won", (4, false) as "status 4".
    ids.push_back(bus.Register(Ev::GameStatusChange, [this](const EventArgs& e) {
      log.push_back("status " + std::to_string(e.get<int>(0)) + (e.get<bool>(1) ? " won" : ""));
    }));
    ids.push_back(bus.Register(Ev::GameKillNumChange, [this](const EventArgs& e) {
      log.push_back("kills " + std::to_string(e.get<int>(0)) + " left " + std::to_string(e.get<int>(1)));
    }));
  }
};

// GoogleTest makes a new fixture for each test, so each one boots its own GameRun. The helpers
// build on each other: bootToHome first, then tapIntoTheFight, and only then body, which needs the
// fight's controller.
struct Flow : ::testing::Test {
  scenario::GameRun run{100000};

  UIManager& ui() { return *UIManager::Instance(); }
  // Demands exactly one child, so a panel left behind under the new one fails the check as well.
  bool baseShows(const std::string& name) {
    auto& base = ui().baseLayer()->transform();
    return base.childCount() == 1 && base.child(0)->gameObject().name() == name;
  }
  void bootToHome() {
    run.boot();
    ASSERT_TRUE(run.frames(3));
    // Has to come before baseShows, which dereferences the manager through ui().
    ASSERT_TRUE(UIManager::Instance());
    ASSERT_TRUE(baseShows("Home"));
  }
  // Starts from the home panel. Checking the panel after a tap makes a broken step fail there and
  // not at a later tap. The controller is looked up only after a few more frames have run.
  void tapIntoTheFight() {
    run.tapUi("BaseLayer/Home/start");
    ASSERT_TRUE(baseShows("LevelSelectPanel"));
    run.tapUi("BaseLayer/LevelSelectPanel/levelmenu/Viewport/content/Zoulang");
    run.tapUi("BaseLayer/LevelSelectPanel/startgame");
    ASSERT_TRUE(baseShows("WeaponSelectPanel"));
    run.tapUi("BaseLayer/WeaponSelectPanel/start");
    run.frames(3);
    ASSERT_NE(GameController::Instance(), nullptr);
  }
  gs::GameObject* body(bool enemy, int* destroyed = nullptr) {
    auto* group = GameController::Instance()->mZombieGroup.get();
    gs::GameObject* z = group->createChild("zombie");
    auto* role = z->addComponent<StandInZombie>();
    role->enemy = enemy;
    role->destroyed = destroyed;
    return z;
  }
  // Announces the death directly on the bus, so no damage or animation has to play out first.
  void die(gs::GameObject* z) { EventManager::Instance().Emit(Ev::ZombieDead, gs::Value::List{gs::Value(z)}); }
  float timeScale() { return run.engine().time().timeScale(); }
};

TEST_F(Flow, BootOpensTheHomePanelInTheMenuScene) {
  bootToHome();
  EXPECT_EQ(run.engine().scenes().activeScene().buildIndex(), 1);
  EXPECT_TRUE(GameManager::instance()->isEnterGame()) << "the home panel announced the start";
}

TEST_F(Flow, TapsLeadIntoAFightThatStartsBeforeAnythingSpawns) {
  bootToHome();
  // Created before the fight so that its very first status change is caught. Only the front of the
  // log is compared, which leaves room for later events.
  Events events;
  tapIntoTheFight();
  EXPECT_EQ(run.engine().scenes().activeScene().buildIndex(), 2);
  EXPECT_EQ(DataManager::getGameMode(), 101);
  EXPECT_TRUE(baseShows("GameUi")) << "the fight opens its HUD";
  ASSERT_FALSE(events.log.empty());
  EXPECT_EQ(events.log.front(), "status 1");
  EXPECT_EQ(GameController::Instance()->status(), Status::Playing);
}

TEST_F(Flow, AThreeEnemyLevelCountsDownAndIsWonOnlyOnClear) {
  bootToHome();
  tapIntoTheFight();
  Events events;
  GameController& fight = *GameController::Instance();
  // The first argument is the number of enemies to kill. The call itself announces "kills 0 left
  // 3", which is why three deaths give four log entries.
  fight.initMapData(3, 0, 30);
  for (int i = 0; i < 3; ++i) die(body(true));
  EXPECT_EQ(events.log, (std::vector<std::string>{"kills 0 left 3", "kills 1 left 2", "kills 2 left 1", "kills 3 left 0"}));
  EXPECT_EQ(fight.status(), Status::Playing) << "no win without the director's clear";
  // Read before the first end signal, so that one step up after both signals proves the second was
  // not counted.
  const int stage = DataManager::getStage();
  EventManager::Instance().Emit(Ev::ZombieClear);
  EXPECT_EQ(events.log.back(), "status 4 won");
  EventManager::Instance().Emit(Ev::PlayerDead);  // a late second end signal
  EXPECT_EQ(events.log.back(), "status 4 won");
  EXPECT_EQ(DataManager::getStage(), stage + 1) << "the exit is recorded once";
}

TEST_F(Flow, TheFifthBodyTakesTheOldestAway) {
  bootToHome();
  tapIntoTheFight();
  GameController& fight = *GameController::Instance();
  fight.initMapData(10, 0, 30);
  int destroyed = 0;
  // These references turn false once their object is gone, so they can be tested after the removal
  // where a plain pointer could not.
  std::vector<gs::Ref<gs::GameObject>> bodies;
  for (int i = 0; i < 5; ++i) {
    gs::GameObject* z = body(true, &destroyed);
    bodies.push_back(z);
    die(z);
  }
  // Right after the fifth death all the bodies are still there; the surplus one leaves only once
  // frames run.
  EXPECT_EQ(fight.mZombieGraveyard->transform().childCount(), 5);
  run.frames(2);  // a physics step
  EXPECT_EQ(fight.mZombieGraveyard->transform().childCount(), 4);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(bodies[0]) << "the oldest went";
  EXPECT_TRUE(bodies[1]);
}

// A dead non-enemy ends the fight at once: the status is 4 without "won" and time slows to 0.3.
// The second death and the clear signal must neither log again nor take another life.
TEST_F(Flow, ASurvivorsDeathLosesInSlowMotionOnce) {
  bootToHome();
  tapIntoTheFight();
  Events events;
  const int lives = DataManager::getLife();
  die(body(false));
  EXPECT_EQ(events.log, (std::vector<std::string>{"status 4"}));
  EXPECT_FLOAT_EQ(timeScale(), 0.3f);
  die(body(false));
  EventManager::Instance().Emit(Ev::ZombieClear);
  EXPECT_EQ(events.log, (std::vector<std::string>{"status 4"})) << "later end signals change nothing";
  EXPECT_EQ(DataManager::getLife(), lives - 1);
}

TEST_F(Flow, AShotgunMagazineFiresItsLoadingInOrder) {
  bootToHome();
  tapIntoTheFight();
  // Stays 0 if no gun fits; if several do, the last one is used.
  int shotgun = 0;
  for (int id : DBGun::getIds())
    if (DBGun::Get(id).getType() == DataGun::Type::Group3 && DBGun::Get(id).getMagazine() == 6) shotgun = id;
  ASSERT_NE(shotgun, 0) << "the sheet has a six-shell shotgun";
  DataManager::setGun1(shotgun);
  DataManager::setIsMainWeapon(true);
  // Saved before resetGunData, so that the reset loads this record. The first three shots should
  // then be 2, -1 read as 1, and 3.
  GameManager::instance()->SaveBullet(shotgun, {2, -1, 3, 4, 1, 2});
  GameController& fight = *GameController::Instance();
  fight.resetGunData(true, true);
  EXPECT_EQ(fight.getCurGunBulletNum(), 6);
  EXPECT_EQ(fight.doShoot(), BulletType::Shotgun2);
  EXPECT_EQ(fight.getCurGunBulletNum(), 5);
  EXPECT_EQ(fight.doShoot(), BulletType::Shotgun1) << "-1 is stored for an unset slot and loads the first colour";
  EXPECT_EQ(fight.doShoot(), BulletType::Shotgun3);
}

// Bus events change the time scale at once, while messages posted to the host bridge are given
// frames to arrive. The steps are: panel open, host resume ignored, panel closed, host pause, and
// a host resume that opens the pause dialog with time still stopped.
TEST_F(Flow, TheAmmunitionPanelHoldsThePauseAgainstTheHost) {
  bootToHome();
  tapIntoTheFight();
  auto& bus = EventManager::Instance();
  bus.Emit(Ev::UIOpen, gs::Value::List{gs::Value("bulletPanel")});
  EXPECT_EQ(timeScale(), 0);
  gs::HostBridge::current().post(R"({"cmd":"Resume"})");
  run.frames(2);
  EXPECT_EQ(timeScale(), 0) << "the panel holds the fight";
  EXPECT_EQ(ui().getUICount(), 0) << "no pause dialog over the ammunition panel";
  bus.Emit(Ev::UIClose, gs::Value::List{gs::Value("bulletPanel")});
  EXPECT_EQ(timeScale(), 1);
  gs::HostBridge::current().post(R"({"cmd":"Pause"})");
  run.frames(1);
  EXPECT_EQ(timeScale(), 0);
  gs::HostBridge::current().post(R"({"cmd":"Resume"})");
  run.frames(1);
  EXPECT_NE(ui().find(UIENum::PausePanel), nullptr) << "a host resume in a fight asks first";
  EXPECT_EQ(timeScale(), 0);
}

// Covers three rules in turn: a touch over a button is skipped in favour of the next one, two
// touches on the field in one frame yield only the first, and a time scale of 0 yields none.
TEST_F(Flow, OnlyTheFirstTouchOffTheUiReachesThePlayField) {
  bootToHome();
  tapIntoTheFight();
  GameController& fight = *GameController::Instance();
  std::vector<int> fingers;
  fight.RegisterTouch([&](const gs::Touch& t) { fingers.push_back(t.fingerId); });
  auto& input = run.engine().system<gs::Input>();
  const gs::Vec2 kick = run.centreOf("BaseLayer/GameUi/buttons/kick");
  const gs::Vec2 field(640, 400);
  input.pointerDown(0, kick);
  input.pointerDown(1, field);
  run.frames(1);
  EXPECT_EQ(fingers, std::vector<int>{1}) << "the touch over the button is skipped";
  input.pointerUp(0, kick);
  input.pointerUp(1, field);
  run.frames(2);
  // Drops whatever was reported while the first two fingers were being lifted, so the next check
  // sees only the new touches.
  fingers.clear();
  input.pointerDown(2, field);
  input.pointerDown(3, field + gs::Vec2(50, 0));
  run.frames(1);
  EXPECT_EQ(fingers, std::vector<int>{2}) << "one touch a frame";
  fingers.clear();
  // Fingers 2 and 3 are still down, so the silence comes from the stopped time and not from a lack
  // of touches.
  run.engine().time().setTimeScale(0);
  run.frames(1);
  EXPECT_TRUE(fingers.empty()) << "nothing while time stands still";
}

// Calls onPlatformMessage directly, so the effect can be checked without running a frame; the
// focus events go through the app and need one.
TEST_F(Flow, HostPauseWaitsForTheHomePanelAndFollowsWindowFocus) {
  run.boot();
  GameManager::instance()->onPlatformMessage(R"({"cmd":"Pause"})");
  EXPECT_EQ(timeScale(), 1) << "before the home panel a pause does nothing";
  ASSERT_TRUE(run.frames(3));
  // Differs from the accepted command only in its lower-case p, which shows that commands are
  // case-sensitive.
  GameManager::instance()->onPlatformMessage(R"({"cmd":"pause"})");
  GameManager::instance()->onPlatformMessage("not json");
  EXPECT_EQ(timeScale(), 1) << "malformed messages are dropped";
  run.app().injectAppEvent(gs::AppEvent::FocusLost);
  run.frames(1);
  EXPECT_EQ(timeScale(), 0);
  run.app().injectAppEvent(gs::AppEvent::FocusGained);
  run.frames(1);
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(Flow, AZombieAtThePlayerHurtsThePlayer) {
  bootToHome();
  tapIntoTheFight();
  GameController& fight = *GameController::Instance();
  const gs::Vec3 at = fight.getPlayerPosition();
  const float before = DataManager::getGameHP();
  ASSERT_NE(fight.SpawnZombie(1, gs::Vec3(at.x + 1.5f, at.y, 0), 1, 1), nullptr);
  // Runs at most 480 frames and stops at the first loss of health, so the test does not depend on
  // when exactly the blow lands.
  for (int i = 0; i < 8 * 60 && DataManager::getGameHP() >= before; ++i) run.frames(1);
  EXPECT_LT(DataManager::getGameHP(), before) << "the blow reached the fight's own player";
}

TEST_F(Flow, ShotgunLoadingsAreKeptPerModeAndGun) {
  bootToHome();
  GameManager& gm = *GameManager::instance();
  int gun = 0;
  for (int id : DBGun::getIds())
    if (DBGun::Get(id).getMagazine() == 6) gun = id;
  ASSERT_NE(gun, 0);
  DataManager::setGameMode(101);
  // Without a record the gun gets one plain load for each of its six magazine slots.
  EXPECT_EQ(gm.LoadBulletsForgun(gun), std::vector<int>(6, 1)) << "no record: plain loads";
  gm.SaveBullet(gun, {2, -1, 3});
  // The -1 becomes 1 only on loading; the stored text keeps it, as the next check shows. A
  // three-entry record also loads as three entries and is not padded to the magazine's six.
  EXPECT_EQ(gm.LoadBulletsForgun(gun), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(run.engine().system<gs::PlayerPrefs>().getString(GameManager::bulletRecordKey(101, gun)), "2,-1,3");
  DataManager::setGameMode(104);
  EXPECT_EQ(gm.LoadBulletsForgun(gun), std::vector<int>(6, 1)) << "each mode has its own record";
  run.engine().system<gs::PlayerPrefs>().setString(GameManager::bulletRecordKey(104, gun), "2,x,3");
  // Must exist before the load, whose complaint it is to catch. One bad entry discards the whole
  // record, so the valid 2 and 3 are lost as well.
  gs::LogCapture log;
  EXPECT_EQ(gm.LoadBulletsForgun(gun), std::vector<int>(6, 1)) << "a hand-edited record falls back";
  EXPECT_TRUE(log.contains("unreadable record"));
}

// Uses no Flow fixture, because the script has to be passed when the GameRun is constructed. The
// script does the tapping, so the test looks only at where the run ended.
TEST(FlowScript, AnInputScriptTapsFromHomeIntoTheFight) {
  scenario::GameRun run(60, {}, gs::test::sourceDir() + "/tests/scenario/scripts/home-to-fight.json");
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.engine().scenes().activeScene().buildIndex(), 2);
  ASSERT_NE(GameController::Instance(), nullptr);
  EXPECT_EQ(GameController::Instance()->status(), Status::Playing);
}

TEST(FlowEnd, TheEndOfTheProgramWritesTheSave) {
  std::string dataDir;
  float coins = 0;
  {
    scenario::GameRun run(20);
    dataDir = run.data().path();
    run.boot();
    run.frames(3);
    // Set before the coins change, since the save keeps them under a key with the mode in it,
    // "mode101_Coin".
    DataManager::setGameMode(101);
    DataManager::changeCoin(123);  // memory only: no save of its own
    // Noted before the program ends, to compare with what the file holds afterwards.
    coins = static_cast<float>(DataManager::getCoin());
    EXPECT_EQ(run.app().run(), 0);  // on to the last frame, then the program's end
    // Read while `run` is still alive, because the data folder is reached through it.
    auto bytes = gs::files::readAll(run.data().file("data/storage.dat"));
    ASSERT_TRUE(bytes);
    nlohmann::json doc;
    std::string error;
    ASSERT_TRUE(GameLocalStorage::decodeFile(*bytes, doc, error)) << error;
    ASSERT_TRUE(doc.contains("mode101_Coin")) << doc.dump();
    EXPECT_FLOAT_EQ(doc["mode101_Coin"].get<float>(), coins);
  }
}

}  // namespace
