#pragma once
// The main loop: a window (SDL2, GPU renderer where available) or a headless off-screen target,
// input from the window or a script, one engine frame per loop, screenshots on request.
#include <memory>

#include "engine/app/CommandLine.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/Engine.h"

namespace gs {

class Backend;

class Application {
 public:
  explicit Application(const AppOptions& options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // False when the window or renderer could not be made.
  bool ok() const { return mOk; }
  Engine& engine() { return *mEngine; }
  const AppOptions& options() const { return mOptions; }

  // Runs frames until the window closes, the game quits or --frames is reached. Returns the
  // process exit code.
  int run();
  // One frame. False when the loop should end.
  bool step();
  // Passes a lifecycle event as the window would (headless runs, tests, the host layer): heard
  // by listeners in the next frame's input phase.
  void injectAppEvent(AppEvent event);

 private:
  void drawFrame();
  bool screenshotDue() const;
  void takeScreenshotIfDue();

  AppOptions mOptions;
  std::unique_ptr<Backend> mBackend;
  std::unique_ptr<Engine> mEngine;
  bool mOk = false;
  bool mScreenshotTaken = false;
  int mExitCode = 0;
};

}  // namespace gs
