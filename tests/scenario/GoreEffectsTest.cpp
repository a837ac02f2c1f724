// The fight's gore service in real fights on the corridor: the reuse rings, the pools and their
// projectiles, meat chunks that land and leave a splat, the grenade's blast through a row of
// zombies, and no new effect object per hit once the fight is warm. Pictures of every effect in
// front of the corridor go to build/<preset>/test-output/gore/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStamp.h"
#include "engine/render/Texture2D.h"
#include "engine/template/Template.h"
#include "game/core/Constant.h"
#include "game/data/DBGun.h"
#include "game/data/DataManager.h"
#include "game/flow/GameController.h"
#include "game/player/NewRayShoot.h"
#include "game/player/PlayerBehavior.h"
#include "game/player/ShootRotate.h"
#include "game/zombies/Effect.h"
#include "game/zombies/EffectLayers.h"
#include "game/zombies/Meat.h"
#include "game/zombies/ObjectPool.h"
#include "game/zombies/Particle.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieSplit.h"
#include "tests/scenario/PlayerFightRun.h"
#include "tests/scenario/ZombieRun.h"
#include "tests/support/TestSupport.h"

namespace {

using scenario::ZombieRun;
using Type = Effect::Type;
constexpr int kCorridor = 101;

Effect& service() {
  Effect* e = Effect::Instance();
  if (!e) throw std::runtime_error("no effect service in the fight");
  return *e;
}

TEST(GoreEffects, TheServiceLivesWithTheFightScene) {
  {
    ZombieRun r(kCorridor);
    ASSERT_NE(Effect::Instance(), nullptr);
    ASSERT_TRUE(service().op_bullet && service().op_bullet2 && service().op_meat1 && service().op_meat2 && service().op_meat1sprite);
    r.run().engine().scenes().loadScene(0);
    r.run().frames(2);
    EXPECT_EQ(Effect::Instance(), nullptr) << "the service goes with its scene";
  }
  EXPECT_EQ(Effect::Instance(), nullptr);
}

// Each type's ring grows to its size, then the next request restarts the oldest effect at the
// new place (the 41st blood effect is the first one again).
TEST(GoreEffects, RingsGrowToTheirSizeThenReuseTheOldest) {
  ZombieRun r(kCorridor);
  r.hideScenery();
  struct Case {
    Type type;
    int size;
  };
  const Case cases[] = {{Type::bloodEffect1, 40}, {Type::bloodEffect5, 20}, {Type::fireEffect, 20},
                        {Type::bloodEffect2, 8},  {Type::smokeEffect3, 8},  {Type::FireEffectExplode, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Effect::templateName(c.type));
    for (int i = 0; i < c.size; ++i) service().playEffect(c.type, nullptr, gs::Vec3(static_cast<float>(i) * 0.1f, 1, 0));
    std::vector<gs::GameObject*> ring = service().ringOf(c.type);
    ASSERT_EQ(static_cast<int>(ring.size()), c.size);
    EXPECT_EQ(std::set<gs::GameObject*>(ring.begin(), ring.end()).size(), ring.size()) << "distinct instances";
    const int built = service().objectsBuilt();
    service().playEffect(c.type, nullptr, gs::Vec3(5, 2, 0));
    ring = service().ringOf(c.type);
    EXPECT_EQ(static_cast<int>(ring.size()), c.size) << "a full ring does not grow";
    EXPECT_EQ(service().objectsBuilt(), built);
    ASSERT_NE(ring.front(), nullptr);
    EXPECT_NEAR(ring.front()->transform().position().x, 5, 1e-4);
    EXPECT_NEAR(ring.front()->transform().position().y, 2, 1e-4);
  }
  // A type outside the list shows nothing.
  const int built = service().objectsBuilt();
  service().playEffect(static_cast<Type>(11), nullptr, gs::Vec3());
  service().playEffect(static_cast<Type>(-1), nullptr, gs::Vec3());
  EXPECT_EQ(service().objectsBuilt(), built);
  r.seconds(1);
}

// Every particle picture of every effect (and of the grenade's blast) is drawn from one texture,
// each whole: a particle keeps the size and the pixels it had from its own picture, and effects
// that follow each other in the draw order can share a batch.
TEST(GoreEffects, EveryParticlePictureComesFromOneTextureUnchanged) {
  ZombieRun r(kCorridor);
  gs::Engine& engine = r.run().engine();
  std::set<const gs::Texture2D*> textures;
  int compared = 0;
  auto compare = [&](gs::GameObject& played, const std::string& templatePath) {
    gs::GameObject* plain = gs::Template::instantiate(engine, templatePath, service().gameObject()->transform());
    ASSERT_NE(plain, nullptr) << templatePath;
    const auto atlas = played.getComponentsInChildren<gs::ParticleSystem>(true);
    const auto own = plain->getComponentsInChildren<gs::ParticleSystem>(true);
    ASSERT_EQ(atlas.size(), own.size());
    for (size_t i = 0; i < atlas.size(); ++i) {
      const gs::Sprite* a = atlas[i]->sprite().get();
      const gs::Sprite* o = own[i]->sprite().get();
      ASSERT_TRUE(a && o && a->texture() && o->texture()) << templatePath;
      textures.insert(a->texture().get());
      EXPECT_NE(a->texture(), o->texture()) << templatePath << " " << o->name();
      EXPECT_EQ(a->name(), o->name());
      const gs::Rect ab = a->localBounds(), ob = o->localBounds();
      EXPECT_EQ(ab.x, ob.x);
      EXPECT_EQ(ab.y, ob.y);
      EXPECT_EQ(ab.width, ob.width) << o->name() << ": a particle's size comes from its whole picture";
      EXPECT_EQ(ab.height, ob.height);
      std::vector<gs::Color32> ap, op;
      const gs::PixelRect ar = gs::SpriteStamp::region(*a), orr = gs::SpriteStamp::region(*o);
      ASSERT_TRUE(a->texture()->getPixels32(ar.x0, ar.y0, ar.width(), ar.height(), ap));
      ASSERT_TRUE(o->texture()->getPixels32(orr.x0, orr.y0, orr.width(), orr.height(), op));
      EXPECT_EQ(ap, op) << o->name();
      ++compared;
    }
    gs::destroy(plain);
  };
  for (int t = 0; t < Effect::kTypes; ++t) {
    const Type type = static_cast<Type>(t);
    SCOPED_TRACE(Effect::templateName(type));
    service().playEffect(type, nullptr, gs::Vec3(0, 1, 0));
    std::vector<gs::GameObject*> ring = service().ringOf(type);
    ASSERT_FALSE(ring.empty());
    compare(*ring.front(), std::string("prefabs/fight/effect/") + Effect::templateName(type));
  }
  gs::GameObject* blast = service().grende();
  ASSERT_NE(blast, nullptr);
  compare(*blast, "prefabs/fight/effect/grenadeBlast");
  EXPECT_GE(compared, 20);
  EXPECT_EQ(textures.size(), 1u);
  r.run().frames(2);
}

// Ten projectiles wait in a pool at most: the eleventh given back is destroyed.
TEST(GoreEffects, TheEleventhProjectileGivenBackIsDestroyed) {
  ZombieRun r(kCorridor);
  r.hideScenery();
  ObjectPool& pool = *service().op_bullet;
  EXPECT_EQ(pool.GetAllObjects().size(), 5u) << "five made up front";
  std::vector<gs::GameObject*> out;
  for (int i = 0; i < 11; ++i) out.push_back(pool.GetObject());
  for (gs::GameObject* go : out) {
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->activeSelf());
  }
  EXPECT_EQ(pool.created(), 11) << "an empty pool makes more";
  for (gs::GameObject* go : out) pool.RecycleObject(go);
  EXPECT_EQ(pool.GetAllObjects().size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(out[static_cast<size_t>(i)]->activeSelf());
  EXPECT_TRUE(out[10]->isDestroyed());
  r.run().frames(1);
}

TEST(GoreEffects, APushProjectileFliesMeetsOnlyRagdollsAndComesBack) {
  ZombieRun r(kCorridor);
  r.hideScenery();
  auto& layers = r.run().engine().system<gs::PhysicsLayers>();
  using L = Constant::LayerEnum;
  for (L other : {L::Default, L::Player, L::Enemy, L::DamagePart, L::Zombieani, L::fence, L::Bullet})
    EXPECT_FALSE(layers.layersCollide(EffectLayers::kPushBullet, static_cast<int>(other))) << static_cast<int>(other);
  for (L ragdoll : {L::Zombiea, L::Zombiec, L::Zombief})
    EXPECT_TRUE(layers.layersCollide(EffectLayers::kPushBullet, static_cast<int>(ragdoll)));

  ObjectPool& pool = *service().op_bullet2;
  const size_t waiting = pool.GetAllObjects().size();
  service().firePush(pool, gs::Vec2(1, 1), gs::Vec2(1, 0), 20);
  EXPECT_EQ(pool.GetAllObjects().size(), waiting - 1);
  r.run().frames(1);
  r.seconds(0.05f);
  // The one out is the one switched on.
  gs::GameObject* shot = nullptr;
  for (gs::Transform* holder : service().gameObject()->transform().find("pools")->children())
    for (gs::Transform* t : holder->children())
      if (t->gameObject().activeSelf()) shot = &t->gameObject();
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(shot->transform().position().x, 0.9f + 0.5f) << "it flies at its speed from 0.1 behind the point";
  EXPECT_NEAR(shot->transform().position().y, 1, 1e-3);
  r.seconds(0.15f);
  EXPECT_FALSE(shot->activeSelf());
  EXPECT_EQ(pool.GetAllObjects().size(), waiting) << "back in its pool after 0.15 s";
}

float waitingMass(ObjectPool& pool) {
  std::vector<gs::GameObject*> all = pool.GetAllObjects();
  if (all.empty()) return -1;
  auto* body = all.front()->getComponent<gs::Rigidbody2D>();
  return body ? body->mass() : -1;
}

TEST(GoreEffects, ProjectilesTakeTheGunsBulletMass) {
  ZombieRun r(kCorridor);
  const int gun = DataManager::currentGun();
  ASSERT_TRUE(DBGun::Contain(gun));
  const float mass = DBGun::Get(gun).getBulletMass();
  ASSERT_GT(mass, 0);
  EXPECT_NEAR(waitingMass(*service().op_bullet2), mass / 5, 1e-5) << "a fifth of the gun's at the start";
  service().changeBulletObject(40);
  EXPECT_NEAR(waitingMass(*service().op_bullet), 40, 1e-5);
  EXPECT_NEAR(waitingMass(*service().op_bullet2), 8, 1e-5);
  // A switch of guns in the fight re-weighs them.
  r.fight().ChangeWeapon(!DataManager::isMainWeapon());
  const int now = DataManager::currentGun();
  const float nowMass = DBGun::Contain(now) ? DBGun::Get(now).getBulletMass() : 0;
  if (nowMass > 0) {
    EXPECT_NEAR(waitingMass(*service().op_bullet), nowMass, 1e-5);
    EXPECT_NEAR(waitingMass(*service().op_bullet2), nowMass / 5, 1e-5);
  } else {
    EXPECT_NEAR(waitingMass(*service().op_bullet), 40, 1e-5) << "a gun without a mass leaves them";
  }
}

TEST(GoreEffects, MeatFliesLandsOnTheFloorLeavesASplatAndGoesBack) {
  ZombieRun r(kCorridor);
  r.hideScenery();
  Effect& e = service();
  const size_t splatsWaiting = e.op_meat1sprite->GetAllObjects().size();
  std::vector<gs::GameObject*> chunks;
  for (int i = 0; i < 4; ++i) {
    const size_t before = e.op_meat1->GetAllObjects().size();
    e.throwMeat(*e.op_meat1, gs::Vec2(2, 2), i % 2 == 1);
    ASSERT_EQ(e.op_meat1->GetAllObjects().size(), before - 1);
  }
  for (gs::Transform* t : e.gameObject()->transform().find("pools/meat1")->children())
    if (t->gameObject().activeSelf()) chunks.push_back(&t->gameObject());
  ASSERT_EQ(chunks.size(), 4u);
  r.seconds(3);
  for (gs::GameObject* c : chunks) {
    auto* meat = c->getComponent<Meat>();
    ASSERT_NE(meat, nullptr);
    EXPECT_FALSE(meat->once) << "landed";
    EXPECT_FALSE(meat->enabled()) << "at rest";
    const float y = c->transform().position().y;
    EXPECT_GE(y, meat->landLow - 0.6f);
    EXPECT_LE(y, meat->landHigh + 0.1f);
    EXPECT_EQ(c->getComponent<gs::SpriteRenderer>()->sortingOrder(), -8) << "behind the figures";
  }
  EXPECT_EQ(e.op_meat1sprite->GetAllObjects().size(), splatsWaiting - 4) << "one splat per chunk";
  r.seconds(Meat::kLyingTime);
  for (gs::GameObject* c : chunks) EXPECT_FALSE(c->activeSelf());
  EXPECT_EQ(e.op_meat1sprite->GetAllObjects().size(), splatsWaiting);
  // Thrown again, a chunk flies anew.
  e.throwMeat(*e.op_meat1, gs::Vec2(2, 2), false);
  gs::GameObject* again = nullptr;
  for (gs::GameObject* c : chunks)
    if (c->activeSelf()) again = c;
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->getComponent<Meat>()->once);
}

