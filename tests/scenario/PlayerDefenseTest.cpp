// The defense barricade in a real fight of the defense mode, with the real player behind it: the
// zombies strike it down through the saved fence health, it shows its breaking frames one after
// another and lets them through to the player, and a repair bought on the barricade shop stands
// it up whole in the next fight. Pictures of it whole and broken go to test-output/.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/Template.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/data/DataManager.h"
#include "game/data/DataMode.h"
#include "game/flow/GameController.h"
#include "game/player/Fences.h"
#include "game/player/PlayerBehavior.h"
#include "game/ui/UIManager.h"
#include "game/zombies/MapManager.h"
#include "game/zombies/ZombieController.h"
#include "tests/scenario/GameRun.h"

namespace {

// Path below the UIManager's own object, as ui() resolves it. The bar's fill picture is reached by
// appending "/fill".
constexpr const char* kFenceBar = "BaseLayer/GameUi/top/fence";

// Each test boots a whole game of its own and records the player health values reported through
// HPChange. A test sets the saved fence health first, then calls startFight(), then looks the
// barricade up in the loaded scene.
struct Defense : ::testing::Test {
  scenario::GameRun run{1000000};
  std::vector<float> playerHealth;

  Defense() {
    run.boot();
    run.frames(3);
    EventManager::Instance().Register(Constant::EventEnum::HPChange,
                                      [this](const EventArgs& e) { playerHealth.push_back(e.get<float>(0)); });
  }

  // changeFenceHP takes a difference, so the wanted value is reached by subtracting what is saved
  // now: from 100, a wish for 3 passes -97. Call it before startFight(), since the barricade
  // begins the fight with the saved health.
  void setFenceHealth(int hp) {
    DataManager::setGameMode(DataMode::Fangyu);
    DataManager::changeFenceHP(hp - DataManager::getFenceHP());
  }
  // The ASSERT leaves this helper alone, not the test that called it, so the tests check
  // barricade() for null themselves before they go on.
  void startFight() {
    DataManager::setGameMode(DataMode::Fangyu);
    DataManager::setStage(0);
    run.engine().scenes().loadScene(2);
    run.frames(3);
    ASSERT_NE(GameController::Instance(), nullptr);
    // Health reported while booting and loading would spoil the comparison, so the record is
    // emptied here and the baseline taken at the same moment.
    playerHealth.clear();
    startHealth = DataManager::getGameHP();
  }
  float startHealth = 0;
  // Looks through the whole record rather than the last value, so a blow still counts after the
  // player has healed. A report equal to the starting health is not a hurt.
  bool playerHurt() const {
    for (float hp : playerHealth)
      if (hp < startHealth) return true;
    return false;
  }
  GameController& fight() { return *GameController::Instance(); }
  // Game time at 60 frames a second, with a part of a frame dropped: 0.5 gives 30 frames.
  void seconds(float s) { run.frames(static_cast<int>(s * 60)); }

