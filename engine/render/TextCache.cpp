/*
 * Looks up the picture of a string by style and text and renders it on a miss, with the fallback
 * font when the asked one lacks glyphs. Each lookup marks its entry with the current frame, and
 * beginFrame() uses those marks to drop the entries unused longest.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/render/Texture2D.h"

namespace gs {

size_t TextCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>()(k.text);
  auto mix = [&](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(std::hash<const void*>()(k.font));
  mix(static_cast<size_t>(k.size));
  mix(static_cast<size_t>(k.wrap));
  // Boldness takes bit 0 and the alignment the bits above it, so the two cannot overlap.
  mix(static_cast<size_t>(k.bold) | (static_cast<size_t>(k.align) << 1));
  return h;
}

TextCache::TextCache(Engine& engine) : mEngine(engine) {}

void TextCache::setFallbackFont(std::shared_ptr<Font> font) {
  mFallback = std::move(font);
  // Counts as tried even when the font is null, so the built-in fallback is not loaded over the
  // caller's choice.
  mFallbackTried = true;
}

std::shared_ptr<Font> TextCache::fontFor(const std::shared_ptr<Font>& font, const std::string& text) {
  if (font && font->hasGlyphs(text)) return font;
  if (!mFallbackTried) {
    // Set before loading, so a missing font file is looked for only once.
    mFallbackTried = true;
    mFallback = mEngine.system<Resources>().load<Font>("fonts/wqy-microhei");
  }
  return mFallback ? mFallback : font;
}

std::shared_ptr<Texture2D> TextCache::get(const TextStyle& style, const std::string& text) {
  if (text.empty() || !style.font) return nullptr;
  Key key{style.font.get(), style.size, style.wrapWidth, style.bold, style.align, text};
  auto it = mEntries.find(key);
  if (it != mEntries.end()) {
    it->second.lastUsed = mFrame;
    return it->second.texture;
  }
  std::shared_ptr<Font> f = fontFor(style.font, text);
  std::shared_ptr<Texture2D> tex = f ? f->render(text, style.size, style.bold, style.wrapWidth, style.align) : nullptr;
  ++mRenders;
  // A null picture is stored too, so text that failed to render is not tried again while its entry
  // lasts.
  mEntries.emplace(std::move(key), Entry{style.font, tex, mFrame});
  return tex;
}

Vec2 TextCache::measure(const TextStyle& style, const std::string& text) {
  if (text.empty() || !style.font) return {};
  if (style.wrapWidth > 0) {
    // Wrapped text is only known by laying it out.
    auto tex = get(style, text);
    return tex ? Vec2(static_cast<float>(tex->width()), static_cast<float>(tex->height())) : Vec2{};
  }
  // Same font choice as in get(), so the size fits what will be drawn. No picture is made here.
  std::shared_ptr<Font> f = fontFor(style.font, text);
  return f ? f->measure(text, style.size, style.bold) : Vec2{};
}

void TextCache::beginFrame() {
  ++mFrame;
  if (mEntries.size() <= mCapacity) return;
  std::vector<std::pair<uint64_t, const Key*>> old;
  // Only entries unused for the whole previous frame may go: in frame 10, one last used in frame 8
  // qualifies and one from frame 9 does not. The cache can therefore stay above its capacity.
  for (const auto& [k, e] : mEntries)
    if (e.lastUsed + 2 <= mFrame) old.emplace_back(e.lastUsed, &k);
  std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  size_t excess = mEntries.size() - mCapacity;
  std::vector<Key> drop;
  // Copied, because the pointers in `old` lead into the very entries that are about to be erased.
  for (size_t i = 0; i < old.size() && i < excess; ++i) drop.push_back(*old[i].second);
  for (const Key& k : drop) mEntries.erase(k);
}

}  // namespace gs
