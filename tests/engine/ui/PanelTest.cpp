// Panels from JSON: the tree, widgets and their fields, bindings to the panel's handlers, and the
// messages for files that are wrong.
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/template/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace gs::test {
namespace {

// What a game panel looks like to the binding: handlers declared by name when it is made.
struct TestPanel : Component {
  std::vector<std::string> clicks;
  std::vector<float> speeds;
  std::vector<bool> sounds;
  // -1 means awake has not run, which a count of 0 could not tell apart from a panel without
  // children.
  int awakeChildren = -1;
  // The handlers are registered in the constructor, so they already exist when instantiate checks
  // that each binding in the JSON names one. Each handler converts the Value to the type its test
  // compares.
  TestPanel() {
    onMessage("onButtonClick", [this](const Value& v) { clicks.push_back(v.asString()); });
    onMessage("onSpeed", [this](const Value& v) { speeds.push_back(v.asFloat()); });
    onMessage("onSound", [this](const Value& v) { sounds.push_back(v.asBool()); });
  }
  // Records how many direct children exist at this moment, which shows whether awake runs before
  // or after the tree is built.
  void awake() override { awakeChildren = transform().childCount(); }
};

// The tests look parts up by these names, and the toggle's `graphic` and the slider's `fill` refer
// to children by name too, so renaming a node means changing both. The bindings come in two forms:
// a bare handler name, as in the toggle, or an object with `call` and an optional `arg`. A click
// passes its `arg`, while a value widget passes its new value.
const char* kPanel = R"({
  "name": "Settings",
  "components": [{"type": "TestPanel"}],
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
  "children": [
    {"name": "close", "rect": {"anchor": [1, 1], "pivot": [1, 1], "pos": [-20, -20], "size": [120, 120]},
     "image": {"color": "#cc3333"},
     "button": {"onClick": {"call": "onButtonClick", "arg": "close"}},
     "children": [{"name": "icon", "rect": {"size": [60, 60]}, "image": {"color": [1, 1, 1, 0.5]}}]},
    {"name": "sound", "rect": {"pos": [-300, 0], "size": [80, 80]}, "image": {},
     "toggle": {"isOn": true, "graphic": "check", "onValueChanged": "onSound"},
     "children": [{"name": "check", "rect": {"size": [50, 50]}, "image": {"color": "#000000"}}]},
    {"name": "speed", "rect": {"pos": [100, 0], "size": [400, 40]}, "image": {},
     "slider": {"min": 0, "max": 10, "wholeNumbers": true, "value": 2, "fill": "fill", "onValueChanged": {"call": "onSpeed"}},
     "children": [{"name": "fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "image": {"color": "#33cc33"}}]},
    {"name": "hint", "active": false, "rect": {"pos": [0, -300], "size": [600, 60]},
     "text": {"text": "Drag the buttons", "size": 32, "align": "middleCenter"}}
  ]
})";

// TestPanel is registered before any panel is built, because the JSON names components by type and
// an unregistered name is an error.
struct PanelFixture : UiFixture {
  PanelFixture() { engine().system<UIComponentTypes>().add<TestPanel>("TestPanel"); }
  // Parsing and instantiating can each fail, and both report through the same `error`, so a null
  // result covers either stage. The source path matters even though no file is read: it appears in
  // messages, and its file name becomes the root's name when the JSON gives none, here "Settings".
  GameObject* build(const std::string& json, std::string* error = nullptr, const std::string& source = "test/Settings.json") {
    auto panel = Panel::fromJson(json, source, error);
    return panel ? panel->instantiate(canvasObject->transform(), error) : nullptr;
  }
};

TEST(Panel, BuildsTheTreeWithItsWidgetsAndFields) {
  PanelFixture ui;
  GameObject* root = ui.build(kPanel);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Settings");
  auto* panel = root->getComponent<TestPanel>();
  ASSERT_NE(panel, nullptr);
  // The four are close, sound, speed and hint. The inactive hint counts, and the nested icon,
  // check and fill do not.
  EXPECT_EQ(panel->awakeChildren, 4) << "the panel wakes with its whole tree in place";
  // Screens find their parts by name.
  Transform* icon = root->transform().find("close/icon");
  ASSERT_NE(icon, nullptr);
  // The colour was given as an array of four numbers, so the alpha of 0.5 must survive, unlike the
  // hex strings used elsewhere in the panel.
  EXPECT_EQ(icon->gameObject().getComponent<Image>()->color(), Color(1, 1, 1, 0.5f));
  EXPECT_EQ(root->transform().child(1)->gameObject().name(), "sound");
  // find also returns inactive objects, which lets a screen fetch a hidden part and show it later.
  EXPECT_FALSE(root->transform().find("hint")->gameObject().activeSelf());
  EXPECT_EQ(root->transform().find("hint")->gameObject().getComponent<Text>()->text(), "Drag the buttons");
  auto* slider = root->transform().find("speed")->gameObject().getComponent<Slider>();
  EXPECT_EQ(slider->value(), 2);
  EXPECT_TRUE(slider->wholeNumbers());
  // World rectangles are read after a layout pass.
  ui.layout();
  Rect r = rectOf(root->transform().find("close")->gameObject()).worldRect();
  // Anchor and pivot are both the top-right corner and the position is -20, -20. At 1920 x 1080
  // the scale is 1, so the edges lie at 1900 and 1060.
  EXPECT_NEAR(r.xMax(), 1920 - 20, 0.01f);
  EXPECT_NEAR(r.yMax(), 1080 - 20, 0.01f);
}

TEST(Panel, AClickCallsTheBoundHandlerWithItsName) {
  PanelFixture ui;
  GameObject* root = ui.build(kPanel);
  ASSERT_NE(root, nullptr);
  auto* panel = root->getComponent<TestPanel>();
  ui.tap(ui.centreOf(&root->transform().find("close")->gameObject()));
  EXPECT_EQ(panel->clicks, (std::vector<std::string>{"close"}));
  // The icon has an image but no button, so the click has to travel up to its parent, whose
  // handler then adds a second entry.
  ui.tap(ui.centreOf(&root->transform().find("close/icon")->gameObject()));
  EXPECT_EQ(panel->clicks.size(), 2u) << "a press on the icon is a press on its button";
  // This point near the bottom-left corner lies outside the widgets, so the count must not move.
  ui.tap({100, 100});
  EXPECT_EQ(panel->clicks.size(), 2u);
}

TEST(Panel, ValueWidgetsPassTheirNewValues) {
  PanelFixture ui;
  GameObject* root = ui.build(kPanel);
  ASSERT_NE(root, nullptr);
  auto* panel = root->getComponent<TestPanel>();
  GameObject* sound = &root->transform().find("sound")->gameObject();
  // The toggle starts on, so its graphic is shown.
  EXPECT_TRUE(root->transform().find("sound/check")->gameObject().getComponent<Image>()->enabled());
  ui.tap(ui.centreOf(sound));
  // The list holds a single false, from the tap. Setting `isOn` to true while building did not
  // call the handler, or a true would come first.
  EXPECT_EQ(panel->sounds, (std::vector<bool>{false}));
  Rect track = rectOf(root->transform().find("speed")->gameObject()).worldRect();
  // The slider runs from 0 to 10, so a tap at 70 % of its width gives 7. Whole numbers make the
  // result exact, which allows the plain comparison below, and the starting value 2 is not
  // reported.
  ui.tap({track.x + track.width * 0.7f, track.center().y});
  EXPECT_EQ(panel->speeds, (std::vector<float>{7}));
}

TEST(Panel, EachInstanceIsItsOwn) {
  PanelFixture ui;
  // The panel is parsed once and instantiated twice, so the two trees share their source but must
  // not share handlers or recorded clicks.
  auto panel = Panel::fromJson(kPanel, "test/Settings.json");
  GameObject* a = panel->instantiate(ui.canvasObject->transform());
  GameObject* b = panel->instantiate(ui.canvasObject->transform());
  ASSERT_TRUE(a && b);
  // Both instances fill the canvas and lie exactly over each other. The later sibling is on top,
  // so the tap belongs to b although a has a button at the same place.
  ui.tap(ui.centreOf(&b->transform().find("close")->gameObject()));
  EXPECT_TRUE(a->getComponent<TestPanel>()->clicks.empty()) << "b is on top and took the click";
  EXPECT_EQ(b->getComponent<TestPanel>()->clicks.size(), 1u);
}

// One faulty panel with the message it must produce.
struct BadCase {
  const char* what;
  const char* json;
  const char* message;  // a part of the expected error
};

// The messages name nodes by their path from the root. None of these roots has a name, so the path
// starts with "Settings", taken from the default source in build. The first row also expects the
// file's path in front, while the others check only the part specific to their fault. The two
// range cases are valid JSON numbers that fit a double but not the field: 1e30 exceeds an int and
// 1e300 exceeds a float.
const BadCase kBad[] = {
    {"a handler no component offers",
     R"({"components": [{"type": "TestPanel"}], "children": [{"name": "close", "image": {},
         "button": {"onClick": {"call": "onButtonClik", "arg": "close"}}}]})",
     "test/Settings.json: node \"Settings/close\": button onClick calls \"onButtonClik\", which no component of the instance handles"},
    {"a binding without a panel component",
     R"({"children": [{"name": "ok", "button": {"onClick": {"call": "onButtonClick", "arg": "ok"}}}]})",
     "node \"Settings/ok\": button onClick calls \"onButtonClick\""},
    {"a misspelt field", R"({"children": [{"name": "bar", "image": {"colour": "#fff"}}]})",
     "node \"Settings/bar\": \"image\" has an unknown field \"colour\""},
    {"a reference to a missing child",
     R"({"children": [{"name": "speed", "slider": {"fill": "Fill Area/Fill"}}]})",
     "node \"Settings/speed\": fill \"Fill Area/Fill\": no object \"Fill Area\" under \"Settings/speed\""},
    {"a wrong kind of value", R"({"children": [{"name": "t", "text": {"size": "big"}}]})",
     "node \"Settings/t\": \"size\" must be a whole number"},
    {"a whole number out of range", R"({"children": [{"name": "t", "text": {"size": 1e30}}]})",
     "node \"Settings/t\": \"size\" is out of range"},
    {"a number beyond a float", R"({"children": [{"name": "s", "slider": {"max": 1e300}}]})",
     "node \"Settings/s\": \"max\" is out of range"},
    {"an unknown component type", R"({"components": [{"type": "NoSuchPanel"}]})",
     "component type \"NoSuchPanel\" is not registered"},
    {"a bad choice", R"({"children": [{"name": "i", "image": {"type": "tiled"}}]})",
     "\"type\" is \"tiled\"; expected one of \"simple\", \"sliced\", \"filled\""},
};

