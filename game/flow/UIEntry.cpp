/*
 * Loads the stored settings first, since the sound switch passed on next is read from them.
 */
#include "game/flow/UIEntry.h"

#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "game/flow/SettingData.h"
#include "game/flow/SoundManager.h"

void UIEntry::awake() {
  SettingData::Init(engine().system<gs::PlayerPrefs>());
  SoundManager::setSoundOpen(SettingData::HasSound());
}
