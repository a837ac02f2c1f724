#pragma once
// RGBA8 pixels kept in memory, with a GPU copy per SDL renderer made on first draw.
// Pixel (0, 0) is the bottom-left corner; rows are stored bottom row first.
// A picture read from a file is decoded when first read or drawn; one that nothing reads or writes
// through the pixel calls lets its memory copy go once its GPU copy holds it; a later read, write or new GPU copy decodes the file again
// (and keeps that copy from then on), so every call sees the same pixels as before.
// Writes change memory only and remember the rectangles they touched; apply() hands those
// rectangles to the GPU copies, which upload just them at their next draw.
// On SDL's software renderer a GPU copy is itself memory: a texture told so
// (setPixelsInSoftwareCopy) keeps its pixels only there once that copy is up to date, reads and
// writes blocks in it directly (a write there shows at once, other renderers' copies get it at
// apply()), and takes them back into memory for whole-texture calls or when that renderer goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderDevices.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace gs {

class Resources;

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color32&) const = default;
  static Color32 from(Color c) {
    auto q = [](float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
  Color toColor() const { return Color::fromBytes(r, g, b, a); }
};

enum class FilterMode { Point, Bilinear };

// Whole texture pixels [x0, x1) x [y0, y1), bottom-left origin.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  constexpr bool operator==(const PixelRect&) const = default;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  bool contains(int x, int y) const { return x >= x0 && y >= y0 && x < x1 && y < y1; }
  // The part of this rectangle inside `other` (empty when they do not meet).
  PixelRect clippedTo(const PixelRect& other) const;
};

class Texture2D final : private RenderDevices::Watcher {
 public:
  // A texture of one colour (transparent black unless given).
  Texture2D(int width, int height, Color32 fill = {});
  // Pixels bottom row first; a vector of the wrong size is refused (the texture stays filled clear).
  Texture2D(int width, int height, std::vector<Color32> pixels);
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  // A PNG file, or none when it cannot be read. Its pixels are decoded when first read or drawn
  // (a file whose header reads but whose pixels do not then gives clear pixels, with an error).
  static std::shared_ptr<Texture2D> loadPng(const std::string& file);
  // Resource path without extension: loads "<path>.png".
  static std::shared_ptr<Texture2D> loadResource(Resources& resources, const std::string& path);
  bool savePng(const std::string& file) const;

  int width() const { return mWidth; }
  int height() const { return mHeight; }
  const std::string& name() const { return mName; }
  void setName(std::string name) { mName = std::move(name); }
  FilterMode filterMode() const { return mFilter; }
  void setFilterMode(FilterMode mode) { mFilter = mode; }

  // Reads outside the texture give the nearest edge pixel; writes outside are ignored.
  Color32 getPixel32(int x, int y) const {
    usePixels();
    return mPixels.empty() ? Color32{} : mPixels[index(clamp(x, 0, mWidth - 1), clamp(y, 0, mHeight - 1))];
  }
  void setPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    usePixels();
    mPixels[index(x, y)] = c;
    if (mPending.empty() || !mPending.back().contains(x, y)) markChanged({x, y, x + 1, y + 1});
  }
  Color getPixel(int x, int y) const { return getPixel32(x, y).toColor(); }
  void setPixel(int x, int y, Color c) { setPixel32(x, y, Color32::from(c)); }

  // The whole texture, bottom row first.
  const std::vector<Color32>& pixels32() const {
    usePixels();
    return mPixels;
  }
  std::vector<Color> getPixels() const;
  bool setPixels32(const std::vector<Color32>& pixels);
  bool setPixels(const std::vector<Color>& colors);
  // A block that must lie inside the texture, bottom row first; false (and nothing changes)
  // when it does not or the data has the wrong size.
  bool getPixels32(int x, int y, int w, int h, std::vector<Color32>& out) const;
  bool setPixels32(int x, int y, int w, int h, const std::vector<Color32>& block);
  std::vector<Color> getPixels(int x, int y, int w, int h) const;
  bool setPixels(int x, int y, int w, int h, const std::vector<Color>& block);

  // Sends this rectangle (cut to the texture) again at the next apply; the setters call it.
  void markChanged(PixelRect rect);
  // Hands the rectangles written since the last apply to every GPU copy.
  void apply();

  // The renderer's copy, created or brought up to date now. Null for an empty texture.
  SDL_Texture* gpuTexture(SDL_Renderer* renderer);
  // False while the memory copy is let go (the GPU copy holds the picture).
  bool holdsPixels() const { return !mPixelsLetGo && !mHolder; }
  // For a texture written in place (a figure's atlas): on a software renderer, let the GPU
  // copy be the only copy of the pixels. Set before the first draw.
  void setPixelsInSoftwareCopy(bool inCopy);
  // Bytes sent to GPU copies so far, written straight into a software copy included (for
  // measuring partial uploads).
  uint64_t uploadedBytes() const { return mUploadedBytes; }

  // Past this many separate changed rectangles they are sent as the one box around them:
  // each rectangle is one upload call.
  static constexpr size_t kMaxDirtyRects = 8;

 private:
  struct GpuCopy {
    SDL_Renderer* renderer;
    uint64_t deviceId;
    uint64_t contents;  // the devices' contents generation its pixels were sent in
    SDL_Texture* texture;
    std::vector<PixelRect> dirty;  // waiting for upload
    FilterMode filter;
    bool readable;  // a software renderer's streaming texture: its pixels are memory we may lock
  };
  size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(mWidth) + x; }
  PixelRect whole() const { return {0, 0, mWidth, mHeight}; }
  static void addDirty(std::vector<PixelRect>& list, PixelRect rect);
  void upload(GpuCopy& copy);
  // Pixel calls keep the memory copy for good, bringing it back from the file first if need be.
  void usePixels() const {
    if (mHolder) takePixelsBack();
    mPixelsUsed = true;
    if (mPixelsLetGo) restorePixels();
  }
  void restorePixels() const;
  static std::shared_ptr<Texture2D> decodePng(const std::string& file);
  void letPixelsGoIfUnused();
  // The software copy holding the pixels (mHolder).
  bool isHolder(const GpuCopy& c) const { return mHolder && c.renderer == mHolder && c.deviceId == mHolderId; }
  struct HeldPixels {
    Color32* pixels = nullptr;
    int pitch = 0;  // in pixels
    SDL_Texture* texture = nullptr;
  };
  HeldPixels lockHeld() const;
  void holdPixelsInCopy();
  void takePixelsBack() const;
  void deviceGoing(SDL_Renderer* renderer) override;

  int mWidth, mHeight;
  mutable std::vector<Color32> mPixels;
  std::string mSourceFile;           // the PNG the pixels came from, if any
  mutable bool mPixelsUsed = false;  // read or written through a pixel call: the copy stays
  mutable bool mPixelsLetGo = false;
  bool mInSoftwareCopy = false;             // setPixelsInSoftwareCopy
  mutable SDL_Renderer* mHolder = nullptr;  // whose copy holds the only pixels, if any
  mutable uint64_t mHolderId = 0;
  std::string mName;
  FilterMode mFilter = FilterMode::Bilinear;
  std::vector<PixelRect> mPending;  // changed since the last apply
  std::vector<GpuCopy> mCopies;
  uint64_t mUploadedBytes = 0;
};

}  // namespace gs
