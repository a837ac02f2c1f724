#pragma once
// What the fight controller asks of the player, the camera and the zombies. Their components
// live in the player and zombie folders, above this one, and implement these roles; the
// controller holds them through checked handles.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/WeaponTypes.h"

namespace gs {
class Camera;
class Collider2D;
struct RaycastHit2D;
struct Touch;
}  // namespace gs

// The fight camera's motions; the values are fixed.
enum class ShakeType : int { None = -1, ShakeOnce = 0, ShakeContinuous = 1, ShakeExplode = 2, ShakeRescue = 3 };

class FightPlayer {
 public:
  virtual ~FightPlayer() = default;
  // "leftTrue", "leftFalse", "rightTrue", "rightFalse".
  virtual void Move(const std::string& direction) = 0;
  virtual void Kick() = 0;
  virtual void myReload() = 0;
  // `first` goes in hand, `second` onto the back.
  virtual void ChangeWeapon(int first, int second) = 0;
  virtual gs::Vec3 playerPosition() const = 0;
};

class FightCamera {
 public:
  virtual ~FightCamera() = default;
  virtual void StartShake(ShakeType type, gs::Vec3 position) = 0;
  virtual void StopShake() = 0;
  virtual gs::Camera* camera() const = 0;
};

class FightZombie {
 public:
  virtual ~FightZombie() = default;
  virtual void SetId(int roleId, int prefabId, bool isEnemy, float walkSpeed, float speedRate) = 0;
  virtual bool isEnemy() const = 0;
  // Lets go of everything the zombie holds before its object is destroyed.
  virtual void destroy() = 0;
};

// What a shot reaches: the zombie controller. `hits` are one ray's hits, nearest first; the
// shot code groups them by the target they belong to.
class ShotTarget {
 public:
  virtual ~ShotTarget() = default;
  virtual void OnHit(const std::vector<gs::RaycastHit2D>& hits, float damage, BulletType bulletType, bool IsFireBullet) = 0;
  // The nearest hit was armour the target wears.
  virtual void OnHit2(const std::vector<gs::RaycastHit2D>& hits, float damage, BulletType bulletType) = 0;
};

// A collider's body part names the target it belongs to (also once the part has come off).
class ShotPart {
 public:
  virtual ~ShotPart() = default;
  virtual ShotTarget* shotTarget() const = 0;
};

// Armour a target wears (a helmet, a vest): the shot's armour damage goes to it first.
class ShotArmour {
 public:
  virtual ~ShotArmour() = default;
  virtual void setDefenseHp(float damage) = 0;
  // Below 0 once broken; exactly 0 still stops the shot that brought it there.
  virtual float defenseHP() const = 0;
};

// The target a hit collider belongs to: its own body part's, else the nearest one above it.
ShotTarget* shotTargetOf(const gs::Collider2D& collider);
