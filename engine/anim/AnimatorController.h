#pragma once
// The data side of an animator: parameters with defaults, layers (weight, override blending),
// states (a clip, a 1D blend of clips on a float parameter, or nothing), and transitions from a
// state or from any state, with conditions on parameters, exit time, duration and start offset.
// Controllers are JSON files loaded by path (docs/formats.md) or built in code.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Names.h"

namespace gs {

class AnimationClip;
class AnimatorController;
class Resources;

// What an animator runs: a controller, or an override of one that swaps some of its clips.
class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController() = default;
  virtual const AnimatorController& graph() const = 0;
  virtual bool valid() const { return true; }
  // The clip to play where the graph names `clip`.
  virtual const AnimationClip* resolve(const AnimationClip* clip) const { return clip; }
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  NameId id;  // `name` interned
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;  // also the initial state of a trigger (normally off)
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters; -1 never holds
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index in the layer
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;         // normalised time of the source state
  float duration = 0;         // cross-fade length
  bool fixedDuration = true;  // seconds; otherwise a fraction of the source state's length
  float offset = 0;           // normalised start time of the destination
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct BlendChild {
  std::shared_ptr<AnimationClip> clip;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // a plain clip state
  int blendParameter = -1;              // a 1D blend state when >= 0
  std::vector<BlendChild> children;     // sorted by threshold
  float speed = 1;
  bool isBlend() const { return blendParameter >= 0; }
};

enum class LayerBlending { Override };

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  LayerBlending blending = LayerBlending::Override;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int findState(const std::string& name) const;
};

class AnimatorController : public RuntimeAnimatorController,
                           public std::enable_shared_from_this<AnimatorController> {
 public:
  explicit AnimatorController(std::string name = {}) : mName(std::move(name)) {}
  const AnimatorController& graph() const override { return *this; }

  const std::string& name() const { return mName; }
  const std::vector<AnimatorParameter>& parameters() const { return mParameters; }
  const std::vector<AnimatorLayer>& layers() const { return mLayers; }
  int findParameter(const std::string& name) const;
  int findParameter(NameId id) const;
  int findLayer(const std::string& name) const;
  // Every clip the graph names, once each.
  std::vector<const AnimationClip*> clips() const;
  const AnimationClip* findClip(const std::string& clipName) const;

  // Building in code (tests, run-time variants). Names must be unique per kind.
  int addParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0);
  int addLayer(const std::string& name, float weight = 1);
  AnimatorState& addState(int layer, const std::string& name, std::shared_ptr<AnimationClip> clip = nullptr);
  AnimatorState& addBlendState(int layer, const std::string& name, const std::string& parameter,
                               std::vector<BlendChild> children);
  void setDefaultState(int layer, const std::string& name);
  // `from` empty or "any" is any state. Conditions are (parameter, mode, threshold).
  AnimatorTransition& addTransition(int layer, const std::string& from, const std::string& to);
  AnimatorCondition condition(const std::string& parameter, ConditionMode mode, float threshold = 0) const;

  // Controller files: JSON (docs/formats.md). Clips are given inline under "clips" or by resource
  // path; `resources` may be null when every clip is inline.
  static std::shared_ptr<AnimatorController> loadResource(Resources& resources, const std::string& path);
  static std::shared_ptr<AnimatorController> fromJson(const std::string& text, const std::string& name,
                                                      Resources* resources, std::string* error = nullptr);

 private:
  std::string mName;
  std::vector<AnimatorParameter> mParameters;
  std::vector<AnimatorLayer> mLayers;
};

}  // namespace gs
