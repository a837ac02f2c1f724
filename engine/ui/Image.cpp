/*
 * Hands the sprite, rectangle, transform and tinted colour to the painter, and reports the
 * sprite's size to layout, or 0 without one.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace gs {

void Image::setNativeSize() {
  if (!mSprite) return;
  RectTransform& rt = rectTransform();
  // The anchors are brought together first, because between stretched anchors the size delta would
  // not be the whole size.
  rt.setAnchors(rt.anchorMin(), rt.anchorMin());
  rt.setSizeDelta({mSprite->rect().width, mSprite->rect().height});
}

float Image::preferredSize(RectAxis axis) const {
  if (!mSprite) return 0;
  return axis == RectAxis::Horizontal ? mSprite->rect().width : mSprite->rect().height;
}

void Image::paint(UIPaint& paint) {
  ImageDraw d;
  d.sprite = mSprite.get();
  d.rect = rectTransform().rect();
  d.transform = transform().localToWorld();
  d.color = drawColor(paint.alpha);
  d.shape = mShape;
  paint.painter.drawImage(d);
}

}  // namespace gs
