// The barricade and armour pieces in real frames: the stored fence health, the breaking frames,
// the colliders going at 0, and armour that breaks at 0 health.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EventManager.h"
#include "game/data/DataManager.h"
#include "game/player/DefensePart.h"
#include "game/player/Fences.h"
#include "tests/support/TestSupport.h"

namespace {

// DataManager and EventManager hold static state, so both are reset before and after each test;
// otherwise fence health would leak from one test into the next.
struct Barricade : ::testing::Test {
  gs::test::TempDir data;
  gs::test::HeadlessEngine h;
  std::vector<std::shared_ptr<gs::Sprite>> frames;
  std::vector<int> announced;
  Barricade() {
    DataManager::reset();
    EventManager::reset();
    DataManager::setGameMode(104);
    // The sprites are empty and told apart by address alone, which is why shown returns a raw
    // pointer.
    for (int i = 0; i < 6; ++i) frames.push_back(std::make_shared<gs::Sprite>());
    // The handler captures the fixture, so it must not stay registered beyond it; the destructor
    // resets EventManager for that.
    EventManager::Instance().Register(Constant::EventEnum::FenceChange,
                                      [this](const EventArgs& e) { announced.push_back(e.get<int>(0)); });
  }
  ~Barricade() override {
    DataManager::reset();
    EventManager::reset();
  }
  Fences* build(int storedHp) {
    // changeFenceHP takes a difference, not a target. With 10 stored and 3 wanted it is given -7.
    DataManager::changeFenceHP(storedHp - DataManager::getFenceHP());
    gs::GameObject* o = h.scene().createObject("fence");
    // Kept inactive while it is put together, so that Fences wakes with its picture and frames
    // already assigned. Waking also reads the stored health, as IcurHp is right straight after
    // build.
    o->setActive(false);
    o->addComponent<gs::BoxCollider2D>();
    o->addComponent<gs::BoxCollider2D>();
    gs::GameObject* picture = o->createChild("picture");
    picture->addComponent<gs::SpriteRenderer>(frames[0]);
    auto* f = o->addComponent<Fences>();
    f->mFencesprite = picture;
    f->sprites = frames;
    o->setActive(true);
    return f;
  }
  bool collidersOn(Fences& f) {
    // One disabled collider is enough for false, so a true result means that both are on.
    for (auto* b : f.gameObject()->getComponents<gs::BoxCollider2D>())
      if (!b->enabled()) return false;
    return true;
  }
  const gs::Sprite* shown(Fences& f) { return f.mFencesprite->getComponent<gs::SpriteRenderer>()->sprite().get(); }
};

TEST_F(Barricade, TheLastPointBreaksItThroughEveryFrameAndTheLossIsStored) {
  Fences* f = build(1);
  ASSERT_EQ(f->IcurHp, 1);
  EXPECT_TRUE(collidersOn(*f));
  f->Onhit();
  // The loss is stored at the strike itself, before the breaking frames have played.
  EXPECT_EQ(DataManager::getFenceHP(), 0);
  EXPECT_FALSE(collidersOn(*f)) << "attacks pass at once";
  // Still breaking after 0.12 seconds and finished by 0.42 in total, when the last frame stays on
  // show.
  h.seconds(0.12f);
  EXPECT_FALSE(f->bIsdestory);
  h.seconds(0.3f);
  EXPECT_TRUE(f->bIsdestory);
  EXPECT_EQ(shown(*f), frames.back().get());
  EXPECT_EQ(announced.back(), 0);
}

TEST_F(Barricade, AtZeroItStandsBrokenFromTheStart) {
  Fences* f = build(0);
  // No strike and no frame has run yet: a stored 0 goes straight to the broken picture without
  // playing the frames.
  EXPECT_FALSE(collidersOn(*f));
  EXPECT_EQ(shown(*f), frames.back().get());
  ASSERT_FALSE(announced.empty());
  EXPECT_EQ(announced.back(), 0);
}

TEST_F(Barricade, EachStrikeCostsOnePointAndShakesBack) {
  Fences* f = build(3);
  f->Onhit();
  f->Onhit();
  EXPECT_EQ(f->IcurHp, 1);
  EXPECT_EQ(DataManager::getFenceHP(), 1);
  EXPECT_TRUE(collidersOn(*f));
  // The strikes turn the picture; three frames are enough to bring it back to exactly 0.
  h.frames(3);
  EXPECT_FLOAT_EQ(f->mFencesprite->transform().localRotation(), 0);
}

TEST(Armour, BreaksAtZeroAndLetsShotsPass) {
  gs::test::HeadlessEngine h;
  gs::GameObject* o = h.scene().createObject("helmet");
  auto* box = o->addComponent<gs::BoxCollider2D>();
  auto* picture = o->addComponent<gs::SpriteRenderer>();
  auto* armour = o->addComponent<DefensePart>();
  armour->mdefenseHP = 10;
  h.frames(1);
  // Despite its name, setDefenseHp takes the damage to subtract: 10 - 5 leaves 5, and the same
  // call again leaves 0 and breaks the piece.
  armour->setDefenseHp(5);
  EXPECT_FLOAT_EQ(armour->getDefenseHp(), 5);
  EXPECT_TRUE(box->enabled());
  armour->setDefenseHp(5);
  EXPECT_TRUE(armour->broken()) << "0 counts as broken";
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(picture->enabled());
}

}  // namespace
