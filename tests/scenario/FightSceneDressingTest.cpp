// Scene dressing in real runs: the fight's tip strip runs through the mode's tips, and room
// decorations draw from their pools (matching pairs in training).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DBLanguage.h"
#include "game/data/DataManager.h"
#include "game/data/DataMode.h"
#include "game/screens/SceneDressing.h"
#include "tests/scenario/FightScreensRun.h"

namespace {

// The strip's object is there from the start, but its text stays inactive for the first second.
// Sampling at 1.1 s catches the slide already under way, so two positions taken a second apart
// give its speed. At 60 frames a second, 200 units a second is about 3.3 units a frame, so the
// tolerance of 8 allows roughly two frames.
TEST(FightSceneDressing, TheTipStripSlidesTheModesTipsAcrossAfterASecond) {
  scenario::FightScreensRun f;
  f.boot();
  f.startFight(DataMode::Zoulang);
  const std::string tip = "BaseLayer/GameUi/tips/tip";
  EXPECT_FALSE(f.active(tip + "/text")) << "the strip waits a second";
  f.seconds(1.1f);
  ASSERT_TRUE(f.active(tip + "/text"));
  EXPECT_EQ(f.text(tip + "/text"), DBLanguage::GetValue("ZoulangTips1"));
  auto* rect = f.ui(tip)->getComponent<gs::RectTransform>();
  const float x0 = rect->anchoredPosition().x;
  f.seconds(1);
  EXPECT_NEAR(x0 - rect->anchoredPosition().x, 200, 8) << "200 units a second to the left";
}

// A hand-built room of three groups with four points each, placed in the scene that is active
// after boot, so no fight has to load.
struct Decor {
  scenario::FightScreensRun f;
  SetSingleRoomObj* room = nullptr;
  std::vector<std::shared_ptr<gs::Sprite>> pool(std::initializer_list<const char*> paths) {
    std::vector<std::shared_ptr<gs::Sprite>> out;
    for (const char* p : paths) out.push_back(f.run.engine().system<gs::Resources>().load<gs::Sprite>(p));
    return out;
  }
  // The mode and the pools are in place before the closing two frames, in which the room picks its
  // sprites.
  void build(int mode) {
    f.boot();
    DataManager::setGameMode(mode);
    gs::Scene& scene = f.run.engine().scenes().activeScene();
    gs::GameObject* holder = scene.createObject("room");
    room = holder->addComponent<SetSingleRoomObj>();
    for (int g = 0; g < 3; ++g)
      for (int i = 0; i < 4; ++i) {
        gs::GameObject* point = scene.createObject("p", &holder->transform());
        point->addComponent<gs::SpriteRenderer>();
        // Points start inactive, so an active one afterwards shows that the room switched it on.
        point->setActive(false);
        room->groups[g].points.emplace_back(point);
      }
    room->groups[0].sprites = pool({"texture/ui/icons/coin", "texture/ui/icons/life"});
    room->groups[1].sprites = pool({"texture/ui/icons/star_full", "texture/ui/icons/lock", "texture/ui/icons/kick"});
    room->groups[2].sprites = pool({"texture/ui/icons/left", "texture/ui/icons/right", "texture/ui/icons/back"});
    f.run.frames(2);
  }
  // Compares sprite pointers rather than contents; a sprite from outside the pool, or none at all,
  // gives -1.
  static int indexIn(const std::vector<std::shared_ptr<gs::Sprite>>& pool, gs::GameObject* point) {
    auto* r = point->getComponent<gs::SpriteRenderer>();
    for (size_t i = 0; i < pool.size(); ++i)
      if (r->sprite() == pool[i]) return static_cast<int>(i);
    return -1;
  }
};

// Groups 1 and 2 hold different pictures but have equally long pools, so an index drawn for one is
// valid in the other.
TEST(FightSceneDressing, TrainingShowsTheSamePictureIndexAtPointsTwoAndThree) {
  Decor d;
  d.build(DataMode::Xunlian);
  for (int i = 0; i < 4; ++i) {
    gs::GameObject* two = d.room->groups[1].points[static_cast<size_t>(i)].get();
    gs::GameObject* three = d.room->groups[2].points[static_cast<size_t>(i)].get();
    EXPECT_TRUE(two->activeSelf());
    const int a = Decor::indexIn(d.room->groups[1].sprites, two);
    // Without this check, two undecorated points would both give -1 and pass as a match.
    ASSERT_GE(a, 0);
    EXPECT_EQ(Decor::indexIn(d.room->groups[2].sprites, three), a) << "point " << i;
    EXPECT_FALSE(d.room->groups[0].points[static_cast<size_t>(i)]->activeSelf()) << "points 1 stay as they are";
  }
}

// The three pools share no path, so a sprite taken from a neighbour's pool would give -1 here.
TEST(FightSceneDressing, TheCorridorDecoratesEveryPointFromItsOwnPool) {
  Decor d;
  d.build(DataMode::Zoulang);
  for (int g = 0; g < 3; ++g)
    for (auto& point : d.room->groups[g].points) {
      EXPECT_TRUE(point->activeSelf());
      EXPECT_GE(Decor::indexIn(d.room->groups[g].sprites, point.get()), 0) << "group " << g;
    }
}

}  // namespace
