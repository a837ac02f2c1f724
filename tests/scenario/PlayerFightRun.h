#pragma once
// A whole game run taken into a corridor fight, with the player's pieces at hand, small targets
// that answer shots like a zombie would, and pictures of the screen for a person to look at.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/flow/FightRoles.h"
#include "tests/scenario/GameRun.h"

class GameController;
class PlayerBehavior;
class ShootRotate;
class Walk;
class CameraController;
namespace gs {
class GameObject;
}

namespace scenario {

// Answers shots like a zombie: counts what reached it.
struct PlayerTestTarget : gs::Component, ShotTarget {
  int hits = 0, armourHits = 0, slugHits = 0;
  float lastDamage = 0;
  size_t lastHitCount = 0;
  void OnHit(const std::vector<gs::RaycastHit2D>& h, float damage, BulletType, bool fire) override {
    ++hits;
    if (fire) ++slugHits;
    lastDamage = damage;
    lastHitCount = h.size();
  }
  void OnHit2(const std::vector<gs::RaycastHit2D>& h, float damage, BulletType) override {
    ++armourHits;
    lastDamage = damage;
    lastHitCount = h.size();
  }
};

class PlayerFightRun {
 public:
  PlayerFightRun();
  GameRun run{1000000};
  GameController& fight();
  PlayerBehavior& player();
  ShootRotate& gun();
  Walk& walk();
  CameraController& camera();
  // Gives the player these guns (main, secondary) before the fight starts.
  void enter(int gun1 = 7, int gun2 = 0);
  // A target standing at x with a box of `size` on `layer`, centred at height y.
  PlayerTestTarget* target(float x, float y, gs::Vec2 size, int layer, const std::string& tag = "Body");
  // A touch on the play field at a world point: down, held for `heldFrames`, up.
  void touchWorld(gs::Vec3 world, int heldFrames = 1);
  void press(gs::Vec3 world);
  void release(gs::Vec3 world);
  gs::Vec2 screenOf(gs::Vec3 world);
  // Saves what the screen shows now as test-output/<name>.png.
  bool screenshot(const std::string& name);
  // Hides the map's pictures, for a plain backdrop.
  void plainBackdrop();
};

}  // namespace scenario
