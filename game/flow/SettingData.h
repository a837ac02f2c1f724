#pragma once
// The player's device settings: sound, the red aiming line, camera shake, spent cartridge cases,
// room debris and the frame-rate limit. Kept in the preference store, not in the save file; loaded
// once when the UI root starts and replaced as a whole when the settings dialog closes.
#include <cstdint>

namespace gs {
class PlayerPrefs;
}

struct Settingdata {
  int32_t ImaxFrame = 50;
  bool hasSound = true;
  bool hasRedRayAming = true;
  bool hasCameraShake = true;
  bool hasRoomgarbage = true;
  bool hasShell = true;
};

class SettingData {
 public:
  static constexpr const char* KEY_ImaxFrame = "ImaxFrame";
  static constexpr const char* KEY_hasSound = "hasSound";
  static constexpr const char* KEY_hasRedRayAming = "hasRedRayAming";
  static constexpr const char* KEY_hasCameraShake = "hasCameraShake";
  static constexpr const char* KEY_hasRoomgarbage = "hasRoomgarbage";
  static constexpr const char* KEY_hasShell = "hasShell";

  // Loads the six values from `prefs` (defaults where absent) and keeps `prefs` for SaveSetting.
  static void Init(gs::PlayerPrefs& prefs);
  // Forgets the store and goes back to the defaults (tests, a new engine).
  static void reset();

  static int GetMaxFrame() { return datas.ImaxFrame; }
  static bool HasSound() { return datas.hasSound; }
  static bool HasRedRayAming() { return datas.hasRedRayAming; }
  static bool HasCameraShake() { return datas.hasCameraShake; }
  static bool HasRoomgarbage() { return datas.hasRoomgarbage; }
  static bool HasShell() { return datas.hasShell; }

  // Replaces all six and writes them to the store at once.
  static void SaveSetting(int newImaxFrame, bool hasSound, bool hasRedRayAming, bool hasCameraShake,
                          bool hasRoomgarbage, bool hasShell);

  static inline Settingdata datas;

 private:
  static void Save();
  static inline gs::PlayerPrefs* mPrefs = nullptr;
};
