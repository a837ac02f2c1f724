#pragma once
// The bot's fight: each frame it looks (BotAim) and decides as a player would, then acts only
// through its hands: a tap on the play field per single shot, a held touch that follows the
// target for an automatic gun, the HUD's reload, switch, kick and walk buttons (or their keys).
// It reads the magazine counts and the barricade's health as the HUD shows them.
#include "engine/core/Random.h"
#include "game/bot/BotAim.h"
#include "game/bot/BotSettings.h"

class BotHand;
class BotUi;
class GameController;

class BotFight {
 public:
  BotFight(gs::Random& random, const BotSettings& settings) : mRandom(random), mAim(random, settings) {}

  // One frame of the fight at time `now` (seconds of unscaled time).
  void frame(GameController& fight, const BotUi& ui, BotHand& hand, float now);
  // The fight is over or hidden behind a panel: lets go of everything.
  void stop(BotHand& hand);

  // What it has done so far, for the run's summary and tests.
  struct Acts {
    int shots = 0, reloads = 0, kicks = 0, switches = 0, walks = 0;
  };
  const Acts& acts() const { return mActs; }
  int shotsFired() const { return mActs.shots; }

 private:
  bool pressButton(const BotUi& ui, BotHand& hand, const char* name, const char* key);
  void walk(GameController& fight, const BotUi& ui, BotHand& hand, float towards);

  gs::Random& mRandom;
  BotAim mAim;
  float mNextShot = 0, mNextReload = 0, mNextKick = 0, mNextSwitch = 0, mNextWalk = 0, mNextRepair = 0;
  float mUnseenSince = -1;
  int mLastBullets = -1;
  float mBulletsChanged = 0;
  Acts mActs;
};
