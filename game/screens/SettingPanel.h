#pragma once
// The settings dialog (dialog "SettingPanel"): sound, aiming line, camera shake, room debris,
// shell cases, fullscreen, pausing when the window loses focus and the frame-rate limit on tab A,
// the way to the button layout on tab B, the keyboard, mouse and gamepad bindings on tab C (read
// where the fight reads them). It edits a copy and stores it on "close" only; the frame-rate
// choice and fullscreen then apply to the window (DisplaySettings).
#include "game/ui/UIBase.h"

class UISetting : public UIBase {
 public:
  // Drop-down index to frame-rate limit, and back (a stored 50 reads as index 2).
  static constexpr int kFrames[6] = {0, 20, 30, 60, 90, 120};
  static int frameIndex(int imaxFrame) { return imaxFrame == 0 ? 0 : imaxFrame / 30 + 1; }

  UISetting();
  void Show(const gs::Value::List& ps) override;
  void onButtonClick(const std::string& name) override;

  void MaxframeOnvaleChange(int value);

  int ImaxFrame = 50;
  bool hasSound = true, hasRedRayAming = true, hasCameraShake = true, hasRoomgarbage = true, hasShell = true;
  bool fullscreen = false, pauseOnFocusLoss = true;

  // A gamepad button's SDL name as a player reads it ("x" -> "X", "leftshoulder" -> "LB").
  static std::string padButtonText(const std::string& sdlName);

 private:
  void showTab(char tab);
  void fillBindings();
  gs::GameObject* bindingsReader();
};

// Writes a drop-down's choice as the frame-rate text beside it.
class DropDownOnValueChange : public gs::Component {
 public:
  DropDownOnValueChange();
  void OnDropdownValueChanged(int value);
};
