// The menu screens in real runs, driven by taps through the event system: the armoury's list
// heights, a swap into slot 1, a failed purchase, an advert gun, the ammunition panel's groups and
// its "clear" then "close", the frame-rate choice, and a fight button dragged in the layout dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include "engine/app/DisplayControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/host/HostBridge.h"
#include "engine/host/TestHost.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "game/core/EventManager.h"
#include "game/data/DBGun.h"
#include "game/data/DBMode.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/flow/SettingData.h"
#include "game/player/BulletPanel.h"
#include "game/player/TrialPanel.h"
#include "game/player/WeaponPanel.h"
#include "game/screens/BtnRectTransformData.h"
#include "game/screens/SettingPanel.h"
#include "game/ui/UIManager.h"
#include "tests/scenario/GameRun.h"

namespace {

using Ev = Constant::EventEnum;

// GoogleTest builds a new fixture for each test, so a test begins with a freshly booted game at
// the Home screen. A tap names a control by its path in the UI tree and then lets one frame pass,
// so its effect is in place when the next statement looks. Results are read from DataManager,
// SettingData and the UI tree. The members ui() and run are used without a null check and so rely
// on SetUp having succeeded.
struct Menus : ::testing::Test {
  // Points at the host that install() hands back in SetUp; this fixture does not delete it.
  gs::TestHost* host = nullptr;
  // The outcome by kind of video. A test fills this in before the tap that asks for the video; a
  // kind with no entry counts as refused.
  std::map<std::string, bool> answers;
  // The kinds asked for, in order and with repeats, so that asked() can tell one request from two.
  std::vector<std::string> videos;
  int asked(const std::string& event) const { return static_cast<int>(std::count(videos.begin(), videos.end(), event)); }
  std::unique_ptr<scenario::GameRun> run;

  void SetUp() override {
    // The order matters: the run is built, then the host and its handler go in, and boot() comes
    // last, so that the boot already talks to the test host.
    run = std::make_unique<scenario::GameRun>(100000);
    host = &gs::HostBridge::install<gs::TestHost>();
    // Rewarded videos end at once, as the test says for each kind ("unlockGun", "bulletFree",
    // "recommendGun"); the answer reaches the game as the host's message.
    host->onCall("showRewardVideo", [this](const gs::HostBridge::Strings& args) {
      // A call without arguments is recorded as an empty name, which keeps args[0] from being read
      // out of range.
      const std::string event = args.empty() ? std::string() : args[0];
      videos.push_back(event);
      // Asking count() first keeps operator[] from adding an entry for a kind the test did not
      // mention.
      const bool ok = answers.count(event) && answers[event];
      // For a granted video the message is
      // {"cmd":"AdFinish","data":{"ad":"RewardVideo","state":true}}. The state is a bare JSON
      // boolean, without quotes.
      host->post(std::string(R"({"cmd":"AdFinish","data":{"ad":"RewardVideo","state":)") + (ok ? "true" : "false") + "}}");
    });
    run->boot();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use ui()
    // without asking whether it is there.
    ASSERT_TRUE(run->frames(3));
    ASSERT_TRUE(UIManager::Instance());
    // The corridor, as the mode select screen would set it.
    DataManager::setGameMode(101);
  }
  // Ends the run before the fixture's members are destroyed, because the video handler captured
  // this and writes to answers and videos.
  void TearDown() override { run.reset(); }

