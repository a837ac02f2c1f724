/*
 * Runs the bot once per frame, at the end of the frame. onPhase() times the frame, prints any
 * report that is due, then hands control to BotFight during a fight or to BotScreens otherwise,
 * and lets BotHand send what they queued. Level results arrive separately through the game status
 * event, and countLevel() books them and moves on to the next mode. start() has to run before any
 * of this happens, and finish() ends the run once.
 */
#include "game/bot/BotDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/data/DBMode.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"

namespace {
using Ev = Constant::EventEnum;
using Status = Constant::GameStatus;

// The second number in statm is the resident page count. Where the file cannot be read the result
// is 0, so a report shows 0 rather than failing.
long residentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * 4;  // 4 KiB pages on the machines the soak runs on
}

// Nearest-rank pick: for 5 values, p 0.5 gives index 2 and p 0.95 gives 0.95 * 4 + 0.5 = 4.3, so
// index 4. The values are taken by copy because nth_element reorders them.
float percentile(std::vector<float> values, float p) {
  if (values.empty()) return 0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<float>(values.size() - 1) + 0.5f));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
  return values[at];
}
}  // namespace

BotDriver::BotDriver(gs::Engine& engine) : mEngine(engine), mUi(engine) {}

BotDriver::~BotDriver() {
  // The registered callback captures this, so it must not outlive the driver. An id of 0 means
  // start() never registered one.
  if (mStatusListener) EventManager::Instance().UnRegister(Ev::GameStatusChange, mStatusListener);
}

// Settings and seed are stored before the screens and the fight are built from them. Call it once
// per driver, as only one listener id is kept for the destructor.
void BotDriver::start(const BotSettings& settings) {
  mSettings = settings;
  // The bot's own numbers, apart from the game's: its choices never move the game's generator.
  mRandom.setSeed(settings.seed * 0x9E3779B97F4A7C15ull + 0xB07);
  mScreens = std::make_unique<BotScreens>(mRandom, mSettings);
  mFight = std::make_unique<BotFight>(mRandom, mSettings);
  mModes = settings.modes;  // every listed mode once the sheets are read (chooseModes)
  mModeIndex = 0;
  mStatusListener = EventManager::Instance().Register(Ev::GameStatusChange, [this](const EventArgs& e) { onStatus(e); });
  // Both settings are whole seconds and 0 turns them off; atoi also gives 0 for text that is not a
  // number.
  mReportSeconds = std::atoi(mEngine.config().setting("botReport", "0").c_str());
  mStopAfterSeconds = std::atoi(mEngine.config().setting("botStopAfter", "0").c_str());
  mLastFrame = std::chrono::steady_clock::now();
  mNextReport = mLastFrame + std::chrono::seconds(mReportSeconds);
  mStopAt = mLastFrame + std::chrono::seconds(mStopAfterSeconds);
  mRunning = true;
}

// Called at the end of each frame until it succeeds. A filled mModeOut marks the choice as made;
// it must stay the same length as mModes, since both are indexed by mModeIndex.
bool BotDriver::chooseModes() {
  if (!mModeOut.empty()) return true;
  if (mModes.empty()) mModes = DBMode::getIds();
  if (mModes.empty()) return false;  // the game has not read its sheets yet
  mModeOut.assign(mModes.size(), false);
  mScreens->setMode(mModes[0]);
  std::string list;
  for (int m : mModes) {
    if (!list.empty()) list += ',';
    list += std::to_string(m);
  }
  gs::Log::info("Bot: playing modes " + list);
  return true;
}

void BotDriver::onStatus(const EventArgs& e) {
  // The second argument is read only when the first says the level is over.
  if (!mRunning || e.get<int>(0) != static_cast<int>(Status::Over)) return;
  countLevel(e.get<bool>(1) ? "won" : "lost");
}

// Books the result under the mode the game reports, not the one the bot asked for, then moves on
// to the next mode. The fight's start time must still be in place here, as the printed duration is
// taken from it.
void BotDriver::countLevel(const char* outcome) {
  const int mode = DataManager::getGameMode();
  Tally& t = mTally[mode];
  ++t.played;
  if (std::string(outcome) == "won") ++t.won;
  ++mLevelsPlayed;
  std::printf("Bot: level %d: mode %d stage %d %s at frame %lld after %.1f s (shots %d, health %.0f)\n", mLevelsPlayed, mode,
              DataManager::getStage(), outcome, static_cast<long long>(mEngine.time().frameCount()),
              mEngine.time().unscaledTime() - mFightSince, shotsFired(), static_cast<double>(DataManager::getGameHP()));
  // Flushed at once so that a program reading the output through a pipe sees the line when the
  // level ends.
  std::fflush(stdout);
  nextMode();
}

void BotDriver::nextMode() {
  // Counting up to and including the size makes the current mode the last candidate: with 3 modes
  // at index 1 it tries 2, 0, 1. A single mode is thus played again, and if every mode is out
  // nothing changes.
  for (size_t i = 1; i <= mModes.size(); ++i) {
    const size_t at = (mModeIndex + i) % mModes.size();
    if (!mModeOut[at]) {
      mModeIndex = at;
      mScreens->setMode(mModes[at]);
      return;
    }
  }
}

std::string BotDriver::tallyText() const {
  std::string out;
  for (const auto& [mode, t] : mTally) {
    if (!out.empty()) out += ", ";
    out += std::to_string(mode);
    out += " won ";
    out += std::to_string(t.won);
    out += '/';
    out += std::to_string(t.played);
  }
  return out.empty() ? "none played" : out;
}

