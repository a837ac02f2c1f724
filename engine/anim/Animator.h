#pragma once
// Runs a controller on its object: parameters, one state machine per layer with a running
// cross-fade, blending of the layers' poses onto the child nodes the clips name, and key-frame
// events delivered as messages to this object (sendMessage(function, parameter)).
//
// It advances in the frame's animation phase on game time (time scale 0 freezes it), unless set
// to unscaled time. Play and CrossFade take effect at the next advance; a state started at a
// time fires the events that lie exactly at that time.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace gs {

class AnimationSystem;
class Resources;
class Sprite;
class SpriteRenderer;

struct AnimatorStateInfo {
  std::string name;          // empty when there is no such state
  float normalizedTime = 0;  // whole part: loops done; past 1 on a clip that does not loop
  float length = 0;          // seconds of one cycle at speed 1
  float speed = 1;
  bool loop = false;
  bool isName(const std::string& n) const { return !name.empty() && name == n; }
  bool valid() const { return !name.empty(); }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
 public:
  // Play(..., kKeepTime): start the state from 0 unless it is already the current state.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator() = default;
  explicit Animator(std::shared_ptr<const RuntimeAnimatorController> controller);
  ~Animator() override;

  // Replacing or removing the controller resets parameters, layers and states to the new
  // controller's defaults and binds its clips' paths anew.
  void setController(std::shared_ptr<const RuntimeAnimatorController> controller);
  const std::shared_ptr<const RuntimeAnimatorController>& controller() const { return mController; }
  bool hasController() const { return mController != nullptr; }

  float speed() const { return mSpeed; }
  void setSpeed(float s) { mSpeed = s; }
  AnimatorUpdateMode updateMode() const { return mUpdateMode; }
  void setUpdateMode(AnimatorUpdateMode m) { mUpdateMode = m; }

  // Parameters. An unknown name is warned about once and otherwise ignored. Code that sets a
  // parameter every frame keeps its NameId and uses the id forms, which compare no strings.
  void setFloat(const std::string& name, float v);
  void setFloat(NameId id, float v);
  float getFloat(const std::string& name) const;
  float getFloat(NameId id) const;
  void setBool(const std::string& name, bool v);
  void setBool(NameId id, bool v);
  bool getBool(const std::string& name) const;
  bool getBool(NameId id) const;
  void setInteger(const std::string& name, int v);
  void setInteger(NameId id, int v);
  int getInteger(const std::string& name) const;
  int getInteger(NameId id) const;
  // A trigger stays set until a transition consumes it or it is reset.
  void setTrigger(const std::string& name);
  void setTrigger(NameId id);
  void resetTrigger(const std::string& name);
  void resetTrigger(NameId id);
  bool hasParameter(const std::string& name) const;
  bool hasParameter(NameId id) const;

  // Layers.
  int layerCount() const { return static_cast<int>(mLayers.size()); }
  int getLayerIndex(const std::string& name) const;
  float getLayerWeight(int layer) const;
  void setLayerWeight(int layer, float weight);

