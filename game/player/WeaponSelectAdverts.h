#pragma once
// The adverts the menus ask for, through the host's bridge: a rewarded video unlocking a gun, the
// unlimited-ammunition video, the trial-gun video and the interstitials of the home screen. The
// host's answer to the call is the video's result, so a test host scripts it with answerBool.
// Each listener gets (success, parameter) once, and each video applies its reward itself.
#include <functional>
#include <string>

namespace MenuAdverts {

using Listener = std::function<void(bool success, const std::string& param)>;

// Host methods, for hosts and tests that answer them.
inline constexpr const char* kUnlockGunVideo = "showUnlockGunVideo";
inline constexpr const char* kBulletVideo = "showBulletVideo";
inline constexpr const char* kRecommendGunVideo = "showRecommendGunVideo";
inline constexpr const char* kInterstitial = "showInterstitial";

// On success the gun is unlocked in the current mode.
void showUnlockGunVideo(int gunId, const Listener& listener);
// Unlimited ammunition for the next fight: granted exactly when the video succeeded.
void showBulletVideo(const Listener& listener);
// On success the trial gun is lent for the next fight.
void showRecommendGunVideo(const Listener& listener);
void showInterstitial(const std::string& place);

}  // namespace MenuAdverts
