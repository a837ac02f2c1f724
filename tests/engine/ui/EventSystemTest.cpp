// Touches through Input and the event system: clicks, drags, hover, several fingers, and whether a
// touch lies over the UI.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace gs::test {
namespace {

// Feeds pointer presses, moves and lifts into Input, runs frames so that the event system handles
// them, and checks which handlers were called. ButtonFixture adds one button whose listener counts
// clicks; tap and drag cover whole gestures, while tests that need exact frames call pointerDown,
// pointerMove and pointerUp themselves. The order is to set the pointer state first and run a
// frame next, since the checks read what that frame did. The listener captures the fixture's
// address, so a fixture must not be copied or moved.
struct ButtonFixture : UiFixture {
  ButtonFixture() {
    button = box("ok", {-300, 0}, {200, 100});
    button->addComponent<Image>();
    okButton = button->addComponent<Button>();
    okButton->onClick().addListener([this] { ++clicks; });
  }
  GameObject* button;
  Button* okButton;
  int clicks = 0;
};

TEST(EventSystem, AClickOnAButtonCallsItsListenersAndAClickBesideItDoesNot) {
  ButtonFixture ui;
  ui.tap(ui.centreOf(ui.button));
  EXPECT_EQ(ui.clicks, 1);
  // The button reaches 100 units from its centre, so a point 150 to the right lies beside it.
  ui.tap(ui.centreOf(ui.button) + Vec2{150, 0});
  EXPECT_EQ(ui.clicks, 1) << "beside the button";
  ui.tap({5, 5});
  EXPECT_EQ(ui.clicks, 1) << "on empty canvas";
}

TEST(EventSystem, PressingThenLeavingTheButtonBeforeLiftingIsNoClick) {
  ButtonFixture ui;
  Vec2 c = ui.centreOf(ui.button);
  // The press lands on the button but the lift comes 400 to the right, well outside it.
  ui.drag(c, c + Vec2{400, 0});
  EXPECT_EQ(ui.clicks, 0);
  // Wandering off and coming back still clicks: the finger lifts over the pressed button.
  ui.drag(c, c + Vec2{30, 0});
  // 30 from the centre is still inside the half width of 100, so moving during a press does not by
  // itself cancel the click.
  EXPECT_EQ(ui.clicks, 1);
}

TEST(EventSystem, ClicksArriveBeforeComponentsUpdateInTheSameFrame) {
  struct Watcher : Component {
    ButtonFixture* ui = nullptr;
    // Starts at -1, which tells an update that never ran from one that saw no clicks.
    int seenAtUpdate = -1;
    void update() override { seenAtUpdate = ui->clicks; }
  };
  ButtonFixture ui;
  auto* w = ui.canvasObject->addComponent<Watcher>();
  w->ui = &ui;
  Vec2 c = ui.centreOf(ui.button);
  ui.input().pointerDown(0, c);
  ui.h.frames(1);
  // Just one frame follows the lift. Had the click been delivered after the components' update,
  // the watcher would have seen 0 in that frame.
  ui.input().pointerUp(0, c);
  ui.h.frames(1);
  EXPECT_EQ(w->seenAtUpdate, 1);
}

TEST(EventSystem, ADisabledOrBlockedButtonIsNotClicked) {
  ButtonFixture ui;
  Vec2 c = ui.centreOf(ui.button);
  ui.okButton->setInteractable(false);
  ui.tap(c);
  EXPECT_EQ(ui.clicks, 0);
  ui.okButton->setInteractable(true);
  // The group sits on the canvas object, above the button, so its flag has to reach down to
  // descendants.
  auto* group = ui.canvasObject->addComponent<CanvasGroup>();
  group->setInteractable(false);
  ui.tap(c);
  EXPECT_EQ(ui.clicks, 0) << "a canvas group above forbids it";
  // With both flags back on, the same tap counts, which shows that the flags and not the position
  // stopped the earlier ones.
  group->setInteractable(true);
  ui.tap(c);
  EXPECT_EQ(ui.clicks, 1);
}

TEST(EventSystem, IsPointerOverGameObjectPerFinger) {
  ButtonFixture ui;
  GameObject* label = ui.box("label", {300, 0}, {200, 100});
  label->addComponent<Text>("not a hit target");
  Vec2 overButton = ui.centreOf(ui.button), overLabel = ui.centreOf(label), empty{1800, 1000};
  EventSystem& es = ui.events();
  // Three fingers go down in the same frame, each over something different; the ids keep their
  // answers apart.
  ui.input().pointerDown(0, overButton);
  ui.input().pointerDown(1, empty);
  ui.input().pointerDown(2, overLabel);
  ui.h.frames(1);
  EXPECT_TRUE(es.isPointerOverGameObject(0));
  EXPECT_FALSE(es.isPointerOverGameObject(1)) << "empty canvas";
  EXPECT_FALSE(es.isPointerOverGameObject(2)) << "texts let touches through by default";
  EXPECT_FALSE(es.isPointerOverGameObject(7)) << "a finger that is not down";
  // Fingers move: the answer follows each one.
  ui.input().pointerMove(0, empty);
  ui.input().pointerMove(1, overButton);
  ui.h.frames(1);
  EXPECT_FALSE(es.isPointerOverGameObject(0));
  EXPECT_TRUE(es.isPointerOverGameObject(1));
  // Finger 0 pressed on the button but lifts over empty canvas, and finger 1 did the reverse, so
  // neither makes a click: press and lift must meet on the same button.
  ui.input().pointerUp(0, empty);
  ui.input().pointerUp(1, overButton);
  ui.input().pointerUp(2, overLabel);
  ui.h.frames(2);
  EXPECT_FALSE(es.isPointerOverGameObject(1)) << "no touch any more";
  EXPECT_EQ(ui.clicks, 0) << "finger 1 pressed on empty canvas and lifted over the button";
}

TEST(EventSystem, TwoFingersClickTwoButtonsAtOnce) {
  ButtonFixture ui;
  GameObject* other = ui.box("other", {300, 0}, {200, 100});
  other->addComponent<Image>();
  int otherClicks = 0;
  other->addComponent<Button>()->onClick().addListener([&] { ++otherClicks; });
  Vec2 a = ui.centreOf(ui.button), b = ui.centreOf(other);
  ui.input().pointerDown(0, a);
  // Ids 0 and 3 leave a gap, so a finger's id cannot be taken for its place among the fingers that
  // are down.
  ui.input().pointerDown(3, b);
  ui.h.frames(1);
  // The second button is clicked while the first is still held: each finger carries its own press.
  ui.input().pointerUp(3, b);
  ui.h.frames(1);
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(ui.clicks, 0) << "finger 0 is still down";
  ui.input().pointerUp(0, a);
  ui.h.frames(1);
  EXPECT_EQ(ui.clicks, 1);
}

TEST(EventSystem, TheWidgetDrawnLastIsHitFirst) {
  UiFixture ui;
  std::vector<std::string> clicked;
  // Both widgets share position and size, so the order of siblings alone decides between them. The
  // name is captured as a pointer, which stays valid because string literals are passed in.
  auto make = [&](const char* name) {
    GameObject* go = ui.box(name, {0, 0}, {300, 300});
    go->addComponent<Image>();
    go->addComponent<Button>()->onClick().addListener([&clicked, name] { clicked.push_back(name); });
    return go;
  };
  GameObject* lower = make("lower");
  GameObject* upper = make("upper");
  Vec2 c = ui.centreOf(lower);
  ui.tap(c);
  // An assertion that stops the test, because back() on an empty vector is undefined.
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked.back(), "upper");
  // As first sibling it is drawn before the other one and so lies beneath it for touches too.
  upper->transform().setAsFirstSibling();
  ui.tap(c);
  EXPECT_EQ(clicked.back(), "lower") << "sibling order decides";
  lower->setActive(false);
  ui.tap(c);
  EXPECT_EQ(clicked.back(), "upper") << "an inactive widget takes no hits";
  auto* g = upper->addComponent<CanvasGroup>();
  // The lower widget is still inactive, so once the upper one lets touches through nothing is left
  // to hit.
  g->setBlocksRaycasts(false);
  EXPECT_FALSE(ui.engine().system<UISystem>().hitsAnything(c));
}

