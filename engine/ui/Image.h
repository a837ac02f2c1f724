#pragma once
// A picture in a rectangle: simple (stretched), sliced by the sprite's border, or filled in
// part (horizontally, vertically or radially, by fillAmount). Without a sprite it is a plain
// rectangle of its colour.
#include <memory>

#include "engine/render/ImageGeometry.h"
#include "engine/ui/Graphic.h"

namespace gs {

class Sprite;

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(std::shared_ptr<Sprite> sprite) : mSprite(std::move(sprite)) {}

  const std::shared_ptr<Sprite>& sprite() const { return mSprite; }
  void setSprite(std::shared_ptr<Sprite> sprite) { mSprite = std::move(sprite); }

  ImageType type() const { return mShape.type; }
  void setType(ImageType t) { mShape.type = t; }
  FillMethod fillMethod() const { return mShape.fillMethod; }
  void setFillMethod(FillMethod m) { mShape.fillMethod = m; }
  // See ImageGeometry.h for what each origin means per method.
  int fillOrigin() const { return mShape.fillOrigin; }
  void setFillOrigin(int origin) { mShape.fillOrigin = origin; }
  float fillAmount() const { return mShape.fillAmount; }
  void setFillAmount(float amount) { mShape.fillAmount = clamp01(amount); }
  bool fillClockwise() const { return mShape.fillClockwise; }
  void setFillClockwise(bool on) { mShape.fillClockwise = on; }
  bool fillCenter() const { return mShape.fillCenter; }
  void setFillCenter(bool on) { mShape.fillCenter = on; }
  bool preserveAspect() const { return mShape.preserveAspect; }
  void setPreserveAspect(bool on) { mShape.preserveAspect = on; }
  // Canvas units per border pixel of a sliced sprite.
  float borderScale() const { return mShape.borderScale; }
  void setBorderScale(float s) { mShape.borderScale = s > 0 ? s : 1; }
  const ImageShape& shape() const { return mShape; }

  // Sizes the rectangle to the sprite's pixels.
  void setNativeSize();

  void paint(UIPaint& paint) override;
  // Layout: the sprite's size is the preferred size.
  float preferredSize(RectAxis axis) const override;

 private:
  std::shared_ptr<Sprite> mSprite;
  ImageShape mShape;
};

}  // namespace gs