  UIManager& ui() { return *UIManager::Instance(); }
  // Gives the name when exactly one panel is on the base layer. With none, or with an old panel
  // still beside the new one, the result is empty, so comparing it with a name also checks that
  // the previous panel has gone.
  std::string baseName() {
    auto& base = ui().baseLayer()->transform();
    return base.childCount() == 1 ? base.child(0)->gameObject().name() : std::string();
  }
  // Asks the UIManager by id, whatever the layer; toArmoury() uses the same find() for a
  // base-layer panel.
  bool dialogOpen(UIENum id) { return ui().find(id) != nullptr; }
  void tap(const std::string& path) {
    run->tapUi(path);
    run->frames(1);
  }
  // Home -> mode select (mode 101) -> loadout.
  void toLoadout() {
    // Must start from Home. A failed ASSERT leaves this helper and not the calling test, which is
    // why callers check again for the panel they need.
    tap("BaseLayer/Home/start");
    ASSERT_EQ(baseName(), "LevelSelectPanel");
    tap("BaseLayer/LevelSelectPanel/levelmenu/Viewport/content/Zoulang");
    tap("BaseLayer/LevelSelectPanel/startgame");
    ASSERT_EQ(baseName(), "WeaponSelectPanel");
  }
  // Null when the armoury did not open, so the caller has to assert the result. The check here is
  // an EXPECT because GoogleTest's ASSERT macros need a function that returns void.
  WeaponPanel* toArmoury() {
    toLoadout();
    tap("BaseLayer/WeaponSelectPanel/weaponPanel");
    EXPECT_EQ(baseName(), "WeaponPanel");
    return dynamic_cast<WeaponPanel*>(ui().find(UIENum::WeaponPanel));
  }
  // Counts the children of the list's content, one per gun shown. A result of -1 means the list
  // was not found, as opposed to 0 for an empty one.
  int views() {
    gs::Transform* content = ui().baseLayer()->transform().find("WeaponPanel/list/Viewport/content");
    return content ? content->childCount() : -1;
  }
  // Scrolls the armoury's list until the view is inside the viewport, then taps it.
  void tapView(WeaponPanel& panel, int gunId) {
    gs::GameObject* v = panel.view(gunId);
    ASSERT_TRUE(v) << "no view of gun " << gunId;
    auto* content = ui().baseLayer()->transform().find("WeaponPanel/list/Viewport/content");
    auto* contentRect = content->gameObject().getComponent<gs::RectTransform>();
    // Its position is measured from the top and grows negative downwards. A view at y -450 gives a
    // scroll of 430, leaving it 20 below the top edge; one at y -10 would give -10 and is held at
    // 0.
    auto* viewRect = v->getComponent<gs::RectTransform>();
    run->engine().system<gs::UISystem>().prepare();
    // Rows are 150 apart from the top: scroll so the row sits near the top of the viewport.
    contentRect->setAnchoredPosition({0, std::max(0.0f, -viewRect->anchoredPosition().y - 20)});
    // Lets the scroll take effect before the tap works out where the view now is.
    run->frames(1);
    tap("BaseLayer/WeaponPanel/list/Viewport/content/E_Gun" + std::to_string(gunId));
  }
  // A gun of the current mode's groups that matches.
  template <class Pred>
  int findGun(Pred pred, int* groupOut = nullptr) {
    // Searches the groups in order and returns the first match. The group number handed out runs
    // from 1 to 4, the same as the armoury's tab numbers, so tests can build "tabs/tab2" from it
    // directly. It is left untouched when nothing matches.
    const DataMode& mode = DBMode::Get(DataManager::getGameMode());
    const std::vector<int> lists[4] = {mode.getType1GunList(), mode.getType2GunList(), mode.getType3GunList(),
                                       mode.getType4GunList()};
    // Zero entries and ids missing from the gun table are passed over before DBGun::Get is asked.
    // The caller's test runs last, so it may look the gun up without checking.
    for (int g = 0; g < 4; ++g)
      for (int id : lists[g])
        if (id != 0 && DBGun::Contain(id) && DBGun::Get(id).IsShow(DataManager::getGameMode()) && pred(id)) {
          if (groupOut) *groupOut = g + 1;
          return id;
        }
    // Zero can stand for "no such gun" because zero ids are skipped above; callers use the result
    // as a condition.
    return 0;
  }
};

// The height follows from rows of 150 with two guns in a row, held at no less than 700. Eight guns
// make 4 rows, or 600, and get 700; nine make 5 rows and get 750. The owned list, which is showing
// when the armoury opens, is checked before the four group tabs.
TEST_F(Menus, ArmouryListsAreTwoGunsARowAndNeverShorterThan700) {
  WeaponPanel* panel = toArmoury();
  ASSERT_TRUE(panel);
  // The owned list of a new player is short.
  EXPECT_LE(views(), 4);
  EXPECT_FLOAT_EQ(panel->contentHeight(), 700);
  // Remembers that one tab went past the minimum. If the groups were all small, the loop would
  // compare 700 with 700 and prove nothing about the rows.
  bool saw750 = false;
  for (int tab = 1; tab <= 4; ++tab) {
    tap("BaseLayer/WeaponPanel/tabs/tab" + std::to_string(tab));
    const int n = views();
    // Dividing by 2.0f keeps the half for an odd count: 9 gives 4.5, rounded up to 5 rows.
    // Whole-number division would lose the last row.
    const float expected = std::max(700.0f, std::ceil(n / 2.0f) * 150);
    EXPECT_FLOAT_EQ(panel->contentHeight(), expected) << "tab " << tab << " with " << n << " guns";
    if (n == 9) {
      EXPECT_FLOAT_EQ(panel->contentHeight(), 750);
      saw750 = true;
    }
  }
  EXPECT_TRUE(saw750) << "mode 101 has a group of nine guns";
}

// Both guns are already in use, the first in slot 1 and the second in slot 2. Choosing slot 1 for
// the second must therefore move the first to slot 2, so that neither gun is lost nor held twice,
// and must announce it with a single event.
TEST_F(Menus, PuttingTheSecondGunIntoSlotOneSwapsTheTwo) {
  DataManager::changeCoin(100000);
  const int first = DataManager::getGun1();
  int group = 0;
  // Advert guns are left out because tapping one asks for a video and does not open the details
  // dialog this test needs.
  const int second = findGun([&](int id) { return id != first && !DBGun::Get(id).IsAd(101); }, &group);
  WeaponPanel* panel = toArmoury();
  ASSERT_TRUE(panel && second);
  // The gun is added only when it is not already owned.
  ASSERT_TRUE(DataManager::hasGun(second) || DataManager::addGun(second));
  DataManager::setGun2(second);
  tap("BaseLayer/WeaponPanel/tabs/tab" + std::to_string(group));
  tapView(*panel, second);
  ASSERT_TRUE(dialogOpen(UIENum::Weapondec));
  int changes = 0;
  // The listener holds a reference to a local counter, so it is removed right after the tap. That
  // also limits the count to what this one tap caused.
  const auto id = EventManager::Instance().Register(Ev::WeaponChange, [&](const EventArgs&) { ++changes; });
  tap("DialogLayer/Weapondec/slot1");
  EventManager::Instance().UnRegister(Ev::WeaponChange, id);
  EXPECT_EQ(DataManager::getGun1(), second);
  EXPECT_EQ(DataManager::getGun2(), first);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(dialogOpen(UIENum::Weapondec));
}

TEST_F(Menus, AFailedPurchaseClosesTheDetailsAndChangesNothing) {
  // Takes away the whole present balance, so that a gun with a price above 0 cannot be paid for.
  DataManager::changeCoin(-static_cast<float>(DataManager::getCoin()));
  int group = 0;
  // The price condition matters: a free gun would be bought even with no coins.
  const int dear = findGun([](int id) { return !DataManager::hasGun(id) && !DBGun::Get(id).IsAd(101) && DBGun::Get(id).getPrice() > 0; },
                           &group);
  WeaponPanel* panel = toArmoury();
  ASSERT_TRUE(panel && dear);
  // Read before the tap, so the checks at the end compare against the slots as they really were
  // and not against assumed starting guns.
  const int gun1 = DataManager::getGun1(), gun2 = DataManager::getGun2();
  tap("BaseLayer/WeaponPanel/tabs/tab" + std::to_string(group));
  tapView(*panel, dear);
  ASSERT_TRUE(dialogOpen(UIENum::Weapondec));
  int changes = 0;
  const auto id = EventManager::Instance().Register(Ev::WeaponChange, [&](const EventArgs&) { ++changes; });
  tap("DialogLayer/Weapondec/slot1");
  EventManager::Instance().UnRegister(Ev::WeaponChange, id);
  EXPECT_FALSE(dialogOpen(UIENum::Weapondec));
  // WeaponChange is raised once even though nothing was bought. A listener must read the slots
  // again and not take the event as proof that they changed.
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(DataManager::hasGun(dear));
  EXPECT_EQ(DataManager::getGun1(), gun1);
  EXPECT_EQ(DataManager::getGun2(), gun2);
}

// Such a gun goes from its view in the list straight to the reward video. Once that is granted,
// the gun counts as unlocked for the game and the advert mark on its view is switched off.
TEST_F(Menus, AnAdvertGunOpensTheAdvertAndShowsUnlockedAfterwards) {
  int group = 0;
  const int adGun = findGun([](int id) { return DBGun::Get(id).IsAd(101); }, &group);
  if (adGun == 0) GTEST_SKIP() << "mode 101 has no advert gun";
  // Set before the tap, because the handler looks the answer up as soon as the video is asked for.
  answers["unlockGun"] = true;
  WeaponPanel* panel = toArmoury();
  ASSERT_TRUE(panel);
  tap("BaseLayer/WeaponPanel/tabs/tab" + std::to_string(group));
  gs::GameObject* v = panel->view(adGun);
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->transform().find("adsprite")->gameObject().activeSelf());
  tapView(*panel, adGun);
  EXPECT_EQ(asked("unlockGun"), 1);
  EXPECT_FALSE(dialogOpen(UIENum::Weapondec));
  EXPECT_TRUE(DataManager::isGameGunUnlock(adGun));
  // The view is looked up again here, since the earlier pointer would be no good if the list had
  // been rebuilt after the advert.
  EXPECT_FALSE(panel->view(adGun)->transform().find("adsprite")->gameObject().activeSelf());
}

