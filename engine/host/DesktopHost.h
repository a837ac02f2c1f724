#pragma once
// The host on a desktop: answers like a phone host would, from settings instead of a package.
//   channel        the setting "channel" (--set channel=...); without it, from the system
//                  locale: "desktop" where it names Chinese, "desktop-google" elsewhere, so a
//                  first start picks the language the player reads (the game's first-language
//                  rule goes by the channel)
//   review flag    never under review
//   version code   the build's
//   manifest       "metadata" of the shipped settings file (settings/host.json in the assets);
//                  --variant NAME sets "game"; with no file at all there is no manifest
//   files folder   the engine's data folder
//   tracking       every bridge call appended as a JSON line to track.jsonl in the data folder:
//                  {"time","event","param"} for "track", {"time","call","args"} for the rest
//   adverts        honest stand-ins (DesktopAdverts), drawn by HostAdvertOverlay; the setting
//                  "ads" (instant-ok / instant-fail) answers them at once instead
//   store page     "launchMarget" opens nothing and says so in the log
#include <map>
#include <string>

#include "engine/host/DesktopAdverts.h"
#include "engine/host/HostBridge.h"

namespace gs {

struct EngineConfig;

class DesktopHost : public HostBridge {
 public:
  static constexpr const char* kSettingsPath = "settings/host.json";
  static constexpr const char* kTrackFile = "track.jsonl";
  static constexpr const char* kChineseChannel = "desktop";
  static constexpr const char* kInternationalChannel = "desktop-google";

  // The channel reported when no setting names one, from the locale variables in their order of
  // precedence (LC_ALL, LC_MESSAGES, LANG; null or empty: not set).
  static std::string channelForLocale(const char* lcAll, const char* lcMessages, const char* lang);
  // The same from this process's environment.
  static std::string channelForSystemLocale();

  struct Options {
    std::string channel = "desktop";
    std::string variant;       // empty: as the settings file says
    std::string settingsFile;  // empty or missing: no manifest
    std::string dataDir;
  };

  explicit DesktopHost(const EngineConfig& config);
  explicit DesktopHost(Options options);

  void call(const std::string& method, const Strings& args) override;
  bool callBool(const std::string& method, const Strings& args) override;
  std::string callString(const std::string& method, const Strings& args) override;

  bool hasActivity() const override { return true; }
  int versionCode() const override;
  bool hasManifest() const override { return mHasManifest; }
  std::string manifestMetadata(const std::string& key) const override;
  std::string filesDir() const override { return mOptions.dataDir; }

  std::string trackFile() const;
  // What the store's review answer was last set to ("true"/"false"; empty: never).
  const std::string& adAudit() const { return mAdAudit; }
  DesktopAdverts& adverts() { return mAdverts; }
  const DesktopAdverts& adverts() const { return mAdverts; }
  // The desktop host installed for the process, if that is the one (null otherwise).
  static DesktopHost* installedHost();

 private:
  void loadSettings();
  void appendTrack(const Strings& args);
  void appendCall(const std::string& method, const Strings& args);
  void appendLine(const std::string& line);

  Options mOptions;
  bool mHasManifest = false;
  std::map<std::string, std::string> mMetadata;
  std::string mAdAudit;
  DesktopAdverts mAdverts;
};

}  // namespace gs
