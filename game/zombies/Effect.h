#pragma once
// The fight's gore service: one reuse ring per particle effect kind (blood, smoke, fire,
// explosions) and the pools of the short-lived gore objects (meat chunks, their floor splats, the
// push projectiles that throw ragdoll parts). Nothing is allocated per hit once a fight is warm.
// One per fight scene, on the scene's effect root.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gs {
class GameObject;
class Transform;
}  // namespace gs
class ObjectPool;

class Effect : public gs::Component {
 public:
  enum class Type : int {
    bloodEffect1 = 0,
    bloodEffect2,
    bloodEffect3,
    bloodEffect4,
    bloodEffect5,
    smokeEffect1,
    smokeEffect2,
    smokeEffect3,
    smokeEffect4,
    fireEffect,
    FireEffectExplode
  };

  // The service of the running fight, or null outside a fight.
  static Effect* Instance() { return mInstance; }

  std::unique_ptr<ObjectPool> op_meat1, op_meat2, op_meat1sprite, op_bullet, op_bullet2;

  // Shows an effect at `position` under `parent` (the scene root when null).
  void playEffect(Type type, gs::Transform* parent, gs::Vec3 position);
  // The one grenade blast object, made on first use.
  gs::GameObject* grende();
  // Fires a push projectile from `pool` (op_bullet or op_bullet2) at `point - 0.1 * dir` with
  // velocity `dir * speed`; it goes back to its pool 0.15 s later.
  void firePush(ObjectPool& pool, gs::Vec2 point, gs::Vec2 dir, float speed);
  // Meat chunks from `pool` (op_meat1: `Meat`, op_meat2: `Meat2`) at `pos`, their behaviour
  // switched on; `strong` throws them harder (a blast).
  void throwMeat(ObjectPool& pool, gs::Vec2 pos, bool strong);
  // On gun change: op_bullet's free projectiles get `mass`, op_bullet2's a fifth of it.
  void changeBulletObject(float mass);

  ~Effect() override;

 private:
  static inline Effect* mInstance = nullptr;
};
