#include "engine/render/FigureAtlasLink.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace gs {

void FigureAtlasLink::add(SpriteRenderer& renderer) {
  mRenderers.emplace_back(&renderer);
  mSources.push_back(nullptr);
}

bool FigureAtlasLink::owns(const Sprite* sprite) const {
  if (!sprite || !mAtlas) return false;
  return sprite->texture() == mAtlas->texture();
}

// A renderer set to no picture (a part hidden) keeps the atlas: only a new picture asks for one.
// When no atlas could be made of the pictures shown, they are not tried again every frame.
bool FigureAtlasLink::current() const {
  for (size_t i = 0; i < mRenderers.size(); ++i) {
    SpriteRenderer* r = mRenderers[i].get();
    if (!r || !r->sprite()) continue;
    if (mAtlas && i < mAtlas->size() && r->sprite() == mAtlas->sprites()[i]) continue;
    if (!mAtlas && mBuilds > 0 && i < mSources.size() && r->sprite() == mSources[i]) continue;
    return false;
  }
  return true;
}

void FigureAtlasLink::returnSourcePictures() {
  for (size_t i = 0; i < mRenderers.size() && i < mAtlas->size(); ++i) {
    SpriteRenderer* r = mRenderers[i].get();
    if (r && r->sprite() && r->sprite() == mSources[i] && mAtlas->sprites()[i]) r->setSprite(mAtlas->sprites()[i]);
  }
}

void FigureAtlasLink::sync() {
  if (mReturnsSources && mAtlas) returnSourcePictures();
  if (current()) return;
  std::vector<std::shared_ptr<Sprite>> parts(mRenderers.size());
  for (size_t i = 0; i < mRenderers.size(); ++i) {
    SpriteRenderer* r = mRenderers[i].get();
    if (!r) continue;
    const std::shared_ptr<Sprite>& shown = r->sprite();
    const bool fromAtlas = mAtlas && i < mAtlas->size() && shown == mAtlas->sprites()[i];
    parts[i] = fromAtlas ? mSources[i] : shown;
  }
  mAtlas.reset();  // its texture may serve the new atlas once nothing draws it
  mAtlas = engine().system<RenderSystem>().figureAtlases().acquire(parts);
  mSources = std::move(parts);
  ++mBuilds;
  if (!mAtlas) return;
  for (size_t i = 0; i < mRenderers.size(); ++i)
    if (SpriteRenderer* r = mRenderers[i].get(); r && r->sprite() && mAtlas->sprites()[i]) r->setSprite(mAtlas->sprites()[i]);
}

void FigureAtlasLink::onDestroy() {
  mAtlas.reset();
  mSources.clear();
}

}  // namespace gs
