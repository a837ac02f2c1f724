#pragma once
// Draws a sprite at its object's transform (the full 2D affine of its parents: rotation,
// non-uniform scale), tinted by a colour and optionally mirrored about the pivot.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace gs {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<Sprite> sprite) : mSprite(std::move(sprite)) {}

  const std::shared_ptr<Sprite>& sprite() const { return mSprite; }
  void setSprite(std::shared_ptr<Sprite> sprite) { mSprite = std::move(sprite); }
  Color color() const { return mColor; }
  void setColor(Color c) { mColor = c; }
  bool flipX() const { return mFlipX; }
  void setFlipX(bool on) { mFlipX = on; }
  bool flipY() const { return mFlipY; }
  void setFlipY(bool on) { mFlipY = on; }

  // The sprite's corners in world space (bottom-left, bottom-right, top-right, top-left before
  // flipping); false without a sprite.
  bool worldCorners(Vec2 out[4]) const;
  // Axis-aligned box around the sprite in world space (empty without a sprite).
  Rect bounds() const;

  bool prepare(const DrawContext& ctx) override;
  void emit(const DrawContext& ctx) override;

 private:
  std::shared_ptr<Sprite> mSprite;
  Color mColor = Color::white();
  bool mFlipX = false, mFlipY = false;
  Vec2 mScreen[4];  // from the last prepare
};

}  // namespace gs
