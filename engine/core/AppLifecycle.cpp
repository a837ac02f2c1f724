#include "engine/core/AppLifecycle.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace gs {

const char* appEventName(AppEvent event) {
  switch (event) {
    case AppEvent::FocusLost: return "focusLost";
    case AppEvent::FocusGained: return "focusGained";
    case AppEvent::WillEnterBackground: return "willEnterBackground";
    case AppEvent::DidEnterForeground: return "didEnterForeground";
    case AppEvent::RenderDeviceReset: return "renderDeviceReset";
    case AppEvent::WillQuit: return "willQuit";
  }
  return "unknown";
}

AppLifecycle::AppLifecycle(Engine&) {}

void AppLifecycle::post(AppEvent event) { mQueue.push_back(event); }

void AppLifecycle::listen(Component& owner, Handler handler) {
  mListeners.push_back({Ref<Component>(&owner), std::move(handler)});
}

void AppLifecycle::stopListening(const Component& owner) {
  // Only cut loose here: a delivery may be walking the list.
  for (Listener& l : mListeners)
    if (l.owner.get() == &owner) l.owner.reset();
}

int AppLifecycle::listenerCount() const {
  int n = 0;
  for (const Listener& l : mListeners) n += l.owner ? 1 : 0;
  return n;
}

void AppLifecycle::onPhase(FramePhase phase) {
  if (phase != FramePhase::Input || mQueue.empty()) return;
  std::vector<AppEvent> events;
  events.swap(mQueue);  // whatever a handler posts waits for the next frame
  for (AppEvent e : events) deliver(e);
  mListeners.erase(std::remove_if(mListeners.begin(), mListeners.end(), [](const Listener& l) { return !l.owner; }),
                   mListeners.end());
}

void AppLifecycle::deliverNow(AppEvent event) { deliver(event); }

void AppLifecycle::deliver(AppEvent event) {
  switch (event) {
    case AppEvent::FocusLost: mFocused = false; break;
    case AppEvent::FocusGained: mFocused = true; break;
    case AppEvent::WillEnterBackground: mInBackground = true; break;
    case AppEvent::DidEnterForeground: mInBackground = false; break;
    case AppEvent::RenderDeviceReset: break;
    case AppEvent::WillQuit: break;
  }
  // By index over the listeners there were when it began: a handler may add or drop listeners.
  size_t count = mListeners.size();
  for (size_t i = 0; i < count; ++i) {
    Component* owner = mListeners[i].owner.get();
    if (!owner || !owner->isActiveAndEnabled()) continue;
    Handler handler = mListeners[i].handler;  // a copy: the list may grow while it runs
    handler(event);
  }
}

}  // namespace gs
