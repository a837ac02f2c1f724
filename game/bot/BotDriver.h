#pragma once
// The bot at work: an engine system that, at the end of each frame, reads the game as a player
// sees it (the panel on top, the fight, the HUD's counts) and lets its hands queue the touches
// and keys the input phase takes in next frame. It keeps the tally of levels played and won per
// mode, moves on to the next mode after each level, and ends the program after --bot-levels
// levels or when no mode it plays has lives left. With `botReport=SECONDS` it prints a line of
// figures that often (the soak run reads them); `botStopAfter=SECONDS` of real time ends the run.
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/System.h"
#include "game/bot/BotFight.h"
#include "game/bot/BotHand.h"
#include "game/bot/BotScreens.h"
#include "game/bot/BotSettings.h"
#include "game/bot/BotUi.h"
#include "game/core/EventManager.h"

namespace gs {
class Engine;
}

class BotDriver : public gs::System {
 public:
  explicit BotDriver(gs::Engine& engine);
  ~BotDriver() override;
  BotDriver(const BotDriver&) = delete;
  BotDriver& operator=(const BotDriver&) = delete;

  // After the engine's own systems in the frame's last phase: the frame's outcome is known.
  int order() const override { return 500; }
  void onPhase(gs::FramePhase phase) override;

  // Starts playing with these settings (the modes default to every listed mode).
  void start(const BotSettings& settings);
  bool running() const { return mRunning; }

  struct Tally {
    int played = 0, won = 0;
  };
  const std::map<int, Tally>& tally() const { return mTally; }
  int levelsPlayed() const { return mLevelsPlayed; }
  int shotsFired() const { return mFight ? mFight->shotsFired() : 0; }
  BotFight::Acts acts() const { return mFight ? mFight->acts() : BotFight::Acts{}; }
  // "101 won 2/3, 104 won 1/1".
  std::string tallyText() const;

 private:
  void onStatus(const EventArgs& e);
  // A level over: "won", "lost", or "left" (through the pause panel).
  void countLevel(const char* outcome);
  bool chooseModes();
  void nextMode();
  void finish(const char* why);
  void report(bool last);

  gs::Engine& mEngine;
  BotSettings mSettings;
  gs::Random mRandom;
  BotUi mUi;
  BotHand mHand;
  std::unique_ptr<BotScreens> mScreens;
  std::unique_ptr<BotFight> mFight;
  bool mRunning = false, mInFight = false, mQuitting = false;
  std::vector<int> mModes;
  std::vector<bool> mModeOut;  // lives gone, by mode index
  size_t mModeIndex = 0;
  int mLevelsPlayed = 0;
  float mFightSince = 0;
  std::map<int, Tally> mTally;
  EventManager::ListenerId mStatusListener = 0;
  // Figures for the report: real time per frame, from one end of frame to the next.
  std::chrono::steady_clock::time_point mLastFrame, mNextReport, mStopAt;
  std::vector<float> mFrameMs;
  int mReportSeconds = 0, mReportsWritten = 0, mStopAfterSeconds = 0;
};

namespace Bot {
// Installs and starts the bot on a game's engine: `levels` as --bot-levels gives (-1: no limit),
// the rest from the engine's settings (BotSettings).
BotDriver& install(gs::Engine& engine, long long levels);
}  // namespace Bot
