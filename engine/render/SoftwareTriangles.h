#pragma once
// Textured triangles made safe for SDL's software renderer (SDL 2.26).
//
// That renderer finds a pixel's texel from the triangle's third vertex: it multiplies that
// vertex's texel column (and row) by the triangle's doubled area in half pixels, in 32 bits.
// For a big triangle whose third vertex lies far into a big texture (a 1920x1080 picture over
// half of a 1280x720 screen) the product wraps, and it reads texels far outside the picture:
// wrong colours, reads past or before its pixel block, crashes.
//
// The rewrite keeps every triangle that is safe as it is. A risky one is turned so that its
// vertex nearest the texture's origin comes last, which draws exactly the same pixels; one still
// risky after that (no vertex near the origin) is cut into smaller triangles. Pairs of triangles
// that SDL draws as one upright rectangle copy are left alone: that path does not wrap.
#include <vector>

#include "engine/render/DrawVertex.h"

namespace gs {

class SoftwareTriangles {
 public:
  // Looks at one batch's triangles (indices into `vertices`) for a texture of that size, drawn
  // at that renderer scale. Returns false when every triangle is safe as it is; otherwise
  // vertices() and indices() hold the batch to hand to SDL instead.
  bool rewrite(const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount, int textureWidth,
               int textureHeight, float scaleX = 1, float scaleY = 1);

  const std::vector<DrawVertex>& vertices() const { return mVertices; }
  const std::vector<int>& indices() const { return mIndices; }

 private:
  struct Corners {
    int k[3];
  };
  Corners triangle(int i) const;
  double reach(const DrawVertex& v) const;
  double area(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const;
  bool risky(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const;
  int cutsNeeded(const Corners& t) const;
  bool drawnAsRectangle(const Corners& first, const Corners& second) const;
  void startCutting(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
  void emitPiece(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, int cuts);

  // The triangle being cut, in output pixels and texels as SDL takes them.
  struct Whole {
    double x[3], y[3], u[3], v[3];
    double area;  // doubled and signed; SDL draws nothing when it is zero
  };

  const DrawVertex* mSource = nullptr;
  const int* mSourceIndices = nullptr;
  float mTexW = 0, mTexH = 0, mScaleX = 1, mScaleY = 1;
  std::vector<DrawVertex> mVertices;
  std::vector<int> mIndices;
  Whole mWhole{};
  std::vector<int> mCuts;  // per triangle; -1 for halves of a rectangle copy
};

}  // namespace gs
