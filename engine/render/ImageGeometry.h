#pragma once
// Triangles of a UI picture in its own rectangle: plain, 9-slice, or partly filled
// (horizontal, vertical, radial). Positions are in the rectangle's space, UVs in the texture.
#include <vector>

#include "engine/core/Math.h"

namespace gs {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins, by method:
//   Horizontal: 0 left, 1 right.   Vertical: 0 bottom, 1 top.
//   Radial90 (the corner it turns about): 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//   Radial180 (the edge it turns about):  0 bottom, 1 left, 2 top, 3 right.
//   Radial360 (where the fill starts):    0 bottom, 1 right, 2 top, 3 left.

struct ImageShape {
  ImageType type = ImageType::Simple;
  bool fillCenter = true;   // sliced: draw the middle part
  float borderScale = 1;    // sliced: rectangle units per sprite border pixel
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;     // 0..1
  bool fillClockwise = true;
  bool preserveAspect = false;  // simple and filled: fit the sprite's shape inside the rectangle
};

struct ImageMesh {
  std::vector<Vec2> positions;
  std::vector<Vec2> uvs;
  std::vector<int> indices;
  void clear() { positions.clear(); uvs.clear(); indices.clear(); }
};

// Appends the picture's triangles. Without a sprite the UVs are all zero (a plain colour).
void buildImageMesh(const Sprite* sprite, Rect rect, const ImageShape& shape, ImageMesh& out);

}  // namespace gs
