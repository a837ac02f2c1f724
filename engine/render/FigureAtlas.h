#pragma once
// One figure's pictures on a texture of its own: a copy of the pixels of every part it wears
// (every layer of every slot), cut to what shows of each (a clear pixel kept around it; the
// pivot moves with the cut, so the part draws where it did), packed with a one-pixel gutter
// between them. The figure's
// renderers draw the atlas sprites, so the whole figure is one batch, and wounds stamped into
// one figure's pictures change no other figure.
//
// FigureAtlases hands atlases out and takes their textures back: when a figure's atlas handle
// and every sprite over its texture are gone (the figure has left), the texture is reused for a
// later figure whose pictures fit, cleared first.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteStamp.h"

namespace gs {

class FigureAtlas {
 public:
  // The atlas sprites, in the order of the parts given; null where the part was null or empty.
  // Each keeps its part's pivot (in pixels), pixels per unit, 9-slice border and name.
  const std::vector<std::shared_ptr<Sprite>>& sprites() const { return mSprites; }
  const std::shared_ptr<Texture2D>& texture() const { return mTexture; }
  size_t size() const { return mSprites.size(); }
  // Part `i`'s pixels on the texture (empty for a missing part or an index past the end).
  PixelRect region(size_t i) const;

  // SpriteStamp on part `i`: cut to that part's region, uploaded as the rectangle it changed.
  PixelRect stamp(size_t i, int x, int y, const StampImage& image, StampBlend blend) const;

 private:
  friend class FigureAtlases;
  std::shared_ptr<Texture2D> mTexture;
  std::vector<std::shared_ptr<Sprite>> mSprites;
};

// How much of each picture goes onto the atlas.
enum class AtlasCut {
  VisiblePixels,  // what shows of it, a clear pixel around (the pivot moves with the cut)
  WholePicture,   // its whole rectangle: for drawers that size a picture by its rectangle (particles)
};

struct FigureAtlasStats {
  int made = 0;      // textures created
  int reused = 0;    // atlases given a texture that came back
  size_t free = 0;   // textures waiting for reuse (some may still be drawn by leftover sprites)
};

class FigureAtlases {
 public:
  // Keeps at most `keepFree` returned textures; older ones are let go past that.
  explicit FigureAtlases(size_t keepFree = 48);
  ~FigureAtlases();
  FigureAtlases(const FigureAtlases&) = delete;
  FigureAtlases& operator=(const FigureAtlases&) = delete;

  // An atlas of copies of `parts`. Null when no part has pixels.
  std::shared_ptr<FigureAtlas> acquire(const std::vector<std::shared_ptr<Sprite>>& parts,
                                       AtlasCut cut = AtlasCut::VisiblePixels);

  FigureAtlasStats stats() const;
  // Lets every returned texture go (a scene change, say).
  void trim();

 private:
  struct Pool;
  std::shared_ptr<Pool> mPool;  // held weakly by the handles, which may outlive it
};

}  // namespace gs
