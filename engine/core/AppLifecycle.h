#pragma once
// What happens to the program around the game: the window losing and regaining focus, the app
// going to the background and coming back, the render device being lost (every texture is
// uploaded again). The window backend, or a headless run that injects them, posts these events;
// they reach listeners in the next input phase, in the order posted.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace gs {

class Engine;
class Component;

enum class AppEvent {
  FocusLost,
  FocusGained,
  WillEnterBackground,
  DidEnterForeground,
  RenderDeviceReset,
  WillQuit,  // the program is about to end (window closed, quit, or the run's last frame)
};

// "focusLost", "willEnterBackground", ...: for logs and scripts.
const char* appEventName(AppEvent event);

class AppLifecycle : public System {
 public:
  using Handler = std::function<void(AppEvent)>;

  explicit AppLifecycle(Engine& engine);
  int order() const override { return frameOrder(FramePlace::AppLifecycle); }
  void onPhase(FramePhase phase) override;

  // Queued; delivered in the next input phase.
  void post(AppEvent event);
  // Delivered at once, for the moment after which no frame follows (the program ends).
  void deliverNow(AppEvent event);

  // `handler` hears every event delivered while `owner` is active and enabled. The registration
  // ends when the owner is destroyed or stops listening; one owner may listen more than once.
  void listen(Component& owner, Handler handler);
  void stopListening(const Component& owner);
  int listenerCount() const;

  // The state the delivered events describe.
  bool focused() const { return mFocused; }
  bool inBackground() const { return mInBackground; }

 private:
  struct Listener {
    Ref<Component> owner;
    Handler handler;
  };
  void deliver(AppEvent event);

  std::vector<AppEvent> mQueue;
  std::vector<Listener> mListeners;
  bool mFocused = true;
  bool mInBackground = false;
};

}  // namespace gs
