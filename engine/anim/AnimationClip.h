#pragma once
// A clip: curves on the animated object's own transform or on child transforms by relative path
// ("body/head"), sprite swaps and active flags on those nodes, and key-frame events that call a
// named function with a parameter on the animator's object.
//
// Float properties, by the names used in data:
//   "localPosition.x" "localPosition.y" "localPosition.z"  local position
//   "localEulerAngles.z"                                   rotation about z, degrees
//   "localRotation.x" .y .z .w                             the same as a quaternion (x and y ignored)
//   "localScale.x" "localScale.y"                          local scale
//   "active"                                               the node's active flag (0 or 1)
//   "color.r" "color.g" "color.b" "color.a"                colour of the node's SpriteRenderer
// Sprite swaps set the node's SpriteRenderer sprite to a sprite resource path at each key.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"  // Value needs GameObject complete
#include "engine/core/Names.h"
#include "engine/core/Value.h"

namespace gs {

class GameObject;
class Resources;
class Sprite;

enum class AnimProperty {
  PositionX, PositionY, PositionZ, RotationZ, ScaleX, ScaleY, Active,
  ColorR, ColorG, ColorB, ColorA, Sprite
};
// Active flags and sprites switch; everything else blends.
inline bool isDiscrete(AnimProperty p) { return p == AnimProperty::Active || p == AnimProperty::Sprite; }

struct AnimationEvent {
  float time = 0;
  std::string function;
  Value parameter;  // a string unless the data gives a number
};

struct SpriteKey {
  float time = 0;
  std::string path;                      // resource path, resolved on first use
  mutable std::shared_ptr<Sprite> sprite;  // set directly for sprites made at run time
  mutable bool resolved = false;
};

class AnimationClip {
 public:
  struct FloatBinding {
    std::string path;
    AnimProperty property;
    AnimationCurve curve;
  };
  struct SpriteBinding {
    std::string path;
    std::vector<SpriteKey> keys;  // sorted by time
  };

  explicit AnimationClip(std::string name = {});

  const std::string& name() const { return mName; }
  void setName(std::string name) { mName = std::move(name); }
  // The given length, or else the last key or event.
  float length() const;
  void setLength(float seconds) { mLength = seconds; }
  bool isLooping() const { return mLoop; }
  void setLooping(bool loop) { mLoop = loop; }
  float frameRate() const { return mFrameRate; }
  void setFrameRate(float fps) { mFrameRate = fps; }

  // Property names as listed above; false for a name that is not one of them.
  bool setCurve(const std::string& path, const std::string& property, AnimationCurve curve);
  void setCurve(const std::string& path, AnimProperty property, AnimationCurve curve);
  void setSpriteKeys(const std::string& path, std::vector<SpriteKey> keys);
  void addEvent(AnimationEvent event);
  const std::vector<AnimationEvent>& events() const { return mEvents; }
  // The function of events()[i], interned.
  NameId eventMessage(size_t i) const { return i < mEventMessages.size() ? mEventMessages[i] : NameId(); }

  // Float curves with quaternion rotations already turned into angles.
  const std::vector<FloatBinding>& floatBindings() const;
  const std::vector<SpriteBinding>& spriteBindings() const { return mSprites; }
  // The key shown at `time` by a binding, its sprite resolved through resources when given.
  const SpriteKey* spriteKeyAt(const SpriteBinding& binding, float time, Resources* resources) const;
  std::shared_ptr<Sprite> spriteAt(const SpriteBinding& binding, float time, Resources* resources) const;

  // Applies the clip at `time` straight to the object and its children (no animator needed).
  void sampleAnimation(GameObject& root, float time) const;

  static std::optional<AnimProperty> propertyFromName(const std::string& name);
  static const char* propertyName(AnimProperty p);

  // Clips are JSON files ("Animations/Gun/007/shoot" + ".json"). The name defaults to the
  // file's last path element.
  static std::shared_ptr<AnimationClip> loadResource(Resources& resources, const std::string& path);
  // Parses JSON text; on a format error returns null and says why in `error`.
  static std::shared_ptr<AnimationClip> fromJson(const std::string& text, const std::string& name,
                                                 std::string* error = nullptr);

 private:
  void compile() const;

  std::string mName;
  float mLength = -1;
  bool mLoop = false;
  float mFrameRate = 60;
  std::vector<FloatBinding> mCurves;
  // Quaternion parts by path: index 0 z, 1 w.
  std::map<std::string, std::pair<AnimationCurve, AnimationCurve>> mQuaternions;
  std::vector<SpriteBinding> mSprites;
  std::vector<AnimationEvent> mEvents;  // sorted by time
  std::vector<NameId> mEventMessages;   // beside mEvents
  mutable std::vector<FloatBinding> mCompiled;
  mutable bool mDirty = true;
};

}  // namespace gs
