// The panel manager in real frames: base panels replace everything, dialogs stack with the mask
// just below the top one, one open and one close event per panel, dialogs closed first.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/template/Panel.h"
#include "game/core/EventManager.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIConfig.h"
#include "game/ui/UIManager.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Ev = Constant::EventEnum;

// The list of calls is static, so it records all panels in one common order. It also outlives a
// test, which is why the fixture clears it.
struct ProbePanel : UIBase {
  static inline std::vector<std::string> calls;
  void Show(const gs::Value::List& ps) override { calls.push_back("Show " + gameObject()->name() + " " + std::to_string(ps.size())); }
  void Hide() override { calls.push_back("Hide " + gameObject()->name()); }
};

struct Panels : gs::test::UiFixture {
  UIManager* ui = nullptr;
  std::vector<std::string> events;
  EventManager::ListenerId opened = 0, closed = 0;

  // Listeners and recorded calls are global, so both are emptied before anything is registered.
  // The probe type is registered before any panel that names it is opened.
  Panels() {
    EventManager::reset();
    ProbePanel::calls.clear();
    engine().system<gs::UIComponentTypes>().add<ProbePanel>("ProbePanel");
    auto& res = engine().system<gs::Resources>();
    // The comma operator runs init() before mDic is read. Every configured path then gets the same
    // one-component panel, so any id can be shown without its real layout.
    for (const auto& [id, row] : (UIConfig::init(), UIConfig::mDic)) {
      (void)id;
      res.put<gs::Panel>(row.path, gs::Panel::fromJson(R"({"components": [{"type": "ProbePanel"}],
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}})", row.path));
    }
    gs::GameObject* root = canvasObject;
    ui = root->addComponent<UIManager>();
    gs::GameObject* base = box("BaseLayer", {0, 0}, {1920, 1080});
    gs::GameObject* dialogs = box("DialogLayer", {0, 0}, {1920, 1080});
    // The mask is a child of the dialog layer itself, so its place among the dialogs is its
    // sibling position.
    gs::GameObject* mask = box("mask", {0, 0}, {1920, 1080}, dialogs);
    ui->setLayers(base, dialogs, mask);
    // The listeners capture this fixture and write into its events list.
    opened = EventManager::Instance().Register(Ev::UIOpen, [this](const EventArgs& e) { events.push_back("open " + e.get<std::string>(0)); });
    closed = EventManager::Instance().Register(Ev::UIClose, [this](const EventArgs& e) { events.push_back("close " + e.get<std::string>(0)); });
    h.frames(1);
  }
  // Runs while the members are still alive, so no listener is left holding a fixture that is gone.
  ~Panels() { EventManager::reset(); }

  // Lists the layer's children from first to last, the mask included, so the top dialog is the
  // last name.
  std::vector<std::string> dialogOrder() {
    std::vector<std::string> names;
    for (gs::Transform* c : ui->dialogLayer()->transform().children()) names.push_back(c->gameObject().name());
    return names;
  }
};

TEST(UIManager, TheMaskSitsJustBelowTheTopDialog) {
  Panels p;
  p.ui->Show(UIENum::Home);
  p.ui->Show(UIENum::SettingPanel);
  EXPECT_TRUE(p.ui->mask()->activeSelf());
  // Home is a base panel and does not appear among the dialogs.
  EXPECT_EQ(p.dialogOrder(), (std::vector<std::string>{"mask", "SettingPanel"}));
  p.ui->Show(UIENum::HelpPanel);
  EXPECT_EQ(p.dialogOrder(), (std::vector<std::string>{"SettingPanel", "mask", "HelpPanel"}));
  // Only dialogs are counted: Home is open as well, yet the count is 2.
  EXPECT_EQ(p.ui->getUICount(), 2);
  p.ui->Pop();
  // The mask has moved below the remaining dialog at once; no frame runs between Pop and this
  // check.
  EXPECT_EQ(p.dialogOrder(), (std::vector<std::string>{"mask", "SettingPanel"}));
  EXPECT_TRUE(p.ui->mask()->activeSelf());
  p.ui->Pop();
  EXPECT_EQ(p.dialogOrder(), (std::vector<std::string>{"mask"}));
  EXPECT_FALSE(p.ui->mask()->activeSelf());
  // Home stays open too: the calls checked below hold no "Hide Home". Pop closes dialogs, not the
  // base panel.
  p.ui->Pop();  // nothing open: only the mask is looked at
  EXPECT_FALSE(p.ui->mask()->activeSelf());
  EXPECT_EQ(ProbePanel::calls, (std::vector<std::string>{"Show Home 0", "Show SettingPanel 0", "Show HelpPanel 0",
                                                         "Hide HelpPanel", "Hide SettingPanel"}));
}

