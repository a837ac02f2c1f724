#pragma once
// Resolves one shot along the barrel: the 30-unit ray through the zombies' layers (hits handed to
// the target of the nearest one, or to its armour first), the flying slug of the fourth shotgun
// cartridge, and the grenade launch. Also the aim line drawn from the muzzle.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/WeaponTypes.h"

namespace gs {
class LineRenderer;
struct RaycastHit2D;
}  // namespace gs

class NewRayShoot : public gs::Component {
 public:
  // What the effects side does with a launch and a slug's burst; empty until it fills them in.
  using GrenadeLaunch = std::function<void(gs::Vec2 from, gs::Vec2 direction)>;
  using SlugBurst = std::function<void(gs::Vec2 at)>;
  GrenadeLaunch mLaunchGrenade;
  SlugBurst mSlugBurst;

  float mRayDistance = 30;
  static constexpr float kSlugSpeed = 66;
  static constexpr float kSlugReach = 3;

  BulletType rayshoot();
  BulletType shootGrende();
  void lineDisable();
  void lineEnable();
  // The ray itself with a bullet type (also the shotguns' first three cartridges).
  void castRay(BulletType bt);
  // Launches the slug from the muzzle along the barrel.
  void FireBullet();

  // The targets of a slug's follow-up ray from `at` along `dir`: the first two met, with their hits.
  static void hurtBehind(gs::Component& from, gs::Vec2 at, gs::Vec2 dir, float damage);

 protected:
  void awake() override;

 private:
  float pianYi() const;
  gs::LineRenderer* mLine = nullptr;
  std::vector<gs::RaycastHit2D> mHits;
};

// The slug in flight: bursts at its first contact and hurts what stands just behind.
class ShotgunSlug : public gs::Component {
 public:
  gs::Vec2 dir{1, 0};
  float damage = 0;
  bool bOnce = false;
  NewRayShoot::SlugBurst burst;
  void onTriggerEnter2D(gs::Collider2D& other) override;
};
