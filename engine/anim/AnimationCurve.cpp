/*
 * Holds keys in time order and computes the value between them. The constructor and addKey both
 * keep that order, which the binary search in evaluate() relies on.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace gs {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation mode)
    : mKeys(std::move(keys)), mMode(mode) {
  std::stable_sort(mKeys.begin(), mKeys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::constant(float value) {
  return AnimationCurve({Keyframe{0, value, 0, 0}}, Interpolation::Constant);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}}, Interpolation::Linear);
}

void AnimationCurve::addKey(Keyframe key) {
  auto it = std::upper_bound(mKeys.begin(), mKeys.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  mKeys.insert(it, key);
}

float AnimationCurve::evaluate(float time) const {
  if (mKeys.empty()) return 0;
  if (time <= mKeys.front().time) return mKeys.front().value;
  if (time >= mKeys.back().time) return mKeys.back().value;
  // A time between the two ends has a key on either side, so both hi and hi - 1 exist.
  auto hi = std::upper_bound(mKeys.begin(), mKeys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *hi;
  const Keyframe& a = *(hi - 1);
  float span = b.time - a.time;
  if (span <= 0 || mMode == Interpolation::Constant) return a.value;
  float t = (time - a.time) / span;
  if (mMode == Interpolation::Linear) return a.value + (b.value - a.value) * t;
  float t2 = t * t, t3 = t2 * t;
  // Cubic Hermite weights: at t = 0.5 they are 0.5, 0.125, 0.5 and -0.125. Tangents are slopes per
  // unit of time, hence the factor span.
  float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace gs
