/*
 * Carries the settings dialog's frame-rate, fullscreen and focus choices between PlayerPrefs,
 * SettingData and the window's DisplayControl.
 */
#include "game/screens/DisplaySettings.h"

#include "engine/app/DisplayControl.h"
#include "engine/core/Engine.h"
#include "engine/host/HostAppEvents.h"
#include "engine/io/PlayerPrefs.h"
#include "game/flow/SettingData.h"
#include "game/screens/SettingPanel.h"

namespace DisplaySettings {

int frameRateFor(int imaxFrame) {
  int index = UISetting::frameIndex(imaxFrame);
  // An index outside 0 to 5 is pulled to the nearer end before kFrames is read: -1 becomes 0, 6
  // becomes 5.
  if (index < 0) index = 0;
  if (index > 5) index = 5;
  return UISetting::kFrames[index];
}

bool pauseOnFocusLoss(gs::Engine& engine) {
  // A key never stored reads as 1, so pausing starts out on.
  return engine.system<gs::PlayerPrefs>().getInt(gs::HostAppEvents::kPauseOnFocusLoss, 1) == 1;
}

void applyStored(gs::Engine& engine) {
  auto& display = engine.system<gs::DisplayControl>();
  display.setFrameRateLimit(frameRateFor(SettingData::GetMaxFrame()));
  // Once a run: a player who left fullscreen with F11 is not sent back to it on the way home.
  if (!display.fullscreenEverRequested() && engine.system<gs::PlayerPrefs>().getInt(kFullscreen, 0) == 1)
    display.requestFullscreen(true);
}

// Only the two switches are written here; imaxFrame is merely applied, and applyStored takes its
// own rate from SettingData.
void store(gs::Engine& engine, int imaxFrame, bool fullscreen, bool pauseOnFocusLoss) {
  auto& prefs = engine.system<gs::PlayerPrefs>();
  prefs.setInt(kFullscreen, fullscreen ? 1 : 0);
  prefs.setInt(gs::HostAppEvents::kPauseOnFocusLoss, pauseOnFocusLoss ? 1 : 0);
  prefs.save();
  auto& display = engine.system<gs::DisplayControl>();
  display.setFrameRateLimit(frameRateFor(imaxFrame));
  display.requestFullscreen(fullscreen);
}

}  // namespace DisplaySettings
