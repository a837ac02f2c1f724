#pragma once
// Triangles for one output, grouped into batches by texture, blend mode and clip rectangle
// (consecutive additions that share all three are one batch), submitted with
// SDL_RenderGeometry. Positions come in engine screen pixels (origin bottom-left, y up) and are
// turned into SDL's top-left pixels here, at the drawing edge.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/BlendMode.h"
#include "engine/render/DrawVertex.h"
#include "engine/render/SoftwareTriangles.h"
#include "engine/render/Texture2D.h"

struct SDL_Renderer;

namespace gs {

struct DrawStats {
  int batches = 0;
  int triangles = 0;
};

class DrawList {
 public:
  // Starts an empty list for an output of that height.
  void reset(int outputHeight);
  // Clip rectangle in screen pixels for what is added next; null for none.
  void setClip(const Rect* clip);

  // A quad with corners in order around it (both windings draw).
  void addQuad(const std::shared_ptr<Texture2D>& texture, const Vec2 corners[4], const Vec2 uvs[4], Color32 color,
               BlendMode blend = BlendMode::Alpha);
  // Triangles; `positions` in screen pixels, `uvs` may be null for untextured ones.
  void addTriangles(const std::shared_ptr<Texture2D>& texture, const Vec2* positions, const Vec2* uvs,
                    const Color32* colors, int vertexCount, const int* indices, int indexCount,
                    BlendMode blend = BlendMode::Alpha);

  // Issues the SDL calls, uploading textures as needed, and leaves the renderer unclipped with
  // the draw blend mode it had.
  DrawStats submit(SDL_Renderer* renderer);
  bool empty() const { return mBatches.empty(); }
  int vertexCount() const { return static_cast<int>(mVertices.size()); }

 private:
  struct Batch {
    std::shared_ptr<Texture2D> texture;
    BlendMode blend;
    bool clipped;
    Rect clip;
    int firstVertex, firstIndex, indexCount;
  };
  Batch& batchFor(const std::shared_ptr<Texture2D>& texture, BlendMode blend);

  int mHeight = 0;
  bool mClipped = false;
  Rect mClip;
  std::vector<DrawVertex> mVertices;
  std::vector<int> mIndices;  // relative to their batch's first vertex
  std::vector<Batch> mBatches;
  std::vector<int> mSeparated;  // reused by submit() for the software renderer
  SoftwareTriangles mSoftwareSafe;  // likewise
};

}  // namespace gs
