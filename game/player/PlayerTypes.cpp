/*
 * Teaches the template system how to build the player side's components: for a type's name it
 * registers a reader that copies template fields into the new component. registerAll() names the
 * physics layers first, then adds the map and armour types, and calls registerPlayer() for the
 * pieces of the player's own template. The small field helpers write references straight into the
 * component's members. Most numeric fields pass the member's current value as the default, so a
 * template needs to give only what differs.
 */
#include "game/player/PlayerTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/ComponentTypes.h"
#include "game/core/Constant.h"
#include "game/player/CaseSound.h"
#include "game/player/DefensePart.h"
#include "game/player/DesktopControls.h"
#include "game/player/Fences.h"
#include "game/player/GamepadControls.h"
#include "game/player/Kicking.h"
#include "game/player/NewRayShoot.h"
#include "game/player/PlayerBehavior.h"
#include "game/player/ShootRotate.h"
#include "game/player/Walk.h"

namespace PlayerTypes {

namespace {

// A field naming a component on the object at a path.
template <class T>
void componentField(gs::TemplateFields& f, const char* key, T*& out) {
  // The callback writes through the captured reference, so out has to be a member of the component
  // being filled, not a local of its reader.
  f.component<T>(key, [&out](T* c) { out = c; });
}

void transformField(gs::TemplateFields& f, const char* key, gs::Transform*& out) {
  f.ref(key, [&out](gs::GameObject* go) {
    out = &go->transform();
    return true;
  });
}

std::shared_ptr<const gs::RuntimeAnimatorController> controllerField(gs::TemplateFields& f, const char* key) {
  const std::string path = f.text(key);
  // An absent path is allowed and gives null; only a path that is given but does not load fails
  // the template.
  if (path.empty()) return nullptr;
  auto controller = f.resources().load<gs::AnimatorController>(path);
  if (!controller) f.fail(std::string("\"") + key + "\": no controller " + path);
  return controller;
}

// The player's own pieces (prefabs/fight/player.json).
void registerPlayer(gs::ComponentTypes& types) {
  types.add<PlayerBehavior>("PlayerBehavior", [](PlayerBehavior& p, gs::TemplateFields& f) {
    componentField(f, "mAnimator", p.mAnimator);
    transformField(f, "mHead", p.mHead);
    transformField(f, "mShoulder", p.mShoulder);
    transformField(f, "mgunFixAngle", p.mgunFixAngle);
    componentField(f, "mGunBehavior", p.mGunBehavior);
    // The member is a plain Collider2D pointer, so componentField would look for that base type;
    // this asks for the box collider and converts it.
    f.component<gs::BoxCollider2D>("mBodyCollider", [&p](gs::BoxCollider2D* c) { p.mBodyCollider = c; });
    componentField(f, "mywalk", p.mywalk);
    componentField(f, "mykicking", p.mykicking);
    componentField(f, "mBackGunRender", p.mBackGunRender);
    componentField(f, "mBackGunAnimator", p.mBackGunAnimator);
  });
  types.add<Walk>("Walk", [](Walk& w, gs::TemplateFields& f) {
    componentField(f, "animator", w.animator);
    componentField(f, "line", w.line);
    w.controller = controllerField(f, "controller");
    w.fastSpeed = f.number("fastSpeed", w.fastSpeed);
    w.slowSpeed = f.number("slowSpeed", w.slowSpeed);
  });
  types.add<Kicking>("Kicking", [](Kicking& k, gs::TemplateFields& f) {
    componentField(f, "animator", k.animator);
    componentField(f, "player", k.player);
  });
  types.add<ShootRotate>("ShootRotate", [](ShootRotate& s, gs::TemplateFields& f) {
    componentField(f, "myanimator", s.myanimator);
    componentField(f, "rayShoot", s.rayShoot);
    transformField(f, "bullet", s.bullet);
    componentField(f, "ani_gunfire", s.ani_gunfire);
    // The picture also joins mGunRenders, the list ShootRotate::ChangeBullet() tints with the
    // gun's colour. Setting mGunPicture alone would leave the gun untinted.
    f.component<gs::SpriteRenderer>("mGunPicture", [&s](gs::SpriteRenderer* r) {
      s.mGunPicture = r;
      s.mGunRenders.push_back(r);
    });
    // The owner is kept as a plain Component reference; ShootRotate::owner() casts it to GunHolder
    // when it needs one.
    f.component<PlayerBehavior>("mOwner", [&s](PlayerBehavior* p) { s.mOwner = gs::Ref<gs::Component>(p); });
    s.shakeMagnitude = f.number("shakeMagnitude", s.shakeMagnitude);
    s.max = f.number("max", s.max);
  });
  types.add<NewRayShoot>("NewRayShoot", [](NewRayShoot& r, gs::TemplateFields& f) {
    r.mRayDistance = f.number("mRayDistance", r.mRayDistance);
  });
  types.add<DesktopControls>("DesktopControls");
  types.add<GamepadControls>("GamepadControls", [](GamepadControls& g, gs::TemplateFields& f) {
    componentField(f, "player", g.player);
  });
}

}  // namespace

void registerAll(gs::Engine& engine) {
  auto& layers = engine.system<gs::PhysicsLayers>();
  // The game's layer names, which the player's template and the maps use by name.
  for (int i = 0; i < static_cast<int>(Constant::LayerEnum::Max); ++i) {
    const char* name = Constant::layerName(static_cast<Constant::LayerEnum>(i));
    // Only unnamed layers are filled in, so a name already set stays and a repeated call changes
    // nothing here.
    if (name && *name && layers.layerToName(i).empty()) layers.setLayerName(i, name);
  }
  // The floor layer is cut off from all 32 layers, itself included, only when it is first named. A
  // later call finds the name and leaves the collision settings as they are.
  if (layers.layerToName(CaseSound::kFloorLayer).empty()) {
    layers.setLayerName(CaseSound::kFloorLayer, CaseSound::kFloorLayerName);
    for (int other = 0; other < 32; ++other) layers.ignoreLayerCollision(CaseSound::kFloorLayer, other);
  }
  auto& types = engine.system<gs::ComponentTypes>();
  // "Fences" is the first type added and stands for the whole set: if it is there, an earlier call
  // has added the others too. The layer steps above still run on a repeated call.
  if (types.has("Fences")) return;
  types.add<Fences>("Fences", [](Fences& fence, gs::TemplateFields& f) {
    f.ref("mFencesprite", [&fence](gs::GameObject* go) {
      fence.mFencesprite = go;
      return true;
    });
    fence.rotationAngle = f.number("rotationAngle", fence.rotationAngle);
    fence.duration = f.number("duration", fence.duration);
    for (const std::string& path : f.texts("sprites")) {
      // A frame that is missing would leave the barricade standing whole when it breaks.
      if (!f.resources().fileExists(path, ".png")) f.fail("\"sprites\": no picture " + path);
      // Frames keep the order of the template's list.
      fence.sprites.push_back(f.resources().load<gs::Sprite>(path));
    }
  });
  types.add<DefensePart>("DefensePart", [](DefensePart& armour, gs::TemplateFields& f) {
    // These two fall back to fixed values, 0 and false, not to the member's own default as the
    // other readers do.
    armour.mdefenseHP = f.number("mdefenseHP", 0);
    armour.mIsHead = f.flag("mIsHead", false);
  });
  types.add<WallCollider>("WallCollider");
  registerPlayer(types);
  types.add<CaseSound>("CaseSound", [](CaseSound& sound, gs::TemplateFields& f) {
    sound.clip = f.text("clip");
    sound.pitch = f.number("pitch", sound.pitch);
    sound.minSpeed = f.number("minSpeed", sound.minSpeed);
  });
}

}  // namespace PlayerTypes
