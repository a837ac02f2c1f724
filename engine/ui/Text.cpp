/*
 * Chooses a font for a string, measures it for layout and draws it at output resolution. Measuring
 * and painting both go through resolvedFont(), so the size reported to layout comes from the same
 * font that is drawn. The choice depends on the text and the language hint and is made anew on
 * each call, so changing either needs no further step.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/TextCache.h"
#include "engine/ui/RectTransform.h"

namespace gs {

// Decodes UTF-8 by hand and stops at the first match. The lead byte gives the length and its first
// bits, and each following byte adds six: E4 B8 AD yields 4, then 0x138, then 0x4E2D, which lies
// in the first range.
bool containsCjk(const std::string& utf8) {
  size_t i = 0, n = utf8.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = 0;
    int extra = 0;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else { ++i; continue; }  // a stray continuation byte
    // The last byte of the sequence is at i + extra and must lie inside the string before it is
    // read.
    if (i + static_cast<size_t>(extra) >= n) break;  // cut short
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += static_cast<size_t>(extra) + 1;
    if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
        (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000)
      return true;
  }
  return false;
}

Text::Text() : Graphic(false) {}
Text::Text(std::string text) : Graphic(false), mText(std::move(text)) {}

void Text::setLocalizedText(const std::string& text, Language language) {
  mText = text;
  setLanguageHint(language);
}

std::shared_ptr<Font> Text::resolvedFont() const {
  if (!gameObject()) return mFont;
  Resources& res = engine().system<Resources>();
  bool cjk = (mHasLanguage && isCjkLanguage(mLanguage)) || containsCjk(mText);
  // A font set by the caller is kept for CJK text if it has the glyphs. If the CJK font fails to
  // load, the choice falls through to the ordinary ones.
  if (cjk && !(mFont && mFont->hasGlyphs(mText))) {
    if (auto f = res.load<Font>(kCjkFont)) return f;
  }
  if (mFont) return mFont;
  return res.load<Font>(kDefaultFont);
}

float Text::preferredWidth() const {
  if (mText.empty() || !gameObject()) return 0;
  TextStyle style{resolvedFont(), mFontSize, mBold, 0, TextAlign::Left};
  return engine().system<RenderSystem>().text().measure(style, mText).x;
}

float Text::preferredHeight() const {
  if (mText.empty() || !gameObject()) return 0;
  int wrap = 0;
  // A width of 0 means no wrapping, as preferredWidth() uses it, so a rectangle narrower than one
  // unit is raised to 1.
  if (mHorizontal == HorizontalWrapMode::Wrap) wrap = std::max(1, static_cast<int>(rectTransform().size().x));
  TextStyle style{resolvedFont(), mFontSize, mBold, wrap, TextAlign::Left};
  return engine().system<RenderSystem>().text().measure(style, mText).y;
}

float Text::preferredSize(RectAxis axis) const {
  return axis == RectAxis::Horizontal ? preferredWidth() : preferredHeight();
}

void Text::paint(UIPaint& paint) {
  if (mText.empty()) return;
  float s = paint.canvasScale > 0 ? paint.canvasScale : 1;
  Rect r = rectTransform().rect();
  TextDraw d;
  d.font = resolvedFont();
  if (!d.font) return;
  // Size and rectangle grow by the canvas scale and the transform shrinks them back: at scale 2,
  // size 28 is laid out at 56 and drawn at half scale, which keeps its place and size on the
  // canvas.
  d.size = std::max(1, static_cast<int>(std::lround(mFontSize * s)));
  d.bold = mBold;
  d.text = mText;
  d.color = drawColor(paint.alpha);
  // Laid out in output pixels, then mapped back through the widget's own transform.
  d.rect = {r.x * s, r.y * s, r.width * s, r.height * s};
  d.transform = transform().localToWorld() * Mat3::trs({0, 0}, 0, {1 / s, 1 / s});
  float col = anchorColumn(mAlignment), row = anchorRow(mAlignment);
  d.align = col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Right : TextAlign::Center;
  d.verticalAlign = row == 0 ? VerticalAlign::Top : row == 1 ? VerticalAlign::Bottom : VerticalAlign::Middle;
  d.wrap = mHorizontal == HorizontalWrapMode::Wrap;
  bool clip = mVertical == VerticalWrapMode::Truncate;
  // The push and the pop below test the same flag, so the painter's clip stack stays balanced.
  if (clip) paint.painter.pushClip(rectTransform().worldRect());
  paint.painter.drawText(d);
  if (clip) paint.painter.popClip();
}

}  // namespace gs