// A shotgun as the main gun, and its ammunition panel opened from the loadout's button.
struct AmmunitionPanel : Menus {
  // The gun goes into slot 1 before the loadout is opened, because the button tapped here,
  // "bullet1", belongs to that slot. The result is null if the panel did not open, so tests assert
  // it.
  BulletPanel* open(int gunId) {
    DataManager::changeCoin(100000);
    EXPECT_TRUE(DataManager::hasGun(gunId) || DataManager::addGun(gunId));
    DataManager::setGun1(gunId);
    toLoadout();
    tap("BaseLayer/WeaponSelectPanel/guns/bullet1");
    return dynamic_cast<BulletPanel*>(ui().find(UIENum::bulletPanel));
  }
  // The number of slots in each group object, in the order of the UI tree.
  std::vector<int> groupSizes(BulletPanel& p) {
    std::vector<int> sizes;
    for (gs::Transform* group : p.groups()->children()) sizes.push_back(group->childCount());
    return sizes;
  }
  // Takes the slot's number from 1, as in the names "bullet1" to "bullet12", whereas slot() counts
  // from 0. It climbs from the slot to the panel and puts each parent's name in front, so a test
  // need not know which group holds the slot. The panel must be open.
  std::string slotPath(int n) {
    BulletPanel* p = dynamic_cast<BulletPanel*>(ui().find(UIENum::bulletPanel));
    gs::Transform* slot = &p->slot(n - 1)->transform();
    std::string path = slot->gameObject().name();
    for (gs::Transform* t = slot->parent(); t && t != &p->transform(); t = t->parent()) path = t->gameObject().name() + "/" + path;
    return "DialogLayer/bulletPanel/" + path;
  }
};