TEST(UIManager, TheSameDialogOpensOnce) {
  Panels p;
  gs::LogCapture log;
  EXPECT_NE(p.ui->Show(UIENum::PausePanel), nullptr);
  // A repeated Show returns null, and the checks below pin down the rest: the count stays at 1, no
  // second open event is sent and a message is logged.
  EXPECT_EQ(p.ui->Show(UIENum::PausePanel), nullptr);
  EXPECT_EQ(p.ui->getUICount(), 1);
  EXPECT_EQ(p.events, (std::vector<std::string>{"open PausePanel"}));
  EXPECT_TRUE(log.contains("UIMamager show UI is already showing: prefabs/ui/panel/PausePanel"));
  p.ui->Pop();
  // A frame passes between closing and opening again.
  p.h.frames(1);
  EXPECT_NE(p.ui->Show(UIENum::PausePanel), nullptr) << "closed, it opens again";
}

TEST(UIManager, ABasePanelClosesDialogsFirstThenTheOldBase) {
  Panels p;
  p.ui->Show(UIENum::LevelSelectPanel);
  p.ui->Show(UIENum::Weapondec, {gs::Value(5)});
  p.ui->Show(UIENum::bulletPanel, {gs::Value(5)});
  // Drops what the set-up recorded, so the lists below hold only the effects of the last Show.
  p.events.clear();
  ProbePanel::calls.clear();
  p.ui->Show(UIENum::WeaponSelectPanel, {gs::Value(false)});
  // Dialogs close in the order they were opened, the lower one first, and not from the top as
  // repeated Pop calls would. The old base follows, and the new panel's open event comes last.
  EXPECT_EQ(p.events, (std::vector<std::string>{"close Weapondec", "close bulletPanel", "close LevelSelectPanel",
                                                "open WeaponSelectPanel"}));
  EXPECT_EQ(ProbePanel::calls, (std::vector<std::string>{"Show WeaponSelectPanel 1"})) << "no Hide when cleared";
  // The new base panel is open but does not count as a dialog.
  EXPECT_EQ(p.ui->getUICount(), 0);
  EXPECT_FALSE(p.ui->mask()->activeSelf());
  // The layer's children are looked at a frame later, whereas the events, the count and the mask
  // above are already right when Show returns.
  p.h.frames(1);
  ASSERT_EQ(p.ui->baseLayer()->transform().childCount(), 1);
  EXPECT_EQ(p.ui->baseLayer()->transform().child(0)->gameObject().name(), "WeaponSelectPanel");
}

TEST(UIManager, PanelNamesAndIdsMatch) {
  UIConfig::init();
  for (const auto& [id, row] : UIConfig::mDic) {
    const std::string name = UIENumName(id);
    // The last part of the path must equal the enum name: "prefabs/ui/panel/PausePanel" belongs to
    // PausePanel. A renamed panel file or enum entry fails here.
    EXPECT_EQ(row.path.substr(row.path.rfind('/') + 1), name);
    EXPECT_EQ(UIENumFromName(name), id);
  }
  EXPECT_FALSE(UIENumFromName("pausepanel").has_value()) << "names match exactly";
}

}  // namespace
