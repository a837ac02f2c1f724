// The desktop host's adverts in whole-game runs: a rewarded video counts down over the home
// screen and unlocks the gun it was asked for; closed early it gives nothing; an interstitial
// shows its own short overlay. Pictures of both overlays are left in the test output folder
// (advert-reward.png, advert-interstitial.png).
//
// The shop's advert buttons are not in the game yet: the rewarded gun is asked for through
// ADUtil's request, as the shop will ask.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostAdvertOverlay.h"
#include "engine/io/Files.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/data/DBGun.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/platform/ADUtil.h"
#include "game/ui/UIManager.h"
#include "tests/scenario/GameRun.h"

namespace {

struct AdvertOverlay : ::testing::Test {
  // No "ads" setting: the desktop host shows its adverts.
  scenario::GameRun run{100000, std::string(), scenario::GameRun::Settings{{"ads", "overlay"}}};
  int gun = 0;
  int answers = 0;
  bool earned = false;

  void SetUp() override {
    run.boot();
    ASSERT_TRUE(run.frames(3));
    ASSERT_TRUE(UIManager::Instance());
    for (int id : DBGun::getIds())
      if (!DataManager::isGameGunUnlock(id)) {
        gun = id;
        break;
      }
    ASSERT_NE(gun, 0) << "a gun still locked";
  }
  gs::HostAdvertOverlay& overlay() {
    return *GameManager::instance()->gameObject()->getComponent<gs::HostAdvertOverlay>();
  }
  void askForTheGun() {
    ADUtil::showUnlockGunVideo(gun, [this](bool ok, const gs::Value&) {
      ++answers;
      earned = ok;
    });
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
    const std::string path = gs::test::outputDir() + "/" + name;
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

TEST_F(AdvertOverlay, ARewardedVideoCountsDownAndUnlocksTheGun) {
  askForTheGun();
  ASSERT_TRUE(run.frames(70));  // a little over a second
  ASSERT_TRUE(overlay().showing());
  screenshot("advert-reward.png");
  ASSERT_TRUE(run.frames(60 * 3));
  EXPECT_TRUE(overlay().showing());
  EXPECT_FALSE(DataManager::isGameGunUnlock(gun)) << "not before the countdown ends";
  ASSERT_TRUE(run.frames(60 + 5));
  EXPECT_FALSE(overlay().showing());
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(earned);
  EXPECT_TRUE(DataManager::isGameGunUnlock(gun));
  EXPECT_EQ(trackedCalls("showRewardVideo"), 1);
}

TEST_F(AdvertOverlay, ClosingTheVideoEarlyGivesNothing) {
  askForTheGun();
  ASSERT_TRUE(run.frames(60));
  ASSERT_TRUE(overlay().showing());
  tapClose();
  ASSERT_TRUE(run.frames(2));
  EXPECT_FALSE(overlay().showing());
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(earned);
  EXPECT_FALSE(DataManager::isGameGunUnlock(gun));
  ASSERT_TRUE(run.frames(60 * 6));
  EXPECT_EQ(answers, 1) << "answered once";
}

TEST_F(AdvertOverlay, AnInterstitialShowsItsOwnOverlayAndTakesTheTouches) {
  ADUtil::showInterstitial("interHelp");
  ASSERT_TRUE(run.frames(30));
  ASSERT_TRUE(overlay().showing());
  screenshot("advert-interstitial.png");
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