// These two functions are static and need no running game. Full groups come first and the
// remainder last: 7 shells by 2 give 2, 2, 2 and 1, while 6 by 4 give 4 and 2. An empty magazine
// gives no groups at all, not one group of size zero.
TEST(BulletPanelGroups, AMagazineSplitsIntoTheGunsLoadingGroups) {
  struct Case {
    int magazine, perGroup;
    std::vector<int> sizes;
  };
  const Case cases[] = {{7, 2, {2, 2, 2, 1}}, {12, 4, {4, 4, 4}}, {9, 3, {3, 3, 3}}, {6, 4, {4, 2}}, {3, 1, {1, 1, 1}}, {0, 2, {}}};
  for (const Case& c : cases) EXPECT_EQ(BulletPanel::groupSizes(c.magazine, c.perGroup), c.sizes) << c.magazine << " by " << c.perGroup;
  // Loadings that are not shell groups keep the previous size.
  EXPECT_EQ(BulletPanel::shellsPerGroup(static_cast<int>(DataGun::GunLoadedType::TwoShootLoad), 1), 2);
  // The second argument is that previous size: TwoShootLoad turns 1 into 2, while Bulletload hands
  // back the 3 it was given.
  EXPECT_EQ(BulletPanel::shellsPerGroup(static_cast<int>(DataGun::GunLoadedType::Bulletload), 3), 3);
}

// The numbering runs on across the groups and does not start again in each: slot(4), the first of
// the second group, is "bullet5".
TEST_F(AmmunitionPanel, TheSlotsAreGroupedAsTheGunLoadsAndNumberedInOrder) {
  // 46: twelve shells, four at a time.
  BulletPanel* p = open(46);
  ASSERT_TRUE(p);
  EXPECT_EQ(groupSizes(*p), (std::vector<int>{4, 4, 4}));
  EXPECT_EQ(p->mBulletsBehavior.size(), 12u);
  for (int s = 0; s < 12; ++s) {
    ASSERT_TRUE(p->slot(s));
    EXPECT_EQ(p->slot(s)->gameObject()->name(), "bullet" + std::to_string(s + 1));
  }
}

// "Clear" empties the slots on show, but closing without refilling them must not save an empty
// magazine. What gets stored is the type each slot last held, including changes made before the
// clear.
TEST_F(AmmunitionPanel, ClearThenCloseKeepsTheTypesTheSlotsHad) {
  BulletPanel* p = open(46);
  ASSERT_TRUE(p);
  // Slot 2 emptied by its own button, then filled with green; slot 3 likewise with blue.
  tap(slotPath(2));
  // The other eleven slots are full, so the shell has just this one gap to go into.
  tap("DialogLayer/bulletPanel/colours/green");
  tap(slotPath(3));
  tap("DialogLayer/bulletPanel/colours/blue");
  // slot(1) is the second slot, the one tapped as slotPath(2).
  EXPECT_EQ(p->slot(1)->getBulletType(), BulletType::Shotgun2);
  EXPECT_EQ(p->mRestbullets[2], 4);
  tap("DialogLayer/bulletPanel/clear");
  for (int s = 0; s < 12; ++s) EXPECT_FALSE(p->slot(s)->isShow());
  tap("DialogLayer/bulletPanel/close");
  EXPECT_FALSE(dialogOpen(UIENum::bulletPanel));
  // One stored number per slot, counted from 0: green in the second slot is stored as 2, blue in
  // the third as 4, and the ten untouched slots keep 1.
  std::vector<int> expected(12, 1);
  expected[1] = 2;
  expected[2] = 4;
  // Read back through GameManager and not from the panel, which shows that closing really stored
  // the magazine.
  EXPECT_EQ(GameManager::instance()->LoadBulletsForgun(46), expected);
}

TEST_F(AmmunitionPanel, ResetRestoresClearedSlotsAndAFullMagazineTakesNoMoreShells) {
  BulletPanel* p = open(46);
  ASSERT_TRUE(p);
  // With twelve of twelve slots filled there is no gap, so the tap must neither replace a shell
  // nor change a type.
  tap("DialogLayer/bulletPanel/colours/blue");
  for (int s = 0; s < 12; ++s) EXPECT_EQ(p->slot(s)->getBulletType(), BulletType::Shotgun1);
  tap("DialogLayer/bulletPanel/clear");
  tap("DialogLayer/bulletPanel/reset");
  for (int s = 0; s < 12; ++s) EXPECT_TRUE(p->slot(s)->isShow());
}

