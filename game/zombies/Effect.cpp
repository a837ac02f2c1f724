/*
 * Plays the fight's visual effects while reusing objects from hit to hit. awake makes the first
 * instance the service: it loads the templates, creates the projectile and gore pools and packs
 * their pictures into atlases. After that playEffect cycles through one ring of copies per type,
 * launchGrenade restarts a single blast, and firePush, throwMeat and bloodPool borrow from the
 * pools. Delayed calls give projectiles and splats back, each with the lease noted when it was
 * taken.
 */
#include "game/zombies/Effect.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FigureAtlas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/Template.h"
#include "game/data/DBGun.h"
#include "game/data/DataManager.h"
#include "game/zombies/EffectLayers.h"
#include "game/zombies/Meat.h"
#include "game/zombies/ObjectPool.h"
#include "game/zombies/PushShot.h"

namespace {
constexpr const char* kFolder = "prefabs/fight/effect/";
constexpr float kPushLife = 0.15f;    // a push projectile only has to reach the body it throws
constexpr float kGrenadeSpeed = 50;   // the blast's flight, units per second

std::shared_ptr<const gs::Template> loadTemplate(gs::Engine& engine, const std::string& name) {
  auto t = engine.system<gs::Resources>().load<gs::Template>(kFolder + name);
  if (!t) gs::Log::error("Effect: no template " + std::string(kFolder) + name);
  return t;
}

// Every particle system of an effect starts over from nothing.
void restart(gs::GameObject& go) {
  for (gs::ParticleSystem* p : go.getComponentsInChildren<gs::ParticleSystem>()) {
    p->clear(false);
    p->play(false);
  }
}
}  // namespace

