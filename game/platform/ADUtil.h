#pragma once
// The gateway to the host application's bridge class. For now: the calls by name and the host
// queries the progress service needs (channel, store channel, review flag, activity, version
// code, manifest metadata). Adverts and the remote configuration join it later.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace gs {
class HostBridge;
}

class ADUtil {
 public:
  static inline const std::string mTag = "Core-ADUtil";
  // Cached host answers: -1 not asked yet, 0 no, 1 yes.
  static inline int mGoogleState = -1;
  static inline int mAuditState = -1;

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

  // The host's answers to an advert ("AdFinish" / "AdClose" messages; `data` may be null).
  static void onFinish(const nlohmann::json* data);
  static void onClose(const nlohmann::json* data);
  // The adverts around a fight.
  static void showGameStartAd();
  static void showGameEndAd();

  static void reset();
};

template <>
bool ADUtil::invoke2<bool>(const std::string& method);
template <>
std::string ADUtil::invoke2<std::string>(const std::string& method);
template <>
bool ADUtil::invoke2<bool>(const std::string& method, const std::string& arg);
template <>
std::string ADUtil::invoke2<std::string>(const std::string& method, const std::string& arg);