// The choice is stored when the dialog closes, so each case opens it, sets the dropdown, closes it
// and then reads the result. Choice 0 stores the number 0.
TEST_F(Menus, TheFrameRateChoiceMapsToItsLimitAndBack) {
  struct Case {
    int index, frames;
  };
  const Case cases[] = {{0, 0}, {1, 20}, {2, 30}, {3, 60}, {4, 90}, {5, 120}};
  for (const Case& c : cases) {
    tap("BaseLayer/Home/setting");
    auto* d = ui().dialogLayer()->transform().find("SettingPanel/moptionPanelA/maxframe/mDropDownMaxframe");
    ASSERT_TRUE(d);
    // Sets the dropdown's value directly, without opening its list and tapping an entry.
    d->gameObject().getComponent<gs::Dropdown>()->setValue(c.index);
    tap("DialogLayer/SettingPanel/close");
    EXPECT_EQ(SettingData::GetMaxFrame(), c.frames);
    EXPECT_EQ(run->engine().system<gs::PlayerPrefs>().getInt(SettingData::KEY_ImaxFrame), c.frames);
    // The way back, which the dialog needs to show a stored limit: 60 must lead to choice 3 again.
    EXPECT_EQ(UISetting::frameIndex(c.frames), c.index);
  }
  // The first start's 50 shows as index 2.
  EXPECT_EQ(UISetting::frameIndex(50), 2);
}

// Changes made in the dialog are held until it closes. The test therefore looks at the window
// twice, once after the controls were changed and once after the close, and then opens the dialog
// again to see what it reads back.
TEST_F(Menus, TheDesktopSettingsAreStoredOnCloseAndReachTheWindow) {
  auto& prefs = run->engine().system<gs::PlayerPrefs>();
  auto& display = run->engine().system<gs::DisplayControl>();
  EXPECT_EQ(display.frameRateLimit(), 30) << "the first start's limit runs as the choice it shows";
  // Taking a request also removes it. This drops whatever the start may have left, so that a
  // request found later comes from the dialog.
  display.takeFullscreenRequest();
  tap("BaseLayer/Home/setting");
  auto* d = ui().dialogLayer()->transform().find("SettingPanel/moptionPanelA/maxframe/mDropDownMaxframe");
  ASSERT_TRUE(d);
  // Choice 3 is the limit of 60.
  d->gameObject().getComponent<gs::Dropdown>()->setValue(3);
  tap("DialogLayer/SettingPanel/moptionPanelA/mFullscreen");
  tap("DialogLayer/SettingPanel/moptionPanelA/mPauseOnFocusLoss");
  EXPECT_EQ(display.frameRateLimit(), 30) << "nothing applies before close";
  EXPECT_FALSE(display.takeFullscreenRequest());
  tap("DialogLayer/SettingPanel/close");
  EXPECT_EQ(display.frameRateLimit(), 60);
  // An optional holding true is a request to enter fullscreen; an empty one means that nothing was
  // asked.
  EXPECT_EQ(display.takeFullscreenRequest(), std::optional<bool>(true));
  EXPECT_EQ(prefs.getInt("fullscreen"), 1);
  // The fallback of 1 makes a missing key fail here, so the check passes only if a 0 was really
  // written.
  EXPECT_EQ(prefs.getInt("pauseOnFocusLoss", 1), 0);
  // Opened again, the dialog shows what was stored.
  tap("BaseLayer/Home/setting");
  // Gives false for a control that is not found as well as for one that is switched off.
  auto toggle = [&](const std::string& name) {
    auto* t = ui().dialogLayer()->transform().find("SettingPanel/moptionPanelA/" + name);
    return t && t->gameObject().getComponent<gs::Toggle>()->isOn();
  };
  EXPECT_FALSE(toggle("mPauseOnFocusLoss"));
  EXPECT_TRUE(toggle("mSoundSetting"));
}

// Boot has already shown Home without a stored fullscreen. The request is due at the first opening
// of Home after the preference is set, and must not be repeated at later openings in the same run.
TEST_F(Menus, AStoredFullscreenIsAskedForOnceARunWhenHomeOpens) {
  auto& display = run->engine().system<gs::DisplayControl>();
  run->engine().system<gs::PlayerPrefs>().setInt("fullscreen", 1);
  ui().Show(UIENum::Home);
  run->frames(2);
  // This takes the request away, so the check at the end sees just what the second opening of Home
  // adds.
  EXPECT_EQ(display.takeFullscreenRequest(), std::optional<bool>(true));
  // The player leaves fullscreen (F11); the way back home does not undo that.
  ui().Show(UIENum::LevelSelectPanel);
  run->frames(1);
  ui().Show(UIENum::Home);
  run->frames(2);
  EXPECT_FALSE(display.takeFullscreenRequest());
}