// A zombie's effects play through the service at their places; a death's gush leaves a pool
// under the body.
TEST(GoreEffects, AZombiesDeathEffectPlaysAtItsPlaceAndLeavesAPool) {
  ZombieRun r(kCorridor);
  r.hideScenery();
  ZombieController* z = r.spawn(1, 3, 1, 0);
  ASSERT_NE(z, nullptr);
  r.run().frames(2);
  Effect& e = service();
  const size_t splats = e.op_meat1sprite->GetAllObjects().size();
  const gs::Vec3 torso = z->transform().position() + gs::Vec3(0, 3, 0);
  z->DeadExplodeEffect(torso);
  ASSERT_FALSE(z->mEffectsPlayed.empty());
  EXPECT_EQ(z->mEffectsPlayed.back(), "bloodEffect4") << "still recorded";
  std::vector<gs::GameObject*> ring = e.ringOf(Type::bloodEffect4);
  ASSERT_EQ(ring.size(), 1u);
  EXPECT_NEAR(ring[0]->transform().position().y, torso.y, 1e-4);
  EXPECT_EQ(e.op_meat1sprite->GetAllObjects().size(), splats - 1) << "a pool on the floor";
  gs::GameObject* pool = nullptr;
  for (gs::Transform* t : e.gameObject()->transform().find("pools/meatSplat")->children())
    if (t->gameObject().activeSelf()) pool = &t->gameObject();
  ASSERT_NE(pool, nullptr);
  EXPECT_NEAR(pool->transform().position().y, z->transform().position().y - 0.1f, 0.05f) << "at the feet";
  EXPECT_EQ(pool->getComponent<gs::SpriteRenderer>()->blendMode(), gs::BlendMode::Multiply);
}

