/*
 * Builds sprites from a texture and a rectangle of it. createNormalized(), whole() and
 * loadResource() turn their input into a pixel rectangle and pivot and end in create(), which
 * clips the rectangle and works out the bounds and texture coordinates once. loadResource() also
 * reads optional settings from a JSON file and gives no sprite when that file is wrong.
 */
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/Numbers.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace gs {
namespace {

// A missing key counts as success and leaves the defaults in `out`. On failure `error` is set and
// `out` may be partly overwritten, so the caller must not use it.
bool readPair(const nlohmann::json& j, const char* key, size_t n, float* out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_array() || it->size() != n) {
    error = str("\"", key, "\" must be an array of ", n, " numbers");
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    // The type is tested first because get<double>() throws on a value that is not a number.
    auto value = (*it)[i].is_number() ? finiteFloat((*it)[i].get<double>()) : std::nullopt;
    if (!value) {
      error = str("\"", key, "\"[", i, "] is not a number a picture can have");
      return false;
    }
    out[i] = *value;
  }
  return true;
}

// The fraction u nearest texel / size for which u * size gives back exactly `texel` in float
// arithmetic. SDL's software renderer turns texture coordinates back into texel rectangles
// (u * width, truncated), and a product a hair below a whole texel would move a picture that
// starts inside its texture (an atlas region) by one texel.
float exactFraction(float texel, float size) {
  float u = texel / size;
  // The quotient itself is tried first, then its float neighbours above and below. If none
  // multiplies back exactly, the plain quotient is returned.
  for (float candidate : {u, std::nextafter(u, 2.0f), std::nextafter(u, -1.0f)})
    if (candidate * size == texel) return candidate;
  return u;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
  if (!texture) return nullptr;
  // Keep the rect on the texture: pixels outside it do not exist.
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  Rect r;
  r.x = clamp(rect.x, 0.0f, w);
  r.y = clamp(rect.y, 0.0f, h);
  // The far edge is clamped to no less than r.x, so the width cannot go negative. On a texture 64
  // wide, a rect from -10 to 20 becomes x 0, width 20; one from 70 to 90 becomes x 64, width 0.
  r.width = clamp(rect.xMax(), r.x, w) - r.x;
  r.height = clamp(rect.yMax(), r.y, h) - r.y;
  if (!(r == rect)) Log::warning(str("Sprite.create: rect clipped to the texture ", texture->name()));
  // Written as a negated test so that NaN takes the fallback as well.
  if (!(pixelsPerUnit > 0)) {
    Log::warning(str("Sprite.create: pixels per unit ", pixelsPerUnit, " is not above 0; using 100"));
    pixelsPerUnit = 100.0f;
  }
  auto s = std::make_shared<Sprite>();
  s->mTexture = std::move(texture);
  s->mRect = r;
  s->mPivot = pivot;
  s->mPixelsPerUnit = pixelsPerUnit;
  s->mBorder = border;
  // Read through the sprite, since `texture` has been moved from.
  s->mName = s->mTexture->name();
  // The pivot becomes the local origin. A 200x100 rect with pivot (100, 50) at 100 pixels per unit
  // starts at (-1, -0.5) and measures 2 by 1.
  s->mLocalBounds = {-pivot.x / pixelsPerUnit, -pivot.y / pixelsPerUnit, r.width / pixelsPerUnit, r.height / pixelsPerUnit};
  // An empty texture would mean dividing by zero; its coordinates stay at their defaults.
  if (w > 0 && h > 0) {
    s->mUvMin = {exactFraction(r.x, w), exactFraction(r.y, h)};
    s->mUvMax = {exactFraction(r.xMax(), w), exactFraction(r.yMax(), h)};
  }
  return s;
}

std::shared_ptr<Sprite> Sprite::createNormalized(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                                 float pixelsPerUnit, SpriteBorder border) {
  return create(std::move(texture), rect, {pivot.x * rect.width, pivot.y * rect.height}, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture2D> texture, Vec2 pivotNormalized, float pixelsPerUnit) {
  if (!texture) return nullptr;
  // The size has to be read before the move on the next line empties `texture`.
  Rect all(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return createNormalized(std::move(texture), all, pivotNormalized, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::loadResource(Resources& resources, const std::string& path) {
  auto texture = resources.load<Texture2D>(path);
  if (!texture) return nullptr;
  Rect all(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  float pivot[2] = {all.width / 2, all.height / 2};
  float ppu[1] = {100.0f};
  float border[4] = {0, 0, 0, 0};
  if (auto text = resources.readText(path, ".json")) {
    std::string error;
    // With exceptions switched off, bad JSON comes back as a discarded value, which is tested
    // next.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) error = "not a JSON object";
    else if (readPair(j, "pivot", 2, pivot, error) && readPair(j, "border", 4, border, error)) {
      if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
        auto value = it->is_number() ? finiteFloat(it->get<double>()) : std::nullopt;
        if (value && *value > 0) ppu[0] = *value;
        else error = "\"pixelsPerUnit\" must be a number above 0";
      }
    }
    if (!error.empty()) {
      Log::error(str("Sprite: ", resources.fullPath(path, ".json"), ": ", error));
      return nullptr;
    }
  }
  auto s = create(texture, all, {pivot[0], pivot[1]}, ppu[0], {border[0], border[1], border[2], border[3]});
  // Named like the picture file, as the game looks sprites up by that name.
  size_t slash = path.find_last_of('/');
  s->setName(slash == std::string::npos ? path : path.substr(slash + 1));
  return s;
}

Vec2 Sprite::pivotNormalized() const {
  // A rect without width or height has no fraction to give, so the centre is returned instead of
  // dividing by zero.
  return {mRect.width > 0 ? mPivot.x / mRect.width : 0.5f, mRect.height > 0 ? mPivot.y / mRect.height : 0.5f};
}

Rect Sprite::uvRect() const {
  Vec2 lo = uvMin(), hi = uvMax();
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace gs
