#pragma once
// A float curve of keys in time: linear, stepped, or cubic with tangents per key.
#include <vector>

namespace gs {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  enum class Interpolation { Linear, Constant, Hermite };

  AnimationCurve() = default;
  AnimationCurve(std::vector<Keyframe> keys, Interpolation mode = Interpolation::Linear);
  // One key at time 0: the pose clips that hold a node where it lies.
  static AnimationCurve constant(float value);
  static AnimationCurve linear(float t0, float v0, float t1, float v1);

  // Keys are kept sorted by time.
  void addKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return mKeys; }
  Interpolation interpolation() const { return mMode; }
  void setInterpolation(Interpolation mode) { mMode = mode; }
  bool empty() const { return mKeys.empty(); }
  float duration() const { return mKeys.empty() ? 0 : mKeys.back().time; }

  // Before the first key and after the last the end values hold.
  float evaluate(float time) const;

 private:
  std::vector<Keyframe> mKeys;
  Interpolation mMode = Interpolation::Linear;
};

}  // namespace gs
