/*
 * Passes calls to the host bridge and decides when adverts are due. A rewarded video request
 * stores its listener and value and then calls the host; onFinish takes both out and runs the
 * listener, which grants the reward before it tells the caller. Interstitials go through
 * showInterstitial, which keeps the first corridor levels quiet. Those that follow kills are paced
 * by checkZombieKill, whose counter and clock also start again at a game start and when an advert
 * closes.
 */
#include "game/platform/ADUtil.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "game/data/DBGun.h"
#include "game/data/DataManager.h"
#include "game/platform/TrackUtil.h"

namespace {
gs::HostBridge& host() { return gs::HostBridge::current(); }

const char* text(bool b) { return b ? "true" : "false"; }

std::string jsonText(const nlohmann::json* data) {
  // The replace handler substitutes invalid UTF-8; the default one would throw, and this text is
  // only for the log.
  return data ? data->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "null";
}

// A listener that stays silent once its owner is gone.
ADUtil::onVideoListener guarded(ADUtil::onVideoListener listener, const gs::Trackable* owner) {
  // An empty listener must come back empty: wrapped, it would pass the callers' null test and then
  // throw when called.
  if (!listener || !owner) return listener;
  return [listener = std::move(listener), watch = gs::OwnerWatch(owner)](bool ok, const gs::Value& param) {
    if (!watch.ownerGone()) listener(ok, param);
  };
}

constexpr int kCorridor = 101;
constexpr int kTraining = 109;
}  // namespace

void ADUtil::invoke(const std::string& method) { host().call(method, {}); }
void ADUtil::invoke(const std::string& method, const std::string& arg) { host().call(method, {arg}); }

// The header gives invoke2 no general body, so a further answer type needs its own specialisation,
// declared there and defined here.
template <>
bool ADUtil::invoke2<bool>(const std::string& method) {
  return host().callBool(method, {});
}
template <>
std::string ADUtil::invoke2<std::string>(const std::string& method) {
  return host().callString(method, {});
}
template <>
bool ADUtil::invoke2<bool>(const std::string& method, const std::string& arg) {
  return host().callBool(method, {arg});
}
template <>
std::string ADUtil::invoke2<std::string>(const std::string& method, const std::string& arg) {
  return host().callString(method, {arg});
}

std::string ADUtil::getChannel() { return invoke2<std::string>("getChannel"); }

bool ADUtil::isGoogle() {
  // The match is case-sensitive and may lie anywhere in the name. The answer is kept until reset,
  // so the host is not asked again.
  if (mGoogleState < 0) mGoogleState = getChannel().find("google") != std::string::npos ? 1 : 0;
  return mGoogleState == 1;
}

bool ADUtil::isAudit() {
  if (mAuditState < 0) mAuditState = invoke2<bool>("isAudit") ? 1 : 0;
  return mAuditState == 1;
}

gs::HostBridge* ADUtil::getAd() { return host().hasActivity() ? &host() : nullptr; }

int ADUtil::getAd2() {
  gs::HostBridge* activity = getAd();
  return activity ? activity->versionCode() : 0;
}

std::string ADUtil::getAd4(const std::string& key) {
  gs::HostBridge* activity = getAd();
  if (!activity || !activity->hasManifest()) return "g2";
  return activity->manifestMetadata(key);
}

// Milliseconds to whole seconds, rounded down: 1999 gives 1.
int64_t ADUtil::nowSeconds() { return DataManager::getTimeStamp() / 1000; }

// Counter and clock go back together, so both rules of checkZombieKill start afresh.
void ADUtil::resetZombieClock() {
  mCurZombieCount = 0;
  mLastZombieTime = nowSeconds();
}

// ---- rewarded videos ----

void ADUtil::request(const std::string& event, gs::Value param, onVideoListener answer) {
  mVideoListener = std::move(answer);  // a request still pending is forgotten, never answered
  mVideoParam = std::move(param);
  // Called last, so that an answer arriving during the call already finds its listener and value.
  showRewardVideo(event);
}

void ADUtil::showRewardVideo(const std::string& event) {
  TrackUtil::track(TrackUtil::Event::show_video, event);
  invoke("showRewardVideo", event);
}

bool ADUtil::hasPendingVideo() { return static_cast<bool>(mVideoListener); }

void ADUtil::showUnlockGunVideo(int gunId, onVideoListener listener, const gs::Trackable* owner) {
  // The listener is not called on this path, so a caller must not wait for an answer.
  if (DataManager::isGameGunUnlock(gunId)) return;
  // Only the caller's listener is guarded, not the lambda around it, so the gun is unlocked even
  // when the owner has gone.
  request("unlockGun", gs::Value(gunId),
          [listener = guarded(std::move(listener), owner)](bool ok, const gs::Value& param) {
            if (ok) DataManager::unlockGameGun(param.asInt());
            if (listener) listener(ok, param);
          });
}

void ADUtil::showBulletVideo(onVideoListener listener, const gs::Trackable* owner) {
  TrackUtil::track(TrackUtil::Event::ad_bullet, "");
  // Read before the listener is moved away. Inside the answer it tells "no listener was given",
  // where nothing changes, from "the owner has gone", where the flag is still set. A failed video
  // sets the flag to false.
  const bool given = static_cast<bool>(listener);
  request("bulletFree", gs::Value("bulletFree"),
          [given, listener = guarded(std::move(listener), owner)](bool ok, const gs::Value& param) {
            if (!given) return;
            DataManager::mIsAdBullet = ok;
            if (listener) listener(ok, param);
          });
}

