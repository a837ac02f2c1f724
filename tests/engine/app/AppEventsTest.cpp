// App lifecycle events: from SDL's events, and injected into headless runs, to owned listeners.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/AppEvents.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::AppEvent;

TEST(AppEvents, SdlEventsThatAreLifecycleEvents) {
  // Window events all share one SDL type and differ in the code inside e.window, so they need a
  // builder of their own. The other events are told apart by type alone.
  auto window = [](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  };
  auto plain = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  struct Case {
    SDL_Event event;
    // Empty when the SDL event is no lifecycle event. Closing the window and quitting belong to
    // that group, and both kinds of render reset come out as the same RenderDeviceReset.
    std::optional<AppEvent> expected;
  };
  const Case cases[] = {
      {window(SDL_WINDOWEVENT_FOCUS_LOST), AppEvent::FocusLost},
      {window(SDL_WINDOWEVENT_FOCUS_GAINED), AppEvent::FocusGained},
      {window(SDL_WINDOWEVENT_RESIZED), std::nullopt},
      {window(SDL_WINDOWEVENT_CLOSE), std::nullopt},
      {plain(SDL_APP_WILLENTERBACKGROUND), AppEvent::WillEnterBackground},
      {plain(SDL_APP_DIDENTERFOREGROUND), AppEvent::DidEnterForeground},
      {plain(SDL_RENDER_DEVICE_RESET), AppEvent::RenderDeviceReset},
      {plain(SDL_RENDER_TARGETS_RESET), AppEvent::RenderDeviceReset},
      {plain(SDL_KEYDOWN), std::nullopt},
      {plain(SDL_QUIT), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event.type);
    EXPECT_EQ(gs::appEventOf(c.event), c.expected);
  }
}

// Writes down what it hears, with the frame it heard it in.
class Ear : public gs::Component {
 public:
  std::vector<std::string> heard;
  // Registration waits for start(), so a test has to run a frame before an ear can hear anything.
  void start() override { listen(); }
  // Kept apart from start() so that a listener that was taken off the list can be put back by a
  // direct call.
  void listen() {
    // The component passes itself as the owner. The callback captures this, so the registration
    // must not outlive the component.
    engine().system<gs::AppLifecycle>().listen(*this, [this](AppEvent e) {
      // An entry reads like "focusLost@1", with the frame in which the event was delivered, not
      // the one in which it was posted.
      heard.push_back(std::string(gs::appEventName(e)) + "@" + std::to_string(engine().time().frameCount()));
    });
  }
};

// Options for a run without a window. The limit of 100 frames is far above the three steps taken,
// so it does not end the run early.
gs::AppOptions headless(const gs::test::TempDir& dir) {
  gs::AppOptions o;
  o.headless = true;
  o.frames = 100;
  o.width = 32;
  o.height = 32;
  o.dataDir = dir.path();
  return o;
}

TEST(AppEvents, InjectedEventsReachAListenerInAHeadlessRun) {
  gs::test::TempDir dir;
  // Declared after the directory and so destroyed before it: the data directory is still there
  // while the application shuts down.
  gs::Application app(headless(dir));
  ASSERT_TRUE(app.ok());
  auto* ear = app.engine().scenes().activeScene().createObject("ear")->addComponent<Ear>();
  app.step();  // frame 0: the ear starts listening
  gs::AppLifecycle& life = app.engine().system<gs::AppLifecycle>();
  EXPECT_TRUE(life.focused());
  // Injecting just queues. Both events wait for the next step and are then delivered in the order
  // they were injected, in frame 1.
  app.injectAppEvent(AppEvent::FocusLost);
  app.injectAppEvent(AppEvent::WillEnterBackground);
  EXPECT_TRUE(ear->heard.empty()) << "heard in the next input phase, not at once";
  app.step();
  EXPECT_FALSE(life.focused());
  EXPECT_TRUE(life.inBackground());
  app.injectAppEvent(AppEvent::RenderDeviceReset);  // the textures are uploaded again
  app.injectAppEvent(AppEvent::DidEnterForeground);
  app.injectAppEvent(AppEvent::FocusGained);
  app.step();
  // Focus and background are two separate flags, each switched by its own pair of events. The
  // device reset in between changes neither.
  EXPECT_TRUE(life.focused());
  EXPECT_FALSE(life.inBackground());
  EXPECT_EQ(ear->heard, (std::vector<std::string>{"focusLost@1", "willEnterBackground@1", "renderDeviceReset@2",
                                                  "didEnterForeground@2", "focusGained@2"}));
}

