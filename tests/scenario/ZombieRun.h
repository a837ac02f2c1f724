#pragma once
// A fight of one mode in a real headless game run, for the zombie side's tests: the game boots,
// the fight scene loads with the mode's map, a stand-in player (a position and a collider on the
// "Player" layer) stands in for the player side, and shots are rays through the zombies' hit
// colliders handed to `OnHit` as the player's gun does.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/flow/FightRoles.h"
#include "tests/scenario/GameRun.h"

class GameController;
class MapManager;
class ZombieController;

namespace scenario {

struct StandInPlayer : gs::Component, FightPlayer {
  int hits = 0;
  void Move(const std::string&) override {}
  void Kick() override {}
  void myReload() override {}
  void ChangeWeapon(int, int) override {}
  gs::Vec3 playerPosition() const override;

 protected:
  void awake() override;
};

class ZombieRun {
 public:
  // `beforeFight` runs once the game has booted, before the fight scene loads (settings).
  explicit ZombieRun(int mode, int stage = 0, const std::function<void()>& beforeFight = {});
  GameRun& run() { return mRun; }
  GameController& fight();
  // The map's wave director.
  MapManager* director();
  // A zombie of that monster at x on the lane, through the fight's spawn.
  ZombieController* spawn(int monsterId, float x, int walkState = 1, float speedRate = 1);
  std::vector<ZombieController*> zombies();
  StandInPlayer* player() { return mPlayer; }
  // The rays a shot at that region of the zombie would make, the hit on that region first.
  std::vector<gs::RaycastHit2D> hitsOn(ZombieController& z, const std::string& tag);
  // Switches the map's pictures off: the software renderer is slow on them, and tests that do
  // not look at the fight run faster without.
  void hideScenery();
  // Seconds of game time.
  void seconds(float s);
  // Writes build/<preset>/test-output/<name>.png of the fight as it stands, scenery included.
  void screenshot(const std::string& name);

 private:
  void showScenery(bool on);
  GameRun mRun{1000000};
  bool mSceneryHidden = false;
  StandInPlayer* mPlayer = nullptr;
};

}  // namespace scenario