TEST(Panel, AWrongFileFailsWithAMessageNamingTheFileAndTheWidget) {
  for (const BadCase& c : kBad) {
    PanelFixture ui;
    // Counted before building, so the comparison afterwards does not depend on what the fixture
    // itself puts under the canvas.
    size_t before = ui.canvasObject->transform().children().size();
    LogCapture log;
    std::string error;
    EXPECT_EQ(ui.build(c.json, &error), nullptr) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << "\n got: " << error;
    EXPECT_TRUE(log.contains(c.message)) << c.what << ": the reason is logged";
    // A destroyed object may stay until the end of a frame, so one frame runs before the children
    // are counted again.
    ui.h.frames(1);
    EXPECT_EQ(ui.canvasObject->transform().children().size(), before) << c.what << ": nothing is left behind";
  }
}

TEST(Panel, FilesAreFoundByResourcePath) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() + "/prefabs/ui/panel");
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before anything tries to load it.
  std::ofstream(dir.file("prefabs/ui/panel/Home.json")) << R"({"children": [{"name": "start", "image": {}}]})";
  // The array and the object are left open, so parsing fails although the file is found.
  std::ofstream(dir.file("prefabs/ui/panel/Broken.json")) << R"({"children": [)";
  EngineConfig config = sized(1920, 1080);
  // The assets folder is set before the engine is made from this config, and resource paths are
  // resolved inside it.
  config.assetsDir = dir.path();
  HeadlessEngine h(config);
  GameObject* canvas = h.scene().createObject("Canvas");
  canvas->addComponent<Canvas>();
  std::string error;
  // The path has no extension. The loader adds ".json", which is why the messages further down
  // show it.
  GameObject* home = Panel::instantiate(h.engine, "prefabs/ui/panel/Home", canvas->transform(), &error);
  ASSERT_NE(home, nullptr) << error;
  EXPECT_EQ(home->name(), "Home") << "named after the file";
  EXPECT_NE(home->transform().find("start"), nullptr);
  LogCapture log;
  EXPECT_EQ(Panel::instantiate(h.engine, "prefabs/ui/panel/Broken", canvas->transform(), &error), nullptr);
  EXPECT_TRUE(log.contains("prefabs/ui/panel/Broken.json: not valid JSON"));
  EXPECT_EQ(Panel::instantiate(h.engine, "prefabs/ui/panel/Missing", canvas->transform(), &error), nullptr);
  // `error` is reused from the Broken call, so looking for the Missing path also proves that the
  // text was replaced.
  EXPECT_NE(error.find("prefabs/ui/panel/Missing.json"), std::string::npos);
}