// The names follow the order of Type, whose value is the index, so a new type needs its name at
// the same place. A value out of range gives an empty string.
const char* Effect::templateName(Type type) {
  static const char* const kNames[kTypes] = {"bloodEffect1", "bloodEffect2", "bloodEffect3", "bloodEffect4",
                                             "bloodEffect5", "smokeEffect1", "smokeEffect2", "smokeEffect3",
                                             "smokeEffect4", "fireEffect",   "FireEffectExplode"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < kTypes ? kNames[i] : "";
}

// The most copies a type's ring may hold; past that, playEffect takes the oldest one again, even
// if it is still playing.
int Effect::ringSize(Type type) {
  switch (type) {
    case Type::bloodEffect1: return 40;
    case Type::bloodEffect5:
    case Type::fireEffect: return 20;
    default: return 8;
  }
}

// The reverse of templateName; `out` is left untouched when no name matches.
bool Effect::typeOf(const std::string& name, Type& out) {
  for (int i = 0; i < kTypes; ++i)
    if (name == templateName(static_cast<Type>(i))) {
      out = static_cast<Type>(i);
      return true;
    }
  return false;
}

Effect::Effect() = default;

Effect::~Effect() {
  if (mInstance == this) mInstance = nullptr;
}

void Effect::awake() {
  // An instance that stops here has no templates or pools; start and playEffect compare mInstance
  // again, so it stays idle there.
  if (mInstance && mInstance != this) return;  // the fight already has its service
  mInstance = this;
  EffectLayers::setUp(engine());
  for (int i = 0; i < kTypes; ++i) mEffectTemplates[static_cast<size_t>(i)] = loadTemplate(engine(), templateName(static_cast<Type>(i)));
  effect_grende = loadTemplate(engine(), "grenadeBlast");
  mEffectRoot = gameObject()->createChild("effects");
  mPoolRoot = gameObject()->createChild("pools");
  auto pool = [this](const char* name, int initialSize, int maxSize) {
    auto t = loadTemplate(engine(), name);
    gs::GameObject* holder = mPoolRoot->createChild(name);
    return std::make_unique<ObjectPool>(engine(), t, initialSize, maxSize, holder->transform());
  };
  op_bullet = pool("pushBullet", 5, 10);
  // The same projectile as in op_bullet, but in a pool of its own, since changeBulletObject gives
  // it a fifth of the mass.
  op_bullet2 = pool("pushBullet", 5, 10);
  op_meat1 = pool("meat1", 15, 30);
  op_meat2 = pool("meat2", 15, 30);
  op_meat1sprite = pool("meatSplat", 15, 30);
  // Comes after the pools, since it collects pictures from the copies they have already built.
  buildGoreAtlas();
  buildParticleAtlas();
}

namespace {

// The pictures a template's particle systems name, at any depth.
void particlePictures(const nlohmann::json& node, std::vector<std::string>& out) {
  if (node.is_object()) {
    auto type = node.find("type");
    auto sprite = node.find("sprite");
    // Only a string sprite on a node of type ParticleSystem counts, and each path is taken once.
    // The search then goes on into the node's own values, which may hold further systems.
    if (type != node.end() && type->is_string() && type->get<std::string>() == "ParticleSystem" && sprite != node.end() &&
        sprite->is_string() && std::find(out.begin(), out.end(), sprite->get<std::string>()) == out.end())
      out.push_back(sprite->get<std::string>());
    for (const auto& [key, value] : node.items()) particlePictures(value, out);
  } else if (node.is_array()) {
    for (const auto& value : node) particlePictures(value, out);
  }
}

}  // namespace

void Effect::buildParticleAtlas() {
  std::vector<std::string> paths;
  for (const auto& t : mEffectTemplates)
    if (t && t->document()) particlePictures(*static_cast<const nlohmann::json*>(t->document()), paths);
  if (effect_grende && effect_grende->document())
    particlePictures(*static_cast<const nlohmann::json*>(effect_grende->document()), paths);
  auto& resources = engine().system<gs::Resources>();
  std::vector<std::shared_ptr<gs::Sprite>> pictures;
  for (const std::string& path : paths)
    if (auto s = resources.load<gs::Sprite>(path)) pictures.push_back(std::move(s));
  auto* render = engine().findSystem<gs::RenderSystem>();
  if (pictures.empty() || !render) return;
  // Whole pictures: a particle's size comes from its picture's rectangle.
  mParticleAtlas = render->figureAtlases().acquire(pictures, gs::AtlasCut::WholePicture);
  if (!mParticleAtlas) return;
  // The atlas sprites stand in the order of `pictures`. A null entry gets no pair, so effects
  // using that picture keep their original sprite.
  for (size_t i = 0; i < pictures.size(); ++i)
    if (mParticleAtlas->sprites()[i]) mParticleSprites.emplace_back(pictures[i].get(), mParticleAtlas->sprites()[i]);
}

void Effect::useParticleAtlas(gs::GameObject& go) const {
  for (gs::ParticleSystem* p : go.getComponentsInChildren<gs::ParticleSystem>(true))
    for (const auto& [from, to] : mParticleSprites)
      if (p->sprite().get() == from) p->setSprite(to);
}

void Effect::buildGoreAtlas() {
  std::vector<std::shared_ptr<gs::Sprite>> pictures;
  auto add = [&pictures](const std::shared_ptr<gs::Sprite>& s) {
    if (s && std::find(pictures.begin(), pictures.end(), s) == pictures.end()) pictures.push_back(s);
  };
  std::vector<gs::GameObject*> copies;
  for (ObjectPool* p : {op_meat1.get(), op_meat2.get(), op_meat1sprite.get()})
    if (p)
      for (gs::GameObject* go : p->GetAllObjects()) copies.push_back(go);
  for (gs::GameObject* go : copies) {
    if (auto* meat = go->getComponent<Meat>()) {
      for (const auto& s : meat->meatSpri) add(s);
      for (const auto& s : meat->meatSpri2) add(s);
    }
    if (auto* r = go->getComponent<gs::SpriteRenderer>()) add(r->sprite());
  }
  auto* render = engine().findSystem<gs::RenderSystem>();
  // Without a render system the copies keep their own sprites and mGoreSprites stays empty, which
  // makes useGoreAtlas return at once.
  if (pictures.empty() || !render) return;
  mGoreAtlas = render->figureAtlases().acquire(pictures);
  if (!mGoreAtlas) return;
  for (size_t i = 0; i < pictures.size(); ++i)
    if (mGoreAtlas->sprites()[i]) mGoreSprites.emplace_back(pictures[i].get(), mGoreAtlas->sprites()[i]);
  for (gs::GameObject* go : copies) useGoreAtlas(*go);
}

std::shared_ptr<gs::Sprite> Effect::goreSprite(const std::shared_ptr<gs::Sprite>& sprite) const {
  // The keys are the pictures as they were before the swap, so a sprite already taken from the
  // atlas falls through unchanged and useGoreAtlas can run on the same copy at every Take.
  for (const auto& [from, to] : mGoreSprites)
    if (from == sprite.get()) return to;
  return sprite;
}

void Effect::useGoreAtlas(gs::GameObject& go) {
  if (mGoreSprites.empty()) return;
  if (auto* meat = go.getComponent<Meat>()) {
    for (auto& s : meat->meatSpri) s = goreSprite(s);
    for (auto& s : meat->meatSpri2) s = goreSprite(s);
  }
  if (auto* r = go.getComponent<gs::SpriteRenderer>())
    if (r->sprite()) r->setSprite(goreSprite(r->sprite()));
}

void Effect::start() {
  if (mInstance != this) return;
  // A gun mass of 10 gives this pool 2.
  if (op_bullet2) op_bullet2->changeBulletObject(gunBulletMass() / 5);
}

float Effect::gunBulletMass() const {
  const int gun = DataManager::currentGun();
  return DBGun::Contain(gun) ? DBGun::Get(gun).getBulletMass() : 0;
}

// The type must be in range, because it indexes the templates unchecked; playEffect tests it
// first. The count goes up for replacements as well.
gs::GameObject* Effect::buildEffect(Type type) {
  const auto& t = mEffectTemplates[static_cast<size_t>(type)];
  gs::GameObject* root = mEffectRoot.get();
  if (!t || !root) return nullptr;
  std::string error;
  gs::GameObject* go = t->instantiate(root->transform(), &error);
  if (!go) {
    gs::Log::error("Effect: " + error);
    return nullptr;
  }
  ++mEffectsBuilt;
  useParticleAtlas(*go);
  return go;
}

void Effect::playEffect(Type type, gs::Transform* parent, gs::Vec3 position) {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= kTypes || mInstance != this) return;
  EffectInfo& ring = mCache[static_cast<size_t>(index)];
  // The ring starts with one copy on first use and grows by one when the index runs off its end,
  // up to ringSize.
  if (ring.mArr.empty()) {
    ring.mMaxCount = ringSize(type);
    ring.mArr.reserve(static_cast<size_t>(ring.mMaxCount));
    gs::GameObject* first = buildEffect(type);
    if (!first) return;
    ring.mArr.emplace_back(first);
  }
  ++ring.mIndex;
  // With 8 copies allowed, index 3 on a ring of 3 builds the fourth copy, while index 8 on a full
  // ring goes back to 0.
  if (ring.mIndex >= static_cast<int>(ring.mArr.size())) {
    if (static_cast<int>(ring.mArr.size()) < ring.mMaxCount) {
      gs::GameObject* copy = buildEffect(type);
      if (!copy) {
        // A failed build falls back to the first copy rather than leaving the index past the end.
        ring.mIndex = 0;
      } else {
        ring.mArr.emplace_back(copy);
      }
    } else {
      ring.mIndex = 0;
    }
  }
  gs::Ref<gs::GameObject>& slot = ring.mArr[static_cast<size_t>(ring.mIndex)];
  if (!slot) slot = buildEffect(type);  // one that went down with the parent it was lent to
  gs::GameObject* go = slot.get();
  if (!go) return;
  // Without a parent the copy goes back under the service's own root, which also takes it off the
  // parent of its last play.
  gs::Transform* home = parent ? parent : &mEffectRoot->transform();
  if (go->transform().parent() != home) go->transform().setParent(home, false);
  go->transform().setLocalScale(gs::Vec2(1, 1));
  go->transform().setPosition(position);
  go->setActive(true);
  restart(*go);
}