TEST_F(Menus, TheKeysTabShowsTheBindingsTheFightUses) {
  auto& prefs = run->engine().system<gs::PlayerPrefs>();
  // Written before the dialog opens, so that its rows can show them. Several keys for one action
  // are stored with commas and shown with slashes: "F,Space" becomes "F / Space".
  prefs.setString("controls.kick", "F,Space");
  prefs.setString("pad.reload", "leftshoulder");
  tap("BaseLayer/Home/setting");
  tap("DialogLayer/SettingPanel/tabs/C");
  // A row that is missing, has no text or lies under a switched-off object gives "(hidden)". A
  // matching text therefore also proves that the row is visible on this tab.
  auto text = [&](const std::string& path) {
    auto* t = ui().dialogLayer()->transform().find("SettingPanel/moptionPanelC/rows/" + path);
    auto* c = t ? t->gameObject().getComponent<gs::Text>() : nullptr;
    return c && t->gameObject().activeInHierarchy() ? c->text() : std::string("(hidden)");
  };
  EXPECT_EQ(text("kick/keys"), "F / Space");
  EXPECT_EQ(text("reload/pad"), "LB");
  EXPECT_EQ(text("left/keys"), "A / Left") << "an action never bound keeps its default keys";
  EXPECT_EQ(text("pause/pad"), "Start");
  // Choosing a tab must also switch off the panel of the tab shown before.
  EXPECT_FALSE(ui().dialogLayer()->transform().find("SettingPanel/moptionPanelA")->gameObject().activeSelf());
}

// Nine modes share six panels; 101 and 102 have one in common, as do 106, 107 and 108. The mode is
// set before the loadout is shown, because the panel it displays depends on it.
TEST_F(Menus, TheLoadoutShowsTheModesPanelAndItsButtonsWork) {
  const std::pair<int, const char*> modes[] = {{103, "UIA_panel"}, {101, "UIB_panel"},        {102, "UIB_panel"},
                                               {106, "BestScoreUIPanel"}, {107, "BestScoreUIPanel"}, {108, "BestScoreUIPanel"},
                                               {104, "UID_panel"}, {105, "UI_Epanel"},        {109, "UIF_Panel"}};
  for (const auto& [mode, panel] : modes) {
    SCOPED_TRACE(mode);
    DataManager::setGameMode(mode);
    ui().Show(UIENum::WeaponSelectPanel, {gs::Value(false)});
    run->frames(2);
    gs::Transform* block = ui().baseLayer()->transform().find("WeaponSelectPanel/ModePanels");
    ASSERT_TRUE(block);
    std::vector<std::string> shown;
    for (gs::Transform* child : block->children())
      if (child->gameObject().activeSelf()) shown.push_back(child->gameObject().name());
    // Comparing the whole list catches a panel left over from the previous mode as well as a
    // missing one.
    EXPECT_EQ(shown, std::vector<std::string>{panel});
  }
  // The corridor's panel leads to the lives shop; the training setup opens its type chooser.
  DataManager::setGameMode(101);
  ui().Show(UIENum::WeaponSelectPanel, {gs::Value(false)});
  run->frames(2);
  tap("BaseLayer/WeaponSelectPanel/ModePanels/UIB_panel/hpbtn");
  EXPECT_TRUE(ui().find(UIENum::Hppanel));
  DataManager::setGameMode(109);
  ui().Show(UIENum::WeaponSelectPanel, {gs::Value(false)});
  run->frames(2);
  tap("BaseLayer/WeaponSelectPanel/ModePanels/UIF_Panel/types");
  EXPECT_TRUE(ui().baseLayer()->transform().find("WeaponSelectPanel/ModePanels/UIF_Panel/chooser")->gameObject().activeSelf());
}

// Leaving for the button layout closes the settings without storing them, unlike the "close"
// button. The shell toggle is tapped once, so HasShell() would be false here if the change had
// been kept.
TEST_F(Menus, ChangedTogglesAreDroppedByTheWayToTheButtonLayout) {
  tap("BaseLayer/Home/setting");
  tap("DialogLayer/SettingPanel/moptionPanelA/mHasshell");
  tap("DialogLayer/SettingPanel/tabs/B");
  tap("DialogLayer/SettingPanel/moptionPanelB/buttonsettings");
  EXPECT_TRUE(dialogOpen(UIENum::ButtonSettingPanel));
  EXPECT_FALSE(dialogOpen(UIENum::SettingPanel));
  EXPECT_TRUE(SettingData::HasShell());
}

