#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/flow/GameController.h"
#include "game/player/NewRayShoot.h"
#include "game/scenes/FightSceneParts.h"
#include "game/zombies/Effect.h"
#include "game/zombies/EffectTypes.h"
#include "game/zombies/ZombieFigure.h"
#include "game/zombies/ZombieTypes.h"

namespace FightSceneParts {

namespace {
// The gore service of this fight, and the player's gun hooked to it: the grenade launchers' blast
// and the slug's burst. The hooks hold the service by reference, so they do nothing once it is gone.
void addEffects(gs::Scene& scene, GameController& fight) {
  EffectTypes::registerAll(scene.engine());
  gs::GameObject* root = scene.createObject("EffectRoot");
  auto* effect = root->addComponent<Effect>();
  gs::Ref<Effect> service(effect);
  fight.onGunChanged(effect, [service] {
    if (Effect* e = service.get()) e->onGunChanged();
  });
  gs::Component* player = fight.mPlayer.get();
  NewRayShoot* gun = player ? player->gameObject()->getComponentInChildren<NewRayShoot>(true) : nullptr;
  if (!gun) return;
  gun->mLaunchGrenade = [service](gs::Vec2 from, gs::Vec2 direction) {
    if (Effect* e = service.get()) e->launchGrenade(from, direction);
  };
  gun->mSlugBurst = [service](gs::Vec2 at) {
    if (Effect* e = service.get()) e->playEffect(Effect::Type::FireEffectExplode, nullptr, gs::Vec3(at, 0));
  };
}
}  // namespace

void addZombies(gs::Scene& scene, GameController& fight) {
  gs::Engine& engine = scene.engine();
  ZombieTypes::registerAll(engine);
  // The survivor shares the man's skeleton and template; its appearance row dresses it as the doctor.
  fight.mZombieManPrefab = [&engine](gs::Transform& parent) { return ZombieFigure::build(engine, "rigs/man", parent); };
  fight.mZombieWomanPrefab = [&engine](gs::Transform& parent) { return ZombieFigure::build(engine, "rigs/woman", parent); };
  addEffects(scene, fight);
}

}  // namespace FightSceneParts
