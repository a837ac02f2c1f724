#pragma once
// Rendered strings kept for reuse: one picture per font, size, boldness, wrap width, alignment
// and text. The colour is not part of the key: pictures are white and tinted when drawn.
// Text a font has no glyphs for is drawn with the fallback font (WenQuanYi Micro Hei, loaded
// from "fonts/wqy-microhei" when first needed), so Chinese shows whatever font was asked for.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Font.h"

namespace gs {

class Engine;
class Texture2D;

struct TextStyle {
  std::shared_ptr<Font> font;
  int size = 24;  // pixels
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0 breaks only at newlines
  TextAlign align = TextAlign::Left;
};

class TextCache {
 public:
  explicit TextCache(Engine& engine);

  // The picture of the text; null for empty text or when no font can draw it.
  std::shared_ptr<Texture2D> get(const TextStyle& style, const std::string& text);
  // The font that get() draws this text with.
  std::shared_ptr<Font> fontFor(const std::shared_ptr<Font>& font, const std::string& text);
  Vec2 measure(const TextStyle& style, const std::string& text);

  void setFallbackFont(std::shared_ptr<Font> font);
  // Pictures unused for two frames are dropped once the cache holds more than this many.
  void setCapacity(size_t n) { mCapacity = n; }
  size_t size() const { return mEntries.size(); }
  uint64_t renders() const { return mRenders; }  // pictures made so far (misses)

  // Called once per frame by the render system.
  void beginFrame();

 private:
  struct Key {
    const Font* font;
    int size, wrap;
    bool bold;
    TextAlign align;
    std::string text;
    bool operator==(const Key& o) const {
      return font == o.font && size == o.size && wrap == o.wrap && bold == o.bold && align == o.align && text == o.text;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    std::shared_ptr<Font> font;  // keeps the key's font alive
    std::shared_ptr<Texture2D> texture;
    uint64_t lastUsed;
  };

  Engine& mEngine;
  std::shared_ptr<Font> mFallback;
  bool mFallbackTried = false;
  std::unordered_map<Key, Entry, KeyHash> mEntries;
  size_t mCapacity = 512;
  uint64_t mFrame = 0;
  uint64_t mRenders = 0;
};

}  // namespace gs
