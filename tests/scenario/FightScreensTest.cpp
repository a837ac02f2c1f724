// The fight HUD in real runs, driven through the fight controller's events and real taps: the
// "+" counters, the bars, the advert countdown, the stored button layout, the win with and
// without the rating dialog, the loss waits, and a lost last life through the game-over report
// back to the mode select.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/host/TestHost.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/data/DBLanguage.h"
#include "game/data/DataManager.h"
#include "game/data/DataMode.h"
#include "game/flow/GameController.h"
#include "game/screens/FightScreens.h"
#include "game/ui/UIManager.h"
#include "tests/scenario/FightScreensRun.h"

namespace {

using Ev = Constant::EventEnum;
constexpr const char* kHud = "BaseLayer/GameUi/";

struct FightHud : ::testing::Test {
  scenario::FightScreensRun f;
  void emit(Ev id, gs::Value::List payload) { EventManager::Instance().Emit(id, payload); }
  std::string hud(const std::string& path) { return f.text(kHud + path); }
  // Needs a started fight: the panel found is dereferenced without a null check.
  UIFight& fight() { return *static_cast<UIFight*>(UIManager::Instance()->find(UIENum::GameUi)); }
};

// The second change comes 0.5 s after the first. At 1.2 s the second display is 0.7 s old and
// still up; at 1.6 s it is 1.1 s old and has given way to the total. The end of the first display
// must not bring the total up early.
TEST_F(FightHud, CoinChangesShowTheirAmountThenTheTotalOnceTheLastEnds) {
  f.boot();
  f.startFight(DataMode::Zoulang);
  // 0.25 is exact in binary, so it is a true tie between 0.2 and 0.3. The next change is 1.51 -
  // 0.25 = 1.26, which rounds to 1.3.
  emit(Ev::GameCoinChange, {gs::Value(0.f), gs::Value(0.25f)});
  EXPECT_EQ(hud("top/coin/text"), "+0.2") << "a tie goes to the even digit";
  f.seconds(0.5f);
  emit(Ev::GameCoinChange, {gs::Value(0.25f), gs::Value(1.51f)});
  EXPECT_EQ(hud("top/coin/text"), "+1.3");
  f.seconds(0.7f);
  EXPECT_EQ(hud("top/coin/text"), "+1.3") << "the first display ended while the second runs";
  f.seconds(0.4f);
  EXPECT_NE(hud("top/coin/text").find("1"), std::string::npos);
  EXPECT_EQ(hud("top/coin/text").find("+"), std::string::npos) << hud("top/coin/text");
  EXPECT_NEAR(fight().shownCoins(), 1.51f, 1e-4);
}

TEST_F(FightHud, TheHealthBarWaitsForTheFirstHitAndTheZombieCounterFollowsTheKills) {
  f.boot();
  f.startFight(DataMode::Zoulang);
  EXPECT_FALSE(f.active(std::string(kHud) + "top/hp")) << "full health keeps the bar hidden";
  // Health of 6 fills 0.6 of the bar, so full is 10. The green channel follows the fill: 0.6 * 200
  // + 25 = 145, divided by 255.
  emit(Ev::HPChange, {gs::Value(6.f)});
  ASSERT_TRUE(f.active(std::string(kHud) + "top/hp"));
  auto* fill = f.ui(std::string(kHud) + "top/hp/fill")->getComponent<gs::Image>();
  EXPECT_NEAR(fill->fillAmount(), 0.6f, 1e-5);
  EXPECT_NEAR(fill->color().g, (0.6f * 200 + 25) / 255.f, 1e-5);
  // The counter shows the second value of the payload, 7, and not the first.
  emit(Ev::GameKillNumChange, {gs::Value(2), gs::Value(7)});
  EXPECT_EQ(hud("top/zombies/text"), "7");
}

// A barricade value of 40 fills 0.4 of its bar, so full is 100. At 0 the bar goes and the HUD
// itself sends "leftdown", then "leftup" 1.5 s later, as if the player had held the walk button;
// only after that are the walk buttons checked to be back.
TEST_F(FightHud, TheDefenseHidesTheWalkButtonsUntilTheBarricadeFalls) {
  f.boot();
  f.startFight(DataMode::Fangyu);
  EXPECT_FALSE(f.active(std::string(kHud) + "buttons/left"));
  EXPECT_TRUE(f.active(std::string(kHud) + "buttons/reload")) << "the last game button stays";
  emit(Ev::FenceChange, {gs::Value(40)});
  ASSERT_TRUE(f.active(std::string(kHud) + "top/fence"));
  auto* fill = f.ui(std::string(kHud) + "top/fence/fill")->getComponent<gs::Image>();
  EXPECT_NEAR(fill->fillAmount(), 0.4f, 1e-5);
  std::vector<std::string> presses;
  // Listening starts after the first barricade event, so the list holds just what the fall sends.
  EventManager::Instance().Register(Ev::UIFightButton, &fight(), [&](const EventArgs& e) { presses.push_back(e.get<std::string>(0)); });
  emit(Ev::FenceChange, {gs::Value(0)});
  EXPECT_FALSE(f.active(std::string(kHud) + "top/fence"));
  EXPECT_EQ(presses, std::vector<std::string>{"leftdown"});
  f.seconds(1.6f);
  EXPECT_EQ(presses, (std::vector<std::string>{"leftdown", "leftup"})) << "the player walks out for 1.5 s";
  EXPECT_TRUE(f.active(std::string(kHud) + "buttons/left"));
}

TEST_F(FightHud, TrainingShowsNoBannerCoinsOrZombiesButTheWeaponPanel) {
  f.boot();
  f.startFight(DataMode::Xunlian);
  EXPECT_FALSE(f.active(std::string(kHud) + "banner"));
  EXPECT_FALSE(f.active(std::string(kHud) + "top/coin"));
  EXPECT_FALSE(f.active(std::string(kHud) + "top/zombies"));
  EXPECT_TRUE(f.active(std::string(kHud) + "weaponpanel"));
}

// The coin text is read before the change and compared after it, so the test does not depend on
// what the rescue writes there.
TEST_F(FightHud, TheRescueCountsPeopleNotCoins) {
  f.boot();
  f.startFight(DataMode::Jiuyuan);
  EXPECT_TRUE(f.active(std::string(kHud) + "banner"));
  EXPECT_EQ(hud("top/rescue/text"), "- -");
  EXPECT_FALSE(f.active(std::string(kHud) + "top/zombies"));
  const std::string coins = hud("top/coin/text");
  emit(Ev::GameCoinChange, {gs::Value(0.f), gs::Value(3.f)});
  EXPECT_EQ(hud("top/coin/text"), coins) << "coin changes do not animate";
  emit(Ev::GameRescueNumChange, {gs::Value(0), gs::Value(1)});
  EXPECT_EQ(hud("top/rescue/text"), "1");
}

TEST_F(FightHud, TheButtonsSendTheirPressesToThePlayer) {
  f.boot();
  DataManager::setGameMode(DataMode::Zoulang);
  // Both guns and the main-weapon flag are set before the fight loads, so the HUD comes up with a
  // weapon to switch to.
  DataManager::setGun1(1);
  DataManager::setGun2(31);
  DataManager::setIsMainWeapon(true);
  f.startFight(DataMode::Zoulang);
  std::vector<std::string> presses;
  EventManager::Instance().Register(Ev::UIFightButton, &fight(), [&](const EventArgs& e) { presses.push_back(e.get<std::string>(0)); });
  auto& input = f.run.engine().system<gs::Input>();
  const gs::Vec2 left = f.run.centreOf(std::string(kHud) + "buttons/left");
  // Press and release are sent by hand with a frame after each, so that "leftdown" can be seen on
  // its own before "leftup" follows. The taps after them each add one entry to the list.
  input.pointerDown(0, left);
  f.run.frames(1);
  EXPECT_EQ(presses, std::vector<std::string>{"leftdown"}) << "walking starts on the press";
  input.pointerUp(0, left);
  f.run.frames(1);
  f.run.tapUi(std::string(kHud) + "buttons/kick");
  f.run.tapUi(std::string(kHud) + "buttons/reload");
  ASSERT_TRUE(f.active(std::string(kHud) + "buttons/switch/changeWeapon1")) << "two guns, the main one in hand";
  f.run.tapUi(std::string(kHud) + "buttons/switch/changeWeapon1");
  EXPECT_FALSE(f.active(std::string(kHud) + "buttons/switch/changeWeapon1"));
  EXPECT_TRUE(f.active(std::string(kHud) + "buttons/switch/changeWeapon2"));
  EXPECT_EQ(presses, (std::vector<std::string>{"leftdown", "leftup", "kick", "reload", "changeWeapon1"}));
}

TEST_F(FightHud, TheLivesShopSellsALifeForItsPriceUpToTheMost) {
  f.boot();
  DataManager::setGameMode(DataMode::Zoulang);
  // changeLife and changeCoin take differences, so subtracting the current value sets an exact
  // amount whatever the boot left: 3 lives and 800 coins here.
  DataManager::changeLife(3 - DataManager::getLife());
  DataManager::changeCoin(static_cast<float>(800 - DataManager::getCoin()));
  UIManager::Instance()->Show(UIENum::Hppanel);
  f.run.frames(2);
  // The life costs 700 coins: 800 becomes 100, and the second tap cannot pay for another.
  f.run.tapUi("BaseLayer/Hppanel/box/hp1");
  EXPECT_EQ(DataManager::getLife(), 4);
  EXPECT_EQ(DataManager::getCoin(), 100);
  EXPECT_NE(f.text("BaseLayer/Hppanel/box/gold/text").find("100"), std::string::npos);
  f.run.tapUi("BaseLayer/Hppanel/box/hp1");
  EXPECT_EQ(DataManager::getLife(), 4) << "too few coins: nothing happens";
  f.run.tapUi("BaseLayer/Hppanel/box/close");
  EXPECT_EQ(f.basePanel(), "WeaponSelectPanel");
}

// The number is the seconds left rounded up: 1.2 s in, 1.8 s remain and it reads 2. At 3.2 s the
// countdown is over and the advert box is hidden.
TEST_F(FightHud, TheAdvertCountdownCountsDownItsThreeSeconds) {
  f.boot();
  f.startFight(DataMode::Zoulang);
  fight().ShowVideoADTips(3);
  EXPECT_TRUE(f.active(std::string(kHud) + "ad"));
  EXPECT_EQ(hud("ad/number"), "3");
  f.seconds(1.2f);
  EXPECT_EQ(hud("ad/number"), "2");
  f.seconds(2.0f);
  EXPECT_FALSE(f.active(std::string(kHud) + "ad"));
}

// The records are written after boot, when the engine's preferences can be reached, and before the
// fight, because the HUD applies them as it starts. The kick button's triangle has to take the
// button's new size too. The unreadable record for the left button must neither move it nor stop
// the others from being applied.
TEST_F(FightHud, StoredButtonRectanglesAreAppliedWhenTheFightStarts) {
  f.boot();
  f.run.engine().system<gs::PlayerPrefs>().setString("kick", R"({"x": -520.0, "y": 310.0, "width": 150.0, "height": 140.0})");
  f.run.engine().system<gs::PlayerPrefs>().setString("left", "not a record");
  f.startFight(DataMode::Zoulang);
  auto* kick = f.ui(std::string(kHud) + "buttons/kick")->getComponent<gs::RectTransform>();
  EXPECT_EQ(kick->anchoredPosition(), gs::Vec2(-520, 310));
  EXPECT_EQ(kick->sizeDelta(), gs::Vec2(150, 140));
  auto* triangle = f.ui(std::string(kHud) + "buttons/kick/triangle")->getComponent<gs::RectTransform>();
  EXPECT_EQ(triangle->sizeDelta(), gs::Vec2(150, 140));
  auto* left = f.ui(std::string(kHud) + "buttons/left")->getComponent<gs::RectTransform>();
  EXPECT_EQ(left->anchoredPosition(), gs::Vec2(170, 170)) << "a bad record leaves the button where the panel puts it";
}

// The win runs in steps: the cleared message is up by 2.1 s and the rating dialog by 4.2 s. Three
// more seconds change nothing, because leaving the fight now depends on the dialog; once it is
// confirmed, the controller is gone within three frames and the rating is remembered.
TEST_F(FightHud, AnEarlyWinWaitsForTheRatingDialogToClose) {
  // Ratings are asked for on the store's channel only.
  gs::HostBridge::install<gs::TestHost>().answerString("getChannel", "google_play");
  f.boot();
  ASSERT_EQ(DataManager::getStage(), 0);
  f.startFight(DataMode::Zoulang);
  ASSERT_TRUE(DataManager::isNeedRate());
  GameController::Instance()->GameOver(true);
  f.seconds(2.1f);
  EXPECT_EQ(hud("banner/text"), DBLanguage::GetValue("YiQingKong"));
  f.seconds(2.1f);
  ASSERT_NE(UIManager::Instance()->find(UIENum::EvaluationPanel), nullptr);
  f.seconds(3);
  EXPECT_NE(GameController::Instance(), nullptr) << "the fight waits for the rating";
  f.run.tapUi("DialogLayer/EvaluationPanel/box/stars/3");
  // Star nodes are named from 1 while the loop counts from 0, so tapping star 3 must fill i = 0, 1
  // and 2 and leave 3 and 4 empty.
  for (int i = 0; i < 5; ++i) {
    auto* fill = f.ui("DialogLayer/EvaluationPanel/box/stars/" + std::to_string(i + 1) + "/fill")->getComponent<gs::Image>();
    EXPECT_EQ(fill->fillAmount(), i < 3 ? 1.f : 0.f) << "star " << i;
  }
  f.run.tapUi("DialogLayer/EvaluationPanel/box/determine");
  f.run.frames(3);
  EXPECT_EQ(GameController::Instance(), nullptr);
  EXPECT_EQ(f.basePanel(), "WeaponSelectPanel");
  EXPECT_TRUE(DataManager::isRate());
}

// A mode and the game seconds from the lost fight until its controller is gone.
struct LossWait {
  int mode;
  float seconds;
};
// FightHud is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
struct FightLoss : FightHud, ::testing::WithParamInterface<LossWait> {};

TEST_P(FightLoss, TheLossLeavesTheFightAfterItsWait) {
  f.boot();
  f.startFight(GetParam().mode);
  GameController::Instance()->GameOver(false);
  EXPECT_FALSE(f.active(std::string(kHud) + "buttons")) << "the HUD's parts go at once";
  // If the fight is still there after 5 s, the result is -1, which is far from either wait and
  // fails the check. The tolerance of 0.06 s is between three and four frames.
  const float took = f.secondsUntil([] { return GameController::Instance() == nullptr; }, 5);
  EXPECT_NEAR(took, GetParam().seconds, 0.06f);
}

INSTANTIATE_TEST_SUITE_P(Modes, FightLoss,
                         ::testing::Values(LossWait{DataMode::Jiuyuan, 1.2f}, LossWait{DataMode::Zoulang, 2.0f}));

TEST_F(FightHud, ALostLastLifeLeadsThroughTheReportToTheModeSelect) {
  f.boot();
  DataManager::setGameMode(DataMode::Zoulang);
  // Leaves exactly one life, so this death ends the whole run and brings the report instead of
  // another try.
  DataManager::changeLife(1 - DataManager::getLife());
  ASSERT_EQ(DataManager::getLife(), 1);
  // Scripted taps from the home panel into a corridor fight.
  f.run.tapUi("BaseLayer/Home/start");
  f.run.tapUi("BaseLayer/LevelSelectPanel/levelmenu/Viewport/content/Zoulang");
  f.run.tapUi("BaseLayer/LevelSelectPanel/startgame");
  f.run.tapUi("BaseLayer/WeaponSelectPanel/start");
  f.run.frames(3);
  ASSERT_NE(GameController::Instance(), nullptr);
  // Zero health marks the HUD as dead, but the end of the fight is started by the separate
  // PlayerDead event. The 2.2 s then cover the corridor's 2 s loss wait with a little to spare.
  emit(Ev::HPChange, {gs::Value(0.f)});
  EXPECT_TRUE(fight().isDead());
  emit(Ev::PlayerDead, {});
  f.seconds(2.2f);
  ASSERT_EQ(f.basePanel(), "GameOverPanel");
  gs::GameObject* holder = f.ui("BaseLayer/GameOverPanel/report");
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->transform().childCount(), 1) << "the mode's report sits in the panel";
  // The report's name is read from the panel's only child, so the paths below follow whichever
  // report the mode puts there.
  const std::string report = "BaseLayer/GameOverPanel/report/" + holder->transform().child(0)->gameObject().name();
  EXPECT_NE(f.text(report + "/box/time"), "<none>");
  f.run.tapUi(report + "/box/close");
  f.run.frames(2);
  EXPECT_EQ(f.basePanel(), "LevelSelectPanel");
  EXPECT_EQ(DataManager::getStage(), 0) << "closing the report ended the run";
}

}  // namespace
