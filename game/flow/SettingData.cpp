/*
 * Copies the settings between the preference store and one static struct that the getters read.
 * Init keeps the store's address, and without it a save changes memory only; reset drops the
 * address again.
 */
#include "game/flow/SettingData.h"

#include "engine/io/PlayerPrefs.h"

namespace {
// Stored as ints; only an exact 1 is on, so a hand-edited 2 reads as off.
bool readBool(const gs::PlayerPrefs& prefs, const char* key) { return prefs.getInt(key, 1) == 1; }
}  // namespace

void SettingData::Init(gs::PlayerPrefs& prefs) {
  // Held by address, not owned: the store must live until reset or the next Init.
  mPrefs = &prefs;
  datas.ImaxFrame = prefs.getInt(KEY_ImaxFrame, 50);
  datas.hasSound = readBool(prefs, KEY_hasSound);
  datas.hasRedRayAming = readBool(prefs, KEY_hasRedRayAming);
  datas.hasCameraShake = readBool(prefs, KEY_hasCameraShake);
  datas.hasRoomgarbage = readBool(prefs, KEY_hasRoomgarbage);
  datas.hasShell = readBool(prefs, KEY_hasShell);
}

void SettingData::reset() {
  mPrefs = nullptr;
  datas = Settingdata{};
}

void SettingData::SaveSetting(int newImaxFrame, bool hasSound, bool hasRedRayAming, bool hasCameraShake,
                              bool hasRoomgarbage, bool hasShell) {
  // Filled by position, so the order must match the fields of Settingdata; two swapped bools would
  // still compile.
  datas = Settingdata{newImaxFrame, hasSound, hasRedRayAming, hasCameraShake, hasRoomgarbage, hasShell};
  Save();
}

void SettingData::Save() {
  if (!mPrefs) return;
  mPrefs->setInt(KEY_ImaxFrame, datas.ImaxFrame);
  mPrefs->setInt(KEY_hasSound, datas.hasSound ? 1 : 0);
  mPrefs->setInt(KEY_hasRedRayAming, datas.hasRedRayAming ? 1 : 0);
  mPrefs->setInt(KEY_hasCameraShake, datas.hasCameraShake ? 1 : 0);
  mPrefs->setInt(KEY_hasRoomgarbage, datas.hasRoomgarbage ? 1 : 0);
  mPrefs->setInt(KEY_hasShell, datas.hasShell ? 1 : 0);
  mPrefs->save();
}
