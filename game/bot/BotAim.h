#pragma once
// Target choice and aim: the nearest live zombie on screen, a reaction time before the first shot
// at a new one, and a point on the chosen part (head, body or legs) with some spread, read from
// where the zombie's parts are now, so it follows a zombie that falls down, crawls or gets up.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/bot/BotSettings.h"

class BotUi;
class GameController;
class ZombieController;
namespace gs {
class GameObject;
}

class BotAim {
 public:
  BotAim(gs::Random& random, const BotSettings& settings) : mRandom(random), mSettings(settings) {}

  struct Sight {
    gs::Vec2 screen;         // where to touch
    float distance = 0;      // world units in front of the player (negative: behind)
    bool ready = false;      // the reaction time since it was first seen has passed
  };
  // Looks at the fight at time `now` (seconds); no sight when no zombie can be shot.
  std::optional<Sight> look(GameController& fight, const BotUi& ui, float now);
  // The nearest live enemy's distance in front of the player, on screen or not.
  std::optional<float> nearestDistance(GameController& fight) const;
  // A new spread for the next shot.
  void nextShot() { mSpreadRolled = false; }
  void forget() { mTarget = nullptr; }

 private:
  std::optional<gs::Vec2> partPoint(ZombieController& zombie, GameController& fight, const BotUi& ui);

  gs::Random& mRandom;
  const BotSettings& mSettings;
  gs::Ref<gs::GameObject> mTarget;
  float mReadyAt = 0;
  bool mSpreadRolled = false;
  gs::Vec2 mSpread;  // fractions of the part's half size
};
