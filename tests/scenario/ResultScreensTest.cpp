// The reports, the rating stars and the mode panels in real runs: playing-time texts per report,
// the training report ending the run, barricade units bought with coins, and the training setup's
// silhouettes and zombie-type choice by taps.
#include <gtest/gtest.h>

#include "engine/template/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/data/DBConstant.h"
#include "game/data/DataManager.h"
#include "game/data/DataMode.h"
#include "game/screens/ModePanels.h"
#include "game/screens/ResultScreens.h"
#include "game/ui/UIManager.h"
#include "tests/scenario/FightScreensRun.h"

namespace {

// The length test must come first: with a shorter s the unsigned subtraction would wrap round to a
// huge position. Only the tail is compared, so a label in front of the time doesn't matter.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Each test gets a run of its own and has to call f.boot() before it uses the helpers, which look
// things up in that run's UI.
struct ResultScreens : ::testing::Test {
  scenario::FightScreensRun f;
  // changeGameTime adds to the stored time, so the difference is passed: with 40 stored, asking
  // for 125 adds 85.
  void setGameTime(int seconds) { DataManager::changeGameTime(seconds - DataManager::getGameTime()); }
  // The report the game-over panel shows for the current mode.
  std::string reportPath() {
    // Exactly one child is expected. A missing holder, an empty one or one with several reports
    // gives the placeholder instead of a path, so the text lookup can't quietly read the wrong
    // report.
    gs::GameObject* holder = f.ui("BaseLayer/GameOverPanel/report");
    if (!holder || holder->transform().childCount() != 1) return "<no report>";
    return "BaseLayer/GameOverPanel/report/" + holder->transform().child(0)->gameObject().name();
  }
  // The mode panels over the menu, for the current mode.
  gs::GameObject* modePanels() {
    std::string error;
    // The parent is the dialog layer, which is why the tests address these panels by paths under
    // DialogLayer/ModePanels. The current mode must be set before this call, since it decides
    // which panel is shown.
    gs::GameObject* panels = gs::Template::instantiate(f.run.engine(), "prefabs/ui/panel/ModePanels",
                                                       UIManager::Instance()->dialogLayer()->transform(), &error);
    EXPECT_NE(panels, nullptr) << error;
    f.run.frames(2);
    return panels;
  }
};

struct TimeCase {
  int mode, seconds;
  const char* tail;
};
struct ReportTimes : ResultScreens, ::testing::WithParamInterface<TimeCase> {};

TEST_P(ReportTimes, TheReportWritesThePlayingTime) {
  f.boot();
  // Mode and time are set before the panel is shown, because the panel picks its report and writes
  // its text from them.
  DataManager::setGameMode(GetParam().mode);
  setGameTime(GetParam().seconds);
  UIManager::Instance()->Show(UIENum::GameOverPanel);
  f.run.frames(2);
  const std::string shown = f.text(reportPath() + "/box/time");
  EXPECT_TRUE(endsWith(shown, GetParam().tail)) << shown;
}

// 3725 seconds are 3600 + 2 * 60 + 5, so 1 hour, 2 minutes, 5 seconds. 3630 shows that zero
// minutes are still written after an hour, and 75 gives 1 minute 15. The first two rows differ
// only in the dot after "hour", which depends on the mode.
INSTANTIATE_TEST_SUITE_P(Runs, ReportTimes,
                         ::testing::Values(TimeCase{DataMode::Zoulang, 3725, "1hour2min.5 sec."},
                                           TimeCase{DataMode::Jiuyuan, 3725, "1hour.2min.5 sec."},
                                           TimeCase{DataMode::Zoulang, 3630, "1hour0min.30 sec."},
                                           TimeCase{DataMode::Fangyu, 75, "1min.15 sec."}));

TEST_F(ResultScreens, TheTrainingReportEndsTheRunAsItShows) {
  f.boot();
  DataManager::setGameMode(DataMode::Xunlian);
  setGameTime(125);
  UIManager::Instance()->Show(UIENum::Mode_xunlian);
  f.run.frames(2);
  // 125 seconds are 2 * 60 + 5. The text keeps them although the stored time is already 0, so the
  // panel has to write the time before it resets the run.
  EXPECT_EQ(f.text("DialogLayer/Mode_xunlian/box/time"), "2min.5 sec.");
  EXPECT_EQ(DataManager::getGameTime(), 0) << "the run was reset";
  f.run.tapUi("DialogLayer/Mode_xunlian/box/close");
  EXPECT_EQ(UIManager::Instance()->find(UIENum::Mode_xunlian), nullptr);
}

TEST_F(ResultScreens, StarsFillUpToTheOnePressedAndCancelRatesNothing) {
  f.boot();
  UIManager::Instance()->Show(UIENum::EvaluationPanel);
  f.run.frames(2);
  // Draws the five stars as one string, a star for any fill above zero and a dot for an empty one,
  // so that a rating of 4 reads "****.".
  auto fills = [&] {
    std::string out;
    for (int i = 1; i <= 5; ++i)
      out += f.ui("DialogLayer/EvaluationPanel/box/stars/" + std::to_string(i) + "/fill")->getComponent<gs::Image>()->fillAmount() > 0 ? '*' : '.';
    return out;
  };
  f.run.tapUi("DialogLayer/EvaluationPanel/box/stars/4");
  EXPECT_EQ(fills(), "****.");
  // Pressing a lower star has to empty those above it as well: stars 3 and 4 were filled a moment
  // ago.
  f.run.tapUi("DialogLayer/EvaluationPanel/box/stars/2");
  EXPECT_EQ(fills(), "**...");
  EXPECT_EQ(static_cast<EvaluationPanel*>(UIManager::Instance()->find(UIENum::EvaluationPanel))->stars(), 2);
  f.run.tapUi("DialogLayer/EvaluationPanel/box/cancel");
  EXPECT_EQ(UIManager::Instance()->find(UIENum::EvaluationPanel), nullptr);
}

TEST_F(ResultScreens, ABrokenBarricadeFlashesAndBuysItsFirstUnitInRed) {
  f.boot();
  DataManager::setGameMode(DataMode::Fangyu);
  // The change is relative, so taking away the current health leaves the barricade at exactly 0,
  // whatever the run started with.
  DataManager::changeFenceHP(-DataManager::getFenceHP());
  DataManager::changeCoin(5000);
  ASSERT_EQ(DataManager::getFenceHP(), 0);
  gs::GameObject* panels = modePanels();
  auto* shop = panels->transform().find("UID_panel")->gameObject().getComponent<UID_panel>();
  ASSERT_TRUE(shop->gameObject()->activeInHierarchy()) << "the switch shows the defense's panel";
  EXPECT_TRUE(shop->flashing()) << "no unit standing";
  // Coins and unit size are read before the purchase, since the checks compare against them. The
  // unit must be above 0, or a purchase that did nothing would still match the health check.
  const int coins = DataManager::getCoin(), unit = shop->unitHealth();
  ASSERT_GT(unit, 0);
  f.run.tapUi("DialogLayer/ModePanels/UID_panel/buy");
  EXPECT_EQ(DataManager::getFenceHP(), unit);
  EXPECT_EQ(DataManager::getCoin(), coins - shop->unitPrice());
  gs::GameObject* lit = f.ui("DialogLayer/ModePanels/UID_panel/units/unit0/lit");
  ASSERT_TRUE(lit->activeSelf());
  // The green part is 30 / 255, about 0.1176.
  EXPECT_EQ(lit->getComponent<gs::Image>()->color(), gs::Color(1, 0.11764706f, 0, 1)) << "red with few units";
  // One unit of health lights one mark, so the second stays dark.
  EXPECT_FALSE(f.ui("DialogLayer/ModePanels/UID_panel/units/unit1/lit")->activeSelf());
  EXPECT_EQ(f.text("DialogLayer/ModePanels/UID_panel/health"), std::to_string(unit));
}

TEST_F(ResultScreens, TheTrainingSetupLightsSilhouettesAndStoresTheChosenTypes) {
  f.boot();
  DataManager::setGameMode(DataMode::Xunlian);
  DataManager::setTrainZombieAmount(3);
  DataManager::setTrainZombieTypes({1, 2, 3, 4});
  gs::GameObject* panels = modePanels();
  const std::string setup = "DialogLayer/ModePanels/UIF_Panel/";
  std::string lit;
  // The indices are gathered in rising order, so the string doesn't depend on the order in which
  // the panel lights them. An amount of 3 gives three digits.
  for (int i = 0; i < 8; ++i)
    if (f.ui(setup + "preview/z" + std::to_string(i))->getComponent<gs::Image>()->enabled()) lit += std::to_string(i);
  EXPECT_EQ(lit, "345") << "silhouettes 4, 5 and 3";
  f.run.tapUi(setup + "types");
  ASSERT_TRUE(f.active(setup + "chooser"));
  // Type 2 is switched off by its picture and type 4 by its check mark; both taps have to toggle
  // the choice. Of 1, 2, 3 and 4, types 1 and 3 remain.
  f.run.tapUi(setup + "chooser/box/type2/zombie");
  f.run.tapUi(setup + "chooser/box/type4/check");
  f.run.tapUi(setup + "chooser/done");
  EXPECT_FALSE(f.active(setup + "chooser"));
  EXPECT_EQ(DataManager::getTrainZombieTypes(), (std::vector<int>{1, 3}));
  auto* setupPanel = panels->transform().find("UIF_Panel")->gameObject().getComponent<UIF_Panel>();
  // One digit per type in order, 1 for a chosen one: types 1 and 3 give "1010".
  EXPECT_EQ(setupPanel->spritekey(), "1010");
  EXPECT_EQ(setupPanel->picture(), 6);
  // Looks the sprite up anew on each call, so it sees a picture changed by a later tap. An image
  // without a sprite gives an empty name, which fails the comparison instead of crashing.
  auto iconPicture = [&] {
    auto& sprite = f.ui(setup + "icon")->getComponent<gs::Image>()->sprite();
    return sprite ? sprite->name() : std::string();
  };
  EXPECT_EQ(iconPicture(), "types_6") << iconPicture();
  // Unchoosing the rest stores all four again.
  f.run.tapUi(setup + "types");
  // Types 1 and 3 were the last two chosen. An empty choice isn't stored; it falls back to all
  // four types and picture 0.
  f.run.tapUi(setup + "chooser/box/type1/zombie");
  f.run.tapUi(setup + "chooser/box/type3/zombie");
  f.run.tapUi(setup + "chooser/done");
  EXPECT_EQ(DataManager::getTrainZombieTypes(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(setupPanel->picture(), 0);
  EXPECT_EQ(iconPicture(), "types_0") << iconPicture();
}

TEST_F(ResultScreens, TheGunPairDialogWritesAZeroPropertyAsDashes) {
  f.boot();
  DataManager::setGameMode(DataMode::Chengshihuayuan);
  const auto props = RandomPanel::properties(1);
  // Fatal, because the next lines index into the list.
  ASSERT_EQ(props.size(), 7u);
  // The trailing spaces belong to the text, here and in the next line, and the dialog has to show
  // them unchanged.
  EXPECT_EQ(props[3], "- -  ") << "a gun without a firing interval";
  EXPECT_EQ(props[2], "12  ");
  UIManager::Instance()->Show(UIENum::RandomPanel);
  f.run.frames(2);
  EXPECT_EQ(f.text("DialogLayer/RandomPanel/box/props1/v2"), props[2]);
  f.run.tapUi("DialogLayer/RandomPanel/box/close");
  EXPECT_EQ(UIManager::Instance()->find(UIENum::RandomPanel), nullptr);
}

}  // namespace
