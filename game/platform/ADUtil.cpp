#include "game/platform/ADUtil.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

namespace {
gs::HostBridge& host() { return gs::HostBridge::current(); }
}  // namespace

void ADUtil::invoke(const std::string& method) { host().call(method, {}); }
void ADUtil::invoke(const std::string& method, const std::string& arg) { host().call(method, {arg}); }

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

// The advert rules (rewards, pacing) come with the advert work; until then the answers are
// noted and the fight adverts show nothing.
void ADUtil::onFinish(const nlohmann::json* data) {
  gs::Log::info(mTag + ".onFinish: " + (data ? data->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "null"));
}

void ADUtil::onClose(const nlohmann::json* data) {
  gs::Log::info(mTag + ".onClose: " + (data ? data->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "null"));
}

void ADUtil::showGameStartAd() {}
void ADUtil::showGameEndAd() {}

void ADUtil::reset() {
  mGoogleState = -1;
  mAuditState = -1;
}
