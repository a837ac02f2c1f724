#pragma once
// What the game may ask of the window it runs in: a frame-rate limit and fullscreen. The game
// sets them through the engine (engine.system<DisplayControl>()); the application's loop applies
// them to the window. Headless runs keep their fixed 1/60 s frames and have no window, so both
// are only remembered there.
#include <optional>

#include "engine/core/System.h"

namespace gs {

class Engine;

class DisplayControl : public System {
 public:
  explicit DisplayControl(Engine&) {}

  // Frames per second the loop waits down to; 0 or less: no limit (the display's pace).
  void setFrameRateLimit(int framesPerSecond) { mLimit = framesPerSecond > 0 ? framesPerSecond : 0; }
  int frameRateLimit() const { return mLimit; }
  // How long to wait after a frame that took `busySeconds` so that frames come no faster than
  // `framesPerSecond` (0: no wait).
  static double waitSeconds(int framesPerSecond, double busySeconds);

  // Asks the window to go fullscreen or back to a window before its next frame.
  void requestFullscreen(bool on) {
    mRequest = on;
    mEverRequested = true;
  }
  // Whether anything asked for fullscreen or a window during this run.
  bool fullscreenEverRequested() const { return mEverRequested; }
  // Whether the window is fullscreen, as it last said (F11 changes it too).
  bool fullscreen() const { return mFullscreen; }

  // For the window: the request not yet applied (taken once), and the state it is in.
  std::optional<bool> takeFullscreenRequest();
  void reportFullscreen(bool on) { mFullscreen = on; }

 private:
  int mLimit = 0;
  bool mFullscreen = false;
  std::optional<bool> mRequest;
  bool mEverRequested = false;
};

}  // namespace gs
