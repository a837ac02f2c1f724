/*
 * Holds the curves, sprite keys and events of one clip and works out what they give at a point in
 * time. Setters fill the raw lists; quaternion parts wait in mQuaternions until floatBindings()
 * finds mDirty set and has compile() rebuild the cached list. Both length() and sampling read that
 * cached list, so they see rotations as angles in degrees. Sprites given by path are loaded on
 * first lookup and kept in their key.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimTargets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Str.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"

namespace gs {

namespace {
struct NamedProperty {
  const char* name;
  AnimProperty property;
};
// Both name lookups scan this table, so a new property needs a row here; without one its name is
// not recognised and propertyName gives "?".
constexpr NamedProperty kProperties[] = {
    {"localPosition.x", AnimProperty::PositionX}, {"localPosition.y", AnimProperty::PositionY},
    {"localPosition.z", AnimProperty::PositionZ}, {"localEulerAngles.z", AnimProperty::RotationZ},
    {"localScale.x", AnimProperty::ScaleX},       {"localScale.y", AnimProperty::ScaleY},
    {"active", AnimProperty::Active},             {"color.r", AnimProperty::ColorR},
    {"color.g", AnimProperty::ColorG},            {"color.b", AnimProperty::ColorB},
    {"color.a", AnimProperty::ColorA},            {"sprite", AnimProperty::Sprite},
};
}  // namespace

AnimationClip::AnimationClip(std::string name) : mName(std::move(name)) {}

std::optional<AnimProperty> AnimationClip::propertyFromName(const std::string& name) {
  for (const auto& p : kProperties)
    if (name == p.name) return p.property;
  return std::nullopt;
}

const char* AnimationClip::propertyName(AnimProperty p) {
  for (const auto& n : kProperties)
    if (n.property == p) return n.name;
  return "?";
}

float AnimationClip::length() const {
  // A length that was set wins even when keys lie beyond it. Otherwise the latest end counts:
  // curves to 0.5, a last sprite key at 0.8 and an event at 1.2 give 1.2.
  if (mLength >= 0) return mLength;
  float end = 0;
  for (const auto& b : floatBindings()) end = std::max(end, b.curve.duration());
  for (const auto& s : mSprites)
    if (!s.keys.empty()) end = std::max(end, s.keys.back().time);
  for (const auto& e : mEvents) end = std::max(end, e.time);
  return end;
}

bool AnimationClip::setCurve(const std::string& path, const std::string& property, AnimationCurve curve) {
  if (startsWith(property, "localRotation.")) {
    // The prefix is 14 characters long, so "localRotation.w" leaves "w".
    std::string part = property.substr(14);
    if (part == "x" || part == "y") return true;  // a turn about z has none
    if (part != "z" && part != "w") return false;
    // A part that is not given stays an empty curve, which compile() reads as 0 for z and 1 for w.
    auto& q = mQuaternions[path];
    (part == "z" ? q.first : q.second) = std::move(curve);
    mDirty = true;
    return true;
  }
  auto p = propertyFromName(property);
  // A float curve cannot hold sprites, so that name is refused; setSpriteKeys takes them.
  if (!p || *p == AnimProperty::Sprite) return false;
  setCurve(path, *p, std::move(curve));
  return true;
}

void AnimationClip::setCurve(const std::string& path, AnimProperty property, AnimationCurve curve) {
  // A path and property pair has one curve at most: setting it again replaces the old one.
  for (auto& b : mCurves)
    if (b.path == path && b.property == property) {
      b.curve = std::move(curve);
      mDirty = true;
      return;
    }
  mCurves.push_back({path, property, std::move(curve)});
  mDirty = true;
}

void AnimationClip::setSpriteKeys(const std::string& path, std::vector<SpriteKey> keys) {
  // spriteKeyAt searches by halves and needs this order. Among keys that share a time the last one
  // given is shown.
  std::stable_sort(keys.begin(), keys.end(), [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
  for (auto& s : mSprites)
    if (s.path == path) {
      s.keys = std::move(keys);
      return;
    }
  mSprites.push_back({path, std::move(keys)});
}

void AnimationClip::addEvent(AnimationEvent event) {
  auto it = std::upper_bound(mEvents.begin(), mEvents.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  // Goes before the insert below, which moves the event away and invalidates `it`. Both lists must
  // get the same index, as eventMessage(i) belongs to events()[i].
  mEventMessages.insert(mEventMessages.begin() + (it - mEvents.begin()), NameId(event.function));
  mEvents.insert(it, std::move(event));
}

const std::vector<AnimationClip::FloatBinding>& AnimationClip::floatBindings() const {
  if (mDirty) compile();
  return mCompiled;
}

// Quaternion parts become an angle curve keyed at every time either part has a key; the angle
// is unwrapped so that interpolation turns the short way between neighbouring keys.
void AnimationClip::compile() const {
  // Starting again from the raw curves keeps converted rotations from piling up over repeated
  // compiles.
  mCompiled = mCurves;
  for (const auto& [path, q] : mQuaternions) {
    std::vector<float> times;
    for (const auto& k : q.first.keys()) times.push_back(k.time);
    for (const auto& k : q.second.keys()) times.push_back(k.time);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    if (times.empty()) continue;
    std::vector<Keyframe> keys;
    float previous = 0;
    for (size_t i = 0; i < times.size(); ++i) {
      float z = q.first.empty() ? 0.0f : q.first.evaluate(times[i]);
      float w = q.second.empty() ? 1.0f : q.second.evaluate(times[i]);
      // A turn by angle a has z = sin(a/2) and w = cos(a/2), so z and w of 0.7071 each give 90
      // degrees. Scaling both by the same positive factor changes nothing.
      float deg = 2.0f * std::atan2(z, w) * kRad2Deg;
      // After 170, a raw -170 differs by -340, which wraps to 20 and gives 190: a turn of 20
      // degrees instead of 340 back.
      if (i > 0) deg = previous + wrapAngle(deg - previous);
      else deg = wrapAngle(deg);
      previous = deg;
      keys.push_back({times[i], deg, 0, 0});
    }
    // The angle steps only if both parts do; any other pairing, cubic curves included, is joined
    // by straight lines.
    bool stepped = q.first.interpolation() == AnimationCurve::Interpolation::Constant &&
                   q.second.interpolation() == AnimationCurve::Interpolation::Constant;
    auto mode = stepped ? AnimationCurve::Interpolation::Constant : AnimationCurve::Interpolation::Linear;
    bool replaced = false;
    for (auto& b : mCompiled)
      if (b.path == path && b.property == AnimProperty::RotationZ) {
        // The quaternion wins over an angle curve set for the same path.
        b.curve = AnimationCurve(keys, mode);
        replaced = true;
      }
    if (!replaced) mCompiled.push_back({path, AnimProperty::RotationZ, AnimationCurve(std::move(keys), mode)});
  }
  mDirty = false;
}

std::shared_ptr<Sprite> AnimationClip::spriteAt(const SpriteBinding& binding, float time, Resources* resources) const {
  const SpriteKey* key = spriteKeyAt(binding, time, resources);
  return key ? key->sprite : nullptr;
}

const SpriteKey* AnimationClip::spriteKeyAt(const SpriteBinding& binding, float time, Resources* resources) const {
  if (binding.keys.empty()) return nullptr;
  auto it = std::upper_bound(binding.keys.begin(), binding.keys.end(), time,
                             [](float t, const SpriteKey& k) { return t < k.time; });
  // With keys at 0, 0.1 and 0.2, time 0.15 shows the one at 0.1; a time before the first key shows
  // the first.
  const SpriteKey& key = it == binding.keys.begin() ? binding.keys.front() : *(it - 1);
  if (!key.resolved) {
    if (!key.sprite && !key.path.empty() && resources) key.sprite = resources->load<Sprite>(key.path);
    // Once resources were given, even a failed load counts as resolved and is not tried at each
    // lookup. Without them the key stays open for a later call.
    key.resolved = key.sprite != nullptr || resources != nullptr;
  }
  return &key;
}

void AnimationClip::sampleAnimation(GameObject& root, float time) const {
  float len = length();
  // A looping clip of length 2 sampled at 5 shows time 1, and at exactly 2 it shows its start.
  // Other clips keep the time as it is and rest on their end values.
  if (mLoop && len > 0) time = std::fmod(std::max(time, 0.0f), len);
  for (const auto& b : floatBindings())
    if (GameObject* node = anim::resolvePath(root, b.path)) anim::writeFloat(*node, b.property, b.curve.evaluate(time));
  Resources& res = root.engine().system<Resources>();
  for (const auto& s : mSprites)
    if (GameObject* node = anim::resolvePath(root, s.path)) anim::writeSprite(*node, spriteAt(s, time, &res));
}

}  // namespace gs
