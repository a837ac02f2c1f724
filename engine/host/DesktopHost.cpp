/*
 * Answers the game's host calls on a desktop from configuration, a settings file and simulated
 * adverts. Construction turns the engine config into Options, loads the file's metadata and lets
 * the variant override it. Calls arrive by method name, are appended to the track file and then
 * dispatched; advert answers travel back through post. Without a data folder nothing is recorded,
 * but the calls still work.
 */
#include "engine/host/DesktopHost.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

#ifndef GS_VERSION_CODE
#define GS_VERSION_CODE 1
#endif

namespace gs {
namespace {
const char* kTag = "DesktopHost";

// With no assets folder the settings path stays empty, which makes loadSettings return early.
DesktopHost::Options optionsFrom(const EngineConfig& config) {
  DesktopHost::Options o;
  o.channel = config.setting("channel", DesktopHost::channelForSystemLocale());
  o.variant = config.setting("variant");
  o.settingsFile = config.assetsDir.empty() ? std::string() : files::join(config.assetsDir, DesktopHost::kSettingsPath);
  o.dataDir = config.dataDir;
  return o;
}
}  // namespace

// LC_ALL "en_US" with LANG "zh_CN" gives the international channel, as later variables are not
// consulted. The character after "zh" is checked so that a longer language code starting with
// those letters does not match.
std::string DesktopHost::channelForLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (!value || !*value) continue;
    // "zh_CN.UTF-8", "zh_TW", "zh": the first set variable decides, as it does for messages.
    const bool chinese = std::tolower(static_cast<unsigned char>(value[0])) == 'z' &&
                         std::tolower(static_cast<unsigned char>(value[1])) == 'h' &&
                         (value[2] == 0 || value[2] == '_' || value[2] == '-' || value[2] == '.' || value[2] == '@');
    return chinese ? kChineseChannel : kInternationalChannel;
  }
  return kInternationalChannel;
}

std::string DesktopHost::channelForSystemLocale() {
  return channelForLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

// Options carries no advert mode, so it is set after the delegated constructor has run.
DesktopHost::DesktopHost(const EngineConfig& config) : DesktopHost(optionsFrom(config)) {
  mAdverts.setAnswer(DesktopAdverts::answerFrom(config.setting(DesktopAdverts::kSetting)));
}

DesktopHost::DesktopHost(Options options)
    : mOptions(std::move(options)),
      mAdverts(DesktopAdverts::Answer::Overlay, [this](std::string json) { post(std::move(json)); }) {
  loadSettings();
  // Must follow loadSettings: the variant replaces any "game" from the file, and counts as a
  // manifest even with no file.
  if (!mOptions.variant.empty()) {
    mHasManifest = true;
    mMetadata["game"] = mOptions.variant;
  }
}

void DesktopHost::loadSettings() {
  if (mOptions.settingsFile.empty()) return;
  auto text = files::readAll(mOptions.settingsFile);
  if (!text) return;  // no file: a platform without host metadata
  try {
    nlohmann::json doc = nlohmann::json::parse(*text);
    mHasManifest = true;
    const nlohmann::json& meta = doc.value("metadata", nlohmann::json::object());
    // Strings are stored without their quotes, other values as JSON text: 3 becomes "3".
    for (auto it = meta.begin(); it != meta.end(); ++it)
      mMetadata[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
  } catch (const nlohmann::json::exception& e) {
    Log::error(str(kTag, ": ", mOptions.settingsFile, " is not valid JSON (", e.what(), "); no manifest metadata"));
    // Entries may have been stored before the exception, so both fields are reset: the file counts
    // in full or not at all.
    mHasManifest = false;
    mMetadata.clear();
  }
}

int DesktopHost::versionCode() const { return GS_VERSION_CODE; }

std::string DesktopHost::manifestMetadata(const std::string& key) const {
  auto it = mMetadata.find(key);
  return it == mMetadata.end() ? std::string() : it->second;
}

std::string DesktopHost::trackFile() const {
  return mOptions.dataDir.empty() ? std::string() : files::join(mOptions.dataDir, kTrackFile);
}

namespace {
// Wall-clock time, which can step backwards if the system clock is adjusted.
long long nowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

// Missing arguments are written as empty strings. The replace handler matters because dump throws
// on invalid UTF-8 by default; the indent of -1 keeps the record on one line.
void DesktopHost::appendTrack(const Strings& args) {
  nlohmann::json line = {{"time", nowMilliseconds()},
                         {"event", args.size() > 0 ? args[0] : std::string()},
                         {"param", args.size() > 1 ? args[1] : std::string()}};
  appendLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void DesktopHost::appendCall(const std::string& method, const Strings& args) {
  nlohmann::json line = {{"time", nowMilliseconds()}, {"call", method}, {"args", args}};
  appendLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Opened and closed for each record, so earlier lines are already handed to the system if the
// process dies. A failure to open only costs the line and a warning.
void DesktopHost::appendLine(const std::string& line) {
  std::string path = trackFile();
  if (path.empty()) return;
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (!out) {
    Log::warning(str(kTag, ": cannot append to ", path));
    return;
  }
  out << line << '\n';
}

// Null also when a host of another type is installed.
DesktopHost* DesktopHost::installedHost() {
  return HostBridge::installed() ? dynamic_cast<DesktopHost*>(&HostBridge::current()) : nullptr;
}

void DesktopHost::call(const std::string& method, const Strings& args) {
  const std::string arg = args.empty() ? std::string() : args[0];
  // Returns before appendCall, so a track event is written once, in its own format.
  if (method == "track") {
    appendTrack(args);
    return;
  }
  // Recorded before dispatch, so the call's line precedes anything an instant advert answer sets
  // off.
  appendCall(method, args);
  if (method == "setAdAudit") {
    mAdAudit = arg;
  } else if (method == "showRewardVideo") {
    mAdverts.showRewardVideo(arg);
  } else if (method == "showInterstitial") {
    mAdverts.showInterstitial(arg);
  } else if (method == "launchMarget") {
    Log::info(str(kTag, ": launchMarget: a phone would open the game's store page; the desktop opens nothing"));
  } else {
    Log::info(str(kTag, ": ", method, " is not simulated on the desktop"));
  }
}

bool DesktopHost::callBool(const std::string& method, const Strings& args) {
  // Never under store review; nothing else answers a flag.
  appendCall(method, args);
  return false;
}

// Unknown methods get an empty string, though the call is still recorded.
std::string DesktopHost::callString(const std::string& method, const Strings& args) {
  appendCall(method, args);
  if (method == "getChannel") return mOptions.channel;
  return {};
}

}  // namespace gs
