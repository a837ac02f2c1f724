#pragma once
// A polyline of some width (world units) and colour, through points given in world space or in
// its object's own space (then it moves, turns and scales with the object; its width does not).
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace gs {

class LineRenderer : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(mPoints.size()); }
  void setPositionCount(int n) { mPoints.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  Vec3 getPosition(int i) const { return i >= 0 && i < positionCount() ? mPoints[static_cast<size_t>(i)] : Vec3{}; }
  void setPosition(int i, Vec3 p) {
    if (i >= 0 && i < positionCount()) mPoints[static_cast<size_t>(i)] = p;
  }
  const std::vector<Vec3>& positions() const { return mPoints; }
  void setPositions(std::vector<Vec3> points) { mPoints = std::move(points); }

  bool useWorldSpace() const { return mWorldSpace; }
  void setUseWorldSpace(bool on) { mWorldSpace = on; }

  float startWidth() const { return mStartWidth; }
  float endWidth() const { return mEndWidth; }
  void setWidth(float w) { mStartWidth = mEndWidth = w; }
  void setWidths(float start, float end) { mStartWidth = start; mEndWidth = end; }
  Color startColor() const { return mStartColor; }
  Color endColor() const { return mEndColor; }
  void setColor(Color c) { mStartColor = mEndColor = c; }
  void setColors(Color start, Color end) { mStartColor = start; mEndColor = end; }

  // The points in world space.
  std::vector<Vec2> worldPoints() const;

  bool prepare(const DrawContext& ctx) override;
  void emit(const DrawContext& ctx) override;

 private:
  std::vector<Vec3> mPoints;
  bool mWorldSpace = true;
  float mStartWidth = 0.1f, mEndWidth = 0.1f;
  Color mStartColor = Color::white(), mEndColor = Color::white();
  // From the last prepare: two screen vertices per point, their colours.
  std::vector<Vec2> mStrip;
  std::vector<Color32> mColors;
  std::vector<int> mIndices;
};

}  // namespace gs