TEST(Panel, LayoutGroupsAndPressAndReleaseEvents) {
  PanelFixture ui;
  GameObject* root = ui.build(R"({
    "components": [{"type": "TestPanel"}],
    "children": [{"name": "row", "rect": {"size": [700, 120]},
      "layout": {"type": "horizontal", "spacing": 20, "padding": [10, 10, 10, 10]},
      "children": [
        {"name": "left", "rect": {"size": [100, 100]}, "image": {},
         "events": {"pointerDown": {"call": "onButtonClick", "arg": "leftdown"},
                    "pointerUp": {"call": "onButtonClick", "arg": "leftup"}}},
        {"name": "right", "rect": {"size": [100, 100]}, "image": {}}]}]})");
  ASSERT_NE(root, nullptr);
  ui.layout();
  Rect left = rectOf(root->transform().find("row/left")->gameObject()).worldRect();
  Rect right = rectOf(root->transform().find("row/right")->gameObject()).worldRect();
  Rect row = rectOf(root->transform().find("row")->gameObject()).worldRect();
  // The row's left padding is 10, so the first child starts 10 in from the row's edge. The second
  // starts after the first's 100 units and the spacing of 20, at 130 from the row's edge.
  EXPECT_NEAR(left.x, row.x + 10, 0.01f);
  EXPECT_NEAR(right.x, left.xMax() + 20, 0.01f);
  auto* panel = root->getComponent<TestPanel>();
  // The press and the release are sent separately with a frame after each, because a whole tap
  // would not show which of the two called the handler.
  ui.input().pointerDown(0, left.center());
  ui.h.frames(1);
  EXPECT_EQ(panel->clicks, (std::vector<std::string>{"leftdown"})) << "on press, not on click";
  ui.input().pointerUp(0, left.center());
  ui.h.frames(1);
  EXPECT_EQ(panel->clicks, (std::vector<std::string>{"leftdown", "leftup"}));
}

