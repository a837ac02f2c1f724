/*
 * Draws into a memory surface through SDL's software renderer and gives the pixels back as values
 * or a PNG. The renderer works on the surface's own memory, so it is created second and destroyed
 * first. SDL may queue draw calls, so the readers flush before they look at the surface.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/RenderDevices.h"

namespace gs {

OffscreenTarget::OffscreenTarget(int width, int height) : mWidth(width), mHeight(height) {
  mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  // A failure leaves mRenderer null, which valid() reports.
  if (!mSurface) {
    Log::error(str("OffscreenTarget: cannot create a ", width, "x", height, " surface: ", SDL_GetError()));
    return;
  }
  mRenderer = SDL_CreateSoftwareRenderer(mSurface);
  if (!mRenderer) Log::error(str("OffscreenTarget: no software renderer: ", SDL_GetError()));
  else SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
}

OffscreenTarget::~OffscreenTarget() {
  if (mRenderer) {
    // Watchers may still need to read their textures back, so they are told while the renderer
    // exists.
    RenderDevices::forget(mRenderer);
    SDL_DestroyRenderer(mRenderer);
  }
  if (mSurface) SDL_FreeSurface(mSurface);
}

void OffscreenTarget::clear(Color c) {
  if (!mRenderer) return;
  // Adding 0.5 rounds to the nearest byte: 0.5 gives 128.
  auto b = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
  SDL_SetRenderDrawColor(mRenderer, b(c.r), b(c.g), b(c.b), b(c.a));
  SDL_RenderClear(mRenderer);
}

uint32_t OffscreenTarget::pixelRGBA(int x, int y) const {
  if (!mSurface || x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
  SDL_RenderFlush(mRenderer);
  const auto* row = static_cast<const uint8_t*>(mSurface->pixels) + y * mSurface->pitch;
  const uint8_t* p = row + x * 4;
  // Red lands in the top byte, so opaque red reads 0xFF0000FF. Points outside the target gave 0
  // above, the same as transparent black.
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

Color OffscreenTarget::pixel(int x, int y) const {
  uint32_t v = pixelRGBA(x, y);
  return Color::fromBytes(uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}

bool OffscreenTarget::savePng(const std::string& path) const {
  if (!mSurface) return false;
  SDL_RenderFlush(mRenderer);
  if (IMG_SavePNG(mSurface, path.c_str()) != 0) {
    Log::error(str("OffscreenTarget: cannot write ", path, ": ", IMG_GetError()));
    return false;
  }
  return true;
}

bool saveRendererPng(SDL_Renderer* renderer, int width, int height, const std::string& path) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return false;
  // The null rectangle reads the whole target, so width and height are expected to match it. Call
  // this before presenting, since the back buffer's contents are not kept after that.
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) Log::error(str("Screenshot: cannot write ", path, ": ", SDL_GetError()));
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace gs