// Follows one button through a drag, the store on close, the next opening and a reset. The panel
// works in canvas units while the pointer moves in window pixels, so the moved distance is
// compared with a tolerance of 2, whereas the stored values must match the button itself to 0.01.
TEST_F(Menus, ADraggedButtonIsStoredWhereItWasDroppedAndReadBackOnTheNextOpening) {
  tap("BaseLayer/Home/setting");
  tap("DialogLayer/SettingPanel/tabs/B");
  tap("DialogLayer/SettingPanel/moptionPanelB/buttonsettings");
  ASSERT_TRUE(dialogOpen(UIENum::ButtonSettingPanel));
  const std::string path = "DialogLayer/ButtonSettingPanel/BtnGroup/kick";
  // This component belongs to the present opening of the dialog and must be fetched again after
  // the dialog has been closed and reopened.
  auto* kick = ui().gameObject()->transform().find(path)->gameObject().getComponent<gs::RectTransform>();
  const gs::Vec2 before = kick->anchoredPosition();
  // A drag of 100 by 60 window pixels: 150 by 90 on the 1920-wide reference canvas of a 1280 window.
  auto& input = run->engine().system<gs::Input>();
  gs::Vec2 at = run->centreOf(path);
  input.pointerDown(0, at);
  run->frames(1);
  // A frame after each move lets the dialog see a pointer that travels and does not jump. The
  // fourth step is already at (-100, 60), the point of release, so letting go adds no movement.
  for (int i = 1; i <= 4; ++i) {
    input.pointerMove(0, at + gs::Vec2{-25.0f * i, 15.0f * i});
    run->frames(1);
  }
  input.pointerUp(0, at + gs::Vec2{-100, 60});
  run->frames(1);
  const gs::Vec2 moved = kick->anchoredPosition();
  EXPECT_NEAR(moved.x - before.x, -150, 2);
  EXPECT_NEAR(moved.y - before.y, 90, 2);
  tap("DialogLayer/ButtonSettingPanel/tools/close");
  EXPECT_FALSE(dialogOpen(UIENum::ButtonSettingPanel));
  auto stored = BtnRectTransformData::load(run->engine().system<gs::PlayerPrefs>(), "kick");
  ASSERT_TRUE(stored);
  EXPECT_NEAR(stored->x, moved.x, 0.01);
  EXPECT_NEAR(stored->y, moved.y, 0.01);
  // The size is stored along with the place. The width of 210 is the button's own, to which
  // "reset" must return it after "setscale" has made it 146.
  EXPECT_FLOAT_EQ(stored->width, 210);
  // The next opening puts it there; "reset" and "close" store the panel's own place again.
  tap("BaseLayer/Home/setting");
  tap("DialogLayer/SettingPanel/tabs/B");
  tap("DialogLayer/SettingPanel/moptionPanelB/buttonsettings");
  kick = ui().gameObject()->transform().find(path)->gameObject().getComponent<gs::RectTransform>();
  EXPECT_NEAR(kick->anchoredPosition().x, moved.x, 0.01);
  tap("DialogLayer/ButtonSettingPanel/tools/setscale");
  EXPECT_FLOAT_EQ(kick->sizeDelta().x, 146);
  tap("DialogLayer/ButtonSettingPanel/tools/reset");
  tap("DialogLayer/ButtonSettingPanel/tools/close");
  stored = BtnRectTransformData::load(run->engine().system<gs::PlayerPrefs>(), "kick");
  ASSERT_TRUE(stored);
  // Compared with the place from before the drag: "reset" goes back to the panel's own layout, not
  // to the position stored last.
  EXPECT_NEAR(stored->x, before.x, 0.01);
  EXPECT_FLOAT_EQ(stored->width, 210);
}

// Buying, equipping, going back and starting in one run, to show that the screens hand over to one
// another. One tap on "slot2" both pays for the gun and puts it into that slot.
TEST_F(Menus, AScriptedRunFromHomeThroughTheShopIntoTheFight) {
  DataManager::changeCoin(100000);
  int group = 0;
  const int buy = findGun([](int id) { return !DataManager::hasGun(id) && !DBGun::Get(id).IsAd(101); }, &group);
  WeaponPanel* panel = toArmoury();
  ASSERT_TRUE(panel && buy);
  // Read right before the purchase, so the difference at the end is the price of this one gun.
  const int coins = DataManager::getCoin();
  tap("BaseLayer/WeaponPanel/tabs/tab" + std::to_string(group));
  tapView(*panel, buy);
  tap("DialogLayer/Weapondec/slot2");
  EXPECT_TRUE(DataManager::hasGun(buy));
  EXPECT_EQ(DataManager::getGun2(), buy);
  EXPECT_EQ(DataManager::getCoin(), coins - DBGun::Get(buy).getPrice());
  tap("BaseLayer/WeaponPanel/back");
  ASSERT_EQ(baseName(), "WeaponSelectPanel");
  tap("BaseLayer/WeaponSelectPanel/start");
  // The corridor may offer a trial gun first; declining starts the fight.
  if (dialogOpen(UIENum::TrialPanel)) tap("DialogLayer/TrialPanel/close");
  // Gives the fight a few frames to start; a GameController instance is the sign that it has.
  run->frames(3);
  EXPECT_NE(GameController::Instance(), nullptr);
}

// The "lostview" block depends on the time a gun has been used, so it is hidden for a new player
// and appears after gun 7 is given some.
TEST_F(Menus, TheLoadoutShowsTheGunsAtRiskOnlyOnceAGunHasBeenUsed) {
  toLoadout();
  EXPECT_FALSE(ui().baseLayer()->transform().find("WeaponSelectPanel/lostview")->gameObject().activeSelf());
  DataManager::changeCoin(100000);
  ASSERT_TRUE(DataManager::hasGun(7) || DataManager::addGun(7));
  DataManager::addWeaponTime(7, 120);
  // The loadout has to be left and entered again to show the change. On the way back in,
  // "startgame" is enough, because mode 101 is still selected.
  tap("BaseLayer/WeaponSelectPanel/back");
  tap("BaseLayer/LevelSelectPanel/startgame");
  gs::Transform* lost = ui().baseLayer()->transform().find("WeaponSelectPanel/lostview");
  ASSERT_TRUE(lost);
  EXPECT_TRUE(lost->gameObject().activeSelf());
  EXPECT_TRUE(lost->find("weaponView/gun0")->gameObject().activeSelf());
}