// A grenade into a row of seven zombies: the first five met are blown up, nearest first, with the
// blast's damage table; the last two are spared.
TEST(GoreEffects, ABlastOnSevenZombiesHurtsTheFirstFive) {
  ZombieRun r(kCorridor);
  r.hideScenery();
  std::vector<ZombieController*> row;
  for (int i = 0; i < 7; ++i) row.push_back(r.spawn(1, 1.0f + 0.45f * static_cast<float>(i)));
  r.run().frames(2);
  gs::GameObject* blastObject = service().grende();
  ASSERT_NE(blastObject, nullptr);
  EXPECT_EQ(service().grende(), blastObject) << "made once";
  auto* blast = blastObject->getComponent<Particle>();
  ASSERT_NE(blast, nullptr);
  service().launchGrenade(gs::Vec2(-4, 1.6f), gs::Vec2(1, 0));
  for (int f = 0; f < 30 && blast->contacts() == 0; ++f) r.run().frames(1);
  ASSERT_GT(blast->contacts(), 0) << "the blast met the row";
  const std::vector<Particle::Blow>& blows = blast->lastBlows();
  ASSERT_EQ(blows.size(), 5u);
  for (size_t k = 0; k < blows.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(blows[k].zombie.get(), nullptr);
    EXPECT_EQ(blows[k].zombie.get(), row[k]->split()) << "nearest first";
    EXPECT_GE(blows[k].damage, Particle::hurtDamage[k].min);
    EXPECT_LE(blows[k].damage, Particle::hurtDamage[k].max);
    EXPECT_GT(blows[k].hits, 0);
  }
}

