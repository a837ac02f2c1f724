/*
 * Turns a sprite into a textured quad in two steps. prepare() computes the screen corners and says
 * whether there is anything to draw; emit() then adds the quad from those stored corners, so it
 * must follow a prepare() that returned true.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace gs {
namespace {

void localCorners(const Sprite& s, bool flipX, bool flipY, Vec2 out[4]) {
  Rect b = s.localBounds();
  float x0 = b.x, x1 = b.xMax(), y0 = b.y, y1 = b.yMax();
  // Mirroring about the pivot, which is the local origin.
  if (flipX) { x0 = -x0; x1 = -x1; }
  if (flipY) { y0 = -y0; y1 = -y1; }
  // Flipping changes the positions but not the corner order, so each corner keeps its texture
  // coordinate and the picture comes out mirrored.
  out[0] = {x0, y0};
  out[1] = {x1, y0};
  out[2] = {x1, y1};
  out[3] = {x0, y1};
}

}  // namespace

bool SpriteRenderer::worldCorners(Vec2 out[4]) const {
  if (!mSprite) return false;
  localCorners(*mSprite, mFlipX, mFlipY, out);
  const Mat3& m = transform().localToWorld();
  for (int i = 0; i < 4; ++i) out[i] = m.point(out[i]);
  return true;
}

Rect SpriteRenderer::bounds() const {
  Vec2 c[4];
  return worldCorners(c) ? boundsOf(c, 4) : Rect{};
}

bool SpriteRenderer::prepare(const DrawContext& ctx) {
  if (!mSprite || !mSprite->texture() || mColor.a <= 0) return false;
  Vec2 local[4];
  localCorners(*mSprite, mFlipX, mFlipY, local);
  // Joined into one matrix, so each corner is transformed once.
  Mat3 m = ctx.worldToScreen * transform().localToWorld();
  for (int i = 0; i < 4; ++i) mScreen[i] = m.point(local[i]);
  return touchesViewport(mScreen, 4, ctx.viewport);
}

void SpriteRenderer::emit(const DrawContext& ctx) {
  Vec2 lo = mSprite->uvMin(), hi = mSprite->uvMax();
  const Vec2 uvs[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  ctx.list->addQuad(mSprite->texture(), mScreen, uvs, Color32::from(mColor), blendMode());
}

}  // namespace gs
