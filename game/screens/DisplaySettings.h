#pragma once
// The settings a desktop window has beside the device settings: the frame-rate limit the
// settings dialog's choice stands for, fullscreen (the preference "fullscreen") and pausing when
// the window loses focus (the preference the host layer reads). Applied when home opens and when
// the settings dialog closes.
namespace gs {
class Engine;
}

namespace DisplaySettings {

constexpr const char* kFullscreen = "fullscreen";

// Frames per second for a stored limit: the choice the dialog shows for it (the first start's
// 50 shows, and runs, as 30; 0 is no limit).
int frameRateFor(int imaxFrame);
bool pauseOnFocusLoss(gs::Engine& engine);

// The stored frame-rate limit, and fullscreen when it was switched on, the first time in a run
// (a window that starts fullscreen from the command line stays so).
void applyStored(gs::Engine& engine);
// What the settings dialog closes with: stored, then applied.
void store(gs::Engine& engine, int imaxFrame, bool fullscreen, bool pauseOnFocusLoss);

}  // namespace DisplaySettings