// The grenade launcher's shot, fired by a touch in a real fight, sends the blast along the barrel.
TEST(GoreEffects, TheGrenadeLauncherLaunchesTheBlastAlongTheBarrel) {
  scenario::PlayerFightRun f;
  f.enter(54, 7);
  f.run.frames(20);
  ASSERT_TRUE(f.gun().rayShoot && f.gun().rayShoot->mLaunchGrenade) << "the fight scene wires the launch";
  ASSERT_TRUE(f.gun().rayShoot->mSlugBurst);
  const gs::Vec3 muzzle = f.gun().rayShoot->transform().position();
  f.touchWorld(muzzle + gs::Vec3(8, 0, 0));
  gs::GameObject* blast = nullptr;
  for (int i = 0; i < 90 && !blast; ++i) {
    f.run.frames(1);
    gs::GameObject* g = service().grende();
    if (auto* p = g ? g->getComponent<gs::ParticleSystem>() : nullptr; p && p->particleCount() > 0) blast = g;
  }
  ASSERT_NE(blast, nullptr) << "the shot launched the blast";
  auto* p = blast->getComponent<gs::ParticleSystem>();
  EXPECT_GT(p->velocityOverLifetime().velocity.x, 40) << "along the barrel at 50 units a second";
  const gs::Vec2 at = p->worldPosition(p->particles().front());
  f.run.frames(3);
  ASSERT_GT(p->particleCount(), 0);
  EXPECT_GT(p->worldPosition(p->particles().front()).x, at.x + 1) << "it flies";
}