gs::GameObject* Effect::grende() {
  // Built on first use and shared by every launch; if the object is gone, the next call builds
  // another.
  if (mgrende) return mgrende.get();
  gs::GameObject* root = mEffectRoot.get();
  if (!effect_grende || !root) return nullptr;
  std::string error;
  mgrende = effect_grende->instantiate(root->transform(), &error);
  if (!mgrende) {
    gs::Log::error("Effect: " + error);
  } else {
    ++mEffectsBuilt;
    useParticleAtlas(*mgrende);
  }
  return mgrende.get();
}

void Effect::launchGrenade(gs::Vec2 from, gs::Vec2 direction) {
  gs::GameObject* g = grende();
  if (!g) return;
  g->transform().setPosition(from);
  g->setActive(true);
  if (auto* blast = g->getComponent<gs::ParticleSystem>()) {
    // The velocity is set before the restart, so the new particles already fly with it: direction
    // (1, 0) gives (50, 0).
    blast->velocityOverLifetime().enabled = true;
    blast->velocityOverLifetime().velocity = direction * kGrenadeSpeed;
  }
  restart(*g);
}

bool Effect::firePush(ObjectPool& pool, gs::Vec2 point, gs::Vec2 dir, float speed) {
  if (speed <= 0) return false;
  gs::GameObject* go = pool.Take();
  if (!go) return false;
  // Starts slightly behind the point, against the direction: point (5, 1) with direction (1, 0)
  // starts at (4.9, 1).
  go->transform().setPosition(point - dir * 0.1f);
  // A pooled copy keeps the component, so later shots with it skip this.
  if (!go->getComponent<PushShot>()) go->addComponent<PushShot>();
  if (auto* body = go->getComponent<gs::Rigidbody2D>()) {
    body->setSimulated(true);
    body->setAngularVelocity(0);
    body->setVelocity(dir * speed);
  }
  gs::Ref<gs::GameObject> shot(go);
  ObjectPool* home = &pool;
  // The lease stands for this loan; passing it back lets the pool tell it from a later loan of the
  // same copy.
  const unsigned lease = pool.leaseOf(go);
  // The pools live as long as this service, so the call may name them; the owner drops it when
  // the projectile itself is gone.
  invoke("firePush", kPushLife, [shot, home, lease] {
    if (gs::GameObject* g = shot.get()) home->RecycleObject(g, lease);
  }, go);
  return true;
}

