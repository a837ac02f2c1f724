#include "tools/sfxgen/Loop.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/Reverb.h"

namespace gs::sfx {

void fold(Buffer& b, size_t period) {
  if (period == 0) return;
  for (size_t i = period; i < b.size(); ++i) b[i % period] += b[i];
  b.resize(period, 0.0f);
}

void addRoomCircular(const Buffer& inL, const Buffer& inR, Buffer& outL, Buffer& outR, const RoomSettings& room,
                     double wet) {
  Reverb reverb(room);
  size_t n = inL.size();
  float l = 0, r = 0;
  for (size_t i = 0; i < n; ++i) reverb.process(inL[i], inR[i], l, r);  // settles the tail
  for (size_t i = 0; i < n; ++i) {
    reverb.process(inL[i], inR[i], l, r);
    outL[i] += static_cast<float>(wet * l);
    outR[i] += static_cast<float>(wet * r);
  }
}

void rotateToQuietStart(Sound& s, double searchSeconds) {
  size_t n = s.frames();
  if (n < 2) return;
  // Look on both sides of the current start: just before a downbeat is usually the quietest place.
  size_t search = std::min(n / 2, samplesFor(searchSeconds));
  size_t best = 0;
  double bestScore = 1e30;
  for (size_t k = 0; k < 2 * search; ++k) {
    size_t i = (n - search + k) % n;
    // Small on every channel, and a small step from the sample before (the new end).
    double score = 0;
    for (const Buffer& c : s.channels) score += std::fabs(c[i]) + 2 * std::fabs(c[i] - c[(i + n - 1) % n]);
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  for (Buffer& c : s.channels) std::rotate(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(best), c.end());
}

}  // namespace gs::sfx
