#pragma once
// A game controller beside touch (read by the input layer, `gs::Input::pad()`):
// the left stick walks and the right stick aims, the right trigger fires, and buttons reload,
// switch guns, kick and pause. Firing is a touch on the screen point the stick aims at, and the
// rest are the HUD's button messages, so the pad shares every path with the touch screen.
// Buttons are rebindable, kept in the preference store as "pad.<action>" (SDL button names).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PlayerBehavior;

class GamepadControls : public gs::Component {
 public:
  enum class Button { Reload, Switch, Kick, Pause, Count };
  // One reading of the pad: sticks in [-1, 1] with y up, the trigger in [0, 1].
  struct State {
    gs::Vec2 leftStick, rightStick;
    float rightTrigger = 0;
    bool buttons[static_cast<int>(Button::Count)] = {};
  };
  static constexpr float kDeadZone = 0.35f;
  static constexpr float kAimReach = 10;  // world units from the player to the aimed point
  static constexpr int kFinger = 7;       // the touch the trigger holds down

  PlayerBehavior* player = nullptr;

  static const char* buttonAction(Button b);
  static std::string defaultButton(Button b);
  std::string binding(Button b) const;
  void bind(Button b, const std::string& sdlButtonName);

  // Acts on one reading (the frame's poll calls it; tests hand states in).
  void apply(const State& s);

 protected:
  void awake() override;
  void update() override;

 private:
  bool poll(State& out) const;
  gs::Vec2 aimedWorld(gs::Vec2 stick) const;
  gs::Vec2 aimedScreenPoint(gs::Vec2 stick) const;
  State mLast;
  gs::Vec2 mAim{1, 0};
  bool mFiring = false;
};
