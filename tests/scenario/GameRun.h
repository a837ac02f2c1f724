#pragma once
// A whole game run, headless, in a fresh data folder, with the process-wide game services reset
// before and after so runs do not leak into each other.
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Math.h"
#include "tests/support/TestSupport.h"

namespace scenario {

class GameRun {
 public:
  // assetsDir empty: the build's generated assets.
  // inputFile: a script of timed touches and keys, as --input plays it.
  explicit GameRun(long long frames = 10, const std::string& assetsDir = {}, const std::string& inputFile = {});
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
