/*
 * Holds a picture's pixels, bottom row first, and keeps a copy of them for each renderer that
 * draws it. The pixels rest in mPixels, in the source file (mPixelsLetGo) or in a lockable
 * software copy (mHolder), and move between these as needed. Writes gather in mPending; apply()
 * hands them to the copies' dirty lists; gpuTexture() creates or refreshes a renderer's copy,
 * uploads what is dirty and then frees the memory pixels if they can be had again elsewhere.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderDevices.h"

namespace gs {
namespace {

// Larger than any GPU takes and a sign of a corrupt size.
constexpr int kMaxSide = 16384;

// Bounding both sides also keeps the products of width, height and pixel size well within 64 bits.
bool validSize(int w, int h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

// Overlapping or edge to edge: sending them as one box costs nothing extra.
bool touches(const PixelRect& a, const PixelRect& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Textures of this renderer live in memory, in our own pixel format, so a streaming one can be
// read back by locking it.
bool softwareMemory(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i)
    if (info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32) return true;
  return false;
}

// A filter that differs from `mode`, so a new or reset copy sets the real one on first use.
FilterMode otherFilter(FilterMode mode) { return mode == FilterMode::Point ? FilterMode::Bilinear : FilterMode::Point; }

}  // namespace

// Rectangles that do not meet give inverted edges (0 to 4 against 6 to 8 gives 6 to 4); these are
// turned into the plain empty rectangle.
PixelRect PixelRect::clippedTo(const PixelRect& o) const {
  PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  return r.empty() ? PixelRect{} : r;
}

Texture2D::Texture2D(int width, int height, Color32 fill) : mWidth(width), mHeight(height) {
  if (!validSize(width, height)) {
    // 0x0 is accepted silently, as loadPng() starts from such a texture. Any other refused size is
    // logged and also ends up as 0x0.
    if (width != 0 || height != 0) Log::error(str("Texture2D: refused size ", width, "x", height));
    mWidth = mHeight = 0;
    return;
  }
  mPixels.assign(static_cast<size_t>(mWidth) * mHeight, fill);
}

// The size check and the default fill come from the other constructor. When the pixel count does
// not match, that fill stays.
Texture2D::Texture2D(int width, int height, std::vector<Color32> pixels) : Texture2D(width, height) {
  if (pixels.size() != mPixels.size()) {
    Log::error(str("Texture2D: ", pixels.size(), " pixels given for ", width, "x", height));
    return;
  }
  mPixels = std::move(pixels);
}

// Destroying an SDL renderer destroys its textures too, so only copies whose renderer still lives
// are freed here. The device id tells a new renderer at a reused address from the old one.
Texture2D::~Texture2D() {
  if (mHolder) RenderDevices::unwatch(mHolder, this);
  for (GpuCopy& c : mCopies)
    if (c.texture && RenderDevices::alive(c.renderer, c.deviceId)) SDL_DestroyTexture(c.texture);
}

namespace {

// The size a PNG file's header gives, without decoding the file. False for anything that does not
// start like a PNG.
bool pngSize(const std::string& file, int& width, int& height) {
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  if (!in) return false;
  // Enough for the 8-byte signature, the first chunk's length and type (the type at byte 12), and
  // the width and height at bytes 16 and 20.
  uint8_t head[24];
  const bool read = SDL_RWread(in, head, 1, sizeof head) == sizeof head;
  SDL_RWclose(in);
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!read || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  // PNG stores numbers with the highest byte first: 0, 0, 1, 0 reads as 256.
  auto big = [&](int at) {
    return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) | head[at + 3];
  };
  const uint32_t w = big(16), h = big(20);
  // Checked while still unsigned, so a huge value cannot turn negative in the cast to int.
  if (w == 0 || h == 0 || w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

// Decoded on first use: a picture that is loaded and never read or drawn costs no pixels.
std::shared_ptr<Texture2D> Texture2D::loadPng(const std::string& file) {
  int w = 0, h = 0;
  // A file whose header gives no usable size is decoded at once, which lets SDL_image try other
  // formats or report the failure.
  if (!pngSize(file, w, h)) return decodePng(file);
  // Made as 0x0 so that no pixels are allocated; the real size is filled in afterwards.
  auto tex = std::make_shared<Texture2D>(0, 0);
  tex->mWidth = w;
  tex->mHeight = h;
  tex->mSourceFile = file;
  // The same state as after letPixelsGoIfUnused(), so the first need for pixels goes through
  // restorePixels().
  tex->mPixelsLetGo = true;
  return tex;
}

std::shared_ptr<Texture2D> Texture2D::decodePng(const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::error(str("Texture2D: cannot convert ", file, ": ", SDL_GetError()));
    return nullptr;
  }
  auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h);
  // The width is 0 when the constructor refused the size; there is then no memory to copy into.
  if (tex->width() > 0) {
    // Files are top row first; memory is bottom row first.
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
      // Rows are flipped: in a picture 4 high, memory row 0 comes from file row 3. The surface's
      // pitch is used because its rows may be padded.
      const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->h - 1 - y) * rgba->pitch;
      std::memcpy(&tex->mPixels[tex->index(0, y)], src, static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  tex->mSourceFile = file;
  return tex;
}

// Leaves mPixels at full size in either case, since other code indexes it by mWidth and mHeight.
void Texture2D::restorePixels() const {
  // Cleared before decoding, so a file that can no longer be read is not tried again at each use.
  mPixelsLetGo = false;
  std::shared_ptr<Texture2D> again = decodePng(mSourceFile);
  // The file may have changed since its size was taken, and pixels of another size would not fit
  // the copies.
  if (again && again->mWidth == mWidth && again->mHeight == mHeight) {
    mPixels = std::move(again->mPixels);
    return;
  }
  Log::error(str("Texture2D: cannot read ", mSourceFile, " again"));
  mPixels.assign(static_cast<size_t>(mWidth) * mHeight, Color32{});
}

// Only once every GPU copy is up to date, so nothing waits for the pixels.
void Texture2D::letPixelsGoIfUnused() {
  // Without a source file the pixels could not be had again, and pending changes exist nowhere but
  // in memory.
  if (mPixelsUsed || mPixelsLetGo || mSourceFile.empty() || !mPending.empty()) return;
  for (const GpuCopy& c : mCopies)
    if (!c.texture || !c.dirty.empty()) return;
  // Swapping with an empty vector gives the memory back, whereas clear() would keep it reserved.
  std::vector<Color32>().swap(mPixels);
  mPixelsLetGo = true;
}

void Texture2D::setPixelsInSoftwareCopy(bool inCopy) {
  // The pixels must come back to memory before the copy stops being their home.
  if (!inCopy && mHolder) takePixelsBack();
  mInSoftwareCopy = inCopy;
}

// On success the texture is left locked and the caller must unlock it. A null `texture` in the
// result means failure, with nothing to unlock.
Texture2D::HeldPixels Texture2D::lockHeld() const {
  HeldPixels held;
  for (const GpuCopy& c : mCopies)
    if (isHolder(c)) held.texture = c.texture;
  void* data = nullptr;
  int pitch = 0;
  if (!held.texture || SDL_LockTexture(held.texture, nullptr, &data, &pitch) != 0) {
    Log::error(str("Texture2D: cannot read ", mName, " back from its software copy: ", SDL_GetError()));
    held.texture = nullptr;
    return held;
  }
  held.pixels = static_cast<Color32*>(data);
  // SDL gives the pitch in bytes; callers count in pixels of 4 bytes, so 256 becomes 64.
  held.pitch = pitch / 4;
  return held;
}

// Once every copy is up to date, and only into a copy that is memory itself.
void Texture2D::holdPixelsInCopy() {
  if (!mInSoftwareCopy || mHolder || mPixelsLetGo || mPixels.empty() || !mPending.empty()) return;
  const GpuCopy* readable = nullptr;
  for (const GpuCopy& c : mCopies) {
    // A copy that still has something to upload needs the pixels, so they stay in memory for now.
    if (!c.texture || !c.dirty.empty()) return;
    if (c.readable && !readable) readable = &c;
  }
  if (!readable) return;
  // The device id is kept beside the pointer, because a later renderer could get the same address.
  mHolder = readable->renderer;
  mHolderId = readable->deviceId;
  RenderDevices::watch(mHolder, this);
  // From here on the copy has the only pixels, until takePixelsBack() fetches them.
  std::vector<Color32>().swap(mPixels);
}

void Texture2D::takePixelsBack() const {
  // Allocated at full size up front, so the texture still has a valid buffer if the copy cannot be
  // locked.
  std::vector<Color32> back(static_cast<size_t>(mWidth) * mHeight);
  HeldPixels held = lockHeld();
  if (held.texture) {
    for (int y = 0; y < mHeight; ++y)
      std::memcpy(&back[index(0, y)], held.pixels + static_cast<size_t>(y) * held.pitch, static_cast<size_t>(mWidth) * 4);
    SDL_UnlockTexture(held.texture);
  }
  RenderDevices::unwatch(mHolder, const_cast<Texture2D*>(this));
  // Cleared only now, since both finding the held copy and ending the watch depend on it.
  mHolder = nullptr;
  mPixels = std::move(back);
}

// The copy disappears with its renderer, and the pixels in it are the only ones, so they are saved
// to memory first.
void Texture2D::deviceGoing(SDL_Renderer* renderer) {
  if (mHolder == renderer) takePixelsBack();
}

std::shared_ptr<Texture2D> Texture2D::loadResource(Resources& resources, const std::string& path) {
  std::string file = resources.fullPath(path, ".png");
  // A missing file gives null without an error; only a file that exists and cannot be read is
  // logged.
  if (!resources.fileExists(path, ".png")) return nullptr;
  auto tex = loadPng(file);
  if (!tex) Log::error(str("Texture2D: cannot read ", file, ": ", IMG_GetError()));
  else tex->setName(path);
  return tex;
}

bool Texture2D::savePng(const std::string& file) const {
  // The pixels may be in the file or in a copy, so they are brought into mPixels before it is
  // looked at.
  usePixels();
  if (mPixels.empty()) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, mWidth, mHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  // Memory is bottom row first and files are top row first, so the rows are flipped back, the
  // reverse of decodePng().
  for (int y = 0; y < mHeight; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(mHeight - 1 - y) * s->pitch,
                &mPixels[index(0, y)], static_cast<size_t>(mWidth) * 4);
  bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  if (!ok) Log::error(str("Texture2D: cannot write ", file, ": ", IMG_GetError()));
  SDL_FreeSurface(s);
  return ok;
}

std::vector<Color> Texture2D::getPixels() const {
  usePixels();
  std::vector<Color> out;
  out.reserve(mPixels.size());
  for (Color32 c : mPixels) out.push_back(c.toColor());
  return out;
}

bool Texture2D::setPixels32(const std::vector<Color32>& pixels) { return setPixels32(0, 0, mWidth, mHeight, pixels); }

bool Texture2D::setPixels(const std::vector<Color>& colors) { return setPixels(0, 0, mWidth, mHeight, colors); }

bool Texture2D::getPixels32(int x, int y, int w, int h, std::vector<Color32>& out) const {
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > mWidth || y + h > mHeight) {
    Log::error(str("Texture2D.getPixels: block ", x, ",", y, " ", w, "x", h, " outside ", mWidth, "x", mHeight));
    return false;
  }
  out.resize(static_cast<size_t>(w) * h);
  // Held pixels are read straight from the locked copy, so a read does not move them back into
  // memory.
  if (mHolder) {
    HeldPixels held = lockHeld();
    if (!held.texture) return false;
    for (int row = 0; row < h; ++row)
      std::memcpy(&out[static_cast<size_t>(row) * w], held.pixels + static_cast<size_t>(y + row) * held.pitch + x,
                  static_cast<size_t>(w) * 4);
    SDL_UnlockTexture(held.texture);
    return true;
  }
  usePixels();
  for (int row = 0; row < h; ++row)
    std::memcpy(&out[static_cast<size_t>(row) * w], &mPixels[index(x, y + row)], static_cast<size_t>(w) * 4);
  return true;
}

// The change waits in mPending and reaches the other copies only after apply(). Nothing is written
// when the block does not fit or its size is wrong.
bool Texture2D::setPixels32(int x, int y, int w, int h, const std::vector<Color32>& block) {
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > mWidth || y + h > mHeight ||
      block.size() != static_cast<size_t>(w) * h) {
    Log::error(str("Texture2D.setPixels: block ", x, ",", y, " ", w, "x", h, " with ", block.size(),
                   " pixels does not fit ", mWidth, "x", mHeight));
    return false;
  }
  if (w == 0 || h == 0) return true;
  // While a copy holds the pixels, the block is written directly into it, so that copy needs no
  // later upload.
  if (mHolder) {
    HeldPixels held = lockHeld();
    if (!held.texture) return false;
    for (int row = 0; row < h; ++row)
      std::memcpy(held.pixels + static_cast<size_t>(y + row) * held.pitch + x, &block[static_cast<size_t>(row) * w],
                  static_cast<size_t>(w) * 4);
    SDL_UnlockTexture(held.texture);
    // Counted here because upload() skips the holder: a 10x10 block adds 400 bytes.
    mUploadedBytes += static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 4;
  } else {
    usePixels();
    for (int row = 0; row < h; ++row)
      std::memcpy(&mPixels[index(x, y + row)], &block[static_cast<size_t>(row) * w], static_cast<size_t>(w) * 4);
  }
  markChanged({x, y, x + w, y + h});
  return true;
}

// Returns an empty list when the block lies outside the texture.
std::vector<Color> Texture2D::getPixels(int x, int y, int w, int h) const {
  std::vector<Color32> block;
  std::vector<Color> out;
  if (!getPixels32(x, y, w, h, block)) return out;
  out.reserve(block.size());
  for (Color32 c : block) out.push_back(c.toColor());
  return out;
}

bool Texture2D::setPixels(int x, int y, int w, int h, const std::vector<Color>& block) {
  std::vector<Color32> bytes;
  bytes.reserve(block.size());
  for (const Color& c : block) bytes.push_back(Color32::from(c));
  // A wrong number of colours is caught there, as the conversion keeps the count.
  return setPixels32(x, y, w, h, bytes);
}

// Keeps the list free of boxes that touch each other. With (0,0)-(1,1) and (0,3)-(2,4) listed,
// adding (2,0)-(3,3) misses the first but joins the second into (0,0)-(3,4), which then takes in
// the first as well. Each join removes an entry, so the restarts come to an end.
void Texture2D::addDirty(std::vector<PixelRect>& list, PixelRect rect) {
  for (size_t i = 0; i < list.size();) {
    if (touches(list[i], rect)) {
      // The grown box may now meet rectangles already passed: look again from the start.
      rect = unite(rect, list[i]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  list.push_back(rect);
  // Too many scattered boxes become one box around them all: more bytes to send, but a single
  // upload and a short list.
  if (list.size() > kMaxDirtyRects) {
    PixelRect all = list.front();
    for (const PixelRect& r : list) all = unite(all, r);
    list.assign(1, all);
  }
}

void Texture2D::markChanged(PixelRect rect) {
  rect = rect.clippedTo(whole());
  if (!rect.empty()) addDirty(mPending, rect);
}

// Passes the pending boxes to the copies without uploading; that happens when a renderer next asks
// for its copy.
void Texture2D::apply() {
  if (mPending.empty()) return;
  for (GpuCopy& c : mCopies)
    if (!isHolder(c))  // written there already
      for (const PixelRect& r : mPending) addDirty(c.dirty, r);
  mPending.clear();
}

// Returns this renderer's copy, up to date, or null when there is none to be had. Call it for each
// draw, as changes and device resets are noticed only here.
SDL_Texture* Texture2D::gpuTexture(SDL_Renderer* renderer) {
  if (mWidth <= 0 || mHeight <= 0 || !renderer) return nullptr;
  uint64_t device = RenderDevices::idOf(renderer);
  GpuCopy* copy = nullptr;
  // Both address and id must match, or a new renderer at an old address would be given a texture
  // that is gone.
  for (GpuCopy& c : mCopies)
    if (c.renderer == renderer && c.deviceId == device) copy = &c;
  if (!copy) {
    // Copies of renderers that are gone went with them.
    mCopies.erase(std::remove_if(mCopies.begin(), mCopies.end(),
                                 [](const GpuCopy& c) { return !RenderDevices::alive(c.renderer, c.deviceId); }),
                  mCopies.end());
    // Only a streaming texture can be locked, and only a software renderer's copy may later hold
    // the pixels; other copies are static.
    const bool readable = mInSoftwareCopy && softwareMemory(renderer);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                       readable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, mWidth, mHeight);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Kept even when it failed (too large for this GPU, say), so the error is reported once.
    else Log::error(str("Texture2D: no GPU copy of ", mName, " (", mWidth, "x", mHeight, "): ", SDL_GetError()));
    // The whole picture starts out dirty and the filter starts out wrong, so the steps below fill
    // the copy and set its filter.
    mCopies.push_back({renderer, device, RenderDevices::contentsGeneration(), t, {whole()}, otherFilter(mFilter), readable && t});
    copy = &mCopies.back();
  }
  if (!copy->texture) return nullptr;
  if (copy->contents != RenderDevices::contentsGeneration()) {
    // The device lost what it held: everything goes up again, settings included.
    copy->contents = RenderDevices::contentsGeneration();
    copy->dirty.assign(1, whole());
    copy->filter = otherFilter(mFilter);
  }
  // Set only on a change, so a draw with the same filter makes no SDL call here.
  if (copy->filter != mFilter) {
    SDL_SetTextureScaleMode(copy->texture, mFilter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    copy->filter = mFilter;
  }
  if (!copy->dirty.empty()) upload(*copy);
  // The order matters: pixels that the file can give back are dropped first, and
  // holdPixelsInCopy() then finds nothing to hold.
  letPixelsGoIfUnused();
  holdPixelsInCopy();
  return copy->texture;
}

void Texture2D::upload(GpuCopy& copy) {
  // The holder is the source of the pixels, so there is nothing newer to send to it.
  if (isHolder(copy)) {  // a software copy keeps its pixels through a device reset
    copy.dirty.clear();
    return;
  }
  // Decodes the file again, for example after a device reset; gpuTexture() may let the pixels go
  // again right after the upload.
  if (mPixelsLetGo) restorePixels();
  const Color32* pixels = mPixels.data();
  int pitch = mWidth;
  HeldPixels held;
  // Another renderer's copy holds the pixels, so this one is filled from it while it is locked.
  if (mHolder) {
    held = lockHeld();
    // The dirty list is left as it is, so the next draw tries again.
    if (!held.texture) return;
    pixels = held.pixels;
    pitch = held.pitch;
  }
  for (const PixelRect& r : copy.dirty) {
    // GPU rows follow memory rows, so the picture is upside down there; UVs account for it.
    SDL_Rect area{r.x0, r.y0, r.width(), r.height()};
    // The pointer goes to the box's first pixel: with a pitch of 64, a box at (3, 2) starts at
    // pixel 2 * 64 + 3 = 131. SDL wants the pitch in bytes, hence the 4.
    SDL_UpdateTexture(copy.texture, &area, pixels + static_cast<size_t>(r.y0) * pitch + r.x0, pitch * 4);
    mUploadedBytes += static_cast<uint64_t>(r.width()) * static_cast<uint64_t>(r.height()) * 4;
  }
  if (held.texture) SDL_UnlockTexture(held.texture);
  copy.dirty.clear();
}

}  // namespace gs