// Every chunk and splat on the floor, thrown or left by a death, draws from one texture: the
// floor's gore is a batch or two, however much of it lies there.
TEST(GoreEffects, ChunksAndSplatsShareOneTexture) {
  ZombieRun r(kCorridor);
  r.hideScenery();
  Effect& e = service();
  for (int i = 0; i < 40; ++i) {  // past the pools' first copies: the new ones too
    e.throwMeat(i % 2 ? *e.op_meat2 : *e.op_meat1, gs::Vec2(0.2f * static_cast<float>(i), 2), i % 3 == 0);
    if (i % 4 == 0) e.bloodPool(gs::Vec2(0.3f * static_cast<float>(i), -1));
  }
  r.seconds(2);
  std::set<const gs::Texture2D*> textures;
  int pictures = 0;
  for (gs::Transform* holder : e.gameObject()->transform().find("pools")->children()) {
    if (holder->gameObject().name().rfind("meat", 0) != 0) continue;
    for (gs::Transform* t : holder->children()) {
      auto* picture = t->gameObject().getComponent<gs::SpriteRenderer>();
      if (!t->gameObject().activeSelf() || !picture || !picture->sprite()) continue;
      ++pictures;
      textures.insert(picture->sprite()->texture().get());
      if (auto* meat = t->gameObject().getComponent<Meat>())
        for (const auto& s : meat->meatSpri) textures.insert(s->texture().get());
    }
  }
  EXPECT_GT(pictures, 40) << "chunks and splats lie on the floor";
  EXPECT_EQ(textures.size(), 1u);
}

// A fight shot at for a while builds its effects; the same again builds none.
TEST(GoreEffects, AWarmFightBuildsNoEffectObjectPerHit) {
  ZombieRun r(kCorridor);
  r.hideScenery();
  std::vector<gs::Ref<ZombieController>> crowd;
  for (int i = 0; i < 6; ++i) crowd.emplace_back(r.spawn(1 + i % 3, 2.0f + 1.2f * static_cast<float>(i), 1, 0.01f));
  const float damage = 1;  // they stay up: the hits keep coming
  const char* tags[] = {"Head", "Stomach", "Hand", "Leg"};
  auto burst = [&](int shots) {
    for (int s = 0; s < shots; ++s) {
      ZombieController* z = crowd[static_cast<size_t>(s) % crowd.size()].get();
      if (!z || z->gameObject()->isDestroyed()) continue;
      // A part shot off lies apart from its zombie; the torso never comes off.
      const char* tag = tags[s % 4];
      bool attached = false;
      for (gs::Collider2D* c : z->gameObject()->getComponentsInChildren<gs::Collider2D>()) attached = attached || c->compareTag(tag);
      z->OnHit(r.hitsOn(*z, attached ? tag : "Stomach"), damage, BulletType::Normal, s % 7 == 0);
      Effect& e = service();
      if (s % 10 == 0) e.throwMeat(*e.op_meat1, z->transform().position().xy() + gs::Vec2(0, 2), s % 3 == 0);
      e.firePush(*e.op_bullet, z->transform().position().xy(), gs::Vec2(1, 0), 30);
      r.run().frames(1);
    }
  };
  burst(200);
  r.seconds(Meat::kLyingTime + 1);  // the chunks of the first burst are back in their pool
  const int warm = service().objectsBuilt();
  std::vector<size_t> rings;
  for (int t = 0; t < Effect::kTypes; ++t) rings.push_back(service().ringOf(static_cast<Type>(t)).size());
  size_t played = 0;
  for (auto& z : crowd)
    if (z) played += z->mEffectsPlayed.size();
  EXPECT_GT(played, 400u) << "the hits played their effects";
  burst(200);
  // What the second burst built: only rings its hits used for the first time (a first death's
  // blood), each within its size; a ring already full and the pools built nothing.
  int ringGrowth = 0;
  for (int t = 0; t < Effect::kTypes; ++t) {
    const Type type = static_cast<Type>(t);
    const size_t now = service().ringOf(type).size();
    SCOPED_TRACE(Effect::templateName(type));
    EXPECT_LE(static_cast<int>(now), Effect::ringSize(type));
    if (static_cast<int>(rings[static_cast<size_t>(t)]) == Effect::ringSize(type)) {
      EXPECT_EQ(now, rings[static_cast<size_t>(t)]);
    }
    ringGrowth += static_cast<int>(now - rings[static_cast<size_t>(t)]);
  }
  EXPECT_EQ(service().objectsBuilt() - warm, ringGrowth) << "every other effect came from a ring or a pool";
}

