#include "engine/render/DrawList.h"

#include <SDL.h>

#include <cmath>
#include <cstddef>

namespace gs {

static_assert(sizeof(Color32) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");

namespace {

// SDL's multiply that keeps what lies under transparent texels (dst * src + dst * (1 - srcA)),
// rather than SDL_BLENDMODE_MOD, which would darken the whole quad with them. Exact for opaque
// texels and for transparent black ones; a half-transparent texel darkens as if its colour were
// premultiplied by its alpha.
SDL_BlendMode sdlBlend(BlendMode mode) {
  switch (mode) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
    case BlendMode::Alpha: break;
  }
  return SDL_BLENDMODE_BLEND;
}

}  // namespace

void DrawList::reset(int outputHeight) {
  mHeight = outputHeight;
  mClipped = false;
  mVertices.clear();
  mIndices.clear();
  mBatches.clear();
}

void DrawList::setClip(const Rect* clip) {
  mClipped = clip != nullptr;
  if (clip) mClip = *clip;
}

DrawList::Batch& DrawList::batchFor(const std::shared_ptr<Texture2D>& texture, BlendMode blend) {
  if (!mBatches.empty()) {
    Batch& last = mBatches.back();
    if (last.texture == texture && last.blend == blend && last.clipped == mClipped &&
        (!mClipped || last.clip == mClip))
      return last;
  }
  mBatches.push_back({texture, blend, mClipped, mClip, static_cast<int>(mVertices.size()), static_cast<int>(mIndices.size()), 0});
  return mBatches.back();
}

void DrawList::addQuad(const std::shared_ptr<Texture2D>& texture, const Vec2 corners[4], const Vec2 uvs[4],
                       Color32 color, BlendMode blend) {
  Batch& b = batchFor(texture, blend);
  int base = static_cast<int>(mVertices.size()) - b.firstVertex;
  float h = static_cast<float>(mHeight);
  for (int i = 0; i < 4; ++i) mVertices.push_back({corners[i].x, h - corners[i].y, uvs[i].x, uvs[i].y, color});
  // SDL's software renderer turns a quad on the pixel axes into an exact copy when the diagonal
  // runs from its top-left to its bottom-right corner, but then gets quarter turns wrong. So that
  // diagonal is used for quads whose texture axes lie along the screen's, the other one for the
  // rest. Other renderers do not mind either way.
  Vec2 d = corners[2] - corners[0], across = corners[1] - corners[0], up = corners[3] - corners[0];
  bool textureAxesUpright = std::fabs(across.y) < 1e-3f && std::fabs(up.x) < 1e-3f;
  bool firstIsTopLeft = d.x * -d.y >= 0;
  const int viaFirst[6] = {0, 1, 2, 0, 2, 3}, viaSecond[6] = {0, 1, 3, 1, 2, 3};
  for (int i : firstIsTopLeft == textureAxesUpright ? viaFirst : viaSecond) mIndices.push_back(base + i);
  b.indexCount += 6;
}

void DrawList::addTriangles(const std::shared_ptr<Texture2D>& texture, const Vec2* positions, const Vec2* uvs,
                            const Color32* colors, int vertexCount, const int* indices, int indexCount,
                            BlendMode blend) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  Batch& b = batchFor(texture, blend);
  int base = static_cast<int>(mVertices.size()) - b.firstVertex;
  float h = static_cast<float>(mHeight);
  for (int i = 0; i < vertexCount; ++i) {
    Vec2 uv = uvs ? uvs[i] : Vec2{};
    mVertices.push_back({positions[i].x, h - positions[i].y, uv.x, uv.y, colors[i]});
  }
  for (int i = 0; i < indexCount; ++i)
    if (indices[i] >= 0 && indices[i] < vertexCount) mIndices.push_back(base + indices[i]);
    else mIndices.push_back(base);  // a bad index collapses its triangle instead of reading past the list
  b.indexCount += indexCount;
}

