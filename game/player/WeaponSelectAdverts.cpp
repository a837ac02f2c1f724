/*
 * Runs each rewarded video as one bridge call that returns the result, applies the reward, then
 * calls the listener, which thus already sees the changed game data; an empty listener is skipped.
 */
#include "game/player/WeaponSelectAdverts.h"

#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/platform/ADUtil.h"

namespace MenuAdverts {

void showUnlockGunVideo(int gunId, const Listener& listener) {
  const bool ok = ADUtil::invoke2<bool>(kUnlockGunVideo, std::to_string(gunId));
  if (ok) DataManager::unlockGameGun(gunId);
  if (listener) listener(ok, std::to_string(gunId));
}

void showBulletVideo(const Listener& listener) {
  const bool ok = ADUtil::invoke2<bool>(kBulletVideo);
  // Assigned on failure too, so a failed video withdraws a grant still set from before.
  DataManager::mIsAdBullet = ok;
  if (listener) listener(ok, ok ? "true" : "false");
}

void showRecommendGunVideo(const Listener& listener) {
  const bool ok = ADUtil::invoke2<bool>(kRecommendGunVideo);
  if (ok) DataManager::saveRecommendGuns();
  if (listener) listener(ok, {});
}

void showInterstitial(const std::string& place) { ADUtil::invoke(kInterstitial, place); }

}  // namespace MenuAdverts