// Unlike firePush and bloodPool, this schedules no return to the pool itself.
void Effect::throwMeat(ObjectPool& pool, gs::Vec2 pos, bool strong) {
  gs::GameObject* go = pool.Take();
  if (!go) return;
  go->transform().setPosition(pos);
  useGoreAtlas(*go);  // a copy built after the service woke
  auto* meat = go->getComponent<Meat>();
  if (!meat) return;
  meat->setEnabled(true);
  if (strong) meat->changeSpeed();
}

void Effect::bloodPool(gs::Vec2 at) {
  ObjectPool* splats = op_meat1sprite.get();
  gs::GameObject* splat = splats ? splats->Take() : nullptr;
  if (!splat) return;
  splat->transform().setPosition(at);
  useGoreAtlas(*splat);
  // Wider than deep: it lies on the floor seen from the side.
  splat->transform().setLocalScale(gs::Vec2(2.4f, 1.1f));
  gs::Ref<gs::GameObject> ref(splat);
  const unsigned lease = splats->leaseOf(splat);
  // Owned by the splat, like the call in firePush, so it is dropped if the splat is destroyed
  // sooner.
  invoke("bloodPool", Meat::kLyingTime, [ref, splats, lease] {
    if (gs::GameObject* g = ref.get()) splats->RecycleObject(g, lease);
  }, splat);
}

// Sets both push pools from one gun mass, in the ratio start uses: 10 gives 10 and 2.
void Effect::changeBulletObject(float mass) {
  if (op_bullet) op_bullet->changeBulletObject(mass);
  if (op_bullet2) op_bullet2->changeBulletObject(mass / 5);
}

int Effect::objectsBuilt() const {
  // Covers ring copies, their replacements and the grenade blast, and isn't lowered when one is
  // destroyed.
  int n = mEffectsBuilt;
  for (const ObjectPool* p : {op_bullet.get(), op_bullet2.get(), op_meat1.get(), op_meat2.get(), op_meat1sprite.get()})
    if (p) n += p->created();
  return n;
}

std::vector<gs::GameObject*> Effect::ringOf(Type type) const {
  std::vector<gs::GameObject*> out;
  const int index = static_cast<int>(type);
  if (index < 0 || index >= kTypes) return out;
  // An entry is null where a copy was destroyed with its parent and has not been rebuilt yet.
  for (const auto& r : mCache[static_cast<size_t>(index)].mArr) out.push_back(r.get());
  return out;
}
