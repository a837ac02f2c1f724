#pragma once
// A whole game run, headless, in a fresh data folder, with the process-wide game services reset
// before and after so runs do not leak into each other.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Math.h"
#include "tests/support/TestSupport.h"

namespace scenario {

class GameRun {
 public:
  using Settings = std::vector<std::pair<std::string, std::string>>;
  // What a whole-game run is started with unless a test says otherwise: the desktop host
  // answers adverts at once, so no advert overlay covers the screens a test taps.
  static Settings defaultSettings() { return {{"ads", "instant-ok"}}; }

  // assetsDir empty: the build's generated assets.
  // inputFile: a script of timed touches and keys, as --input plays it.
  explicit GameRun(long long frames = 10, const std::string& assetsDir = {}, const std::string& inputFile = {});
  // With these settings (--set key=value) in place of the default ones.
  GameRun(long long frames, const std::string& assetsDir, Settings settings);
  // With the window size, screenshot, input and settings of `options` (its data folder, seed and
  // headless flag are the run's own; empty assets: the build's; no settings: the default ones).
  explicit GameRun(const gs::AppOptions& options);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  gs::Application& app() { return *mApp; }
  gs::Engine& engine() { return mApp->engine(); }
  const gs::test::TempDir& data() const { return mData; }
  // Boots scene 0 and runs to the frame limit; returns the exit status.
  int run();
  // Or step by step: boot, then run frames one at a time (false once the loop would end).
  void boot();
  bool frames(int n);
  // A press and release at a screen point (pixels from the bottom-left), a frame each.
  void tap(gs::Vec2 at, int finger = 0);
  // The screen point at the centre of the object's rectangle, found by path from the UI root
  // ("BaseLayer/Home/start"); fails the test when it is missing.
  gs::Vec2 centreOf(const std::string& uiPath);
  // Taps the UI object at that path.
  void tapUi(const std::string& uiPath);

 private:
  gs::test::TempDir mData;
  std::unique_ptr<gs::Application> mApp;
};

}  // namespace scenario