  // Finds the map among the controller's direct children by its MapManager, then takes its "fence"
  // node. Returns null when there is no such map or node. The pointer belongs to the loaded scene,
  // so ask again after each startFight().
  Fences* barricade() {
    for (gs::Transform* t : fight().gameObject()->transform().children())
      if (t->gameObject().getComponent<MapManager>())
        if (gs::Transform* fence = t->find("fence")) return fence->gameObject().getComponent<Fences>();
    return nullptr;
  }
  // Compares sprite pointers, not names, and returns the index in the barricade's own list: 0 is
  // whole and 5, the last of six, is broken. A picture outside the list gives -1.
  int frameShown(Fences& f) {
    const gs::Sprite* shown = f.mFencesprite->getComponent<gs::SpriteRenderer>()->sprite().get();
    for (size_t i = 0; i < f.sprites.size(); ++i)
      if (f.sprites[i].get() == shown) return static_cast<int>(i);
    return -1;
  }
  // One disabled box is enough for false. The closing check keeps a barricade without a single box
  // from passing as solid.
  bool collidersOn(Fences& f) {
    for (auto* box : f.gameObject()->getComponents<gs::BoxCollider2D>())
      if (!box->enabled()) return false;
    return !f.gameObject()->getComponents<gs::BoxCollider2D>().empty();
  }
  gs::GameObject* ui(const std::string& path) {
    gs::Transform* node = UIManager::Instance()->gameObject()->transform().find(path);
    return node ? &node->gameObject() : nullptr;
  }
  // A missing fill gives -1, which no expected fraction can match, so the check fails instead of
  // crashing on null.
  float fenceBarFill() {
    gs::GameObject* fill = ui(std::string(kFenceBar) + "/fill");
    return fill ? fill->getComponent<gs::Image>()->fillAmount() : -1;
  }
  bool fenceBarShown() {
    gs::GameObject* bar = ui(kFenceBar);
    return bar && bar->activeInHierarchy();
  }
  // The zombies come from the right, so the smallest x is the one that has got furthest. Null when
  // the group holds no zombie.
  ZombieController* nearestZombie() {
    ZombieController* nearest = nullptr;
    for (gs::Transform* t : fight().mZombieGroup->transform().children())
      if (auto* z = t->gameObject().getComponent<ZombieController>())
        if (!nearest || z->transform().position().x < nearest->transform().position().x) nearest = z;
    return nearest;
  }
  // Draws the present state into an offscreen picture without running a frame, so taking one does
  // not move the fight on.
  void screenshot(const std::string& name) {
    gs::OffscreenTarget target(1280, 720);
    ASSERT_TRUE(target.valid());
    target.clear(gs::Color(0.2f, 0.22f, 0.25f, 1));
    run.engine().render(target.renderer(), 1280, 720);
    EXPECT_TRUE(target.savePng(gs::test::outputDir() + "/" + name + ".png"));
  }
};

TEST_F(Defense, ZombiesBreakTheBarricadeFrameByFrameThenReachThePlayer) {
  setFenceHealth(3);
  startFight();
  Fences* fence = barricade();
  ASSERT_NE(fence, nullptr) << "the defense map carries the barricade";
  ASSERT_EQ(fence->sprites.size(), 6u);
  EXPECT_EQ(fence->IcurHp, 3) << "the saved fence health";
  EXPECT_TRUE(collidersOn(*fence));
  EXPECT_EQ(frameShown(*fence), 0) << "standing whole";
  EXPECT_TRUE(fenceBarShown()) << "the HUD shows a damaged barricade's health";
  // The bar is filled out of 100, so 3 health shows as 0.03.
  EXPECT_NEAR(fenceBarFill(), 0.03f, 1e-4);
  const float fenceX = fence->transform().position().x;

  // The zombies walk up and strike; it holds two blows.
  bool pictured = false;
  // Stops at one health left, or after 5400 frames (90 seconds) if the zombies never arrive. Going
  // frame by frame lets the loop catch the moment when two health remain.
  for (int i = 0; i < 60 * 90 && fence->IcurHp > 1; ++i) {
    run.frames(1);
    if (fence->IcurHp == 2 && !pictured) {
      screenshot("defense_barricade_struck");
      pictured = true;
    }
  }
  ASSERT_EQ(fence->IcurHp, 1) << "the zombies reached the barricade and struck it";
  EXPECT_NEAR(fenceBarFill(), 0.01f, 1e-4);
  EXPECT_TRUE(collidersOn(*fence));
  EXPECT_EQ(frameShown(*fence), 0);
  ASSERT_FALSE(playerHurt()) << "nothing got past it";

  // The last blow: each breaking frame in turn, then it lies broken.
  std::vector<int> frames;
  // Single frames again, so the loop ends on the very frame the health reaches 0 and the breaking
  // pictures can be watched from the first one.
  for (int i = 0; i < 60 * 20 && fence->IcurHp > 0; ++i) run.frames(1);
  ASSERT_EQ(fence->IcurHp, 0);
  EXPECT_FALSE(collidersOn(*fence)) << "the blows pass at once";
  EXPECT_EQ(DataManager::getFenceHP(), 0) << "the loss is saved";
  // Notes a picture only when it differs from the one before, so the time each is held does not
  // matter, but a skipped, repeated or swapped picture changes the list.
  for (int i = 0; i < 40; ++i) {
    const int shown = frameShown(*fence);
    if (frames.empty() || frames.back() != shown) frames.push_back(shown);
    run.frames(1);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(fence->bIsdestory);
  EXPECT_FALSE(fenceBarShown()) << "no bar for a broken barricade";
  screenshot("defense_barricade_broken");

  // Through the gap to the player.
  for (int i = 0; i < 60 * 30 && !playerHurt(); ++i) run.frames(1);
  ASSERT_TRUE(playerHurt()) << "a zombie's blow reached the player";
  ZombieController* z = nearestZombie();
  ASSERT_NE(z, nullptr);
  EXPECT_LT(z->transform().position().x, fenceX + 0.5f) << "the zombie stands where the barricade stood";
}

TEST_F(Defense, ABrokenBarricadeIsRepairedOnTheShopAndStandsWholeInTheNextFight) {
  setFenceHealth(0);
  startFight();
  Fences* fence = barricade();
  ASSERT_NE(fence, nullptr);
  EXPECT_EQ(frameShown(*fence), 5) << "already broken when the fight starts";
  EXPECT_FALSE(collidersOn(*fence));
  screenshot("defense_barricade_down_at_start");

  // Back in the menus, the barricade shop sells repairs for coins.
  run.engine().scenes().loadScene(1);
  run.frames(3);
  // Coins enough for the three purchases below.
  DataManager::changeCoin(5000);
  std::string error;
  // The panel is put under the dialog layer, which is why the tap path below starts with
  // DialogLayer/ModePanels.
  gs::GameObject* panels = gs::Template::instantiate(run.engine(), "prefabs/ui/panel/ModePanels",
                                                     UIManager::Instance()->dialogLayer()->transform(), &error);
  ASSERT_NE(panels, nullptr) << error;
  run.frames(2);
  // The amount a purchase restores is not fixed here. The test only needs some health back, and
  // then expects the next fight to show exactly that amount.
  for (int i = 0; i < 3; ++i) run.tapUi("DialogLayer/ModePanels/UID_panel/buy");
  const int repaired = DataManager::getFenceHP();
  ASSERT_GT(repaired, 0);

  startFight();
  fence = barricade();
  ASSERT_NE(fence, nullptr);
  EXPECT_EQ(fence->IcurHp, repaired);
  EXPECT_EQ(frameShown(*fence), 0) << "whole again";
  EXPECT_TRUE(collidersOn(*fence));
  EXPECT_FALSE(fence->bIsdestory);
  EXPECT_NEAR(fenceBarFill(), repaired / 100.f, 1e-4);
  seconds(0.5f);
  screenshot("defense_barricade_repaired");
}

TEST_F(Defense, ThePlayerWalksUpToTheBarricadeButNotThroughItUntilItFalls) {
  setFenceHealth(2);
  startFight();
  Fences* fence = barricade();
  ASSERT_NE(fence, nullptr);
  auto* player = dynamic_cast<PlayerBehavior*>(fight().mPlayer.get());
  ASSERT_NE(player, nullptr);
  // Moves the fight's right border far away, so that the barricade is what stops the walk.
  fight().mBorderRight = 60;
  auto& input = run.engine().system<gs::Input>();
  // The two frames after the key goes up let the release take effect before the position is read.
  const auto walkRight = [&](float s) {
    input.keyDown(gs::Input::keycodeFromName("D"));
    seconds(s);
    input.keyUp(gs::Input::keycodeFromName("D"));
    run.frames(2);
  };
  const float fenceX = fence->transform().position().x;
  walkRight(3);
  const float stopped = player->transform().position().x;
  EXPECT_GT(stopped, 2.5f) << "it walked up to the barricade";
  EXPECT_LT(stopped, fenceX - 1.7f) << "and stopped behind it";
  // Two direct blows use up the two health set above, without waiting for zombies.
  fence->Onhit();
  fence->Onhit();
  ASSERT_FALSE(fence->standing());
  seconds(1.7f);  // the HUD walks the player back out of the way as it falls
  walkRight(4);
  EXPECT_GT(player->transform().position().x, fenceX) << "through where it stood";
}

}  // namespace