void ADUtil::showRecommendGunVideo(onVideoListener listener, const gs::Trackable* owner) {
  TrackUtil::track(TrackUtil::Event::ad_topgun, "");
  // Same use as in showBulletVideo, but a failed video changes nothing here.
  const bool given = static_cast<bool>(listener);
  request("recommendGun", gs::Value("recommendGun"),
          [given, listener = guarded(std::move(listener), owner)](bool ok, const gs::Value& param) {
            if (!given) return;
            if (ok) DataManager::saveRecommendGuns();
            if (listener) listener(ok, param);
          });
}

void ADUtil::onFinish(const nlohmann::json* data) {
  gs::Log::info(mTag + ".onFinish: " + jsonText(data));
  if (!data || !data->is_object()) return;
  auto ad = data->find("ad");
  // Answers about other adverts leave the pending request in place.
  if (ad == data->end() || !ad->is_string() || ad->get<std::string>() != "RewardVideo") return;
  auto state = data->find("state");
  // A missing state, or one that is not a boolean, counts as failure.
  const bool ok = state != data->end() && state->is_boolean() && state->get<bool>();
  // Taken out before the call: a listener may well ask for the next video.
  onVideoListener listener = std::move(mVideoListener);
  gs::Value param = std::move(mVideoParam);
  // A moved-from std::function has an unspecified value, so it is emptied outright; otherwise
  // hasPendingVideo could still say yes.
  mVideoListener = nullptr;
  mVideoParam = gs::Value();
  if (listener) {
    gs::Log::info(mTag + ".onFinish0 = " + text(ok));
    listener(ok, param);
  } else {
    gs::Log::info(mTag + ".onFinish1 = " + text(ok));
  }
}

void ADUtil::onClose(const nlohmann::json*) {
  gs::Log::info(mTag + ".onClose reset time");
  resetZombieClock();
}

// ---- interstitials ----

int ADUtil::getSlientAdState() {
  if (DataManager::isRate() || DataManager::getGameMode() != kCorridor) return -1;
  const int stage = DataManager::getStage();
  return stage < 2 ? stage : -1;
}

void ADUtil::showInterstitial(const std::string& event) {
  const int silent = getSlientAdState();
  gs::Log::info(gs::str(mTag, ".showInterstitial: ", event, ", ", silent));
  if (silent == 0) return;
  // Only the exact name is held back: in stage 1 "interGameEnd" stops here, while
  // "interGameStart_1010002" goes out.
  if (silent == 1 && event == "interGameEnd") return;
  TrackUtil::track(TrackUtil::Event::show_interstitial, event);
  invoke("showInterstitial", event);
}

void ADUtil::showGameStartAd() {
  // Packs the mode and the level counted from one: mode 101, stage 1 gives 1010002. Stages from
  // 10000 on would run into the next mode's numbers.
  const int number = DataManager::getGameMode() * 10000 + DataManager::getStage() + 1;
  showInterstitial("interGameStart_" + std::to_string(number));
  // Runs even when the advert was held back, so the pacing after kills starts from zero in each
  // game.
  resetZombieClock();
}

void ADUtil::showGameEndAd() { showInterstitial("interGameEnd"); }

void ADUtil::showZombieAd() {
  // Unlike getSlientAdState this does not ask about the rating, so the first corridor stage stays
  // free of these adverts afterwards too.
  if (DataManager::getGameMode() == kCorridor && DataManager::getStage() == 0) return;
  showInterstitial("interZombie");
}

// Changes the counter, so a second call for the same kill would count it twice. The limits are
// read anew from the current gun on each call; a positive getAdTime replaces the gun's seconds,
// and training switches the count rule off but leaves the time rule.
bool ADUtil::checkZombieKill() {
  const DataGun& gun = DBGun::Get(DataManager::currentGun());
  mZombieTime = gun.getADTime();
  mZombieCount = gun.getADZombieCount();
  if (DataManager::getAdTime() > 0) mZombieTime = DataManager::getAdTime();
  if (DataManager::getGameMode() == kTraining) mZombieCount = -1;
  const int64_t now = nowSeconds();
  bool due = false;
  // With a count of 3, the third call raises the counter to 3, puts it back to 0 and is due. A
  // count below 1 stops at the first test, so the counter does not move.
  if (mZombieCount >= 1 && ++mCurZombieCount >= mZombieCount) {
    mCurZombieCount = 0;
    mLastZombieTime = now;
    due = true;
  }
  // With 45 seconds and a last time of 100, a kill at 145 is due. When the count rule has just
  // fired, the difference is 0, so a positive wait adds nothing.
  if (now - mLastZombieTime >= mZombieTime) {
    mCurZombieCount = 0;
    mLastZombieTime = now;
    return true;
  }
  return due;
}

// ---- review flag and rating ----

void ADUtil::setAdAudit(int serverVer) { invoke("setAdAudit", serverVer < getAd2() ? "true" : "false"); }

void ADUtil::goRate(int star) {
  gs::Log::info(gs::str(mTag, ".goRate = ", star));
  // Runs for a low score as well, so one star also counts as a rating.
  DataManager::setRate();
  if (star > 3) invoke("launchMarget");
}

// The numbers repeat the header's initialisers and must change with them. A pending video is
// dropped without an answer.
void ADUtil::reset() {
  mGoogleState = -1;
  mAuditState = -1;
  mZombieTime = 45;
  mLastZombieTime = 0;
  mZombieCount = 8;
  mCurZombieCount = 0;
  mVideoListener = nullptr;
  mVideoParam = gs::Value();
  mConfigServer.clear();
  mConfigTimeout = kConfigTimeoutSeconds;
}
