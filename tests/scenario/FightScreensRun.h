#pragma once
// A whole game run for the fight screens' tests: boot, a fight of any mode, the UI by path,
// texts and game seconds.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/scenario/GameRun.h"

namespace scenario {

struct FightScreensRun {
  explicit FightScreensRun(long long frames = 100000) : run(frames) {}
  explicit FightScreensRun(const gs::AppOptions& options) : run(options) {}

  GameRun run;

  // Boots into the home panel.
  void boot();
  // Loads the fight scene in `mode` straight from where the run is.
  void startFight(int mode);
  // The UI object at a path from the UI root ("BaseLayer/GameUi/top/coin"), or null.
  gs::GameObject* ui(const std::string& path);
  // The text of the Text at that path; "<none>" when there is none.
  std::string text(const std::string& path);
  bool active(const std::string& path);
  // Name of the one base panel ("" when there is not exactly one).
  std::string basePanel();
  // Runs game seconds at the headless frame rate (60 a second).
  void seconds(float s);
  // Runs frames until `done` or `maxSeconds` of frames; the game seconds it took, or -1.
  template <class F>
  float secondsUntil(F done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
      if (done()) return i / 60.f;
      run.frames(1);
    }
    return -1;
  }
};

}  // namespace scenario
