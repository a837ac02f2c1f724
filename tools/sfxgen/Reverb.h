#pragma once
// A small stereo room (parallel damped combs into all-passes), sized from a closet to a hall.
#include <vector>

#include "tools/sfxgen/Dsp.h"

namespace gs::sfx {

struct RoomSettings {
  double size = 0.5;     // 0 small .. 1 large: delay lengths and decay
  double damping = 0.4;  // high frequencies fade faster in the tail
  double width = 1.0;    // 0 mono tail .. 1 fully decorrelated sides
};

class Reverb {
 public:
  explicit Reverb(const RoomSettings& settings);
  // One stereo frame in, the wet (tail only) frame out.
  void process(float inL, float inR, float& outL, float& outR);

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
    float process(float x, float feedback, float damp);
  };
  struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
    float process(float x);
  };
  std::vector<Comb> mCombs[2];
  std::vector<AllPass> mPasses[2];
  float mFeedback, mDamp, mWidth;
};

// Adds a room's tail to a mono effect: the result is longer by `tailSeconds`.
void addRoom(Buffer& b, const RoomSettings& room, double wet, double tailSeconds);

}  // namespace gs::sfx
