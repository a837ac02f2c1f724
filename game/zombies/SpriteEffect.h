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

namespace gs {
class Sprite;
class SpriteRenderer;
}  // namespace gs

class SpriteEffect : public gs::Component {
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

  // `position` is a world point, `offset` pixels.
  void Hit(gs::Vec3 position, BulletHoleType skinHoleType, BulletHoleType meatHoleType, BloodType bloodType,
           gs::Vec2 offset, bool bRandOffset);
  // One stamp pair now (pixel positions).
  void _Hit(gs::Vec2 holePosition, gs::Vec2 bloodPosition, BulletHoleType holeType, BloodType bloodType);
  bool isMatongObj() const;
};
