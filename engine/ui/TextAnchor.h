#pragma once
// Nine places in a rectangle: text alignment and where layout groups put their children.
namespace gs {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// 0, 0.5 or 1 from the left edge.
inline float anchorColumn(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
// 0, 0.5 or 1 from the top edge.
inline float anchorRow(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace gs
