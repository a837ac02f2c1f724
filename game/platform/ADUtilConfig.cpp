// The configuration document that paces the adverts, switches logging and tells whether the
// running build is newer than the one the store approved. Fetched once per start of the home
// screen; until it comes (or when it never does) the defaults hold.
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Http.h"
#include "game/data/DataManager.h"
#include "game/platform/ADUtil.h"

void ADUtil::configure(const gs::EngineConfig& config) { mConfigServer = config.setting(kConfigServerSetting); }

gs::Routine ADUtil::doo() {
  if (mConfigServer.empty()) co_return;  // no server configured: the defaults are the configuration
  std::string base = mConfigServer;
  while (!base.empty() && base.back() == '/') base.pop_back();
  const std::string url = base + kConfigPath + "?t=" + std::to_string(DataManager::getTimeStamp() / 60000);
  gs::Log::info(mTag + ".io url = " + url);
  // The request lives in this routine's frame: when the component running it goes, the
  // transfer is released and a late answer reaches no one.
  gs::HttpGet request(url, mConfigTimeout);
  co_await request.wait();
  if (!request.ok()) {
    gs::Log::warning(mTag + ".io failed: " + request.error());
    co_return;
  }
  applyConfig(request.body());
}

void ADUtil::applyConfig(const std::string& text) {
  using nlohmann::json;
  try {
    const json doc = json::parse(text);
    const bool log = doc.at("log").get<bool>();
    DataManager::setAdTime(doc.at("adtime").get<int>());
    const std::string channel = getChannel();
    gs::Log::info(mTag + ".io channel = " + channel);
    int serverVersion = kDefaultServerVersion;
    auto channels = doc.find("channels");
    if (channels != doc.end() && channels->is_object()) {
      auto entry = channels->find(channel);
      if (entry != channels->end()) serverVersion = entry->value("ver", kDefaultServerVersion);
    }
    setAdAudit(serverVersion);
    gs::Log::setEnabled(log);
    gs::Log::info(mTag + ".io ad net info: " + doc.dump(-1, ' ', false, json::error_handler_t::replace));
  } catch (const json::exception& e) {
    gs::Log::warning(mTag + ".io Exception: " + e.what());
  }
}
