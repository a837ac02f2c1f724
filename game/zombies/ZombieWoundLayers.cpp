/*
 * Gives a figure's skin, flesh and bone layers their wound painters and links them into one chain
 * per part. The layers first join an atlas link on the figure's root, then the stamp pictures are
 * loaded once and shared by the painters. The map returned holds the head of each chain, which is
 * where a hit has to enter.
 */
#include "game/zombies/ZombieWoundLayers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Str.h"
#include "engine/io/Resources.h"
#include "engine/render/FigureAtlasLink.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/Figure.h"
#include "game/zombies/SpriteEffect.h"
#include "game/zombies/WoundPaint.h"

namespace ZombieWoundLayers {

namespace {

// Top first: each layer's painter passes a hit down to the next.
const char* const kTopDown[] = {"skin", "flesh", "bone"};

}  // namespace

std::map<std::string, SpriteEffect*> attach(gs::Figure& figure, gs::Resources& resources) {
  std::map<std::string, SpriteEffect*> tops;
  if (!figure.root) return tops;
  // Every layer of every part on one atlas of the figure's own: one batch, and wounds that
  // stay on this figure.
  auto* link = figure.root->getComponent<gs::FigureAtlasLink>();
  // A link already on the root is reused, so the figure keeps a single atlas.
  if (!link) link = figure.root->addComponent<gs::FigureAtlasLink>();
  for (const auto& [part, layers] : figure.layers)
    for (const auto& [name, renderer] : layers)
      if (renderer) link->add(*renderer);

  std::array<std::shared_ptr<gs::Sprite>, 5> blood;
  std::array<std::shared_ptr<const WoundStampPicture>, 5> bloodPictures;
  for (size_t i = 0; i < blood.size(); ++i) {
    const std::string path = gs::str("texture/stamps/blood_", i);
    blood[i] = resources.load<gs::Sprite>(path);
    bloodPictures[i] = resources.load<WoundStampPicture>(path);
  }
  std::array<std::shared_ptr<gs::Sprite>, 6> holes;
  std::array<std::shared_ptr<const WoundStampPicture>, 6> holePictures;
  for (size_t i = 0; i < holes.size(); ++i) {
    const std::string path = gs::str("texture/stamps/hole_", i);
    holes[i] = resources.load<gs::Sprite>(path);
    holePictures[i] = resources.load<WoundStampPicture>(path);
  }

  for (const auto& [part, layers] : figure.layers) {
    SpriteEffect* above = nullptr;
    for (const char* name : kTopDown) {
      auto l = layers.find(name);
      // A missing layer is stepped over without breaking the chain: with no flesh, skin passes
      // straight to bone.
      if (l == layers.end() || !l->second) continue;
      gs::SpriteRenderer* renderer = l->second;
      auto* painter = renderer->gameObject()->addComponent<SpriteEffect>();
      painter->mRender = renderer;
      // The cast drops any fraction. A renderer without a sprite leaves the painter's own default
      // in place.
      if (renderer->sprite()) painter->mPixelUnit = static_cast<int>(renderer->sprite()->pixelsPerUnit());
      painter->mBloodSprites = blood;
      painter->mBulletHoleSprites = holes;
      painter->mBloodPictures = bloodPictures;
      painter->mHolePictures = holePictures;
      painter->mAtlas = link;
      // The first layer found becomes the part's top, so a part with bone alone is entered at the
      // bone. A part with none of the three gets no entry.
      if (above)
        above->mSubEffect = painter;
      else
        tops[part] = painter;
      above = painter;
    }
  }
  return tops;
}

}  // namespace ZombieWoundLayers
