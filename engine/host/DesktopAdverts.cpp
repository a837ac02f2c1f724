/*
 * Runs at most one simulated advert at a time and posts its result as JSON messages. A show call
 * either answers at once or records the kind and a countdown, which tick runs down and close cuts
 * short. Both endings go through closeAdvert, and a rewarded video posts its result before the
 * closing message.
 */
#include "engine/host/DesktopAdverts.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Str.h"

namespace gs {
namespace {
const char* kAdvertsTag = "DesktopHost";
std::string finish(bool earned) {
  return std::string(R"({"cmd":"AdFinish","data":{"ad":"RewardVideo","state":)") + (earned ? "true" : "false") + "}}";
}
const char* kClose = R"({"cmd":"AdClose"})";
}  // namespace

DesktopAdverts::Answer DesktopAdverts::answerFrom(const std::string& setting) {
  if (setting == "instant-ok") return Answer::InstantOk;
  if (setting == "instant-fail") return Answer::InstantFail;
  return Answer::Overlay;
}

void DesktopAdverts::showRewardVideo(const std::string& event) {
  Log::info(str(kAdvertsTag, ": rewarded video \"", event, "\""));
  if (mAnswer != Answer::Overlay) {
    mPost(finish(mAnswer == Answer::InstantOk));
    mPost(kClose);
    return;
  }
  mKind = Kind::RewardVideo;
  mEvent = event;
  mRemaining = kRewardSeconds;
}

void DesktopAdverts::showInterstitial(const std::string& event) {
  Log::info(str(kAdvertsTag, ": interstitial \"", event, "\""));
  if (mAnswer != Answer::Overlay) {
    mPost(kClose);
    return;
  }
  if (mKind == Kind::RewardVideo) return;  // never cut a rewarded video short for an interstitial
  mKind = Kind::Interstitial;
  mEvent = event;
  mRemaining = kInterstitialSeconds;
}

// A step longer than the time left simply ends the advert.
void DesktopAdverts::tick(float seconds) {
  if (mKind == Kind::None) return;
  mRemaining -= seconds;
  if (mRemaining > 0) return;
  if (mKind == Kind::RewardVideo) finishReward(true);
  else closeAdvert();
}

void DesktopAdverts::close() {
  if (mKind == Kind::RewardVideo) finishReward(false);
  else if (mKind == Kind::Interstitial) closeAdvert();
}

// Rounds up, so 4.2 seconds left shows 5 and the last fraction shows 1.
int DesktopAdverts::secondsShown() const { return mRemaining > 0 ? static_cast<int>(std::ceil(mRemaining)) : 0; }

void DesktopAdverts::finishReward(bool earned) {
  mPost(finish(earned));
  closeAdvert();
}

// The state is reset before posting, so an advert requested from within the callback is not wiped.
void DesktopAdverts::closeAdvert() {
  mKind = Kind::None;
  mEvent.clear();
  mRemaining = 0;
  mPost(kClose);
}

}  // namespace gs