TEST(Panel, TemplateRowsAreMadeOnDemandAndReachThePanel) {
  PanelFixture ui;
  // The row has no component of its own, so its button has to find onButtonClick on the panel at
  // the root. This works only when the row is put under an instance of that panel.
  auto panel = Panel::fromJson(R"({
    "components": [{"type": "TestPanel"}],
    "children": [{"name": "list", "rect": {"size": [400, 600]}, "layout": {"type": "vertical", "spacing": 10},
      "children": [{"name": "row", "template": true, "rect": {"size": [400, 150]}, "image": {},
                    "button": {"onClick": {"call": "onButtonClick", "arg": "row"}},
                    "children": [{"name": "price", "text": {"text": "0"}}]}]}]})",
                               "test/List.json");
  ASSERT_TRUE(panel);
  GameObject* root = panel->instantiate(ui.canvasObject->transform());
  ASSERT_NE(root, nullptr);
  Transform* list = root->transform().find("list");
  EXPECT_EQ(list->childCount(), 0) << "a template is not built with the panel";
  std::string error;
  // The template is named by its path in the JSON, while the parent is a live transform of the
  // instance. Each call makes a separate row.
  GameObject* first = panel->instantiateTemplate("list/row", *list, &error);
  GameObject* second = panel->instantiateTemplate("list/row", *list, &error);
  ASSERT_TRUE(first && second) << error;
  // Renaming the row does not change what its button sends: the argument was fixed in the JSON, so
  // the click below still reports "row".
  second->setName("E_Gun7");
  second->transform().find("price")->gameObject().getComponent<Text>()->setText("1500");
  ui.layout();
  // y grows upwards and the rows run downwards, so the first row's bottom edge minus the second
  // row's top edge is the spacing of 10.
  EXPECT_NEAR(rectOf(*first).worldRect().y - rectOf(*second).worldRect().yMax(), 10, 0.01f);
  ui.tap(ui.centreOf(second));
  EXPECT_EQ(root->getComponent<TestPanel>()->clicks, (std::vector<std::string>{"row"}));
  // An unknown template path gives null and a message, as a panel that cannot be built does.
  EXPECT_EQ(panel->instantiateTemplate("list/nothing", *list, &error), nullptr);
  EXPECT_NE(error.find("no node \"list/nothing\""), std::string::npos) << error;
}

}  // namespace
}  // namespace gs::test
