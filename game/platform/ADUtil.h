#pragma once
// The gateway to the host application's bridge class: rewarded videos and interstitials, the
// pacing of the adverts that follow kills, rating, the host queries the progress service needs
// (channel, store channel, review flag, activity, version code, manifest metadata), and the
// small configuration document fetched once per start of the home screen.
//
// Rewarded videos: one request is pending at a time; a new request replaces the pending one,
// whose listener is then never called. A listener given with an owner is not called once the
// owner is gone (the reward itself is still granted).
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace gs {
class HostBridge;
struct EngineConfig;
}  // namespace gs

class ADUtil {
 public:
  // (bSuccess, the request's value: a gun id, or "bulletFree" / "recommendGun").
  using onVideoListener = std::function<void(bool bSuccess, const gs::Value& param)>;

  static inline const std::string mTag = "Core-ADUtil";
  // The setting that names the configuration server ("https://host[:port]"); none by default,
  // and then nothing is fetched.
  static constexpr const char* kConfigServerSetting = "configServer";
  static constexpr const char* kConfigPath = "/games/1001-brisk/sign.json";
  static constexpr float kConfigTimeoutSeconds = 20;
  // Server version assumed for a channel the configuration does not list.
  static constexpr int kDefaultServerVersion = 10000000;

  // Cached host answers: -1 not asked yet, 0 no, 1 yes.
  static inline int mGoogleState = -1;
  static inline int mAuditState = -1;
  // Kill-driven interstitial pacing: least seconds between two, kills that make one due.
  static inline int mZombieTime = 45;
  static inline int64_t mLastZombieTime = 0;
  static inline int mZombieCount = 8;
  static inline int mCurZombieCount = 0;

  // The bridge's static method `method`, with no argument or one string argument.
  static void invoke(const std::string& method);
  static void invoke(const std::string& method, const std::string& arg);
  // The same, answering a flag or a text.
  template <class T>
  static T invoke2(const std::string& method);
  template <class T>
  static T invoke2(const std::string& method, const std::string& arg);

  static std::string getChannel();
  // Whether the channel name contains "google"; asked once.
  static bool isGoogle();
  // Whether the build runs under store review; asked once.
  static bool isAudit();
  // The host activity, or null on a platform without a host application.
  static gs::HostBridge* getAd();
  // The application's version code; 0 without an activity.
  static int getAd2();
  // The manifest metadata under `key`; "g2" on a platform without host metadata.
  static std::string getAd4(const std::string& key);

  // Rewarded videos. The unlock request does nothing at all for a gun already unlocked.
  static void showUnlockGunVideo(int gunId, onVideoListener listener, const gs::Trackable* owner = nullptr);
  static void showBulletVideo(onVideoListener listener, const gs::Trackable* owner = nullptr);
  static void showRecommendGunVideo(onVideoListener listener, const gs::Trackable* owner = nullptr);
  static void showRewardVideo(const std::string& event);
  // Whether a rewarded video waits for the host's answer.
  static bool hasPendingVideo();

  // The host's answers to an advert ("AdFinish" / "AdClose" messages; `data` may be null).
  static void onFinish(const nlohmann::json* data);
  static void onClose(const nlohmann::json* data);

  // Interstitials. `getSlientAdState` is -1, or the stage (0 or 1) while the first two levels of
  // the corridor are played before the game was rated: 0 silences every interstitial, 1 only
  // the one at the end of a game.
  static void showInterstitial(const std::string& event);
  static int getSlientAdState();
  static void showGameStartAd();
  static void showGameEndAd();
  static void showZombieAd();
  // Asked once per kill: true when a kill-driven interstitial is due (count or time rule).
  static bool checkZombieKill();

  // Tells the host whether the running build is newer than the store's approved one.
  static void setAdAudit(int serverVer);
  // Counts the game as rated; more than three stars open the store page.
  static void goRate(int star);

  // Reads the configuration server's address from the settings (--set configServer=...).
  static void configure(const gs::EngineConfig& config);
  static void setConfigServer(std::string baseAddress) { mConfigServer = std::move(baseAddress); }
  static const std::string& configServer() { return mConfigServer; }
  // Tests shorten the fetch's time-out; reset() restores it.
  static void setConfigTimeout(float seconds) { mConfigTimeout = seconds; }
  // The configuration fetch, run by the component that waits for it; stopping that component
  // releases the request and drops a late answer.
  static gs::Routine doo();
  // Applies a configuration document (steps that read the answer of the fetch).
  static void applyConfig(const std::string& text);

  static void reset();

 private:
  static int64_t nowSeconds();
  static void resetZombieClock();
  static void request(const std::string& event, gs::Value param, onVideoListener answer);

  static inline onVideoListener mVideoListener;
  static inline gs::Value mVideoParam;
  static inline std::string mConfigServer;
  static inline float mConfigTimeout = kConfigTimeoutSeconds;
};

template <>
bool ADUtil::invoke2<bool>(const std::string& method);
template <>
std::string ADUtil::invoke2<std::string>(const std::string& method);
template <>
bool ADUtil::invoke2<bool>(const std::string& method, const std::string& arg);
template <>
std::string ADUtil::invoke2<std::string>(const std::string& method, const std::string& arg);
