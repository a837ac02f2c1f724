#pragma once
// Wounds painted into one sprite layer of a body part (skin over flesh over bone). A hit stamps
// blood onto the layer and cuts a hole out of it, so the layer below shows through; the layer
// below gets a smaller hole of its own. Stamps are queued and painted one per frame per layer
// into the figure's own atlas region; only the changed rectangle is uploaded.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/player/ProbeTarget.h"

namespace gs {
class FigureAtlasLink;
class Sprite;
class SpriteRenderer;
}  // namespace gs
struct WoundStampPicture;

class SpriteEffect : public gs::Component, public ProbeTarget {
 public:
  enum class BulletHoleType : int { None = -1, Level0 = 0, Level1, Level2, Level3, Level4, Level5, Max };
  enum class BloodType : int { None = -1, Level0 = 0, Level1, Level2, Level3, Level4, Max };
  struct EffectInfo {
    gs::Vec2 skinPos;   // pixel position of the hole
    gs::Vec2 bloodPos;  // pixel position of the blood
    BulletHoleType skinHoleType = BulletHoleType::None;
    BloodType bloodType = BloodType::None;
  };

  std::array<std::shared_ptr<gs::Sprite>, 5> mBloodSprites;       // texture/stamps/blood_0..4
  std::array<std::shared_ptr<gs::Sprite>, 6> mBulletHoleSprites;  // texture/stamps/hole_0..5
  gs::Ref<SpriteEffect> mSubEffect;  // the layer below; none on the lowest
  bool mIsMeat = false;              // a layer below the skin
  gs::Ref<gs::SpriteRenderer> mRender;
  int mPixelUnit = 100;
  std::vector<EffectInfo> mEffectData;  // queued stamps

  // The stamps' pixels, read once per picture (set with the sprites, or read from them on first use).
  std::array<std::shared_ptr<const WoundStampPicture>, 5> mBloodPictures;
  std::array<std::shared_ptr<const WoundStampPicture>, 6> mHolePictures;
  // The figure's atlas link; the layer paints only into its own atlas sprite. Without a link the
  // layer's sprite must be a picture of its own.
  gs::Ref<gs::FigureAtlasLink> mAtlas;

  // `position` is a world point, `offset` pixels.
  void Hit(gs::Vec3 position, BulletHoleType skinHoleType, BulletHoleType meatHoleType, BloodType bloodType,
           gs::Vec2 offset, bool bRandOffset);
  // One stamp pair now (pixel positions).
  void _Hit(gs::Vec2 holePosition, gs::Vec2 bloodPosition, BulletHoleType holeType, BloodType bloodType);
  bool isMatongObj() const;

  // The layer's pixel under a world point (halves to even).
  gs::Vec2 pixelOf(gs::Vec3 position) const;
  // Stamp batches still being painted, and stamps painted so far.
  size_t pendingBatches() const { return mBatches.size(); }
  int stampsPainted() const { return mPainted; }

  SpriteEffect() { setUpdatesAsleep(true); }  // wakes when a stamp is queued

  int probeOrder() const override;
  void cutProbeHole(gs::Vec3 worldPoint) override;

 protected:
  void fixedUpdate() override;
  void update() override;

 private:
  struct Batch {
    std::vector<EffectInfo> entries;
    size_t next = 0;
    bool startedThisFrame = false;  // waits for the next frame before its second stamp
  };
  void paintNext(Batch& batch);
  // Sleeps through the frame passes while nothing is queued or being painted.
  void sleepIfIdle() { setUpdatesAsleep(mEffectData.empty() && mBatches.empty()); }
  const WoundStampPicture* bloodPicture(int type);
  const WoundStampPicture* holePicture(int type);

  std::vector<Batch> mBatches;
  const gs::Sprite* mRingCleared = nullptr;  // the sprite whose outer ring is already transparent
  int mPainted = 0;
};
