#pragma once
// Seamless loops. A loop is made as one period of a periodic signal: notes and events that ring
// past the end are folded back onto the start, and filters and rooms run over the period twice so
// their state at the start is the state the end leaves behind.
#include "tools/sfxgen/Reverb.h"
#include "tools/sfxgen/Sound.h"

namespace gs::sfx {

// Adds everything past `period` back onto the start (wrapping as often as needed) and cuts to `period`.
void fold(Buffer& b, size_t period);

// Runs a stateful per-sample process over one period so that it wraps: a first pass only settles
// the state, the second writes. `step(x, index)` returns the processed sample.
template <class Step>
void processCircular(Buffer& b, Step&& step) {
  for (size_t i = 0; i < b.size(); ++i) (void)step(b[i], i);
  for (size_t i = 0; i < b.size(); ++i) b[i] = step(b[i], i);
}

// The room's answer to a stereo period, wrapped the same way, added at `wet` into `outL`/`outR`.
void addRoomCircular(const Buffer& inL, const Buffer& inR, Buffer& outL, Buffer& outR, const RoomSettings& room,
                     double wet);

// Starts the loop where every channel is close to a zero crossing, within `searchSeconds` of the
// current start, so the first play does not begin on a step.
void rotateToQuietStart(Sound& s, double searchSeconds);

}  // namespace gs::sfx
