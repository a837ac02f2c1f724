// Wounds in a real fight: a zombie shot up by each gun class, close up, with its wounds growing
// as its parts are shot more (screenshots under test-output/gore/), two zombies dressed alike of
// which only the one shot shows wounds, a blast's wounds, and the development probe.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Str.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FigureAtlasLink.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Constant.h"
#include "game/data/DataManager.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "game/flow/GameController.h"
#include "game/player/PlayerController.h"
#include "game/zombies/MapManager.h"
#include "game/zombies/RoleAppearance.h"
#include "game/zombies/SpriteEffect.h"
#include "game/zombies/ZombieController.h"
#include "game/zombies/ZombieEachBody.h"
#include "game/zombies/ZombieSplit.h"
#include "tests/scenario/ZombieRun.h"
#include "tests/support/TestSupport.h"

namespace {

using scenario::ZombieRun;

struct Wounds : ::testing::Test {
  ZombieRun r{101};
  void SetUp() override {
    r.hideScenery();
    r.director()->cancelInvoke("delaySpawn");
  }

  // The rays a shot from the left at height `y` makes through the zombie, the `tag` part first.
  std::vector<gs::RaycastHit2D> shotAt(ZombieController& z, const std::string& tag, float dy) {
    gs::Collider2D* wanted = nullptr;
    for (gs::Collider2D* c : z.gameObject()->getComponentsInChildren<gs::Collider2D>())
      if (!wanted && c->compareTag(tag)) wanted = c;
    if (!wanted) return {};
    const gs::Vec2 at = wanted->bounds().center();
    auto& physics = z.scene().system<gs::Physics2D>();
    const uint32_t mask = 1u << static_cast<int>(Constant::LayerEnum::DamagePart);
    std::vector<gs::RaycastHit2D> all = physics.RaycastAll(gs::Vec2(at.x - 6, at.y + dy), gs::Vec2(1, 0), 12, mask);
    std::vector<gs::RaycastHit2D> out;
    for (const auto& h : all)
      if (h.collider == wanted) out.push_back(h);
    for (const auto& h : all)
      if (h.collider != wanted && h.collider->gameObject()->getComponentInParent<ZombieController>() == &z) out.push_back(h);
    return out;
  }

