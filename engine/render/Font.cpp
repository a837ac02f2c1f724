/*
 * Opens a TrueType font from bytes held in memory and turns strings into sizes and white textures.
 * Measuring, glyph lookup and rendering go through face(), which opens the font for one size and
 * weight on first use and keeps it in mFaces. Loading reads the file contents, starts SDL_ttf and
 * then opens a first face; the destructor goes the other way, closing the faces before it stops
 * the library.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/render/Texture2D.h"

namespace gs {
namespace {

constexpr int kMinSize = 1, kMaxSize = 512;

// Next code point of UTF-8 text; malformed bytes read as U+FFFD.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  // The leading bits tell how many continuation bytes follow: 0xC3 >> 5 is 6, so one does. A stray
  // continuation byte such as 0x80 gives -1. i has already moved on by then, so a loop over the
  // text still ends.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the payload bits of the lead byte: for 0xC3 0xA9, 0xC3 & 0x1F is 3, and (3 <<
  // 6) | 0x29 is 0xE9.
  uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is not consumed; the next call reads it as a start of its
    // own.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

struct Font::Face {
  TTF_Font* font = nullptr;
  ~Face() {
    if (font) TTF_CloseFont(font);
  }
};

Font::~Font() {
  // TTF_CloseFont needs SDL_ttf still running, and the map would otherwise be emptied only after
  // this body, past TTF_Quit().
  mFaces.clear();
  if (mTtfReady) TTF_Quit();
}

std::shared_ptr<Font> Font::fromFile(const std::string& file, const std::string& boldFile) {
  auto regular = files::readAll(file);
  if (!regular) return nullptr;
  std::shared_ptr<Font> f(new Font());
  f->mName = file;
  f->mRegular = std::move(*regular);
  if (!boldFile.empty())
    if (auto bold = files::readAll(boldFile)) f->mBold = std::move(*bold);
  f->mTtfReady = TTF_Init() == 0;
  if (!f->mTtfReady) {
    Log::error(str("Font: SDL_ttf does not start: ", TTF_GetError()));
    return nullptr;
  }
  // Opening one face here makes a file that is not a font fail at load instead of at the first
  // text drawn.
  if (!f->face(16, false)) return nullptr;
  return f;
}

std::shared_ptr<Font> Font::loadResource(Resources& resources, const std::string& path) {
  for (const char* ext : {".ttf", ".ttc", ".otf"}) {
    // The first extension found decides: if that file fails to open, the later ones are not tried.
    // The bold file must have the same extension.
    if (!resources.fileExists(path, ext)) continue;
    std::string bold = resources.fileExists(path + "-Bold", ext) ? resources.fullPath(path + "-Bold", ext) : "";
    auto f = fromFile(resources.fullPath(path, ext), bold);
    if (f) f->mName = path;
    return f;
  }
  return nullptr;
}

Font::Face* Font::face(int size, bool bold) const {
  size = clamp(size, kMinSize, kMaxSize);
  bool boldFile = bold && !mBold.empty();
  auto key = std::make_pair(size, bold);
  auto it = mFaces.find(key);
  // A failed open stays in the map with a null font, so it is logged once and not tried again.
  if (it != mFaces.end()) return it->second->font ? it->second.get() : nullptr;
  auto f = std::make_unique<Face>();
  const std::string& bytes = boldFile ? mBold : mRegular;
  // The stream reads the string's bytes in place, so mRegular and mBold must stay unchanged while
  // a face is open. The 1 below hands the stream to SDL_ttf to close.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  f->font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
  if (!f->font) Log::error(str("Font: cannot open ", mName, " at ", size, " px: ", TTF_GetError()));
  else if (bold && !boldFile) TTF_SetFontStyle(f->font, TTF_STYLE_BOLD);
  Face* raw = f->font ? f.get() : nullptr;
  mFaces.emplace(key, std::move(f));
  return raw;
}

int Font::lineHeight(int size, bool bold) const {
  Face* f = face(size, bold);
  return f ? TTF_FontLineSkip(f->font) : 0;
}

Vec2 Font::measure(const std::string& utf8, int size, bool bold) const {
  Face* f = face(size, bold);
  if (!f || utf8.empty()) return {};
  int widest = 0, lines = 0;
  size_t start = 0;
  while (start <= utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    std::string line = utf8.substr(start, end - start);
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(f->font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    ++lines;
    // A trailing newline leaves start equal to the size, so "a\n" goes round once more and counts
    // as two lines.
    start = end + 1;
  }
  int skip = TTF_FontLineSkip(f->font);
  return {static_cast<float>(widest), static_cast<float>(TTF_FontHeight(f->font) + (lines - 1) * skip)};
}

bool Font::hasGlyphs(const std::string& utf8) const {
  Face* f = face(16, false);
  if (!f) return false;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = nextCodePoint(utf8, i);
    if (cp == '\n' || cp == '\r' || cp == '\t') continue;
    if (!TTF_GlyphIsProvided32(f->font, cp)) return false;
  }
  return true;
}

std::shared_ptr<Texture2D> Font::render(const std::string& utf8, int size, bool bold, int wrapWidth,
                                        TextAlign align) const {
  Face* f = face(size, bold);
  if (!f || utf8.empty()) return nullptr;
  SDL_Color white{255, 255, 255, 255};
  bool multiline = wrapWidth > 0 || utf8.find('\n') != std::string::npos;
  SDL_Surface* s = nullptr;
  if (multiline) {
    // The alignment stays set on the cached face, so it is set before each wrapped render. A wrap
    // width of 0 breaks at newlines only.
    TTF_SetFontWrappedAlign(f->font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                     : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_LEFT);
    s = TTF_RenderUTF8_Blended_Wrapped(f->font, utf8.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
  } else {
    s = TTF_RenderUTF8_Blended(f->font, utf8.c_str(), white);
  }
  if (!s) return nullptr;  // nothing visible (only spaces, say)
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  std::vector<Color32> px(static_cast<size_t>(rgba->w) * rgba->h);
  SDL_LockSurface(rgba);
  // SDL stores the top row first and the texture takes the bottom row first, so row 0 is copied
  // from row h - 1. Rows go one by one because pitch may exceed w * 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * rgba->w],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->h - 1 - y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h, std::move(px));
  SDL_FreeSurface(rgba);
  tex->setName("text:" + utf8.substr(0, 32));
  return tex;
}

}  // namespace gs