TEST(AppEvents, ListenersBelongToTheirOwners) {
  gs::test::HeadlessEngine h;
  gs::AppLifecycle& life = h.engine.system<gs::AppLifecycle>();
  auto* kept = h.scene().createObject("kept")->addComponent<Ear>();
  auto* doomed = h.scene().createObject("doomed")->addComponent<Ear>();
  auto* sleeper = h.scene().createObject("sleeper")->addComponent<Ear>();
  auto* quitter = h.scene().createObject("quitter")->addComponent<Ear>();
  h.frames(1);
  EXPECT_EQ(life.listenerCount(), 4);

  // Four ways to stand towards the list: one ear stays, one is destroyed, one goes inactive and
  // one signs off by itself.
  gs::destroy(doomed->gameObject());
  sleeper->gameObject()->setActive(false);
  life.stopListening(*quitter);
  h.frames(1);  // the destruction happens at the end of this frame
  life.post(AppEvent::FocusLost);
  h.frames(1);
  EXPECT_EQ(kept->heard, (std::vector<std::string>{"focusLost@2"}));
  EXPECT_TRUE(sleeper->heard.empty()) << "an inactive owner hears nothing";
  EXPECT_TRUE(quitter->heard.empty());
  // The two left are kept and sleeper. An inactive owner stays registered and is merely passed
  // over.
  EXPECT_EQ(life.listenerCount(), 2) << "the destroyed owner's registration is gone";

  sleeper->gameObject()->setActive(true);
  life.post(AppEvent::FocusGained);
  h.frames(1);
  // After waking it hears the new event in frame 3, while the focusLost it slept through is not
  // made up for.
  EXPECT_EQ(sleeper->heard, (std::vector<std::string>{"focusGained@3"}));
}

// Changes the listeners and posts again while an event is being delivered.
class Meddler : public gs::Component {
 public:
  // Optional: an ear that is put on the list in the middle of a delivery.
  Ear* newcomer = nullptr;
  int calls = 0;
  void start() override {
    engine().system<gs::AppLifecycle>().listen(*this, [this](AppEvent e) {
      ++calls;
      gs::AppLifecycle& life = engine().system<gs::AppLifecycle>();
      // Takes itself off the list while its own callback is still running, so the delivery has to
      // cope with a list that changes under it.
      life.stopListening(*this);
      if (newcomer) newcomer->listen();
      // Posts for FocusLost alone, so the event posted here cannot set off another post.
      if (e == AppEvent::FocusLost) life.post(AppEvent::FocusGained);
      // Has to come last: it destroys this component, and any use of a member after it would reach
      // into a dead object.
      gs::destroyImmediate(gameObject());
    });
  }
};

TEST(AppEvents, AHandlerMayChangeTheListenersAndPostMore) {
  gs::test::HeadlessEngine h;
  gs::AppLifecycle& life = h.engine.system<gs::AppLifecycle>();
  auto* meddler = h.scene().createObject("meddler")->addComponent<Meddler>();
  auto* late = h.scene().createObject("late")->addComponent<Ear>();
  h.frames(1);
  life.stopListening(*late);  // it listens again only when the meddler calls it in
  meddler->newcomer = late;
  // Unlike the plain pointer, the Ref can be asked afterwards whether the object still exists.
  gs::Ref<gs::GameObject> meddlerObject(meddler->gameObject());
  life.post(AppEvent::FocusLost);
  h.frames(1);
  EXPECT_FALSE(meddlerObject) << "destroyed inside its own handler";
  EXPECT_TRUE(late->heard.empty()) << "a listener added during a delivery starts with the next event";
  // The first delivery took place in frame 1, and the event posted during it arrives in frame 2.
  // By then late is on the list and hears it.
  h.frames(1);
  EXPECT_EQ(late->heard, (std::vector<std::string>{"focusGained@2"})) << "posted by a handler: the next frame";
  // Only late is left: the meddler signed off and was destroyed.
  EXPECT_EQ(life.listenerCount(), 1);
}

}  // namespace
