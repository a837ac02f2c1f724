#pragma once
// A whole game run, headless, in a fresh data folder, with the process-wide game services reset
// before and after so runs do not leak into each other.
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "tests/support/TestSupport.h"

namespace scenario {

class GameRun {
 public:
  // assetsDir empty: the build's generated assets.
  explicit GameRun(long long frames = 10, const std::string& assetsDir = {});
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  gs::Application& app() { return *mApp; }
  gs::Engine& engine() { return mApp->engine(); }
  const gs::test::TempDir& data() const { return mData; }
  // Boots scene 0 and runs to the frame limit; returns the exit status.
  int run();

 private:
  gs::test::TempDir mData;
  std::unique_ptr<gs::Application> mApp;
};

}  // namespace scenario
