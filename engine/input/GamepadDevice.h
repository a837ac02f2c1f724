#pragma once
// The first game controller plugged in, read through SDL's game controller API (its built-in
// mapping database). Owned by Input, which reads it once a frame while someone watches the pad.
#include "engine/input/PadState.h"

namespace gs {

class GamepadDevice {
 public:
  GamepadDevice();
  ~GamepadDevice();
  GamepadDevice(const GamepadDevice&) = delete;
  GamepadDevice& operator=(const GamepadDevice&) = delete;

  // This frame's reading; not connected while no pad is plugged in. `dt` paces the search for a
  // newly plugged pad (about once a second, not every frame).
  PadState read(float dt);

 private:
  void* mPad = nullptr;  // SDL_GameController
  bool mSubsystem = false;
  float mScan = 0;
};

}  // namespace gs