  // States by name. layer -1: the first layer that has the state. normalizedTime: where to start.
  void play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);
  // Duration as a fraction of the current state's length.
  void crossFade(const std::string& state, float normalizedDuration, int layer = -1,
                 float normalizedTimeOffset = kKeepTime);
  void crossFadeInFixedTime(const std::string& state, float seconds, int layer = -1,
                            float normalizedTimeOffset = kKeepTime);
  bool hasState(int layer, const std::string& state) const;
  AnimatorStateInfo getCurrentAnimatorStateInfo(int layer) const;
  // The state a running cross-fade leads to; invalid when there is none.
  AnimatorStateInfo getNextAnimatorStateInfo(int layer) const;
  bool isInTransition(int layer) const;
  // 0..1 through the running cross-fade (0 without one).
  float transitionProgress(int layer) const;

  // Advances by `dt` seconds now: states, transitions, pose, events. The system calls it.
  void update(float dt);
  using Component::update;  // the per-frame hook stays what it is
  // Binds the clips' paths again (after the hierarchy below changed, or a sprite renderer was
  // added to or removed from an animated node) and takes the nodes' current values as the
  // defaults the animator falls back to. Binding finds each animated node and its renderer once;
  // frames only write through what was found.
  void rebind();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AnimationSystem;

  struct Playback {
    int state = -1;
    float time = 0;      // normalised
    float previous = 0;  // normalised, before the last advance
    bool fresh = true;   // not yet advanced: events at its start time are due
  };
  struct LayerRun {
    Playback current;
    Playback next;  // valid while fading
    bool fading = false;
    float fadeElapsed = 0, fadeDuration = 0;
    float weight = 1;
  };
  struct Channel {
    Ref<GameObject> target;
    Ref<SpriteRenderer> renderer;  // the target's, found at binding
    AnimProperty property;
    float defaultValue = 0;
    std::shared_ptr<Sprite> defaultSprite;
    bool written = false;
    // Scratch of one evaluation.
    float layerSum = 0, layerWeight = 0, best = 0, finalValue = 0;  // sum, or a switch's value
    const std::shared_ptr<Sprite>* bestSprite = nullptr;
    const std::shared_ptr<Sprite>* finalSprite = nullptr;
    bool touched = false, set = false;
  };
  struct ClipMap {
    std::vector<int> floats;   // channel per float binding; -1 unbound
    std::vector<int> sprites;  // channel per sprite binding
  };
  struct PendingEvent {
    // The clip's own event: the clip lives while the controller does, which update() holds.
    const AnimationEvent* event;
    NameId message;
    float order;  // when in the frame it fell, 0..1, for ordering across states
  };
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  const AnimatorController* graph() const { return mController ? &mController->graph() : nullptr; }
  const AnimationClip* clipOf(const std::shared_ptr<AnimationClip>& c) const;
  float stateLength(const AnimatorState& s) const;
  // Blend weights of a state's children at the current parameter value.
  void blendWeights(const AnimatorState& s, std::vector<float>& out) const;
  int findParam(NameId id, AnimatorParameterType type, const std::string* text = nullptr) const;
  int resolveLayer(const std::string& state, int layer) const;
  void startFade(int layer, int state, float seconds, float offset);
  AnimatorStateInfo infoOf(int layer, const Playback& p) const;

  void advance(int layer, Playback& p, float dt, bool fireEvents);
  void collectEvents(const AnimationClip& clip, const Playback& p);
  bool stateLoops(const AnimatorState& s) const;
  float clipTime(const AnimationClip& clip, float normalized) const;
  void evaluateTransitions(int layer);
  bool conditionsHold(const AnimatorTransition& t) const;
  void consumeTriggers(const AnimatorTransition& t);
  void contribute(const AnimatorState& s, const Playback& p, float weight);
  void foldLayer(float layerWeight);
  void contributeClip(const AnimationClip& clip, float clipTime, float weight);
  void applyPose();
  void fireEvents();
  const ClipMap* mapOf(const AnimationClip* clip) const;
  int channelFor(const std::string& path, AnimProperty property, std::unordered_map<std::string, int>& index);

  std::shared_ptr<const RuntimeAnimatorController> mController;
  std::vector<ParamValue> mParams;
  std::vector<LayerRun> mLayers;
  std::vector<Channel> mChannels;
  std::vector<int> mTouched;
  std::unordered_map<const AnimationClip*, ClipMap> mClipMaps;
  std::vector<PendingEvent> mEvents;
  std::vector<PendingEvent> mFiring;  // the events being delivered; kept to keep its capacity
  bool mDelivering = false;
  mutable std::vector<float> mScratchWeights;
  std::vector<float> mChildWeights;
  mutable std::vector<std::string> mWarned;
  bool mBound = false;
  float mSpeed = 1;
  AnimatorUpdateMode mUpdateMode = AnimatorUpdateMode::Normal;
  AnimationSystem* mSystem = nullptr;
  Resources* mResources = nullptr;  // resolves sprite keys by path
};

}  // namespace gs