TEST(EventSystem, ClicksOnAChildReachTheButtonAbove) {
  ButtonFixture ui;
  // The icon's image takes the hit, but it has no click handler, so the event goes up to the
  // button on its parent.
  GameObject* icon = ui.box("icon", {0, 0}, {40, 40}, ui.button);
  icon->addComponent<Image>();
  ui.tap(ui.centreOf(icon));
  EXPECT_EQ(ui.clicks, 1);
}

// The button-layout editor's way of moving a button: by the pointer's movement.
struct DragMover : Component, IDragHandler {
  // The delta is the movement since the previous event, not since the press, so adding up the
  // calls gives the whole drag. It is applied in screen pixels, not in canvas units.
  void onDrag(PointerEventData& e) override { transform().translate(e.delta); }
};

TEST(EventSystem, ADragMovesARectangleByThePointersMovement) {
  // Two output sizes, 1920 x 1080 and 960 x 540, give two canvas scales; a mix-up of pixels and
  // canvas units would pass unnoticed at a scale of one.
  for (int size : {1920, 960}) {
    UiFixture ui(size, size * 9 / 16);
    GameObject* go = ui.box("btn", {0, 0}, {150, 150});
    go->addComponent<Image>();
    go->addComponent<DragMover>();
    Vec2 start = ui.centreOf(go);
    Vec2 before = rectOf(*go).anchoredPosition();
    ui.drag(start, start + Vec2{120, -45});
    EXPECT_NEAR(ui.centreOf(go).x, start.x + 120, 0.01f);
    EXPECT_NEAR(ui.centreOf(go).y, start.y - 45, 0.01f);
    // Dividing by the scale turns pixels into canvas units: at half scale the 120 pixels are 240
    // units.
    float s = ui.canvas->scaleFactor();
    EXPECT_NEAR(rectOf(*go).anchoredPosition().x - before.x, 120 / s, 0.01f) << "in canvas units";
  }
}

