// Widget listeners that belong to another object: once their owner is destroyed they are never
// called again, and one warning tells that the owner forgot to remove them.
#include <functional>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace gs::test {
namespace {

// Stands for a screen that listens to a widget it does not own.
struct Screen : Component {
  // The owner keeps its own tally as well, so a call that still reached a destroyed screen would
  // write into that dead object.
  int calls = 0;
  // `heard` points at a variable of the test, not of the screen, so the test can still read the
  // count after the screen is gone.
  void hear(int* heard) {
    ++*heard;
    ++calls;
  }
};

// Makes a widget, adds one listener owned by `owner` that counts into `heard` and the owner, and hands
// back how to fire the widget's event the way a player or the game would.
using Fire = std::function<void()>;
// One row per widget event. `eventName` is the exact prefix of the warning the test looks for, so
// it has to match the name the event logs. `make` builds the widget inside the given fixture, and
// the Fire it returns holds pointers into that fixture, so it must not be called after the fixture
// ends.
struct WidgetCase {
  const char* name;
  const char* eventName;
  std::function<Fire(UiFixture&, Screen*, int* heard)> make;
};

// The centre is worked out at each firing rather than when the widget is made, so the tap follows
// the widget's current rectangle. `ui` is captured by reference.
Fire tapOn(UiFixture& ui, GameObject* go) {
  return [&ui, go] { ui.tap(ui.centreOf(go)); };
}

const WidgetCase kCases[] = {
    {"button", "Button.onClick",
     [](UiFixture& ui, Screen* owner, int* heard) {
       GameObject* go = ui.box("ok", {0, 0}, {200, 100});
       go->addComponent<Image>();
       // The lambda's capture tells the event nothing about lifetime. The second argument to
       // addListener is what ties the listener to its owner.
       go->addComponent<Button>()->onClick().addListener([owner, heard] { owner->hear(heard); }, owner);
       return tapOn(ui, go);
     }},
    {"toggle", "Toggle.onValueChanged",
     [](UiFixture& ui, Screen* owner, int* heard) {
       GameObject* go = ui.box("sound", {0, 0}, {80, 80});
       go->addComponent<Image>();
       go->addComponent<Toggle>()->onValueChanged().addListener([owner, heard](bool) { owner->hear(heard); }, owner);
       return tapOn(ui, go);
     }},
    {"slider", "Slider.onValueChanged",
     [](UiFixture& ui, Screen* owner, int* heard) {
       auto* s = ui.box("volume", {0, 0}, {400, 40})->addComponent<Slider>();
       s->onValueChanged().addListener([owner, heard](float) { owner->hear(heard); }, owner);
       // Below 0.5 the value goes to 0.9, otherwise to 0.1, so each firing is a real change: after
       // 0.9 comes 0.1, then 0.9 again.
       return Fire([s] { s->setValue(s->value() < 0.5f ? 0.9f : 0.1f); });
     }},
    {"scrollbar", "Scrollbar.onValueChanged",
     [](UiFixture& ui, Screen* owner, int* heard) {
       auto* b = ui.box("bar", {0, 0}, {40, 400})->addComponent<Scrollbar>();
       b->onValueChanged().addListener([owner, heard](float) { owner->hear(heard); }, owner);
       return Fire([b] { b->setValue(b->value() < 0.5f ? 0.9f : 0.1f); });
     }},
    {"dropdown", "Dropdown.onValueChanged",
     [](UiFixture& ui, Screen* owner, int* heard) {
       auto* d = ui.box("language", {0, 0}, {300, 60})->addComponent<Dropdown>();
       d->addOptions({"English", "Deutsch"});
       d->onValueChanged().addListener([owner, heard](int) { owner->hear(heard); }, owner);
       // With two options this flips the index between 0 and 1, so it stays in range and differs
       // from the current value each time.
       return Fire([d] { d->setValue(1 - d->value()); });
     }},
    {"event trigger", "EventTrigger.pointerDown",
     [](UiFixture& ui, Screen* owner, int* heard) {
       GameObject* go = ui.box("fire", {0, 0}, {200, 200});
       go->addComponent<Image>();
       // A tap includes a press, so the same tap helper serves this event, although it listens for
       // pointer down and not for a click.
       go->addComponent<EventTrigger>()->on(EventTriggerType::PointerDown).addListener(
           [owner, heard](PointerEventData&) { owner->hear(heard); }, owner);
       return tapOn(ui, go);
     }},
};

TEST(ListenerOwner, AListenerDiesWithItsOwnerWithOneWarning) {
  // Both ways of destroying are covered because they end the owner at different moments: at once,
  // or only when the next frame has run.
  for (bool immediate : {true, false}) {
    for (const WidgetCase& c : kCases) {
      SCOPED_TRACE(str(c.name, immediate ? ", destroyed at once" : ", destroyed at the end of a frame"));
      // A new fixture for each case keeps widgets, listeners and earlier warnings from leaking
      // into the next one.
      UiFixture ui;
      GameObject* screenObject = ui.h.scene().createObject("Screen");
      auto* screen = screenObject->addComponent<Screen>();
      int heard = 0;
      Fire fire = c.make(ui, screen, &heard);
      ui.h.frames(1);
      fire();
      EXPECT_EQ(heard, 1) << "the owner hears the widget while it lives";
      if (immediate) {
        destroyImmediate(screenObject);
      } else {
        destroy(screenObject);
        ui.h.frames(1);
      }
      // Capturing starts after the owner is gone, so the count below covers just the three firings
      // that follow. Three firings with one warning show that the dead listener is reported once
      // and not on each event.
      LogCapture log;
      fire();
      fire();
      fire();
      EXPECT_EQ(heard, 1) << "nothing reaches the dead owner";
      EXPECT_EQ(log.count(str(c.eventName, ": a listener's owner was destroyed")), 1);
    }
  }
}

TEST(ListenerOwner, AnOwnerThatRemovesItsListenerLeavesNoWarning) {
  struct TidyScreen : Component {
    Ref<Button> button;
    int listener = 0;
    int calls = 0;
    void onDestroy() override {
      // The button may be destroyed before the screen, so the reference is checked before use.
      // Removal goes by the id that addListener returned.
      if (Button* b = button.get()) b->onClick().removeListener(listener);
    }
  };
  UiFixture ui;
  GameObject* go = ui.box("ok", {0, 0}, {200, 100});
  go->addComponent<Image>();
  auto* button = go->addComponent<Button>();
  GameObject* screenObject = ui.h.scene().createObject("Screen");
  auto* screen = screenObject->addComponent<TidyScreen>();
  screen->button = button;
  screen->listener = button->onClick().addListener([screen] { ++screen->calls; }, screen);
  // This listener is added without an owner, so the screen's end must not affect it: one press
  // before and one after make 2.
  int ownerless = 0;
  button->onClick().addListener([&] { ++ownerless; });
  button->press();
  EXPECT_EQ(screen->calls, 1);
  EXPECT_EQ(button->onClick().listenerCount(), 2);
  destroyImmediate(screenObject);
  LogCapture log;
  button->press();
  EXPECT_EQ(ownerless, 2) << "a listener without an owner lives with the widget";
  EXPECT_EQ(button->onClick().listenerCount(), 1);
  EXPECT_FALSE(log.contains("owner was destroyed"));
}

// The owner dies in the middle of a dispatch, while its listener is still waiting its turn. This
// passes only if the owner is checked right before each call and not once when the press begins.
TEST(ListenerOwner, AListenerThatDestroysTheNextOnesOwnerStopsItBeingCalled) {
  UiFixture ui;
  auto* button = ui.box("ok", {0, 0}, {200, 100})->addComponent<Button>();
  GameObject* screenObject = ui.h.scene().createObject("Screen");
  auto* screen = screenObject->addComponent<Screen>();
  button->onClick().addListener([screenObject] { destroyImmediate(screenObject); });
  button->onClick().addListener([screen] { ++screen->calls; }, screen);
  LogCapture log;
  // The button is pressed once only, since the first listener holds a plain pointer to an object
  // it has just destroyed.
  button->press();
  EXPECT_EQ(log.count("Button.onClick: a listener's owner was destroyed"), 1);
  // The dead owner's listener has been dropped, and the one that did the destroying stays because
  // it has no owner.
  EXPECT_EQ(button->onClick().listenerCount(), 1);
}

// A scroll area listens to its scrollbar, which may outlive it.
TEST(ListenerOwner, AScrollbarOutlivesItsScrollArea) {
  UiFixture ui;
  GameObject* view = ui.box("Scroll View", {0, 0}, {600, 540});
  auto* scroll = view->addComponent<ScrollRect>();
  GameObject* content = ui.box("Content", {0, 0}, {600, 1200}, view);
  scroll->setContent(&rectOf(*content));
  scroll->setHorizontal(false);
  // The bar is made beside the view and not under it, so destroying the view leaves the bar alive.
  auto* bar = ui.box("Scrollbar", {330, 0}, {40, 540})->addComponent<Scrollbar>();
  scroll->setVerticalScrollbar(bar);
  ui.h.frames(2);
  // The test adds no listener of its own, so this one belongs to the scroll area.
  EXPECT_EQ(bar->onValueChanged().listenerCount(), 1);
  destroyImmediate(view);
  LogCapture log;
  bar->setValue(0.2f);
  bar->setValue(0.8f);
  ui.h.frames(2);
  EXPECT_EQ(bar->onValueChanged().listenerCount(), 0);
  EXPECT_FALSE(log.contains("owner was destroyed")) << "the scroll area removes its listener itself";
}

}  // namespace
}  // namespace gs::test
