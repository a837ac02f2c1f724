// The wave director's debug overlay in a real corridor fight whose map sets `Istest`: a small
// panel in the upper left corner with the clock line and the sequence lines, kept up to date,
// gone with the fight. A picture of it goes to test-output/director_overlay.png.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/zombies/DirectorOverlay.h"
#include "game/zombies/MapManager.h"
#include "tests/scenario/ZombieRun.h"

namespace {

constexpr const char* kMap = "prefabs/fight/scene/ZoulangMap";

// The corridor map as the game ships it, with the director's test switch on.
void testSwitchOnInTheCorridorMap(gs::Engine& engine) {
  auto& resources = engine.system<gs::Resources>();
  const auto text = resources.readText(kMap, ".json");
  ASSERT_TRUE(text.has_value());
  nlohmann::json map = nlohmann::json::parse(*text, nullptr, false);
  ASSERT_FALSE(map.is_discarded());
  bool switched = false;
  for (auto& c : map["components"])
    if (c.value("type", "") == "MapManager") {
      c["Istest"] = true;
      switched = true;
    }
  ASSERT_TRUE(switched);
  std::string error;
  auto tpl = gs::Template::fromJson(map.dump(), std::string(kMap) + ".json", &error);
  ASSERT_TRUE(tpl) << error;
  resources.put<gs::Template>(kMap, tpl);
}

TEST(DirectorOverlay, AMapWithTheTestSwitchShowsTheDirectorsLinesInACorner) {
  scenario::ZombieRun r(101, 0, [] { testSwitchOnInTheCorridorMap(GameManager::instance()->engine()); });
  MapManager* director = r.director();
  ASSERT_NE(director, nullptr);
  ASSERT_TRUE(director->Istest);
  DirectorOverlay* overlay = director->overlay();
  ASSERT_NE(overlay, nullptr) << "the test switch puts the overlay up";
  EXPECT_EQ(overlay->transform().parent(), nullptr) << "its canvas sits at the scene root";
  r.seconds(10);
  ASSERT_GT(director->mTestLines.size(), 2u) << "a few sequences loaded";
  const std::string& shown = overlay->shownText();
  EXPECT_NE(shown.find("默认出怪计时"), std::string::npos) << shown;
  EXPECT_NE(shown.find("怪物序列ID"), std::string::npos) << shown;
  EXPECT_EQ(shown.substr(0, shown.find('\n')), director->mTestLines[0]) << "the clock line first";
  EXPECT_NE(shown.find(director->mTestLines.back()), std::string::npos) << "the newest sequence line";

  r.screenshot("director_overlay");
  // Upper right, inside the screen (as the picture laid it out), below the top bar, and no
  // taller than its lines.
  auto* panel = overlay->transform().find("TimerTestText")->gameObject().getComponent<gs::RectTransform>();
  const gs::Rect box = panel->worldRect();
  const gs::Vec2 screen(1280, 720);
  EXPECT_GT(box.x, screen.x / 2);
  EXPECT_LE(box.xMax(), screen.x);
  EXPECT_GT(box.y, screen.y / 2);
  EXPECT_LT(box.yMax(), screen.y * 0.9f);
  EXPECT_LT(box.height, screen.y * 0.4f);

  gs::Ref<gs::GameObject> canvas(overlay->gameObject());
  r.run().engine().scenes().loadScene(1);
  r.run().frames(2);
  EXPECT_FALSE(canvas) << "the overlay goes with the fight";
}

}  // namespace
