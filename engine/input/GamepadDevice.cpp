/*
 * Opens the first SDL game controller it finds and copies its axes and buttons into a PadState.
 * Detached pads are closed on the next read, and the search then starts again.
 */
#include "engine/input/GamepadDevice.h"

#include <SDL.h>

namespace gs {

GamepadDevice::GamepadDevice() : mSubsystem(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

GamepadDevice::~GamepadDevice() {
  // The pad must be closed before its subsystem shuts down.
  if (mPad) SDL_GameControllerClose(static_cast<SDL_GameController*>(mPad));
  if (mSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

PadState GamepadDevice::read(float dt) {
  PadState out;
  if (!mSubsystem) return out;
  auto* pad = static_cast<SDL_GameController*>(mPad);
  if (pad && !SDL_GameControllerGetAttached(pad)) {
    SDL_GameControllerClose(pad);
    mPad = pad = nullptr;
  }
  if (!pad) {
    // Starts at 0, so the first read searches at once. A search resets it to 1, so after an unplug
    // about a second passes before the next one.
    mScan -= dt;
    if (mScan > 0) return out;
    mScan = 1;
    for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i)
      if (SDL_IsGameController(i)) pad = SDL_GameControllerOpen(i);
    mPad = pad;
    if (!pad) return out;
  }
  SDL_GameControllerUpdate();
  out.connected = true;
  static_assert(static_cast<int>(PadState::AxisCount) == static_cast<int>(SDL_CONTROLLER_AXIS_MAX));
  for (int a = 0; a < PadState::AxisCount; ++a)
    out.axes[static_cast<size_t>(a)] = SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(a));
  // Button 3 sets bit 3, value 8; the limit of 32 keeps the shift inside the word.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && b < 32; ++b)
    if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b))) out.buttons |= 1u << b;
  return out;
}

}  // namespace gs
