/*
 * Builds an animator's state graph and looks things up in it by name. Parameters, layers and
 * states are appended to vectors, and transitions, conditions and blend states refer to them by
 * index, so whatever a call names has to be added before it. The lookups scan linearly and return
 * the first match, so a later duplicate name is hidden by the earlier one. Names that resolve to
 * nothing become -1 and are mostly logged rather than thrown.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"

namespace gs {

int AnimatorLayer::findState(const std::string& stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::findParameter(const std::string& paramName) const {
  NameId id = NameId::find(paramName);
  return id.valid() ? findParameter(id) : -1;
}

int AnimatorController::findParameter(NameId id) const {
  for (size_t i = 0; i < mParameters.size(); ++i)
    if (mParameters[i].id == id) return static_cast<int>(i);
  return -1;
}

int AnimatorController::findLayer(const std::string& layerName) const {
  for (size_t i = 0; i < mLayers.size(); ++i)
    if (mLayers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

// Gathers clips in layer and state order, each once however many states share it. The pointers are
// non-owning: the states' shared pointers keep the clips alive.
std::vector<const AnimationClip*> AnimatorController::clips() const {
  std::vector<const AnimationClip*> out;
  auto add = [&](const std::shared_ptr<AnimationClip>& c) {
    if (c && std::find(out.begin(), out.end(), c.get()) == out.end()) out.push_back(c.get());
  };
  for (const auto& layer : mLayers)
    for (const auto& s : layer.states) {
      add(s.clip);
      for (const auto& child : s.children) add(child.clip);
    }
  return out;
}

const AnimationClip* AnimatorController::findClip(const std::string& clipName) const {
  for (const AnimationClip* c : clips())
    if (c->name() == clipName) return c;
  return nullptr;
}

int AnimatorController::addParameter(const std::string& paramName, AnimatorParameterType type, float defaultValue) {
  AnimatorParameter p;
  p.name = paramName;
  p.id = NameId(paramName);
  p.type = type;
  // One number supplies the default for all three kinds: 0.5 is stored as float 0.5, int 0
  // (truncated) and bool true.
  p.defaultFloat = defaultValue;
  p.defaultInt = static_cast<int>(defaultValue);
  p.defaultBool = defaultValue != 0;
  mParameters.push_back(p);
  return static_cast<int>(mParameters.size()) - 1;
}

int AnimatorController::addLayer(const std::string& layerName, float weight) {
  AnimatorLayer layer;
  layer.name = layerName;
  layer.weight = weight;
  mLayers.push_back(std::move(layer));
  return static_cast<int>(mLayers.size()) - 1;
}

AnimatorState& AnimatorController::addState(int layer, const std::string& stateName, std::shared_ptr<AnimationClip> clip) {
  AnimatorState s;
  s.name = stateName;
  s.clip = std::move(clip);
  // at() throws on a bad layer index, which makes the unchecked access below valid. The returned
  // reference lasts only until another state is added to this layer, since the vector may
  // reallocate.
  mLayers.at(layer).states.push_back(std::move(s));
  return mLayers[layer].states.back();
}

AnimatorState& AnimatorController::addBlendState(int layer, const std::string& stateName, const std::string& parameter,
                                                 std::vector<BlendChild> children) {
  AnimatorState& s = addState(layer, stateName);
  s.blendParameter = findParameter(parameter);
  if (s.blendParameter < 0) {
    Log::error(str("AnimatorController ", mName, ": blend state ", stateName, " names no parameter ", parameter));
    s.blendParameter = -1;
  }
  // Children end up in ascending threshold order whatever order the caller used: 1, 0, 0.5 becomes
  // 0, 0.5, 1. Equal thresholds keep their given order.
  std::stable_sort(children.begin(), children.end(),
                   [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
  s.children = std::move(children);
  return s;
}

void AnimatorController::setDefaultState(int layer, const std::string& stateName) {
  int s = mLayers.at(layer).findState(stateName);
  // An unknown name leaves the previous default in place, without a log message.
  if (s >= 0) mLayers[layer].defaultState = s;
}

AnimatorTransition& AnimatorController::addTransition(int layer, const std::string& from, const std::string& to) {
  AnimatorLayer& l = mLayers.at(layer);
  AnimatorTransition t;
  // An empty name or "any" selects the any-state source before states are searched, so a state
  // called "any" cannot be named as a source here.
  t.from = (from.empty() || from == "any") ? AnimatorTransition::kAnyState : l.findState(from);
  t.to = l.findState(to);
  if (t.to < 0 || (t.from < 0 && !(from.empty() || from == "any")))
    Log::error(str("AnimatorController ", mName, ": transition ", from, " -> ", to, " names a missing state"));
  l.transitions.push_back(std::move(t));
  return l.transitions.back();
}

AnimatorCondition AnimatorController::condition(const std::string& parameter, ConditionMode mode, float threshold) const {
  AnimatorCondition c;
  c.parameter = findParameter(parameter);
  c.mode = mode;
  c.threshold = threshold;
  if (c.parameter < 0) Log::error(str("AnimatorController ", mName, ": condition names no parameter ", parameter));
  return c;
}

}  // namespace gs
