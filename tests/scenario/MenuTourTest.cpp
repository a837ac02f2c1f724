// Every menu screen opened in a real run, in each language: screenshots for review (English and
// simplified Chinese at 1280x720, and English at 2400x1080) under test-output/screens/, and every
// text on those screens measured against its rectangle.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/host/HostBridge.h"
#include "engine/host/TestHost.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/data/DBGun.h"
#include "game/data/DBMode.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"
#include "tests/scenario/GameRun.h"

namespace {

// One stop of the tour. The name goes into the screenshot's file name and into overflow reports,
// so it must be unique. The function opens the screen and may run frames and tap on the way; it
// can count on earlier panels having been popped.
struct Screen {
  std::string name;
  std::function<void(scenario::GameRun&, UIManager&)> open;
};

// Does no more than Show(); the separate name marks the call that sets the base panel, as opposed
// to a dialog opened over it.
void base(UIManager& ui, UIENum id, const gs::Value::List& ps = {}) { ui.Show(id, ps); }

// A shotgun as the main gun, a second gun, and coins, so the loadout shows everything it can.
void richPlayer() {
  // Needs a booted run, and has to come before the first screen opens.
  DataManager::setGameMode(101);
  DataManager::changeCoin(50000);
  for (int id : {46, 7})
    if (!DataManager::hasGun(id)) DataManager::addGun(id);
  DataManager::setGun1(46);
  DataManager::setGun2(7);
}

// The order of the entries matters, because game state carries over from one to the next. The
// modes set for the defense, training and street loadouts stay until "loadout_one_gun" goes back
// to 101, and the slot it empties stays empty for the screens after it. The list is built once and
// shared by the tours.
const std::vector<Screen>& screens() {
  static const std::vector<Screen> all = {
      {"home", [](scenario::GameRun&, UIManager& ui) { base(ui, UIENum::Home); }},
      {"mode_select", [](scenario::GameRun&, UIManager& ui) { base(ui, UIENum::LevelSelectPanel); }},
      {"help", [](scenario::GameRun&, UIManager& ui) { base(ui, UIENum::Home); ui.Show(UIENum::HelpPanel); }},
      {"settings", [](scenario::GameRun&, UIManager& ui) { base(ui, UIENum::Home); ui.Show(UIENum::SettingPanel); }},
      {"settings_frame_limit", [](scenario::GameRun& run, UIManager& ui) {
         base(ui, UIENum::Home);
         ui.Show(UIENum::SettingPanel);
         // The dialog needs these frames to be in place before a tap can find a control in it.
         // Here the tap leaves the dropdown's list open for the picture.
         run.frames(2);
         run.tapUi("DialogLayer/SettingPanel/moptionPanelA/maxframe/mDropDownMaxframe");
       }},
      {"settings_controls", [](scenario::GameRun& run, UIManager& ui) {
         base(ui, UIENum::Home);
         ui.Show(UIENum::SettingPanel);
         run.frames(2);
         run.tapUi("DialogLayer/SettingPanel/tabs/B");
       }},
      {"settings_keys", [](scenario::GameRun& run, UIManager& ui) {
         base(ui, UIENum::Home);
         ui.Show(UIENum::SettingPanel);
         run.frames(2);
         run.tapUi("DialogLayer/SettingPanel/tabs/C");
       }},
      {"button_layout", [](scenario::GameRun&, UIManager& ui) { base(ui, UIENum::Home); ui.Show(UIENum::ButtonSettingPanel); }},
      {"loadout", [](scenario::GameRun&, UIManager& ui) { base(ui, UIENum::WeaponSelectPanel, {gs::Value(false)}); }},
      {"loadout_defense", [](scenario::GameRun&, UIManager& ui) {
         DataManager::setGameMode(104);
         base(ui, UIENum::WeaponSelectPanel, {gs::Value(false)});
       }},
      {"loadout_training", [](scenario::GameRun&, UIManager& ui) {
         DataManager::setGameMode(109);
         base(ui, UIENum::WeaponSelectPanel, {gs::Value(false)});
       }},
      {"loadout_street", [](scenario::GameRun&, UIManager& ui) {
         DataManager::setGameMode(106);
         base(ui, UIENum::WeaponSelectPanel, {gs::Value(false)});
       }},
      {"loadout_one_gun", [](scenario::GameRun&, UIManager& ui) {
         DataManager::setGameMode(101);
         // Undoes the second gun from richPlayer(), to show the loadout with an empty slot.
         DataManager::setGun2(0);
         base(ui, UIENum::WeaponSelectPanel, {gs::Value(false)});
       }},
      {"armoury_owned", [](scenario::GameRun&, UIManager& ui) {
         DataManager::setGameMode(101);
         base(ui, UIENum::WeaponPanel);
       }},
      {"armoury_group2", [](scenario::GameRun& run, UIManager& ui) {
         base(ui, UIENum::WeaponPanel);
         run.frames(2);
         run.tapUi("BaseLayer/WeaponPanel/tabs/tab2");
       }},
      {"armoury_group3", [](scenario::GameRun& run, UIManager& ui) {
         base(ui, UIENum::WeaponPanel);
         run.frames(2);
         run.tapUi("BaseLayer/WeaponPanel/tabs/tab3");
       }},
      {"gun_details", [](scenario::GameRun&, UIManager& ui) {
         base(ui, UIENum::WeaponPanel);
         // The gun is passed by id, so the dialog opens without finding and tapping its view in
         // the list.
         ui.Show(UIENum::Weapondec, {gs::Value(39)});
       }},
      {"ammunition", [](scenario::GameRun&, UIManager& ui) {
         base(ui, UIENum::WeaponSelectPanel, {gs::Value(false)});
         // 46 is the gun richPlayer() put into slot 1.
         ui.Show(UIENum::bulletPanel, {gs::Value(46)});
       }},
      {"trial_offer", [](scenario::GameRun&, UIManager& ui) {
         base(ui, UIENum::WeaponSelectPanel, {gs::Value(false)});
         ui.Show(UIENum::TrialPanel, {gs::Value(45)});
       }},
  };
  return all;
}

// One text that does not fit: the screen's name with the path to the object, and the words
// themselves.
struct Overflow {
  std::string where;
  std::string text;
};

// Texts whose wrapped height, or whose longest word, does not fit their rectangle.
std::vector<Overflow> overflowing(gs::Transform& root, const std::string& screen) {
  std::vector<Overflow> out;
  // A std::function, because the lambda calls itself for the children and captures itself by
  // reference to do so.
  std::function<void(gs::Transform&, const std::string&)> walk = [&](gs::Transform& t, const std::string& path) {
    // Texts under a switched-off object are not on screen, so the whole branch is left out.
    if (!t.gameObject().activeInHierarchy()) return;
    if (auto* text = t.gameObject().getComponent<gs::Text>(); text && !text->text().empty()) {
      const gs::Rect r = text->rectTransform().rect();
      // Differences of up to 2 units are let through.
      const float slack = 2;
      bool bad = text->preferredHeight() > r.height + slack;
      // A text set to overflow sideways is not wrapped, so its full width has to fit as well.
      if (text->horizontalOverflow() == gs::HorizontalWrapMode::Overflow) bad = bad || text->preferredWidth() > r.width + slack;
      // Chinese and similar text may break between characters and has no longest word to measure.
      // A text already found too big is not measured again.
      if (!bad && !gs::containsCjk(text->text())) {
        // A word longer than the line would be broken inside itself.
        const std::string whole = text->text();
        std::string word;
        // The added space ends the last word, which would otherwise not be measured.
        for (char c : whole + " ") {
          if (c != ' ' && c != '\n') {
            word += c;
            continue;
          }
          if (!word.empty()) {
            // The word is put into the Text itself, so that it is measured with that object's own
            // font and size.
            text->setText(word);
            bad = bad || text->preferredWidth() > r.width + slack;
          }
          word.clear();
        }
        // Puts the full text back; without this the screen would go on showing just the last word.
        text->setText(whole);
      }
      if (bad) out.push_back({screen + ": " + path, text->text()});
    }
    for (gs::Transform* child : t.children()) walk(*child, path + "/" + child->gameObject().name());
  };
  walk(root, root.gameObject().name());
  return out;
}

// One picture size. The suffix keeps the files apart, as in "home_en.png" and "home_en_wide.png".
struct MenuShot {
  std::string suffix;
  int width, height;
};

// Both tests share tour(), which opens the screens one by one and then measures, renders or does
// neither, depending on its arguments: a null overflow list skips the measuring and an empty shot
// list skips the pictures.
struct MenuTour : ::testing::Test {
  // One run per language: every screen opened in turn over the last one's ruins (dialogs closed,
  // the base panel replaced).
  void tour(int language, const std::vector<MenuShot>& shots, std::vector<Overflow>* overflows) {
    scenario::GameRun run(100000);
    gs::HostBridge::install<gs::TestHost>();
    run.boot();
    ASSERT_TRUE(run.frames(3));
    // Set before the first screen of the tour opens, so that the panels are built with texts in
    // this language.
    GameManager::instance()->setLanguage(language);
    richPlayer();
    UIManager& ui = *UIManager::Instance();
    for (const Screen& screen : screens()) {
      while (ui.getUICount() > 0) ui.Pop();
      run.frames(1);
      screen.open(run, ui);
      // Gives the new screen time to settle before it is measured or drawn.
      run.frames(3);
      if (overflows) {
        // Both layers are measured, so the base panel behind a dialog is checked too and is
        // reported under the dialog's name. Panels already marked as destroyed but still attached
        // are passed over.
        for (gs::GameObject* layer : {ui.baseLayer(), ui.dialogLayer()})
          for (gs::Transform* panel : layer->transform().children())
            if (!panel->gameObject().isDestroyed())
              for (const Overflow& o : overflowing(*panel, screen.name)) overflows->push_back(o);
      }
      for (const MenuShot& shot : shots) {
        gs::OffscreenTarget target(shot.width, shot.height);
        ASSERT_TRUE(target.valid());
        // Draws the same state once per size, without running frames in between.
        run.engine().render(target.renderer(), shot.width, shot.height);
        const std::string dir = gs::test::outputDir() + "/screens";
        std::filesystem::create_directories(dir);
        // A picture that cannot be saved is reported, but the tour goes on to the remaining ones.
        EXPECT_TRUE(target.savePng(dir + "/" + screen.name + "_" + shot.suffix + ".png"));
      }
    }
  }
};

TEST_F(MenuTour, ScreenshotsOfEveryMenuScreenInEnglishAndSimplifiedChinese) {
  tour(0, {{"en", 1280, 720}, {"en_wide", 2400, 1080}}, nullptr);
  tour(2, {{"zh", 1280, 720}}, nullptr);
}

// Covers language 1 as well, which the screenshots leave out. Overflows are collected over a whole
// tour and reported one by one without stopping, so a single run lists the texts that need
// attention in the three languages.
TEST_F(MenuTour, NoTextOverflowsItsRectangleInAnyLanguage) {
  for (int language : {0, 1, 2}) {
    std::vector<Overflow> overflows;
    tour(language, {}, &overflows);
    for (const Overflow& o : overflows) ADD_FAILURE() << "language " << language << ": " << o.where << " \"" << o.text << "\"";
  }
}

}  // namespace
