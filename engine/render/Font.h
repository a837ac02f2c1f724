#pragma once
// A TrueType font file held in memory and opened at each pixel size asked for. Text is rendered
// white on transparent so one picture serves every colour (the tint is applied when drawing).
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Math.h"

namespace gs {

class Resources;
class Texture2D;

enum class TextAlign { Left, Center, Right };

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // "<path>.ttf", ".ttc" or ".otf"; a "<path>-Bold" file beside it serves bold text, otherwise
  // bold is drawn by emboldening the regular face.
  static std::shared_ptr<Font> loadResource(Resources& resources, const std::string& path);
  static std::shared_ptr<Font> fromFile(const std::string& file, const std::string& boldFile = {});

  const std::string& name() const { return mName; }
  // Pixels from one baseline to the next.
  int lineHeight(int size, bool bold = false) const;
  // Width and height in pixels of the rendered text (every line when it has newlines).
  Vec2 measure(const std::string& utf8, int size, bool bold = false) const;
  // Whether every character of the text has a glyph in this font.
  bool hasGlyphs(const std::string& utf8) const;
  // Null for empty text. wrapWidth > 0 wraps lines at that many pixels; newlines always break.
  std::shared_ptr<Texture2D> render(const std::string& utf8, int size, bool bold = false, int wrapWidth = 0,
                                    TextAlign align = TextAlign::Left) const;

 private:
  struct Face;
  Font() = default;
  Face* face(int size, bool bold) const;

  std::string mName;
  std::string mRegular, mBold;  // file contents
  bool mTtfReady = false;
  mutable std::map<std::pair<int, bool>, std::unique_ptr<Face>> mFaces;
};

}  // namespace gs
