#pragma once
// The fight's gore service: one reuse ring per particle effect kind (blood, smoke, fire,
// explosions) and the pools of the short-lived gore objects (meat chunks, their floor splats, the
// push projectiles that throw ragdoll parts). Nothing is allocated per hit once a fight is warm.
// One per fight scene, on the scene's effect root.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gs {
class FigureAtlas;
class GameObject;
class Sprite;
class Template;
class Transform;
}  // namespace gs
class ObjectPool;
class Particle;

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
  static constexpr int kTypes = 11;
  // The template of each type, by Type, under prefabs/fight/effect/.
  static const char* templateName(Type type);
  // How many instances a type's ring grows to.
  static int ringSize(Type type);
  // "bloodEffect1" -> Type; false for a name that is no effect.
  static bool typeOf(const std::string& name, Type& out);

  // The service of the running fight, or null outside a fight.
  static Effect* Instance() { return mInstance; }

  std::unique_ptr<ObjectPool> op_meat1, op_meat2, op_meat1sprite, op_bullet, op_bullet2;

  // Shows an effect at `position` under `parent` (the service's own object when null). A ring that
  // is full cuts its oldest effect short and replays it here.
  void playEffect(Type type, gs::Transform* parent, gs::Vec3 position);
  // The one grenade blast object, made on first use.
  gs::GameObject* grende();
  // Fires a push projectile from `pool` (op_bullet or op_bullet2) at `point - 0.1 * dir`; it goes
  // back to its pool 0.15 s later, flying at `dir * speed`. False when nothing flies (no speed, no
  // projectile): the caller pushes the piece itself.
  bool firePush(ObjectPool& pool, gs::Vec2 point, gs::Vec2 dir, float speed);
  // Meat chunks from `pool` (op_meat1: `Meat`, op_meat2: `Meat2`) at `pos`, their behaviour
  // switched on; `strong` throws them harder (a blast).
  void throwMeat(ObjectPool& pool, gs::Vec2 pos, bool strong);
  // A splat of blood on the floor at `at` (a body's feet), from op_meat1sprite; it goes back after
  // Meat::kLyingTime.
  void bloodPool(gs::Vec2 at);
  // On gun change: op_bullet's free projectiles get `mass`, op_bullet2's a fifth of it.
  void changeBulletObject(float mass);
  // The gun in hand changed: the projectiles take its bullet mass.
  void onGunChanged() { changeBulletObject(gunBulletMass()); }
  // The grenade of guns 54, 56, 58: the blast leaves `from` along `direction` and bursts on the
  // zombies it reaches (Particle).
  void launchGrenade(gs::Vec2 from, gs::Vec2 direction);

  // Effect objects this service has built so far (rings, pools, the grenade): a warm fight
  // builds no more.
  int objectsBuilt() const;
  // The instances of a type's ring, oldest first (for tests).
  std::vector<gs::GameObject*> ringOf(Type type) const;

  Effect();
  ~Effect() override;

 protected:
  void awake() override;
  void start() override;

 private:
  // The chunk and splat pictures on one texture of their own, so the floor's gore draws in a
  // batch or two instead of one per chunk.
  void buildGoreAtlas();
  // Points a pooled chunk or splat (its pictures, its renderer) at the gore atlas.
  void useGoreAtlas(gs::GameObject& go);
  std::shared_ptr<gs::Sprite> goreSprite(const std::shared_ptr<gs::Sprite>& sprite) const;
  std::shared_ptr<gs::FigureAtlas> mGoreAtlas;
  std::vector<std::pair<const gs::Sprite*, std::shared_ptr<gs::Sprite>>> mGoreSprites;
  // Every particle picture of the effects (blood, smoke, fire, the blast) on one texture too:
  // effects that overlap or follow each other in the draw order draw as one batch.
  void buildParticleAtlas();
  void useParticleAtlas(gs::GameObject& go) const;
  std::shared_ptr<gs::FigureAtlas> mParticleAtlas;
  std::vector<std::pair<const gs::Sprite*, std::shared_ptr<gs::Sprite>>> mParticleSprites;

  struct EffectInfo {
    std::vector<gs::Ref<gs::GameObject>> mArr;
    int mIndex = -1;  // last handed out
    int mMaxCount = 8;
  };
  gs::GameObject* buildEffect(Type type);
  float gunBulletMass() const;

  static inline Effect* mInstance = nullptr;
  std::array<std::shared_ptr<const gs::Template>, kTypes> mEffectTemplates;
  std::array<EffectInfo, kTypes> mCache;
  std::shared_ptr<const gs::Template> effect_grende;
  gs::Ref<gs::GameObject> mgrende;
  gs::Ref<gs::GameObject> mEffectRoot, mPoolRoot;
  int mEffectsBuilt = 0;
};
