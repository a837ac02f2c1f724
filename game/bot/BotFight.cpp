#include "game/bot/BotFight.h"

#include <cmath>
#include <string>

#include "game/bot/BotHand.h"
#include "game/bot/BotUi.h"
#include "game/data/DataManager.h"
#include "game/data/DataMode.h"
#include "game/flow/GameController.h"

namespace {
constexpr const char* kButtons = "BaseLayer/GameUi/buttons/";
// Within a kick's reach (3.2 units in front) with some room to spare.
constexpr float kKickDistance = 2.4f;
}  // namespace

bool BotFight::pressButton(const BotUi& ui, BotHand& hand, const char* name, const char* key) {
  if (auto at = ui.pressable(std::string(kButtons) + name)) {
    hand.tap(*at, BotHand::kButtonFinger, 2);
    return true;
  }
  // The button hidden or moved off screen by the layout dialog: the desktop key does the same.
  if (key) {
    hand.key(key);
    return true;
  }
  return false;
}

void BotFight::stop(BotHand& hand) {
  if (hand.holding(BotHand::kFieldFinger)) hand.release(BotHand::kFieldFinger);
  mAim.forget();
}

void BotFight::walk(GameController&, const BotUi& ui, BotHand& hand, float towards) {
  const char* side = towards > 0 ? "right" : "left";
  auto at = ui.pressable(std::string(kButtons) + side);
  if (!at) return;
  // A short walk, pressed and let go like a thumb on the arrow.
  hand.tap(*at, BotHand::kButtonFinger, 20 + mRandom.range(0, 20));
  ++mActs.walks;
}

void BotFight::frame(GameController& fight, const BotUi& ui, BotHand& hand, float now) {
  const bool automatic = fight.shootMode() == ShootingMode::Burst;
  const int bullets = fight.getCurGunBulletNum(), magazine = fight.getCurGunBulletMax();
  const bool twoGuns = DataManager::getGun2() != 0;
  const int otherBullets = DataManager::isMainWeapon() ? fight.mBullet2Num : fight.mBullet1Num;
  auto sight = mAim.look(fight, ui, now);
  const auto nearest = mAim.nearestDistance(fight);
  if (bullets != mLastBullets) {
    mLastBullets = bullets;
    mBulletsChanged = now;
  }
  // The held trigger follows the target and lets go when there is nothing to shoot, or when the
  // gun stopped firing under it (a reload or a kick broke the burst): a player lifts and presses again.
  if (hand.holding(BotHand::kFieldFinger)) {
    if (!sight || bullets <= 0 || now - mBulletsChanged > 0.5f) hand.release(BotHand::kFieldFinger);
    else hand.move(sight->screen, BotHand::kFieldFinger);
  }
  if (hand.busy()) return;

  if (nearest && *nearest > -0.5f && *nearest < kKickDistance && now >= mNextKick) {
    mNextKick = now + 0.7f;
    if (hand.holding(BotHand::kFieldFinger)) hand.release(BotHand::kFieldFinger);
    if (pressButton(ui, hand, "kick", "Space")) ++mActs.kicks;
    return;
  }
  // Too close to shoot in peace and the kick not ready: a step back, as a player would.
  if (nearest && *nearest > -0.5f && *nearest < 1.8f && now < mNextKick && now >= mNextWalk) {
    mNextWalk = now + 2.0f;
    if (hand.holding(BotHand::kFieldFinger)) hand.release(BotHand::kFieldFinger);
    walk(fight, ui, hand, -1);
    return;
  }
  if (bullets <= 0) {
    if (hand.holding(BotHand::kFieldFinger)) return;
    if (twoGuns && otherBullets > 0 && now >= mNextSwitch) {
      mNextSwitch = now + 1.5f;
      const char* which = DataManager::isMainWeapon() ? "switch/changeWeapon1" : "switch/changeWeapon2";
      if (pressButton(ui, hand, which, "Q")) ++mActs.switches;
      return;
    }
    if (now >= mNextReload) {
      mNextReload = now + 1.0f;
      if (pressButton(ui, hand, "reload", "R")) ++mActs.reloads;
    }
    return;
  }
  // The barricade mended while it still stands, when the HUD offers a way to.
  if (DataManager::getGameMode() == DataMode::Fangyu && now >= mNextRepair && DataManager::getFenceHP() < 50 &&
      ui.pressable(std::string(kButtons) + "repair")) {
    mNextRepair = now + 2;
    pressButton(ui, hand, "repair", nullptr);
    return;
  }
  if (!sight) {
    if (mUnseenSince < 0) mUnseenSince = now;
    // A lull: top the magazine up, or go and find the zombies that are out of sight.
    if (bullets < magazine * 0.4f && now >= mNextReload) {
      mNextReload = now + 1.5f;
      if (pressButton(ui, hand, "reload", "R")) ++mActs.reloads;
    } else if (nearest && std::fabs(*nearest) > 6 && now - mUnseenSince > 2 && now >= mNextWalk) {
      mNextWalk = now + 1.0f;
      walk(fight, ui, hand, *nearest);
    }
    return;
  }
  mUnseenSince = -1;
  if (!sight->ready || now < mNextShot) return;
  if (automatic) {
    if (!hand.holding(BotHand::kFieldFinger)) {
      hand.press(sight->screen, BotHand::kFieldFinger);
      mBulletsChanged = now;
      ++mActs.shots;
    }
    return;
  }
  hand.tap(sight->screen, BotHand::kFieldFinger, 2);
  ++mActs.shots;
  mAim.nextShot();
  // A person's pace between single shots: a little slower than the gun allows.
  mNextShot = now + mRandom.range(0.22f, 0.4f);
}
