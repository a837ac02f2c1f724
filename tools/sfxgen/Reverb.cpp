/*
 * Builds a room tail. Each frame is folded to one mono sample and fed to two banks of parallel
 * combs, one per output side, and each bank's sum runs through that side's all-passes in series.
 * The delay lines remember earlier samples, so a Reverb serves one signal fed in order, and
 * addRoom makes a fresh one per buffer.
 */
#include "tools/sfxgen/Reverb.h"

#include <algorithm>

namespace gs::sfx {

namespace {
// Mutually prime delays (samples at 44.1 kHz) so the tail has no audible pitch.
const size_t kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const size_t kPasses[] = {556, 441, 341, 225};
const size_t kSpread = 23;
}  // namespace

float Reverb::Comb::process(float x, float feedback, float damp) {
  float out = line[pos];
  // A one-pole low-pass inside the loop: each round trip loses more treble, and damp 0 filters
  // nothing.
  store = out * (1 - damp) + store * damp;
  line[pos] = x + store * feedback;
  if (++pos == line.size()) pos = 0;
  return out;
}

float Reverb::AllPass::process(float x) {
  float delayed = line[pos];
  float out = delayed - x;
  line[pos] = x + delayed * 0.5f;
  if (++pos == line.size()) pos = 0;
  return out;
}

Reverb::Reverb(const RoomSettings& s) {
  double size = std::clamp(s.size, 0.0, 1.0);
  double lengthScale = 0.35 + 0.75 * size;
  // Tops out at 0.98; staying below 1 is what lets the tail die away.
  mFeedback = static_cast<float>(0.70 + 0.28 * size);
  mDamp = static_cast<float>(std::clamp(s.damping, 0.0, 0.95));
  mWidth = static_cast<float>(std::clamp(s.width, 0.0, 1.0));
  for (int ch = 0; ch < 2; ++ch) {
    size_t extra = ch == 0 ? 0 : kSpread;
    for (size_t c : kCombs) {
      Comb comb;
      // Size 0.5 scales 1116 by 0.725 to 809 samples. The floor of 8 keeps the line non-empty,
      // since process reads line[pos] before it wraps.
      comb.line.assign(std::max<size_t>(8, static_cast<size_t>((c + extra) * lengthScale)), 0.0f);
      mCombs[ch].push_back(std::move(comb));
    }
    for (size_t a : kPasses) {
      AllPass pass;
      pass.line.assign(std::max<size_t>(8, static_cast<size_t>((a + extra) * lengthScale)), 0.0f);
      mPasses[ch].push_back(std::move(pass));
    }
  }
}

void Reverb::process(float inL, float inR, float& outL, float& outR) {
  float in = (inL + inR) * 0.5f * 0.03f;  // the comb bank's gain is large
  float wet[2];
  for (int ch = 0; ch < 2; ++ch) {
    float acc = 0;
    for (Comb& c : mCombs[ch]) acc += c.process(in, mFeedback, mDamp);
    for (AllPass& a : mPasses[ch]) acc = a.process(acc);
    wet[ch] = acc;
  }
  // The weights sum to 1: width 1 gives 1 and 0, width 0 gives 0.5 and 0.5, the same signal on
  // both sides.
  float same = 0.5f + 0.5f * mWidth, cross = 0.5f - 0.5f * mWidth;
  outL = wet[0] * same + wet[1] * cross;
  outR = wet[1] * same + wet[0] * cross;
}

void addRoom(Buffer& b, const RoomSettings& room, double wet, double tailSeconds) {
  ensureLength(b, b.size() + samplesFor(tailSeconds));
  Reverb reverb(room);
  for (float& x : b) {
    float l, r;
    reverb.process(x, x, l, r);
    x += static_cast<float>(wet * 0.5 * (l + r));
  }
}

}  // namespace gs::sfx