// Each effect played in front of the corridor beside a zombie, caught while it shows.
TEST(GoreEffects, ScreenshotsOfEveryEffect) {
  ZombieRun r(kCorridor);
  ZombieController* z = r.spawn(1, 2.5f, 1, 0.0f);
  ASSERT_NE(z, nullptr);
  r.seconds(3);  // past the level's banner
  const std::string dir = gs::test::outputDir() + "/gore";
  std::filesystem::create_directories(dir);
  gs::Camera* cam = gs::Camera::main(r.run().engine());
  ASSERT_NE(cam, nullptr);
  struct Shot {
    const char* name;
    float at;  // seconds after the start
  };
  const Shot shots[] = {{"bloodEffect1", 0.1f}, {"bloodEffect2", 0.1f}, {"bloodEffect3", 0.15f}, {"bloodEffect4", 0.15f},
                        {"bloodEffect5", 0.1f}, {"smokeEffect1", 0.12f}, {"smokeEffect2", 0.25f}, {"smokeEffect3", 0.08f},
                        {"smokeEffect4", 0.2f}, {"fireEffect", 0.1f},   {"FireEffectExplode", 0.1f}};
  for (const Shot& s : shots) {
    Type type;
    ASSERT_TRUE(Effect::typeOf(s.name, type));
    const gs::Vec2 at = z->transform().position().xy() + gs::Vec2(0.3f, 3.3f);
    service().playEffect(type, nullptr, gs::Vec3(at, 0));
    r.seconds(s.at);
    cam->transform().setPosition(gs::Vec3(at.x, at.y - 0.8f, -10));
    cam->setOrthographicSize(3.4f);
    gs::OffscreenTarget target(960, 540);
    target.clear(gs::Color(0, 0, 0, 1));
    r.run().engine().render(target.renderer(), 960, 540);
    EXPECT_TRUE(target.savePng(dir + "/effect_" + s.name + ".png")) << s.name;
    r.seconds(1.2f);
  }
  // Meat on the floor: chunks thrown, landed, their splats below.
  Effect& e = service();
  for (int i = 0; i < 8; ++i) e.throwMeat(i % 2 ? *e.op_meat2 : *e.op_meat1, z->transform().position().xy() + gs::Vec2(0, 2.3f), i % 3 == 0);
  e.bloodPool(z->transform().position().xy() + gs::Vec2(0.4f, -0.1f));
  r.seconds(2.5f);
  r.screenshot("gore/effect_meat");
  // The grenade in flight and its burst.
  service().launchGrenade(gs::Vec2(z->transform().position().x - 6, 1.6f), gs::Vec2(1, 0));
  r.seconds(0.06f);
  r.screenshot("gore/effect_grenade_flight");
  r.seconds(0.1f);
  r.screenshot("gore/effect_grenade_burst");
}

}  // namespace