  // The fight as it stands, the camera at `centre` showing `height` world units.
  void closeUp(const std::string& name, gs::Vec2 centre, float height) {
    gs::Camera* cam = gs::Camera::main(r.run().engine());
    ASSERT_NE(cam, nullptr);
    const gs::Vec3 was = cam->transform().position();
    const float size = cam->orthographicSize();
    cam->transform().setPosition(gs::Vec3(centre.x, centre.y, was.z));
    cam->setOrthographicSize(height / 2);
    gs::OffscreenTarget target(640, 640);
    target.clear(gs::Color(0.18f, 0.2f, 0.24f, 1));
    r.run().engine().render(target.renderer(), 640, 640);
    const std::string dir = gs::test::outputDir() + "/gore";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(target.savePng(dir + "/" + name + ".png")) << name;
    cam->transform().setPosition(was);
    cam->setOrthographicSize(size);
  }
};

// Every figure atlas pixel of a zombie.
std::vector<gs::Color32> atlasPixels(ZombieController& z) {
  auto* link = z.gameObject()->getComponent<gs::FigureAtlasLink>();
  if (!link || !link->atlas()) return {};
  return link->atlas()->texture()->pixels32();
}

TEST_F(Wounds, TwoZombiesDressedAlikeOnlyTheOneShotIsMarked) {
  DataManager::setGun1(1);
  gs::Random::shared().setSeed(7);
  ZombieController* shot = r.spawn(1, 4);
  gs::Random::shared().setSeed(7);
  ZombieController* other = r.spawn(1, 7);
  ASSERT_TRUE(shot && other);
  r.run().frames(3);
  auto* lookA = shot->gameObject()->getComponent<RoleAppearance>();
  auto* lookB = other->gameObject()->getComponent<RoleAppearance>();
  int same = 0;
  for (int slot = 0; slot < RoleAppearance::kSlots; ++slot)
    if (lookA->render(slot) && lookB->render(slot) && lookA->render(slot)->sprite() && lookB->render(slot)->sprite())
      same += lookA->render(slot)->sprite()->name() == lookB->render(slot)->sprite()->name();
  EXPECT_GE(same, 20) << "both wear the same pictures";
  auto* linkA = shot->gameObject()->getComponent<gs::FigureAtlasLink>();
  auto* linkB = other->gameObject()->getComponent<gs::FigureAtlasLink>();
  ASSERT_TRUE(linkA && linkB && linkA->atlas() && linkB->atlas());
  EXPECT_NE(linkA->atlas()->texture(), linkB->atlas()->texture()) << "each on an atlas of its own";
  EXPECT_EQ(linkA->builds(), 1) << "both dressings of the spawn make one atlas";
  // The shared part picture the torso skin was copied from.
  gs::SpriteRenderer* torsoSkin = nullptr;
  for (gs::SpriteRenderer* s : shot->gameObject()->getComponentsInChildren<gs::SpriteRenderer>())
    if (s->gameObject()->name() == "skin" && s->transform().parent()->gameObject().name() == "torso") torsoSkin = s;
  ASSERT_NE(torsoSkin, nullptr);
  EXPECT_TRUE(linkA->owns(torsoSkin->sprite().get()));

  const std::vector<gs::Color32> shotBefore = atlasPixels(*shot), otherBefore = atlasPixels(*other);
  for (int i = 0; i < 6; ++i) {
    shot->OnHit(shotAt(*shot, "Stomach", 0.3f * (i % 3) - 0.3f), 3, BulletType::Normal, false);
    r.run().frames(2);
  }
  r.run().frames(30);
  EXPECT_NE(atlasPixels(*shot), shotBefore) << "the shot zombie shows its wounds";
  EXPECT_EQ(atlasPixels(*other), otherBefore) << "the other is unmarked";
  int painted = 0;
  for (SpriteEffect* p : shot->gameObject()->getComponentsInChildren<SpriteEffect>()) painted += p->stampsPainted();
  EXPECT_GT(painted, 6);
  for (SpriteEffect* p : other->gameObject()->getComponentsInChildren<SpriteEffect>()) EXPECT_EQ(p->stampsPainted(), 0);
}

// A zombie shot up by each gun class, close up: wounds where the shots landed, growing as a part
// is shot more; holes through the skin show the flesh, then the bone.
TEST_F(Wounds, EachGunClassShootsAZombieUpCloseUp) {
  struct Gun {
    int id;
    const char* name;
    BulletType bullet;
    float damage;
  } guns[] = {{1, "A_pistol_1", BulletType::Normal, 4},  {5, "B_5", BulletType::Normal, 5},
              {31, "C_shotgun_31", BulletType::Shotgun2, 6}, {47, "D_47", BulletType::Normal, 8},
              {49, "E_heavy_49", BulletType::Normal, 8}};
  float x = 2;
  r.run().frames(200);  // the level's banner has gone
  for (const Gun& g : guns) {
    DataManager::setGun1(g.id);
    ZombieController* z = r.spawn(1, x);
    ASSERT_NE(z, nullptr);
    r.run().frames(3);
    z->mFallHP = -1e6f;  // it stays on its feet for the close-up
    z->mProperty = std::make_unique<Character>(1e6f);
    auto torsoAt = [&] {
      const gs::Vec3 t = z->split()->ANIbody[static_cast<size_t>(ZombieEachBody::BodyIndex::E_Body)]->transform().position();
      return gs::Vec2(t.x + 0.1f, t.y - 0.1f);
    };
    for (int round = 1; round <= 3; ++round) {
      for (int i = 0; i < 3; ++i) {
        // Shots spread over the part, a different height each time.
        const float dy = 0.12f * float((round * 3 + i) * 5 % 7 - 3);
        z->OnHit(shotAt(*z, "Stomach", dy), g.damage, g.bullet, false);
        r.run().frames(1);
        z->OnHit(shotAt(*z, "Head", 0.1f * float(i - 1)), g.damage * 0.5f, g.bullet, false);
        r.run().frames(1);
        z->OnHit(shotAt(*z, "Leg", dy), g.damage, g.bullet, false);
        r.run().frames(1);
        z->OnHit(shotAt(*z, "Hand", 0), g.damage, g.bullet, false);
        r.run().frames(1);
      }
      r.run().frames(40);  // the queued stamps are painted
      closeUp(gs::str("class_", g.name, "_", round), torsoAt(), 4.8f);
    }
    z->destroy();
    gs::destroy(z->gameObject());
    r.run().frames(2);
  }
}

}  // namespace