void BotDriver::finish(const char* why) {
  // quit() does not stop the current frame's code, so the flag keeps the summary from being
  // printed twice and tells onPhase() to stop playing.
  if (mQuitting) return;
  mQuitting = true;
  const BotFight::Acts a = acts();
  std::printf("Bot: done (%s) after %lld frames: %s (shots %d, reloads %d, kicks %d, switches %d, walks %d)\n", why,
              static_cast<long long>(mEngine.time().frameCount() + 1), tallyText().c_str(), a.shots, a.reloads, a.kicks,
              a.switches, a.walks);
  std::fflush(stdout);
  // The frames since the last periodic report would be lost otherwise.
  if (mReportSeconds > 0 && !mFrameMs.empty()) report(true);
  mEngine.quit();
}

void BotDriver::report(bool last) {
  ++mReportsWritten;
  std::vector<float> ms;
  // The swap empties the collected times, so each report covers only its own interval.
  ms.swap(mFrameMs);
  int over = 0;
  // Counts frames longer than 1/60 s, about 16.67 ms: 17 ms counts, 16.6 ms does not.
  for (float f : ms) over += f > 1000.0f / 60.0f ? 1 : 0;
  std::printf("Bot report %d%s rss_kb %ld frames %zu p50_ms %.3f p95_ms %.3f p99_ms %.3f max_ms %.3f over_budget %d levels %d tally %s\n",
              mReportsWritten, last ? " end" : "", residentKilobytes(), ms.size(), percentile(ms, 0.5f),
              percentile(ms, 0.95f), percentile(ms, 0.99f), ms.empty() ? 0.0f : *std::max_element(ms.begin(), ms.end()), over,
              mLevelsPlayed, tallyText().c_str());
  std::fflush(stdout);
}

void BotDriver::onPhase(gs::FramePhase phase) {
  if (phase != gs::FramePhase::EndOfFrame || !mRunning) return;
  const auto now = std::chrono::steady_clock::now();
  // Recorded before the early returns below, so frames spent loading are measured too.
  mFrameMs.push_back(std::chrono::duration<float, std::milli>(now - mLastFrame).count());
  mLastFrame = now;
  if (mReportSeconds > 0 && now >= mNextReport) {
    // Steps from the planned time, not from now, so lateness does not add up: with 10 s, a report
    // at 10.02 is followed by one due at 20. After a long stall the overdue reports come one per
    // frame.
    mNextReport += std::chrono::seconds(mReportSeconds);
    report(false);
  }
  if (mQuitting || !chooseModes()) return;
  if (mStopAfterSeconds > 0 && now >= mStopAt) {
    finish("time is up");
    return;
  }
  const float t = mEngine.time().unscaledTime();
  GameController* fight = GameController::Instance();
  // A fight counts only while its own panel is on top and game time is moving. A pause or a panel
  // over it goes to the menu branch below, and coming back starts the fight's time limit anew.
  const bool fighting = fight && fight->status() == Status::Playing && mUi.topPanel() == "GameUi" &&
                        mEngine.time().timeScale() > 0.001f;
  if (fighting) {
    if (!mInFight) {
      mInFight = true;
      mFightSince = t;
    }
    // A mode without an end in sight is left through the pause panel.
    if (t - mFightSince > mSettings.fightLimit && !mHand.busy()) {
      gs::Log::warning("Bot: this fight has no end in sight; leaving it");
      mFight->stop(mHand);
      // If the pause button cannot be pressed now, nothing is counted. The clock restarts either
      // way, so the next try comes after another full fightLimit.
      if (auto at = mUi.pressable("BaseLayer/GameUi/top/pause")) {
        mHand.tap(*at, BotHand::kButtonFinger, 3);
        mScreens->leaveFight();
        countLevel("left");
      }
      mFightSince = t;
    } else {
      mFight->frame(*fight, mUi, mHand, t);
    }
  } else {
    // Runs once on leaving a fight, before the screens code takes over the hand.
    if (mInFight) {
      mInFight = false;
      mFight->stop(mHand);
      mScreens->newVisit();
    }
    const bool inMenus = !fight;
    // Waits for the menus and an idle hand, so the screens after the last level are still clicked
    // through. A negative level count never ends the run here; 0 ends it at the first menu.
    if (inMenus && mSettings.levels >= 0 && mLevelsPlayed >= mSettings.levels && !mHand.busy()) {
      finish("all levels played");
      return;
    }
    if (mScreens->outOfLives()) {
      mScreens->clearOutOfLives();
      // Must come before nextMode(), which changes mModeIndex and skips the modes marked here.
      mModeOut[mModeIndex] = true;
      gs::Log::info("Bot: no lives left in mode " + std::to_string(mModes[mModeIndex]));
      if (std::all_of(mModeOut.begin(), mModeOut.end(), [](bool out) { return out; })) {
        finish("no lives left");
        return;
      }
      nextMode();
    }
    mScreens->frame(mUi, mHand, t);
  }
  // Comes last, so touches queued by this frame's decision are included. The frames that return
  // early above do not step the hand.
  mHand.step(mEngine.system<gs::Input>());
}

// The driver lives among the engine's systems, which is how its onPhase() gets called; the caller
// only borrows the reference.
BotDriver& Bot::install(gs::Engine& engine, long long levels) {
  BotDriver& driver = engine.system<BotDriver>();
  driver.start(BotSettings::fromConfig(engine.config(), levels));
  return driver;
}
