/*
 * Queues wound stamps for a chain of sprite layers and paints them into the layers' textures over
 * several frames. Hit walks from a layer down through mSubEffect, works out pixel positions for
 * each and queues a stamp there, which wakes that layer. The fixed step turns the queue into a
 * batch and paints its first stamp; update paints the rest. Both end by putting the layer back to
 * sleep once the queue and batches are empty. _Hit does the pixel work and can also be called
 * directly.
 */
#include "game/zombies/SpriteEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Str.h"
#include "engine/core/Transform.h"
#include "engine/render/FigureAtlasLink.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStamp.h"
#include "game/data/DataManager.h"
#include "game/zombies/WoundPaint.h"

namespace {

gs::Random& woundRnd() { return gs::Random::shared(); }

// An empty rectangle is neutral, so the window can start empty and grow; otherwise its zero corner
// would be pulled into the result.
gs::PixelRect unite(gs::PixelRect a, gs::PixelRect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

// Local units are scaled to pixels and shifted by the pivot: local x 0.25 at 100 pixels a unit
// with pivot x 32 gives pixel 57.
gs::Vec2 SpriteEffect::pixelOf(gs::Vec3 position) const {
  const gs::SpriteRenderer* r = mRender.get();
  const gs::Transform& t = r ? r->transform() : transform();
  const gs::Vec2 local = t.inverseTransformPoint(gs::Vec2(position.x, position.y));
  const gs::Vec2 pivot = r && r->sprite() ? r->sprite()->pivot() : gs::Vec2();
  const float unit = static_cast<float>(mPixelUnit);
  return gs::Vec2(static_cast<float>(WoundPaint::roundHalfEven(local.x * unit + pivot.x)),
                  static_cast<float>(WoundPaint::roundHalfEven(local.y * unit + pivot.y)));
}

// Each layer converts the world point through its own transform and pivot, so the holes line up
// even where the layers' pictures differ in size. The blood type is the same all the way down,
// while the hole type changes with depth.
void SpriteEffect::Hit(gs::Vec3 position, BulletHoleType skinHoleType, BulletHoleType meatHoleType, BloodType bloodType,
                       gs::Vec2 offset, bool bRandOffset) {
  SpriteEffect* layer = this;
  BulletHoleType hole = skinHoleType;
  BulletHoleType below = meatHoleType;
  bool randomOffset = bRandOffset;
  // A chain is short (three layers); the guard only stops a chain that loops by mistake.
  for (int depth = 0; layer && depth < 8; ++depth) {
    gs::Vec2 holeAt = layer->pixelOf(position) + offset;
    gs::Vec2 bloodAt = holeAt;
    if (randomOffset) {
      // Only the top layer's hole is scattered; holes below stay on the point, and blood is
      // scattered on every layer the random offset applies to.
      if (!layer->mIsMeat) holeAt += gs::Vec2(static_cast<float>(woundRnd().range(-5, 7)), static_cast<float>(woundRnd().range(-2, 2)));
      bloodAt = holeAt + gs::Vec2(static_cast<float>(woundRnd().range(-8, 8)), static_cast<float>(woundRnd().range(-2, 2)));
    }
    EffectInfo info{holeAt, bloodAt, hole, bloodType};
    if (layer->isMatongObj()) {
      layer->_Hit(info.skinPos, info.bloodPos, info.skinHoleType, info.bloodType);
    } else {
      layer->mEffectData.push_back(info);
      layer->setUpdatesAsleep(false);
    }
    SpriteEffect* next = layer->mSubEffect.get();
    if (!next) break;
    next->mIsMeat = true;
    // With skin Level5 and meat Level2 the layers get Level5, Level2 and None, so the third takes
    // blood but no hole.
    hole = below;
    below = BulletHoleType::None;
    randomOffset = true;
    layer = next;
  }
}

const WoundStampPicture* SpriteEffect::bloodPicture(int type) {
  if (type < 0 || type >= static_cast<int>(mBloodPictures.size())) return nullptr;
  auto& picture = mBloodPictures[static_cast<size_t>(type)];
  if (!picture && mBloodSprites[static_cast<size_t>(type)]) picture = WoundStampPicture::of(*mBloodSprites[static_cast<size_t>(type)]);
  return picture.get();
}

const WoundStampPicture* SpriteEffect::holePicture(int type) {
  if (type < 0 || type >= static_cast<int>(mHolePictures.size())) return nullptr;
  auto& picture = mHolePictures[static_cast<size_t>(type)];
  if (!picture && mBulletHoleSprites[static_cast<size_t>(type)])
    picture = WoundStampPicture::of(*mBulletHoleSprites[static_cast<size_t>(type)]);
  return picture.get();
}

// Reads the smallest window that covers the stamps, changes it in memory and writes it back. An
// invalid blood or hole type just drops that half; with both invalid nothing is touched.
void SpriteEffect::_Hit(gs::Vec2 holePosition, gs::Vec2 bloodPosition, BulletHoleType holeType, BloodType bloodType) {
  const int bloodIndex = static_cast<int>(bloodType), holeIndex = static_cast<int>(holeType);
  const bool bloodValid = bloodIndex >= 0 && bloodIndex <= 4, holeValid = holeIndex >= 0 && holeIndex <= 5;
  if (!bloodValid && !holeValid) return;
  gs::SpriteRenderer* r = mRender.get();
  if (!r) return;
  if (gs::FigureAtlasLink* link = mAtlas.get()) {
    link->sync();  // the atlas holds what the figure wears now
    if (!link->owns(r->sprite().get())) return;  // never into a picture other figures share
  }
  const std::shared_ptr<gs::Sprite>& sprite = r->sprite();
  if (!sprite || !sprite->texture()) return;
  gs::Texture2D& texture = *sprite->texture();
  // The clip keeps the pixel reads and writes inside the texture.
  const gs::PixelRect region = gs::SpriteStamp::region(*sprite).clippedTo({0, 0, texture.width(), texture.height()});
  if (region.empty()) return;
  const int w = region.width(), h = region.height();

  const WoundStampPicture* blood = bloodValid ? bloodPicture(bloodIndex) : nullptr;
  const bool goreOn = DataManager::isBodyBroken();
  // With body breaking switched off the hole is left out, but blood is still painted.
  const WoundStampPicture* hole = goreOn && holeValid ? holePicture(holeIndex) : nullptr;
  // The first stamp on a sprite widens the window to the whole region, because the ring runs round
  // its edge. The sprite is remembered by address, so a change of sprite clears the ring again.
  const bool ring = mRingCleared != sprite.get();
  gs::PixelRect window = ring ? gs::PixelRect{0, 0, w, h} : gs::PixelRect{};
  if (blood) window = unite(window, WoundPaint::reach(*blood, bloodPosition, w, h));
  if (hole) window = unite(window, WoundPaint::reach(*hole, holePosition, w, h));
  if (window.empty()) return;

  std::vector<gs::Color32> pixels;
  if (!texture.getPixels32(region.x0 + window.x0, region.y0 + window.y0, window.width(), window.height(), pixels)) return;
  // Stamp positions count from the region's corner, not the window's, so the canvas carries the
  // window's offset as well as the full size.
  WoundCanvas canvas{pixels.data(), window.x0, window.y0, window.width(), window.height(), w, h};
  if (ring) {
    WoundPaint::clearRing(canvas);
    mRingCleared = sprite.get();
  }
  // Blood goes first, so the hole's mask works on pixels that already hold it.
  if (blood) WoundPaint::composite(canvas, bloodPosition, *blood);
  if (hole) WoundPaint::mask(canvas, holePosition, *hole);
  texture.setPixels32(region.x0 + window.x0, region.y0 + window.y0, window.width(), window.height(), pixels);
  texture.apply();
  ++mPainted;
}

bool SpriteEffect::isMatongObj() const { return DataManager::isToilet() && gs::startsWith(gameObject()->name(), "matong"); }

// The batch must have an entry left. The index moves on even if _Hit paints nothing, so a stamp
// that can't be painted is dropped and never blocks the batch.
void SpriteEffect::paintNext(Batch& batch) {
  const EffectInfo& e = batch.entries[batch.next++];
  _Hit(e.skinPos, e.bloodPos, e.skinHoleType, e.bloodType);
}

// Three stamps queued together take three frames: one here, none in this frame's update, then one
// in each of the next two.
void SpriteEffect::fixedUpdate() {
  if (mEffectData.empty()) return sleepIfIdle();
  Batch batch;
  batch.entries = std::move(mEffectData);
  mEffectData.clear();
  paintNext(batch);  // a batch paints its first stamp at once, then one a frame
  batch.startedThisFrame = true;
  if (batch.next < batch.entries.size()) mBatches.push_back(std::move(batch));
  sleepIfIdle();
}

void SpriteEffect::update() {
  // Each batch advances by one stamp, so two overlapping batches paint two in a frame.
  for (Batch& batch : mBatches) {
    if (batch.startedThisFrame) {
      batch.startedThisFrame = false;
      continue;
    }
    paintNext(batch);
  }
  // Erased after the loop, since removing a batch inside it would invalidate the iteration.
  mBatches.erase(std::remove_if(mBatches.begin(), mBatches.end(),
                                [](const Batch& b) { return b.next >= b.entries.size(); }),
                 mBatches.end());
  sleepIfIdle();
}

int SpriteEffect::probeOrder() const { return mRender ? mRender->sortingOrder() : 0; }

// The layers below get no hole from a probe, only the Level0 blood.
void SpriteEffect::cutProbeHole(gs::Vec3 worldPoint) {
  Hit(worldPoint, BulletHoleType::Level5, BulletHoleType::None, BloodType::Level0, gs::Vec2(), true);
}
