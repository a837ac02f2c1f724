// Pictures of the fight screens for review (English and simplified Chinese at 1280 x 720, the HUD
// and the pause dialog also at 2400 x 1080) under <test output>/screens/, and a check that no
// text of these panels overflows its rectangle in any of the three languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Language.h"
#include "engine/template/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/data/DBLanguage.h"
#include "game/data/DataManager.h"
#include "game/data/DataMode.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/screens/FightScreens.h"
#include "game/screens/FightTexts.h"
#include "game/ui/UIManager.h"
#include "tests/scenario/FightScreensRun.h"

namespace {

using Ev = Constant::EventEnum;
// Frames before the picture: fights wait for the banner and the "+" displays to settle, menus
// only for their layout.
constexpr long long kFight = 130, kMenu = 12;

// The frame is counted over the whole run, so the frames spent in boot and in setUp come out of
// it; a setUp that uses more than its frame would miss the picture.
struct Shot {
  const char* name;
  long long frame;
  std::function<void(scenario::FightScreensRun&)> setUp;
};

void emit(Ev id, gs::Value::List payload) { EventManager::Instance().Emit(id, payload); }

// The bar needs a health change to appear and the counters need their events, so a HUD picture
// without these calls would lack them. They go out at the start to leave the "+" displays time to
// end before the picture.
void fightWithCounters(scenario::FightScreensRun& f, int mode) {
  f.startFight(mode);
  emit(Ev::GameCoinChange, {gs::Value(0.f), gs::Value(36.4f)});
  emit(Ev::GameScoreChange, {gs::Value(0.f), gs::Value(1280.f)});
  emit(Ev::GameKillNumChange, {gs::Value(3), gs::Value(9)});
  emit(Ev::HPChange, {gs::Value(6.5f)});
}

// The mode is set before the panels are created, so they come up for that mode. They are put
// straight into the dialog layer and not shown through the UI manager.
void mainPanels(scenario::FightScreensRun& f, int mode) {
  DataManager::setGameMode(mode);
  std::string error;
  gs::Template::instantiate(f.run.engine(), "prefabs/ui/panel/ModePanels", UIManager::Instance()->dialogLayer()->transform(), &error);
}

// Built on first use and kept, so the test registration and the test bodies see the same list.
// Pictures refer to their shot by its index here, which makes the order matter within a run.
const std::vector<Shot>& shots() {
  static const std::vector<Shot> all = {
      {"fight_hud", kFight, [](auto& f) { fightWithCounters(f, DataMode::Zoulang); }},
      {"fight_hud_banner", 24, [](auto& f) { f.startFight(DataMode::Zoulang); }},
      {"fight_hud_defense", kFight, [](auto& f) {
         fightWithCounters(f, DataMode::Fangyu);
         emit(Ev::FenceChange, {gs::Value(55)});
       }},
      {"fight_hud_rescue", kFight, [](auto& f) {
         f.startFight(DataMode::Jiuyuan);
         emit(Ev::GameRescueNumChange, {gs::Value(1), gs::Value(2)});
       }},
      {"fight_hud_park", kFight, [](auto& f) { fightWithCounters(f, DataMode::Chengshihuayuan); }},
      {"fight_hud_advert", 200, [](auto& f) {
         // Boot and startFight take at least 6 frames, and the waits 150 and 30, so 186 of the 200
         // are used when setUp returns. The picture then falls well inside the 3 s countdown, with
         // the "+" displays long gone.
         fightWithCounters(f, DataMode::Zoulang);
         f.run.frames(150);
         static_cast<UIFight*>(UIManager::Instance()->find(UIENum::GameUi))->ShowVideoADTips(3);
         f.run.frames(30);
       }},
      {"fight_pause", kFight, [](auto& f) {
         f.startFight(DataMode::Zoulang);
         f.run.tapUi("BaseLayer/GameUi/top/pause");
       }},
      {"fight_gameover_corridor", kMenu, [](auto&) {
         DataManager::setGameMode(DataMode::Zoulang);
         // 3725 is 3600 + 2 * 60 + 5, so hours, minutes and seconds all have something to show.
         DataManager::changeGameTime(3725);
         UIManager::Instance()->Show(UIENum::GameOverPanel);
       }},
      {"fight_gameover_rescue", kMenu, [](auto&) {
         DataManager::setGameMode(DataMode::Jiuyuan);
         DataManager::changeGameTime(421);
         UIManager::Instance()->Show(UIENum::GameOverPanel);
       }},
      {"fight_training_report", kMenu, [](auto&) {
         DataManager::setGameMode(DataMode::Xunlian);
         DataManager::changeGameTime(125);
         UIManager::Instance()->Show(UIENum::Mode_xunlian);
       }},
      {"fight_rating", kMenu, [](auto& f) {
         UIManager::Instance()->Show(UIENum::EvaluationPanel);
         // The dialog gets two frames to come up before its star is tapped.
         f.run.frames(2);
         f.run.tapUi("DialogLayer/EvaluationPanel/box/stars/3");
       }},
      {"fight_lives", kMenu, [](auto&) {
         DataManager::setGameMode(DataMode::Zoulang);
         DataManager::changeCoin(800);
         UIManager::Instance()->Show(UIENum::Hppanel);
       }},
      {"mode_corridor", kMenu, [](auto& f) { mainPanels(f, DataMode::Zoulang); }},
      {"mode_defense", kMenu, [](auto& f) { mainPanels(f, DataMode::Fangyu); }},
      {"mode_street", kMenu, [](auto& f) { mainPanels(f, DataMode::Jiedao); }},
      {"mode_park", kMenu, [](auto& f) { mainPanels(f, DataMode::Chengshihuayuan); }},
      {"fight_gun_pair", kMenu, [](auto&) {
         DataManager::setGameMode(DataMode::Chengshihuayuan);
         if (GameManager* gm = GameManager::instance()) gm->SetCurWeapon(1, 31);
         UIManager::Instance()->Show(UIENum::RandomPanel);
       }},
      {"mode_training", kMenu, [](auto& f) { mainPanels(f, DataMode::Xunlian); }},
      {"mode_training_types", kMenu, [](auto& f) {
         mainPanels(f, DataMode::Xunlian);
         f.run.frames(2);
         f.run.tapUi("DialogLayer/ModePanels/UIF_Panel/types");
       }},
  };
  return all;
}

// Runs a fresh game for one picture. The language is set after boot, when the game manager exists,
// and before setUp, so the panels are created in it. The files are named like fight_hud_en.png,
// with the width added for other sizes, as in fight_hud_en_2400.png.
void takeShot(const Shot& shot, gs::Language language, int width, int height) {
  const std::string dir = gs::test::outputDir() + "/screens";
  std::filesystem::create_directories(dir);
  const std::string lang = language == gs::Language::English ? "en" : "zh";
  gs::AppOptions o;
  // One frame more than the picture's number, because frames count from 0 and the run must still
  // reach that one.
  o.frames = shot.frame + 1;
  o.width = width;
  o.height = height;
  o.screenshotFrame = shot.frame;
  o.screenshotFile = dir + "/" + shot.name + "_" + lang + (width == 1280 ? "" : "_" + std::to_string(width)) + ".png";
  // A picture left by an earlier run would satisfy the check at the end even if none was taken
  // now.
  std::filesystem::remove(o.screenshotFile);
  scenario::FightScreensRun f(o);
  f.boot();
  GameManager::instance()->setLanguage(static_cast<int>(language));
  shot.setUp(f);
  // Runs on until the frame limit set above makes frames return false.
  while (f.run.frames(1)) {
  }
  EXPECT_TRUE(std::filesystem::exists(o.screenshotFile)) << o.screenshotFile;
}

// One picture per case, so the pictures are taken side by side.
struct Picture {
  // Index into shots().
  size_t shot;
  gs::Language language;
  int width, height;
};

// The 19 shots in two languages give 38 pictures, and the two wide ones bring them to 40.
std::vector<Picture> pictures() {
  std::vector<Picture> all;
  for (size_t i = 0; i < shots().size(); ++i)
    for (gs::Language language : {gs::Language::English, gs::Language::Chinese}) all.push_back({i, language, 1280, 720});
  for (size_t i = 0; i < shots().size(); ++i)
    if (std::string(shots()[i].name) == "fight_hud" || std::string(shots()[i].name) == "fight_pause")
      all.push_back({i, gs::Language::English, 2400, 1080});
  return all;
}

struct FightScreenshots : ::testing::TestWithParam<Picture> {};

TEST_P(FightScreenshots, IsTaken) {
  const Picture& p = GetParam();
  takeShot(shots()[p.shot], p.language, p.width, p.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, FightScreenshots, ::testing::ValuesIn(pictures()),
                         [](const ::testing::TestParamInfo<Picture>& info) {
                           // gtest needs unique names made of letters, digits and underscores. The
                           // width keeps fight_hud_en_1280 and fight_hud_en_2400 apart.
                           return std::string(shots()[info.param.shot].name) + "_" +
                                  (info.param.language == gs::Language::English ? "en" : "zh") + "_" +
                                  std::to_string(info.param.width);
                         });

// ---- text fit ----

// Why a text does not fit its rectangle, or empty when it does.
std::string misfit(const gs::Text& t) {
  if (t.text().empty()) return {};
  const gs::Vec2 size = t.rectTransform().size();
  const float slack = 2;
  // A text that may overflow sideways stays on its line, so its width is what can be too large; a
  // wrapped one keeps to the width and grows in height instead. The slack of 2 units forgives
  // rounding: in a rectangle 100 wide, 101.5 passes and 103 is reported.
  if (t.horizontalOverflow() == gs::HorizontalWrapMode::Overflow) {
    if (t.preferredWidth() > size.x + slack)
      return "width " + std::to_string(t.preferredWidth()) + " > " + std::to_string(size.x);
  } else if (t.preferredHeight() > size.y + slack) {
    return "wrapped height " + std::to_string(t.preferredHeight()) + " > " + std::to_string(size.y);
  }
  return {};
}

std::string pathOf(gs::Transform* t) {
  std::string p;
  // Walks up to the root and puts each name in front, so the path reads from the root down.
  for (; t; t = t->parent()) p = "/" + t->gameObject().name() + p;
  return p;
}

// The panels as the game fills them, with the longest texts the code writes.
void fillLongest(gs::GameObject& panel) {
  // Looks words up in the current language, so the language has to be set before this is called.
  const std::string coins = DBLanguage::GetValue("JinBi") + "99999";
  struct Fill {
    const char* path;
    std::string text;
  };
  const Fill fills[] = {
      {"banner/text", DBLanguage::GetValue("YiDaBoJiangShiJiJiangLaiXi")},
      {"top/coin/text", coins},
      {"top/score/text", "9999999"},
      {"top/zombies/text", "999"},
      {"box/time", FightTexts::playingTime(23 * 3600 + 59 * 60 + 59, "hour.")},
      {"box/gold/text", coins},
      {"box/hp1/price", coins},
      {"box/score", "9999999"},
  };
  // The list serves every panel: a path that a panel lacks, or a node without a Text, is skipped.
  for (const Fill& fill : fills)
    if (gs::Transform* node = panel.transform().find(fill.path))
      if (auto* text = node->gameObject().getComponent<gs::Text>()) text->setText(fill.text);
}

// Goes through 15 panels in three languages. The language is set before a panel is created, and
// the long texts go in after its first frame, so that its own start-up cannot overwrite them
// before they are measured.
TEST(FightScreensText, NoTextOverflowsItsRectangleInAnyLanguage) {
  const char* panels[] = {"prefabs/ui/panel/GameUi", "prefabs/ui/panel/PausePanel", "prefabs/ui/panel/GameOverPanel",
                          "prefabs/ui/panel/Hppanel", "prefabs/ui/panel/EvaluationPanel", "prefabs/ui/panel/ModePanels", "prefabs/ui/panel/RandomPanel",
                          "prefabs/ui/ModePrefab/mode_zoulang", "prefabs/ui/ModePrefab/mode_fangjian",
                          "prefabs/ui/ModePrefab/mode_fangyu", "prefabs/ui/ModePrefab/mode_chengshigongyuan",
                          "prefabs/ui/ModePrefab/mode_jiedao", "prefabs/ui/ModePrefab/mode_jiuyuan",
                          "prefabs/ui/ModePrefab/mode_qiaoliang", "prefabs/ui/ModePrefab/Mode_xunlian"};
  scenario::FightScreensRun f;
  f.boot();
  for (gs::Language language : {gs::Language::English, gs::Language::Chinese2, gs::Language::Chinese}) {
    GameManager::instance()->setLanguage(static_cast<int>(language));
    for (const char* path : panels) {
      std::string error;
      gs::GameObject* panel = gs::Template::instantiate(f.run.engine(), path, UIManager::Instance()->dialogLayer()->transform(), &error);
      // A panel that cannot be created ends the test, while misfits are only collected, so one run
      // lists them all.
      ASSERT_NE(panel, nullptr) << path << ": " << error;
      f.run.frames(1);
      fillLongest(*panel);
      // The true argument takes in inactive children, so texts that are hidden at first are
      // measured too.
      for (gs::Text* text : panel->getComponentsInChildren<gs::Text>(true)) {
        const std::string why = misfit(*text);
        EXPECT_TRUE(why.empty()) << gs::languageName(language) << " " << pathOf(&text->gameObject()->transform()) << " \""
                                 << text->text() << "\": " << why;
      }
      // Each panel is taken out of the dialog layer and destroyed, with a frame to finish, before
      // the next one is created there.
      panel->transform().setParent(nullptr, false);
      gs::destroy(panel);
      f.run.frames(1);
    }
  }
}

}  // namespace