namespace {

// The development probe placed in a fight: a release of the pointer over a zombie's part it looks
// for cuts a test hole into that part's skin and leaves a marker there; a release over nothing marks none.
TEST_F(Wounds, TheProbeCutsAHoleWhereThePointerIsReleased) {
  ZombieController* z = r.spawn(1, 4, 1, 0);  // it stands still
  ASSERT_NE(z, nullptr);
  r.run().frames(3);
  gs::GameObject* probeObject = r.fight().gameObject()->createChild("probe");
  gs::GameObject* marker = probeObject->createChild("marker");
  marker->transform().setPosition(gs::Vec2(-3, 2.5f));
  auto* probe = probeObject->addComponent<PlayerController>();
  probe->mBullet = marker;
  probe->mHitParts = {"Stomach", "Head"};
  r.run().frames(1);
  ASSERT_NE(probe->line(), nullptr);

  gs::Collider2D* torso = nullptr;
  for (gs::Collider2D* c : z->gameObject()->getComponentsInChildren<gs::Collider2D>())
    if (!torso && c->compareTag("Stomach")) torso = c;
  ASSERT_NE(torso, nullptr);
  gs::Camera* cam = gs::Camera::main(r.run().engine());
  ASSERT_NE(cam, nullptr);
  auto& input = r.run().engine().system<gs::Input>();
  auto release = [&](gs::Vec2 world) {
    const gs::Vec3 screen = cam->WorldToScreenPoint(gs::Vec3(world.x, world.y, 0));
    input.pointerDown(0, gs::Vec2(screen.x, screen.y));
    r.run().frames(1);
    input.pointerUp(0, gs::Vec2(screen.x, screen.y));
    r.run().frames(1);
  };
  const gs::Vec2 aim = torso->bounds().center();
  marker->transform().setPosition(gs::Vec2(aim.x - 3, aim.y));
  release(aim);
  EXPECT_EQ(probe->marks(), 0) << "the forearm held out in front is not a part it looks for";
  probe->mHitParts.push_back("Hand");
  release(aim);
  EXPECT_EQ(probe->marks(), 1) << "the ray from the marker meets the forearm";
  gs::Collider2D* forearm = nullptr;
  for (gs::Collider2D* c : z->gameObject()->getComponentsInChildren<gs::Collider2D>())
    if (c->compareTag("Hand") && c->transform().parent()->gameObject().name() == "forearmL") forearm = c;
  ASSERT_NE(forearm, nullptr);
  gs::GameObject* mark = nullptr;
  for (gs::Transform* c : forearm->gameObject()->transform().children())
    if (c->gameObject().compareTag("Bullet")) mark = &c->gameObject();
  ASSERT_NE(mark, nullptr);
  torso = forearm;
  EXPECT_NEAR(mark->transform().localScale().x, 0.1f, 1e-4f);
  r.run().frames(10);
  int painted = 0;
  for (SpriteEffect* p : z->gameObject()->getComponentsInChildren<SpriteEffect>())
    if (p->transform().parent() == torso->transform().parent()) painted += p->stampsPainted();
  EXPECT_GE(painted, 1) << "a hole in the forearm's layers";
  release(gs::Vec2(aim.x - 6, aim.y - 1));  // away from the zombie
  EXPECT_EQ(probe->marks(), 1) << "nothing there";
}

}  // namespace

namespace {

// A blast's wounds on a standing zombie's parts, and the presentation variant, which paints no
// wound on hands.
TEST_F(Wounds, BlastWoundsAndHandsOfThePresentationVariant) {
  DataManager::setGun1(1);
  ZombieController* z = r.spawn(1, 4, 1, 0);
  ASSERT_NE(z, nullptr);
  r.run().frames(3);
  using B = ZombieEachBody::BodyIndex;
  ZombieEachBody* torso = z->split()->getEachBody(static_cast<int>(B::E_Body));
  ZombieEachBody* hand = z->split()->getEachBody(static_cast<int>(B::E_HandLeft));
  ASSERT_TRUE(torso && hand);
  const gs::Vec3 at = torso->transform().position();
  torso->explodeBlood(gs::Vec2(at.x, at.y), false, true, false);
  EXPECT_EQ(torso->mBloodStamps, 10) << "ten stamps over a falling torso";
  hand->explodeBlood(gs::Vec2(at.x, at.y), true, false, false);
  EXPECT_EQ(hand->mBloodStamps, 0) << "a severed short hand that does not fall: nothing";
  r.run().frames(30);
  int painted = 0;
  for (SpriteEffect* p : z->gameObject()->getComponentsInChildren<SpriteEffect>()) painted += p->stampsPainted();
  EXPECT_GE(painted, 10);

  DataManager::mIsToilet = true;
  hand->takeBlood(gs::Vec2(at.x, at.y), static_cast<int>(BulletType::Normal));
  DataManager::mIsToilet = false;
  EXPECT_EQ(hand->mBloodStamps, 0) << "no wounds on hands in the presentation variant";
  hand->takeBlood(gs::Vec2(at.x, at.y), static_cast<int>(BulletType::Normal));
  EXPECT_EQ(hand->mBloodStamps, 2) << "otherwise a pistol on a whole hand: a spray and a skin hole";
}

}  // namespace
