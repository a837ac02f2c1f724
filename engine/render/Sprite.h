#pragma once
// A rectangle of a texture drawn as one picture: pivot in pixels from the rectangle's
// bottom-left corner (y up), pixels per world unit, an optional 9-slice border and a name.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace gs {

class Resources;

// Widths in pixels of the parts of a picture that do not stretch when drawn sliced.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool operator==(const SpriteBorder&) const = default;
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Sprite {
 public:
  // `rect` in texture pixels (bottom-left origin); `pivot` in pixels from the rect's corner.
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                        float pixelsPerUnit = 100.0f, SpriteBorder border = {});
  // The same with the pivot as a fraction of the rect (0.5, 0.5 is the centre).
  static std::shared_ptr<Sprite> createNormalized(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                                  float pixelsPerUnit = 100.0f, SpriteBorder border = {});
  // Covers the whole texture.
  static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture2D> texture, Vec2 pivotNormalized = {0.5f, 0.5f},
                                       float pixelsPerUnit = 100.0f);

  // "<path>.png" with "<path>.json" beside it when present:
  //   {"pivot":[px,py], "pixelsPerUnit":100, "border":[l,b,r,t]}
  // Without it: centre pivot, 100 pixels per unit.
  static std::shared_ptr<Sprite> loadResource(Resources& resources, const std::string& path);

  const std::shared_ptr<Texture2D>& texture() const { return mTexture; }
  Rect rect() const { return mRect; }
  Vec2 pivot() const { return mPivot; }
  Vec2 pivotNormalized() const;
  float pixelsPerUnit() const { return mPixelsPerUnit; }
  SpriteBorder border() const { return mBorder; }
  const std::string& name() const { return mName; }
  void setName(std::string name) { mName = std::move(name); }

  // The picture's extent in its object's local space (world units).
  Rect localBounds() const { return mLocalBounds; }
  // Texture coordinates of the rect's corners as the GPU copy sees them. The corners
  // themselves are exact (uvMin() * texture size gives back the rect's corner in float); the
  // far corner of uvRect() is a sum and may be off by a rounding step.
  Rect uvRect() const;
  Vec2 uvMin() const { return mUvMin; }
  Vec2 uvMax() const { return mUvMax; }

 private:
  std::shared_ptr<Texture2D> mTexture;
  Rect mRect;
  Vec2 mPivot;
  float mPixelsPerUnit = 100.0f;
  SpriteBorder mBorder;
  std::string mName;
  // A sprite never changes after it is made: what every draw reads is worked out once.
  Rect mLocalBounds;
  Vec2 mUvMin, mUvMax;
};

}  // namespace gs