// For a new player neither extra offer appears: the "infinite" button is hidden, "start" opens no
// trial dialog, and the fight begins without the advert's ammunition.
TEST_F(Menus, WithoutAClearedLevelThereIsNoUnlimitedChoiceAndStartGoesStraightIntoTheFight) {
  toLoadout();
  EXPECT_FALSE(ui().baseLayer()->transform().find("WeaponSelectPanel/infinite")->gameObject().activeSelf());
  tap("BaseLayer/WeaponSelectPanel/start");
  EXPECT_FALSE(dialogOpen(UIENum::TrialPanel));
  run->frames(3);
  EXPECT_NE(GameController::Instance(), nullptr);
  EXPECT_FALSE(DataManager::isAdBullet());
}

// Two videos with opposite answers follow one another. The refused "bulletFree" must not grant the
// ammunition but opens the trial offer; the granted "recommendGun" then starts the fight with the
// offered gun in one of the two slots.
TEST_F(Menus, AFailedUnlimitedAdvertLeadsToTheTrialOfferWhoseVideoLendsTheGun) {
  DataManager::setStage(2);  // a cleared corridor level
  answers["bulletFree"] = false;
  answers["recommendGun"] = true;
  toLoadout();
  ASSERT_TRUE(ui().baseLayer()->transform().find("WeaponSelectPanel/infinite")->gameObject().activeSelf());
  tap("BaseLayer/WeaponSelectPanel/infinite");
  EXPECT_EQ(asked("bulletFree"), 1);
  EXPECT_FALSE(DataManager::isAdBullet());
  auto* trial = dynamic_cast<TrialPanel*>(ui().find(UIENum::TrialPanel));
  ASSERT_TRUE(trial);
  // Copied before "get" is tapped, because the panel may be gone afterwards.
  const int lent = trial->mGun;
  EXPECT_FALSE(DataManager::hasGun(lent));
  tap("DialogLayer/TrialPanel/get");
  EXPECT_EQ(asked("recommendGun"), 1);
  run->frames(3);
  EXPECT_NE(GameController::Instance(), nullptr);
  EXPECT_TRUE(DataManager::getGun1() == lent || DataManager::getGun2() == lent);
}

// The counterpart to the refused advert: a granted one skips the trial offer and goes straight to
// the fight with the ammunition flag set.
TEST_F(Menus, AGrantedUnlimitedAdvertStartsTheFightWithUnlimitedAmmunition) {
  DataManager::setStage(2);
  answers["bulletFree"] = true;
  toLoadout();
  tap("BaseLayer/WeaponSelectPanel/infinite");
  EXPECT_FALSE(dialogOpen(UIENum::TrialPanel));
  EXPECT_TRUE(DataManager::isAdBullet());
  run->frames(3);
  EXPECT_NE(GameController::Instance(), nullptr);
}

}  // namespace

namespace {

// Sets one environment variable for a scope and puts the old value back.
struct ScopedEnv {
  std::string name;
  // Empty when the variable was not set at all, which is different from being set to an empty
  // text; the destructor unsets it in the first case.
  std::optional<std::string> old;
  ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
    // Copied into a string, because the pointer from getenv may no longer be valid once the
    // environment is changed.
    if (const char* was = std::getenv(name.c_str())) old = was;
    // A null value means that the variable is to be absent for the scope.
    if (value) setenv(name.c_str(), value, 1);
    else unsetenv(name.c_str());
  }
  ~ScopedEnv() {
    if (old) setenv(name.c_str(), old->c_str(), 1);
    else unsetenv(name.c_str());
  }
};

}  // namespace

// The language is settled during the start, so each locale gets a run of its own. "C.UTF-8" names
// no language and must lead to English like "en_US.UTF-8".
TEST(FirstDesktopStart, ShowsEnglishUnlessTheSystemLocaleNamesChinese) {
  struct Case {
    const char* lang;
    int language;  // 0 English, 2 simplified Chinese
  };
  for (const Case c : {Case{"en_US.UTF-8", 0}, Case{"C.UTF-8", 0}, Case{"zh_CN.UTF-8", 2}}) {
    SCOPED_TRACE(c.lang);
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they are removed to let the case
    // decide. The three are declared before the run, so they are in place when it boots and are
    // put back after it has ended.
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", c.lang);
    // The desktop host of a whole-game run, with no channel setting.
    scenario::GameRun run(100000);
    run.boot();
    ASSERT_TRUE(run.frames(3));
    ASSERT_TRUE(GameManager::instance());
    EXPECT_EQ(GameManager::instance()->getLanguage(), c.language);
  }
}
