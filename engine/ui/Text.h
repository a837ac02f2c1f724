#pragma once
// A string drawn in a rectangle: font, size (canvas units), colour, alignment, bold, wrapping.
// Latin text uses DejaVu Sans unless a font is given; text with Chinese characters, or text a
// LocalizedText handed over in a Chinese language, uses WenQuanYi Micro Hei.
// The picture is made at the canvas's pixel size, so text stays sharp at any output size.
#include <memory>
#include <string>

#include "engine/i18n/Language.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace gs {

class Font;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public LocalizedTextTarget {
 public:
  static constexpr const char* kDefaultFont = "fonts/DejaVuSans";
  static constexpr const char* kCjkFont = "fonts/wqy-microhei";

  Text();
  explicit Text(std::string text);

  const std::string& text() const { return mText; }
  void setText(std::string text) { mText = std::move(text); }
  // Null: the default font for the content.
  const std::shared_ptr<Font>& font() const { return mFont; }
  void setFont(std::shared_ptr<Font> font) { mFont = std::move(font); }
  int fontSize() const { return mFontSize; }
  void setFontSize(int size) { mFontSize = size > 0 ? size : 1; }
  bool bold() const { return mBold; }
  void setBold(bool on) { mBold = on; }
  TextAnchor alignment() const { return mAlignment; }
  void setAlignment(TextAnchor a) { mAlignment = a; }
  HorizontalWrapMode horizontalOverflow() const { return mHorizontal; }
  void setHorizontalOverflow(HorizontalWrapMode m) { mHorizontal = m; }
  VerticalWrapMode verticalOverflow() const { return mVertical; }
  void setVerticalOverflow(VerticalWrapMode m) { mVertical = m; }

  // The language the text is in, for picking a font (set by LocalizedText).
  void setLanguageHint(Language language) { mLanguage = language; mHasLanguage = true; }
  void setLocalizedText(const std::string& text, Language language) override;

  // The font the text is drawn with.
  std::shared_ptr<Font> resolvedFont() const;
  // Size of the text on one line (width) and laid out in the current width when wrapping (height),
  // in canvas units.
  float preferredWidth() const;
  float preferredHeight() const;
  float preferredSize(RectAxis axis) const override;

  void paint(UIPaint& paint) override;

 private:
  std::string mText;
  std::shared_ptr<Font> mFont;
  int mFontSize = 28;
  bool mBold = false;
  TextAnchor mAlignment = TextAnchor::UpperLeft;
  HorizontalWrapMode mHorizontal = HorizontalWrapMode::Wrap;
  VerticalWrapMode mVertical = VerticalWrapMode::Overflow;
  Language mLanguage = Language::English;
  bool mHasLanguage = false;
};

// Whether the UTF-8 text holds characters of Chinese, Japanese or Korean scripts (or their
// full-width punctuation).
bool containsCjk(const std::string& utf8);

}  // namespace gs
