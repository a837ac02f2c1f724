/*
 * Turns app lifecycle events into JSON messages posted to the current host's inbox, where they
 * wait for the next pump. Only quitting pumps at once.
 */
#include "engine/host/HostAppEvents.h"

#include "engine/core/Engine.h"
#include "engine/host/HostBridge.h"
#include "engine/io/PlayerPrefs.h"

namespace gs {

namespace {
// Nothing is escaped, so cmd must be plain text: "Pause" gives {"cmd":"Pause"}.
std::string message(const char* cmd) { return std::string("{\"cmd\":\"") + cmd + "\"}"; }
}  // namespace

void HostAppEvents::awake() {
  engine().system<AppLifecycle>().listen(*this, [this](AppEvent e) { onAppEvent(e); });
}

void HostAppEvents::onAppEvent(AppEvent event) {
  HostBridge& host = HostBridge::current();
  // Read at each event, so a changed preference counts from the next one; values other than 1
  // switch focus handling off.
  const bool followFocus = engine().system<PlayerPrefs>().getInt(kPauseOnFocusLoss, 1) == 1;
  switch (event) {
    case AppEvent::FocusLost:
      if (followFocus) host.post(message("Pause"));
      break;
    case AppEvent::FocusGained:
      if (followFocus) host.post(message("Resume"));
      break;
    case AppEvent::WillEnterBackground: host.post(message("Pause")); break;
    case AppEvent::DidEnterForeground: host.post(message("Resume")); break;
    case AppEvent::WillQuit:

      host.post(message("Exit"));
      host.pumpMessages();  // no frame follows to deliver it
      break;
    case AppEvent::RenderDeviceReset: break;
  }
}

}  // namespace gs
