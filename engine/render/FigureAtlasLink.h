#pragma once
// Keeps a figure's renderers on a figure atlas of their own. The renderers are listed once; the
// link copies whatever they show into an atlas and points them at its sprites. When something
// dresses the figure again (a renderer shows a picture that is not its atlas sprite), the link
// builds a fresh atlas from what the figure now wears before the next draw, so dressing a figure
// costs one atlas however many slots change. The atlas goes back to the pool with the link.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/FigureAtlas.h"

namespace gs {

class SpriteRenderer;

class FigureAtlasLink : public Component {
 public:
  // Adds a renderer to the figure; its current picture joins the atlas at the next sync().
  void add(SpriteRenderer& renderer);
  // Rebuilds the atlas now if a renderer shows a picture of its own (else does nothing).
  void sync();
  // The atlas, or null before the first sync() or when no renderer has a picture.
  const std::shared_ptr<FigureAtlas>& atlas() const { return mAtlas; }
  // True when `sprite` is one of this figure's atlas sprites (safe to paint into).
  bool owns(const Sprite* sprite) const;
  int builds() const { return mBuilds; }
  // For a figure whose pictures are only ever copied (no wounds painted into them): a renderer
  // set back to the picture it wore at the last build (an animator keying the same picture every
  // frame) returns to its atlas sprite instead of asking for a new atlas.
  void setReturnsSourcePictures(bool returns) { mReturnsSources = returns; }

 protected:
  void lateUpdate() override { sync(); }
  void onDestroy() override;

 private:
  bool current() const;
  void returnSourcePictures();

  std::vector<Ref<SpriteRenderer>> mRenderers;
  std::vector<std::shared_ptr<Sprite>> mSources;  // the picture each renderer wore at the last build
  std::shared_ptr<FigureAtlas> mAtlas;
  int mBuilds = 0;
  bool mReturnsSources = false;
};

}  // namespace gs
