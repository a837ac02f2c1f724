// The desktop host's adverts in whole-game runs: the player taps their way into the shop and
// taps a gun that an advert unlocks; the video counts down over the shop and unlocks the gun
// (read back from the progress service); closed early with its close button it gives nothing;
// an interstitial shows its own short overlay. Pictures of both overlays are left with the other
// screens (test-output/screens/advert_reward_en.png, advert_reward_closed_early_zh.png,
// advert_interstitial_en.png).
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostAdvertOverlay.h"
#include "engine/io/Files.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/platform/ADUtil.h"
#include "game/ui/UIManager.h"
#include "tests/scenario/GameRun.h"

namespace {

struct AdvertOverlay : ::testing::Test {
  // No "ads" setting: the desktop host shows its adverts.
  scenario::GameRun run{100000, std::string(), scenario::GameRun::Settings{{"ads", "overlay"}}};
  // Sold by an advert in the corridor mode, in the shop's second group.
  static constexpr int gun = 10;
  static constexpr const char* kGunView = "BaseLayer/WeaponPanel/list/Viewport/content/E_Gun10";

  void SetUp() override {
    run.boot();
    ASSERT_TRUE(run.frames(3));
    ASSERT_TRUE(UIManager::Instance());
    ASSERT_FALSE(DataManager::isGameGunUnlock(gun));
  }
  bool baseShows(const std::string& name) {
    auto& base = UIManager::Instance()->baseLayer()->transform();
    return base.childCount() == 1 && base.child(0)->gameObject().name() == name;
  }
  // Home -> mode select -> the corridor -> loadout -> shop -> second group -> the advert gun.
  void askForTheGunInTheShop() {
    run.tapUi("BaseLayer/Home/start");
    ASSERT_TRUE(baseShows("LevelSelectPanel"));
    run.tapUi("BaseLayer/LevelSelectPanel/levelmenu/Viewport/content/Zoulang");
    run.tapUi("BaseLayer/LevelSelectPanel/startgame");
    ASSERT_TRUE(baseShows("WeaponSelectPanel"));
    run.tapUi("BaseLayer/WeaponSelectPanel/weaponPanel");
    ASSERT_TRUE(baseShows("WeaponPanel"));
    run.tapUi("BaseLayer/WeaponPanel/tabs/tab2");
    ASSERT_TRUE(run.frames(2));
    auto* view = UIManager::Instance()->gameObject()->transform().find(kGunView);
    ASSERT_TRUE(view);
    auto* badge = view->find("adsprite");
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->gameObject().activeInHierarchy()) << "the gun shows its advert badge";
    ASSERT_FALSE(overlay().showing());
    run.tapUi(kGunView);
    ASSERT_TRUE(overlay().showing());
  }
  gs::HostAdvertOverlay& overlay() {
    return *GameManager::instance()->gameObject()->getComponent<gs::HostAdvertOverlay>();
  }
  void tapClose() {
    run.engine().system<gs::UISystem>().prepare();
    run.tap(overlay().closeButton()->getComponent<gs::RectTransform>()->worldRect().center());
  }
  // What the player sees now, drawn once more into a picture of the output's size.
  void screenshot(const std::string& name) {
    gs::Engine& e = run.engine();
    gs::OffscreenTarget target(e.screenWidth(), e.screenHeight());
    ASSERT_TRUE(target.valid());
    e.render(target.renderer(), target.width(), target.height());
    const std::string dir = gs::test::outputDir() + "/screens";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + name;
    EXPECT_TRUE(target.savePng(path)) << path;
  }
  int trackedCalls(const std::string& method) {
    int n = 0;
    auto text = gs::files::readAll(run.data().file(gs::DesktopHost::kTrackFile));
    if (!text) return 0;
    size_t start = 0;
    while (start < text->size()) {
      size_t end = text->find('\n', start);
      if (end == std::string::npos) end = text->size();
      auto line = nlohmann::json::parse(text->substr(start, end - start), nullptr, false);
      if (line.is_object() && line.value("call", "") == method) ++n;
      start = end + 1;
    }
    return n;
  }
};

}  // namespace

TEST_F(AdvertOverlay, ARewardedGunAskedForInTheShopCountsDownAndIsUnlocked) {
  askForTheGunInTheShop();
  ASSERT_TRUE(run.frames(60));  // a little over a second
  ASSERT_TRUE(overlay().showing());
  screenshot("advert_reward_en.png");
  ASSERT_TRUE(run.frames(60 * 3));
  EXPECT_TRUE(overlay().showing());
  EXPECT_FALSE(DataManager::isGameGunUnlock(gun)) << "not before the countdown ends";
  ASSERT_TRUE(run.frames(60 + 5));
  EXPECT_FALSE(overlay().showing());
  EXPECT_TRUE(DataManager::isGameGunUnlock(gun));
  EXPECT_TRUE(baseShows("WeaponPanel")) << "back in the shop";
  auto* badge = UIManager::Instance()->gameObject()->transform().find(std::string(kGunView) + "/adsprite");
  ASSERT_TRUE(badge);
  EXPECT_FALSE(badge->gameObject().activeInHierarchy()) << "the badge goes once the gun is earned";
  EXPECT_EQ(trackedCalls("showRewardVideo"), 1);
}

TEST_F(AdvertOverlay, ClosingTheVideoEarlyGivesNothing) {
  GameManager::instance()->setLanguage(2);  // this run's picture shows the shop in simplified Chinese
  askForTheGunInTheShop();
  ASSERT_TRUE(run.frames(60));
  ASSERT_TRUE(overlay().showing());
  screenshot("advert_reward_closed_early_zh.png");
  tapClose();
  ASSERT_TRUE(run.frames(2));
  EXPECT_FALSE(overlay().showing());
  EXPECT_FALSE(DataManager::isGameGunUnlock(gun));
  ASSERT_TRUE(run.frames(60 * 6));
  EXPECT_FALSE(DataManager::isGameGunUnlock(gun)) << "not later either";
  EXPECT_TRUE(baseShows("WeaponPanel"));
  EXPECT_EQ(trackedCalls("showRewardVideo"), 1);
}

TEST_F(AdvertOverlay, AnInterstitialShowsItsOwnOverlayAndTakesTheTouches) {
  ADUtil::showInterstitial("interHelp");
  ASSERT_TRUE(run.frames(30));
  ASSERT_TRUE(overlay().showing());
  screenshot("advert_interstitial_en.png");
  // A tap meant for the home screen below lands on the advert.
  run.tap(run.centreOf("BaseLayer/Home/start"));
  auto& base = UIManager::Instance()->baseLayer()->transform();
  ASSERT_EQ(base.childCount(), 1u);
  EXPECT_EQ(base.child(0)->gameObject().name(), "Home");
  tapClose();
  ASSERT_TRUE(run.frames(2));
  EXPECT_FALSE(overlay().showing());
  EXPECT_EQ(trackedCalls("showInterstitial"), 1);
}