DrawStats DrawList::submit(SDL_Renderer* renderer) {
  DrawStats stats;
  bool clipSet = false;
  SDL_Rect current{};
  // Untextured triangles blend by the renderer's draw mode, textured ones by their texture's.
  SDL_BlendMode originalDrawMode = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer, &originalDrawMode);
  SDL_BlendMode drawMode = originalDrawMode;
  SDL_RendererInfo info{};
  bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  for (size_t i = 0; i < mBatches.size(); ++i) {
    const Batch& b = mBatches[i];
    if (b.indexCount == 0) continue;
    SDL_Texture* tex = nullptr;
    if (b.texture) {
      tex = b.texture->gpuTexture(renderer);
      if (!tex) continue;
      SDL_SetTextureBlendMode(tex, sdlBlend(b.blend));
    } else if (drawMode != sdlBlend(b.blend)) {
      drawMode = sdlBlend(b.blend);
      SDL_SetRenderDrawBlendMode(renderer, drawMode);
    }
    if (b.clipped) {
      // Whole pixels, y flipped to SDL's top-left origin.
      int x0 = static_cast<int>(std::floor(b.clip.x)), x1 = static_cast<int>(std::ceil(b.clip.xMax()));
      int y0 = static_cast<int>(std::floor(b.clip.y)), y1 = static_cast<int>(std::ceil(b.clip.yMax()));
      SDL_Rect r{x0, mHeight - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
      if (r.w == 0 || r.h == 0) continue;  // SDL reads an empty clip as no clip at all
      if (!clipSet || r.x != current.x || r.y != current.y || r.w != current.w || r.h != current.h) {
        SDL_RenderSetClipRect(renderer, &r);
        current = r;
        clipSet = true;
      }
    } else if (clipSet) {
      SDL_RenderSetClipRect(renderer, nullptr);
      clipSet = false;
    }
    size_t next = i + 1 < mBatches.size() ? static_cast<size_t>(mBatches[i + 1].firstVertex) : mVertices.size();
    const DrawVertex* v = &mVertices[static_cast<size_t>(b.firstVertex)];
    int vertexCount = static_cast<int>(next - static_cast<size_t>(b.firstVertex));
    constexpr int stride = sizeof(DrawVertex);
    const int* indices = &mIndices[static_cast<size_t>(b.firstIndex)];
    int indexCount = b.indexCount;
    if (!tex && b.blend != BlendMode::Alpha && software) {
      // SDL's software renderer fills two triangles that make an upright one-colour rectangle
      // as a rectangle, in alpha blending whatever mode was asked for. A degenerate triangle
      // after each one keeps every pair apart; it draws nothing.
      mSeparated.clear();
      for (int k = 0; k + 2 < indexCount; k += 3)
        mSeparated.insert(mSeparated.end(), {indices[k], indices[k + 1], indices[k + 2], indices[k], indices[k], indices[k]});
      indices = mSeparated.data();
      indexCount = static_cast<int>(mSeparated.size());
    }
    if (tex && software) {
      int texW = 0, texH = 0;
      float scaleX = 1, scaleY = 1;
      SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
      SDL_RenderGetScale(renderer, &scaleX, &scaleY);
      if (mSoftwareSafe.rewrite(v, vertexCount, indices, indexCount, texW, texH, scaleX, scaleY)) {
        v = mSoftwareSafe.vertices().data();
        vertexCount = static_cast<int>(mSoftwareSafe.vertices().size());
        indices = mSoftwareSafe.indices().data();
        indexCount = static_cast<int>(mSoftwareSafe.indices().size());
      }
    }
    SDL_RenderGeometryRaw(renderer, tex, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->color), stride,
                          tex ? &v->u : nullptr, stride, vertexCount, indices, indexCount, sizeof(int));
    ++stats.batches;
    stats.triangles += b.indexCount / 3;
  }
  if (clipSet) SDL_RenderSetClipRect(renderer, nullptr);
  if (drawMode != originalDrawMode) SDL_SetRenderDrawBlendMode(renderer, originalDrawMode);
  return stats;
}

}  // namespace gs
