#pragma once
// One reading of a game controller as the input layer keeps, records and plays it back: SDL's six
// axes as SDL gives them (sticks -32768..32767 with y down, triggers 0..32767) and its buttons as
// bits by SDL's button number, so a recorded session replays the very same values.
#include <array>
#include <cstdint>

namespace gs {

struct PadState {
  enum Axis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, AxisCount };
  bool connected = false;
  std::array<int16_t, AxisCount> axes{};
  uint32_t buttons = 0;

  bool operator==(const PadState&) const = default;
  // -1..1 (triggers 0..1).
  float axis(Axis a) const { return static_cast<float>(axes[a]) / 32767.0f; }
  bool button(int sdlButton) const { return sdlButton >= 0 && sdlButton < 32 && (buttons >> sdlButton & 1u) != 0; }
};

}  // namespace gs