TEST(EventSystem, EnterAndExitFollowTheFinger) {
  struct Hover : Component, IPointerEnterHandler, IPointerExitHandler {
    std::vector<std::string> log;
    void onPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void onPointerExit(PointerEventData&) override { log.push_back("exit"); }
  };
  UiFixture ui;
  GameObject* go = ui.box("hover", {0, 0}, {200, 200});
  go->addComponent<Image>();
  auto* h = go->addComponent<Hover>();
  Vec2 c = ui.centreOf(go);
  // The finger is left down at the end of this drag, so the move below can bring the same touch
  // back over the widget.
  ui.drag(c, c + Vec2{500, 0}, 2, 0, false);
  EXPECT_EQ(h->log, (std::vector<std::string>{"enter", "exit"}));
  ui.input().pointerMove(0, c);
  ui.h.frames(1);
  // The lift happens over the widget; the exit comes from the touch ending, not from a move.
  ui.input().pointerUp(0, c);
  ui.h.frames(1);
  EXPECT_EQ(h->log, (std::vector<std::string>{"enter", "exit", "enter", "exit"})) << "a lifted finger leaves";
}

TEST(EventSystem, AHandlerThatDestroysItsButtonIsSafe) {
  ButtonFixture ui;
  // Listeners run in the order they were added: the fixture's counter first, then this one, which
  // destroys the button during its own click. The counter added last must no longer run, so the
  // total stays 1.
  ui.okButton->onClick().addListener([&] { destroyImmediate(ui.button); });
  ui.okButton->onClick().addListener([&] { ++ui.clicks; });
  ui.tap(ui.centreOf(ui.button));
  EXPECT_EQ(ui.clicks, 1) << "the listeners after the destroying one do not run on a dead button";
  // Further frames let the event system work on after the button it last dealt with has gone.
  ui.h.frames(2);
}

}  // namespace
}  // namespace gs::test
