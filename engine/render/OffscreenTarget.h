#pragma once
// A drawing target without a window: an RGBA surface with SDL's software renderer over it.
// Headless runs and tests draw here and read the pixels back or save them as PNG.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace gs {

class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool valid() const { return mRenderer != nullptr; }
  SDL_Renderer* renderer() const { return mRenderer; }
  int width() const { return mWidth; }
  int height() const { return mHeight; }
  void clear(Color c);
  // The pixel at (x, y) with y counted from the top row, as RGBA bytes.
  uint32_t pixelRGBA(int x, int y) const;
  Color pixel(int x, int y) const;
  bool savePng(const std::string& path) const;

 private:
  int mWidth, mHeight;
  SDL_Surface* mSurface = nullptr;
  SDL_Renderer* mRenderer = nullptr;
};

// Saves what a renderer has drawn this frame (window or off-screen) as a PNG file.
bool saveRendererPng(SDL_Renderer* renderer, int width, int height, const std::string& path);

}  // namespace gs
