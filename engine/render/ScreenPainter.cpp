/*
 * Turns images and text into coloured triangles in screen pixels and gathers them in one draw
 * list, which flush() submits and empties. Both kinds of drawing build their corners in the
 * caller's space, map them through the given transform, then add them under the clip in force. The
 * destructor flushes as well, so the SDL renderer must outlive the painter.
 */
#include "engine/render/ScreenPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture2D.h"

namespace gs {
namespace {

Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that don't overlap give a zero size, not a negative one: x spans 0 to 10 and 20 to
  // 30 give x 20, width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

ScreenPainter::ScreenPainter(RenderSystem& system, SDL_Renderer* renderer, int width, int height)
    : mSystem(system), mRenderer(renderer), mWidth(width), mHeight(height) {
  mList.reset(height);
}

ScreenPainter::~ScreenPainter() { flush(); }

void ScreenPainter::flush() {
  // Without a renderer the gathered triangles are dropped by the reset below.
  if (mRenderer && !mList.empty()) mList.submit(mRenderer);
  mList.reset(mHeight);
  // Pushed clips outlive a flush, so the emptied list is given the current one again.
  applyClip();
}

void ScreenPainter::applyClip() {
  if (mClips.empty()) mList.setClip(nullptr);
  else mList.setClip(&mClips.back());
}

void ScreenPainter::pushClip(Rect screenRect) {
  // Each entry is already cut by those beneath it, so the top alone is the whole limit and a pop
  // brings back the outer one.
  mClips.push_back(mClips.empty() ? screenRect : intersect(mClips.back(), screenRect));
  applyClip();
}

void ScreenPainter::popClip() {
  if (!mClips.empty()) mClips.pop_back();
  applyClip();
}

void ScreenPainter::drawImage(const ImageDraw& image) {
  if (image.color.a <= 0) return;
  if (!mClips.empty() && (mClips.back().width <= 0 || mClips.back().height <= 0)) return;
  mMesh.clear();
  // A sprite without a texture is drawn as a plain coloured shape, like no sprite at all.
  const Sprite* sprite = image.sprite && image.sprite->texture() ? image.sprite : nullptr;
  buildImageMesh(sprite, image.rect, image.shape, mMesh);
  if (mMesh.indices.empty()) return;
  mScreen.resize(mMesh.positions.size());
  for (size_t i = 0; i < mScreen.size(); ++i) mScreen[i] = image.transform.point(mMesh.positions[i]);
  mColors.assign(mScreen.size(), Color32::from(image.color));
  static const std::shared_ptr<Texture2D> none;
  mList.addTriangles(sprite ? sprite->texture() : none, mScreen.data(), sprite ? mMesh.uvs.data() : nullptr,
                     mColors.data(), static_cast<int>(mScreen.size()), mMesh.indices.data(),
                     static_cast<int>(mMesh.indices.size()));
}

void ScreenPainter::fillRect(Rect screenRect, Color color) {
  ImageDraw d;
  d.rect = screenRect;
  d.color = color;
  drawImage(d);
}

Vec2 ScreenPainter::measureText(const std::shared_ptr<Font>& font, int size, const std::string& text, bool bold,
                                int wrapWidth) {
  TextStyle style{font, size, bold, wrapWidth, TextAlign::Left};
  return mSystem.text().measure(style, text);
}

Vec2 ScreenPainter::drawText(const TextDraw& t) {
  if (t.text.empty() || !t.font || t.color.a <= 0) return {};
  // 0 stands for no wrapping, so a wrapped rect narrower than one pixel asks for a width of 1
  // instead.
  TextStyle style{t.font, t.size, t.bold, t.wrap ? std::max(1, static_cast<int>(t.rect.width)) : 0, t.align};
  std::shared_ptr<Texture2D> tex = mSystem.text().get(style, t.text);
  if (!tex) return {};
  float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
  float x = t.align == TextAlign::Left     ? t.rect.x
            : t.align == TextAlign::Center ? t.rect.x + (t.rect.width - w) / 2
                                           : t.rect.xMax() - w;
  // With y up, a rect at y 100 of height 50 puts text 20 high at 130 for Top, 115 for Middle and
  // 100 for Bottom. Text larger than the rect spills over; only clips cut it.
  float y = t.verticalAlign == VerticalAlign::Top      ? t.rect.yMax() - h
            : t.verticalAlign == VerticalAlign::Middle ? t.rect.y + (t.rect.height - h) / 2
                                                       : t.rect.y;
  // Whole pixels keep small text sharp when the transform is a plain offset.
  x = std::floor(x + 0.5f);
  y = std::floor(y + 0.5f);
  const Vec2 local[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  Vec2 screen[4];
  for (int i = 0; i < 4; ++i) screen[i] = t.transform.point(local[i]);
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (mClips.empty() || (mClips.back().width > 0 && mClips.back().height > 0))
    mList.addQuad(tex, screen, uvs, Color32::from(t.color));
  // The size is returned even when an empty clip kept the quad out, and it leaves out any scaling
  // by the transform.
  return {w, h};
}

}  // namespace gs
