/*
 * Runs a controller on a game object: its parameters, a state machine for each layer and the pose
 * they make. An update first advances the layers and checks their transitions, then blends the
 * clips of each layer into channels, writes the channels to their nodes and delivers the gathered
 * events last. A channel is one property of one node, set up by rebind() and addressed by index;
 * mBound tells whether those indices are usable. Calls such as play() and the transitions change
 * the same LayerRun, whose `next` counts only while `fading` is set.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimTargets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"

namespace gs {
namespace {
// writeSprite takes a reference, so an empty sprite has to exist for keys that show none.
const std::shared_ptr<Sprite> kNoSprite;
}

Animator::Animator(std::shared_ptr<const RuntimeAnimatorController> controller) { setController(std::move(controller)); }

Animator::~Animator() {
  // The system keeps a bare pointer to this animator, which must not outlive it. After onDisable
  // mSystem is null and nothing is left to do.
  if (mSystem) mSystem->remove(this);
}

void Animator::onEnable() {
  mSystem = &engine().system<AnimationSystem>();
  mSystem->add(this);
}

void Animator::onDisable() {
  if (mSystem) mSystem->remove(this);
  mSystem = nullptr;
}

void Animator::setController(std::shared_ptr<const RuntimeAnimatorController> controller) {
  // An invalid controller is treated like none: update() then returns at once.
  if (controller && !controller->valid()) controller = nullptr;
  mController = std::move(controller);
  // All of these are indexed by, or point into, the controller being replaced, so none may be
  // carried over.
  mParams.clear();
  mLayers.clear();
  mChannels.clear();
  mClipMaps.clear();
  mTouched.clear();
  mEvents.clear();  // they point into the old controller's clips
  // Nodes are looked up at the next update and not here, so children added until then are still
  // found.
  mBound = false;
  const AnimatorController* g = graph();
  if (!g) return;
  for (const auto& p : g->parameters()) {
    ParamValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // A trigger starts unset, whatever default the data gives it.
    v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
    mParams.push_back(v);
  }
  for (const auto& l : g->layers()) {
    LayerRun run;
    // A state of -1 marks a layer without states; the code that plays, blends and switches states
    // skips it.
    run.current.state = l.states.empty() ? -1 : l.defaultState;
    run.weight = l.weight;
    mLayers.push_back(run);
  }
}

// ---- parameters

int Animator::findParam(NameId id, AnimatorParameterType type, const std::string* text) const {
  const AnimatorController* g = graph();
  if (!g) return -1;
  int i = id.valid() ? g->findParameter(id) : -1;
  // The bool calls also accept a trigger, since both live in the same field. The reverse does not
  // hold: setTrigger on a plain bool is refused with a warning.
  bool typeOk = i >= 0 && (g->parameters()[i].type == type ||
                           (type == AnimatorParameterType::Bool && g->parameters()[i].type == AnimatorParameterType::Trigger));
  if (typeOk) return i;
  const std::string& name = text ? *text : id.str();
  // A name warns once per animator, or a call made every frame would flood the log. The list is
  // kept when the controller changes.
  if (std::find(mWarned.begin(), mWarned.end(), name) == mWarned.end()) {
    mWarned.push_back(name);
    const char* objName = gameObject() ? gameObject()->name().c_str() : "?";
    Log::warning(i < 0 ? str("Animator on ", objName, ": parameter \"", name, "\" does not exist")
                       : str("Animator on ", objName, ": parameter \"", name, "\" is of another type"));
  }
  return -1;
}

bool Animator::hasParameter(const std::string& name) const { return graph() && graph()->findParameter(name) >= 0; }
bool Animator::hasParameter(NameId id) const { return graph() && graph()->findParameter(id) >= 0; }

void Animator::setFloat(NameId id, float v) {
  if (int i = findParam(id, AnimatorParameterType::Float); i >= 0) mParams[i].f = v;
}
float Animator::getFloat(NameId id) const {
  int i = findParam(id, AnimatorParameterType::Float);
  return i >= 0 ? mParams[i].f : 0.0f;
}
void Animator::setBool(NameId id, bool v) {
  if (int i = findParam(id, AnimatorParameterType::Bool); i >= 0) mParams[i].b = v;
}
bool Animator::getBool(NameId id) const {
  int i = findParam(id, AnimatorParameterType::Bool);
  return i >= 0 && mParams[i].b;
}
void Animator::setInteger(NameId id, int v) {
  if (int i = findParam(id, AnimatorParameterType::Int); i >= 0) mParams[i].i = v;
}
int Animator::getInteger(NameId id) const {
  int i = findParam(id, AnimatorParameterType::Int);
  return i >= 0 ? mParams[i].i : 0;
}
// The trigger stays set over any number of frames until a transition that tests it fires or
// resetTrigger clears it.
void Animator::setTrigger(NameId id) {
  if (int i = findParam(id, AnimatorParameterType::Trigger); i >= 0) mParams[i].b = true;
}
void Animator::resetTrigger(NameId id) {
  if (int i = findParam(id, AnimatorParameterType::Trigger); i >= 0) mParams[i].b = false;
}

// The text forms resolve the name and keep it for the warning.
void Animator::setFloat(const std::string& name, float v) {
  if (int i = findParam(NameId::find(name), AnimatorParameterType::Float, &name); i >= 0) mParams[i].f = v;
}
float Animator::getFloat(const std::string& name) const {
  int i = findParam(NameId::find(name), AnimatorParameterType::Float, &name);
  return i >= 0 ? mParams[i].f : 0.0f;
}
void Animator::setBool(const std::string& name, bool v) {
  if (int i = findParam(NameId::find(name), AnimatorParameterType::Bool, &name); i >= 0) mParams[i].b = v;
}
bool Animator::getBool(const std::string& name) const {
  int i = findParam(NameId::find(name), AnimatorParameterType::Bool, &name);
  return i >= 0 && mParams[i].b;
}
void Animator::setInteger(const std::string& name, int v) {
  if (int i = findParam(NameId::find(name), AnimatorParameterType::Int, &name); i >= 0) mParams[i].i = v;
}
int Animator::getInteger(const std::string& name) const {
  int i = findParam(NameId::find(name), AnimatorParameterType::Int, &name);
  return i >= 0 ? mParams[i].i : 0;
}
void Animator::setTrigger(const std::string& name) {
  if (int i = findParam(NameId::find(name), AnimatorParameterType::Trigger, &name); i >= 0) mParams[i].b = true;
}
void Animator::resetTrigger(const std::string& name) {
  if (int i = findParam(NameId::find(name), AnimatorParameterType::Trigger, &name); i >= 0) mParams[i].b = false;
}

// ---- layers and states

int Animator::getLayerIndex(const std::string& name) const { return graph() ? graph()->findLayer(name) : -1; }

float Animator::getLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? mLayers[layer].weight : 0.0f;
}

void Animator::setLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) mLayers[layer].weight = clamp01(weight);
}

bool Animator::hasState(int layer, const std::string& state) const {
  const AnimatorController* g = graph();
  return g && layer >= 0 && layer < layerCount() && g->layers()[layer].findState(state) >= 0;
}

int Animator::resolveLayer(const std::string& state, int layer) const {
  const AnimatorController* g = graph();
  if (!g) return -1;
  // A layer given by number must hold the state itself. A negative number searches the layers in
  // order and takes the first that has it.
  if (layer >= 0) return layer < layerCount() && g->layers()[layer].findState(state) >= 0 ? layer : -1;
  for (int i = 0; i < layerCount(); ++i)
    if (g->layers()[i].findState(state) >= 0) return i;
  return -1;
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
  int l = resolveLayer(state, layer);
  if (l < 0) {
    if (mController) Log::warning(str("Animator.play: state \"", state, "\" not found on layer ", layer));
    return;
  }
  int s = graph()->layers()[l].findState(state);
  LayerRun& run = mLayers[l];
  if (normalizedTime == kKeepTime) {
    // With kKeepTime a state that is already fading in is finished at once and goes on from the
    // time it has reached.
    if (run.fading && run.next.state == s) {
      run.current = run.next;
      run.fading = false;
      return;
    }
    // Already playing it: leave it alone. If a fade is leading away from the state instead, it
    // starts again from 0 below.
    if (!run.fading && run.current.state == s) return;
    normalizedTime = 0;
  }
  // Time and previous time begin equal, and the fresh mark lets events lying exactly on the start
  // fire with the next advance.
  run.current = Playback{s, normalizedTime, normalizedTime, true};
  run.fading = false;
}

void Animator::crossFade(const std::string& state, float normalizedDuration, int layer, float normalizedTimeOffset) {
  int l = resolveLayer(state, layer);
  if (l < 0) {
    if (mController) Log::warning(str("Animator.crossFade: state \"", state, "\" not found on layer ", layer));
    return;
  }
  const LayerRun& run = mLayers[l];
  // The duration is a share of the current state's length: 0.25 of a state of 2 seconds fades for
  // 0.5 seconds. With no current state it is 0, which switches at once.
  float len = run.current.state >= 0 ? stateLength(graph()->layers()[l].states[run.current.state]) : 0.0f;
  crossFadeInFixedTime(state, normalizedDuration * len, l, normalizedTimeOffset);
}

void Animator::crossFadeInFixedTime(const std::string& state, float seconds, int layer, float normalizedTimeOffset) {
  int l = resolveLayer(state, layer);
  if (l < 0) {
    if (mController) Log::warning(str("Animator.crossFade: state \"", state, "\" not found on layer ", layer));
    return;
  }
  int s = graph()->layers()[l].findState(state);
  const LayerRun& run = mLayers[l];
  if (normalizedTimeOffset == kKeepTime) {
    // Called every frame with kKeepTime, this lets a running fade to the state finish instead of
    // starting it over.
    if ((!run.fading && run.current.state == s) || (run.fading && run.next.state == s)) return;
    normalizedTimeOffset = 0;
  }
  startFade(l, s, seconds, normalizedTimeOffset);
}

void Animator::startFade(int layer, int state, float seconds, float offset) {
  LayerRun& run = mLayers[layer];
  Playback np{state, offset, offset, true};
  // transitionProgress() gives 0 once the flag is cleared, so it is asked first. At 0.3 seconds
  // into a fade of 0.5 it gives 0.6, and the incoming state becomes the one to fade from.
  if (run.fading) {
    // An interrupted fade continues from whichever side shows more.
    if (transitionProgress(layer) >= 0.5f) run.current = run.next;
    run.fading = false;
  }
  // With no time to fade or nothing to fade from, the state simply switches. This also keeps
  // fadeDuration above zero whenever `fading` is set, which transitionProgress() needs for its
  // division.
  if (seconds <= 0 || run.current.state < 0) {
    run.current = np;
    return;
  }
  run.next = np;
  run.fading = true;
  run.fadeElapsed = 0;
  run.fadeDuration = seconds;
}

AnimatorStateInfo Animator::infoOf(int layer, const Playback& p) const {
  AnimatorStateInfo info;
  if (p.state < 0) return info;
  const AnimatorState& s = graph()->layers()[layer].states[p.state];
  info.name = s.name;
  // Not wrapped: 2.25 on a looping state means a quarter into the third pass.
  info.normalizedTime = p.time;
  info.length = stateLength(s);
  info.speed = s.speed;
  info.loop = stateLoops(s);
  return info;
}

AnimatorStateInfo Animator::getCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return infoOf(layer, mLayers[layer].current);
}

AnimatorStateInfo Animator::getNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount() || !mLayers[layer].fading) return {};
  return infoOf(layer, mLayers[layer].next);
}

bool Animator::isInTransition(int layer) const { return layer >= 0 && layer < layerCount() && mLayers[layer].fading; }

float Animator::transitionProgress(int layer) const {
  if (!isInTransition(layer)) return 0;
  const LayerRun& r = mLayers[layer];
  return clamp01(r.fadeElapsed / r.fadeDuration);
}

// ---- motion

const AnimationClip* Animator::clipOf(const std::shared_ptr<AnimationClip>& c) const {
  // Asking the controller lets an override put its own clip in place of the one named in the
  // graph.
  return c ? mController->resolve(c.get()) : nullptr;
}

void Animator::blendWeights(const AnimatorState& s, std::vector<float>& out) const {
  size_t n = s.children.size();
  out.assign(n, 0.0f);
  if (n == 0) return;
  // A parameter index out of range blends as if its value were 0.
  float v = s.blendParameter >= 0 && s.blendParameter < static_cast<int>(mParams.size()) ? mParams[s.blendParameter].f : 0;
  if (v <= s.children.front().threshold) {
    out.front() = 1;
    return;
  }
  if (v >= s.children.back().threshold) {
    out.back() = 1;
    return;
  }
  // Between the outer thresholds the two neighbours share the weight, which sums to 1. This needs
  // thresholds in rising order: with 0, 1 and 3 a value of 2 gives weights 0, 0.5 and 0.5.
  for (size_t i = 0; i + 1 < n; ++i) {
    float a = s.children[i].threshold, b = s.children[i + 1].threshold;
    if (v >= a && v < b) {
      float t = b > a ? (v - a) / (b - a) : 0.0f;
      out[i] = 1 - t;
      out[i + 1] = t;
      return;
    }
  }
}

// Clips of no length count as one second, so exit times and offsets still mean something.
static float effectiveLength(const AnimationClip* c) {
  float len = c ? c->length() : 0.0f;
  return len > 0 ? len : 1.0f;
}

float Animator::stateLength(const AnimatorState& s) const {
  if (!s.isBlend()) return effectiveLength(clipOf(s.clip));
  // A shared buffer that saves an allocation. advance() uses it too, so weights stored there do
  // not survive a call to this method.
  std::vector<float>& w = mScratchWeights;
  blendWeights(s, w);
  float len = 0;
  // Weights 0.25 and 0.75 on clips of 1 and 2 seconds give 1.75 seconds, so the length shifts as
  // the blend parameter moves.
  for (size_t i = 0; i < w.size(); ++i) len += w[i] * effectiveLength(clipOf(s.children[i].clip));
  return len > 0 ? len : 1.0f;
}

bool Animator::stateLoops(const AnimatorState& s) const {
  // A blend loops if its first child does; the others are not asked.
  const AnimationClip* c = s.isBlend() ? (s.children.empty() ? nullptr : clipOf(s.children.front().clip)) : clipOf(s.clip);
  return c && c->isLooping();
}

float Animator::clipTime(const AnimationClip& clip, float normalized) const {
  float len = clip.length();
  if (len <= 0) return 0;
  if (clip.isLooping()) {
    // Taking the floor also wraps times below zero: on a clip of 2 seconds 2.25 gives 0.5 seconds
    // and -0.25 gives 1.5.
    float f = normalized - std::floor(normalized);
    return f * len;
  }
  return clamp01(normalized) * len;
}

void Animator::advance(int layer, Playback& p, float dt, bool fireEvents) {
  if (p.state < 0) return;
  const AnimatorState& s = graph()->layers()[layer].states[p.state];
  // Moved up even when no time passes, so an exit time crossed in the last update is not seen as
  // crossed again.
  p.previous = p.time;
  if (dt <= 0) return;  // frozen: nothing passes, start events stay due
  // Time counts in lengths of the state: 0.1 seconds at speed 2 in a state of 0.5 seconds adds
  // 0.4.
  p.time += dt * s.speed / stateLength(s);
  if (fireEvents) {
    if (!s.isBlend()) {
      if (const AnimationClip* c = clipOf(s.clip)) collectEvents(*c, p);
    } else if (!s.children.empty()) {
      // Only the strongest child speaks, so a blend of walk cycles sets its speed once.
      blendWeights(s, mScratchWeights);
      // On a tie the first of the strongest children is taken.
      size_t best = std::max_element(mScratchWeights.begin(), mScratchWeights.end()) - mScratchWeights.begin();
      if (const AnimationClip* c = clipOf(s.children[best].clip)) collectEvents(*c, p);
    }
  }
  // Cleared even when events were not wanted, so a layer raised from zero weight later does not
  // fire its start events late.
  p.fresh = false;
}

void Animator::collectEvents(const AnimationClip& clip, const Playback& p) {
  const auto& events = clip.events();
  // A state with negative speed runs backwards and fires no events.
  if (events.empty() || p.time < p.previous) return;
  float len = clip.length();
  auto push = [&](const AnimationEvent& e, float order) {
    mEvents.push_back({&e, clip.eventMessage(static_cast<size_t>(&e - events.data())), order});
  };
  if (len <= 0) {
    // With no length there is no time to cross, so every event fires once, on entering the state.
    if (p.fresh)
      for (const auto& e : events) push(e, 0);
    return;
  }
  float a = p.previous * len, b = p.time * len;
  float span = b - a;
  // The event's place within this update, from 0 to 1. It lets fireEvents() put events from
  // several layers and clips into one order, whatever their lengths.
  auto orderOf = [&](float t) { return span > 0 ? clamp01((t - a) / span) : 0.0f; };
  // The window leaves out its start and includes its end, so an event at 0.3 fires in the update
  // from 0.2 to 0.3 and not again in the one from 0.3 to 0.4. A fresh state includes the start as
  // well.
  auto inWindow = [&](float t) { return (t > a || (p.fresh && t >= a)) && t <= b; };
  if (clip.isLooping()) {
    // Each pass touched by the window is tried. For a clip of 1 second going from 0.9 to 2.1,
    // passes 0 to 2 put an event at 0.5 on 0.5, 1.5 and 2.5, and only 1.5 lies inside.
    int first = static_cast<int>(std::floor(a / len));
    int last = static_cast<int>(std::floor(b / len));
    last = std::min(last, first + 1000);  // a stall of many cycles fires a bounded number
    for (int k = first; k <= last; ++k)
      for (const auto& e : events) {
        float t = k * len + e.time;
        if (inWindow(t)) push(e, orderOf(t));
      }
  } else {
    // Past its end a clip stays silent, but a state entered exactly at the end may still fire an
    // event placed there.
    if (a > len || (a == len && !p.fresh)) return;
    b = std::min(b, len);
    for (const auto& e : events)
      if (inWindow(e.time)) push(e, orderOf(e.time));
  }
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  const AnimatorController* g = graph();
  for (const auto& c : t.conditions) {
    // A condition on an unknown parameter blocks its transition. A transition without conditions
    // holds at once and is limited by its exit time alone, if it has one.
    if (c.parameter < 0 || c.parameter >= static_cast<int>(mParams.size())) return false;
    const ParamValue& v = mParams[c.parameter];
    auto type = g->parameters()[c.parameter].type;
    float x = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v.b; break;
      case ConditionMode::IfNot: ok = !v.b; break;
      case ConditionMode::Greater: ok = x > c.threshold; break;
      case ConditionMode::Less: ok = x < c.threshold; break;
      // Integers are compared as integers, with the threshold cut to a whole number.
      case ConditionMode::Equals: ok = type == AnimatorParameterType::Int ? v.i == static_cast<int>(c.threshold) : x == c.threshold; break;
      case ConditionMode::NotEqual: ok = type == AnimatorParameterType::Int ? v.i != static_cast<int>(c.threshold) : x != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::consumeTriggers(const AnimatorTransition& t) {
  const AnimatorController* g = graph();
  // Only triggers tested by the transition that fires are used up; others stay set for a later
  // one.
  for (const auto& c : t.conditions)
    if (c.parameter >= 0 && g->parameters()[c.parameter].type == AnimatorParameterType::Trigger) mParams[c.parameter].b = false;
}

void Animator::evaluateTransitions(int layer) {
  const AnimatorLayer& def = graph()->layers()[layer];
  LayerRun& run = mLayers[layer];
  if (run.current.state < 0) return;
  auto exitReached = [&](const AnimatorTransition& t) {
    if (!t.hasExitTime) return true;
    const Playback& p = run.current;
    const AnimatorState& s = def.states[p.state];
    // In a loop the exit point comes round in every pass and is open only in the update that
    // crosses it. With exit time 0.75, going from 1.7 to 1.8 raises the floor from 0 to 1; from
    // 1.8 to 1.9 it stays 1, and the transition waits for the next pass.
    if (stateLoops(s) && t.exitTime < 1)
      return p.time > p.previous && std::floor(p.time - t.exitTime) > std::floor(p.previous - t.exitTime);
    // Elsewhere the exit stays open once passed, so conditions may come true later.
    return p.time >= t.exitTime;
  };
  auto fire = [&](const AnimatorTransition& t) {
    consumeTriggers(t);
    // Worked out before startFade(), which may replace the current state whose length is used
    // here.
    float seconds = t.fixedDuration ? t.duration : t.duration * stateLength(def.states[run.current.state]);
    startFade(layer, t.to, seconds, t.offset);
  };
  // Any-state transitions first; they may also cut into a running fade, but not restart it.
  for (const auto& t : def.transitions) {
    if (t.from != AnimatorTransition::kAnyState || t.to < 0) continue;
    if (run.fading && run.next.state == t.to) continue;
    // Without this a condition that stays true would restart the state in every update.
    if (!run.fading && run.current.state == t.to && !t.canTransitionToSelf) continue;
    // One with an exit time waits until no fade is running. The first transition that passes wins,
    // so their order in the data is their priority, and a layer fires one at most per update.
    if (conditionsHold(t) && (!t.hasExitTime || (!run.fading && exitReached(t)))) {
      fire(t);
      return;
    }
  }
  // The current state's own transitions wait until the fade is over.
  if (run.fading) return;
  for (const auto& t : def.transitions) {
    if (t.from != run.current.state || t.to < 0) continue;
    if (exitReached(t) && conditionsHold(t)) {
      fire(t);
      return;
    }
  }
}

// ---- pose

const Animator::ClipMap* Animator::mapOf(const AnimationClip* clip) const {
  auto it = mClipMaps.find(clip);
  return it == mClipMaps.end() ? nullptr : &it->second;
}

int Animator::channelFor(const std::string& path, AnimProperty property, std::unordered_map<std::string, int>& index) {
  // Clips that animate the same property of the same node share a channel through this key. The
  // separator and one letter follow the path: PositionY of "body" ends in 'B'.
  std::string key = path;
  key += '\x1f';
  key += static_cast<char>('A' + static_cast<int>(property));
  if (auto it = index.find(key); it != index.end()) return it->second;
  GameObject* node = anim::resolvePath(*gameObject(), path);
  int slot = -1;
  if (node) {
    Channel c;
    c.target = Ref<GameObject>(node);
    SpriteRenderer* renderer = anim::usesRenderer(property) ? node->getComponent<SpriteRenderer>() : nullptr;
    c.renderer = Ref<SpriteRenderer>(renderer);
    c.property = property;
    // The default is what the node holds at the moment of binding. The lowest layer blends from
    // it, and applyPose() gives it back when nothing animates the channel any more.
    if (property == AnimProperty::Sprite) c.defaultSprite = anim::readSprite(renderer);
    else c.defaultValue = anim::readFloat(*node, renderer, property);
    mChannels.push_back(std::move(c));
    slot = static_cast<int>(mChannels.size()) - 1;
  }
  // A missing node is remembered as -1, so other clips do not search for it again; it is looked
  // for anew only at the next bind.
  index[key] = slot;
  return slot;
}

void Animator::rebind() {
  mChannels.clear();
  mClipMaps.clear();
  mTouched.clear();
  mBound = true;
  // Room for a busy frame's events from the start, so a playing animator does not grow them.
  mEvents.reserve(16);
  mFiring.reserve(16);
  const AnimatorController* g = graph();
  if (!g || !gameObject()) return;
  mResources = &engine().system<Resources>();
  std::unordered_map<std::string, int> index;
  for (const AnimationClip* original : g->clips()) {
    const AnimationClip* clip = mController->resolve(original);
    // Two clips of the graph may resolve to the same clip, and one map serves both.
    if (!clip || mClipMaps.count(clip)) continue;
    ClipMap map;
    // Entries follow the order of the clip's bindings, because contributeClip() pairs the two
    // lists by index.
    for (const auto& b : clip->floatBindings()) map.floats.push_back(channelFor(b.path, b.property, index));
    for (const auto& s : clip->spriteBindings()) map.sprites.push_back(channelFor(s.path, AnimProperty::Sprite, index));
    mClipMaps.emplace(clip, std::move(map));
  }
}

void Animator::contributeClip(const AnimationClip& clip, float t, float w) {
  const ClipMap* map = mapOf(&clip);
  if (!map) {
    mBound = false;  // an override changed under us: bind again next time
    return;
  }
  auto touch = [&](int ch) -> Channel& {
    Channel& c = mChannels[ch];
    // The first clip to reach a channel in this layer clears what the layer before left in it.
    // foldLayer() takes the mark off again.
    if (!c.touched) {
      c.touched = true;
      c.layerSum = c.layerWeight = 0;
      c.best = -1;
      c.bestSprite = nullptr;
      mTouched.push_back(ch);
    }
    return c;
  };
  const auto& floats = clip.floatBindings();
  // The second limit covers a clip that gained curves since it was bound; those are left out until
  // the next bind.
  for (size_t i = 0; i < floats.size() && i < map->floats.size(); ++i) {
    int ch = map->floats[i];
    if (ch < 0) continue;
    Channel& c = touch(ch);
    float v = floats[i].curve.evaluate(t);
    if (isDiscrete(c.property)) {
      // Flags cannot be averaged, so the clip with the largest weight decides and the first wins a
      // tie. layerSum then holds its plain value, not a sum.
      if (w > c.best) {
        c.best = w;
        c.layerSum = v;
      }
    } else {
      c.layerSum += v * w;
    }
    c.layerWeight += w;
  }
  const auto& sprites = clip.spriteBindings();
  for (size_t i = 0; i < sprites.size() && i < map->sprites.size(); ++i) {
    int ch = map->sprites[i];
    if (ch < 0) continue;
    Channel& c = touch(ch);
    if (w > c.best) {
      const SpriteKey* key = clip.spriteKeyAt(sprites[i], t, mResources);
      c.best = w;
      // Points at the sprite inside the clip's key, which saves a copy of the shared pointer.
      // applyPose() uses it up within the same update.
      c.bestSprite = key ? &key->sprite : nullptr;
    }
    c.layerWeight += w;
  }
}

void Animator::contribute(const AnimatorState& s, const Playback& p, float weight) {
  if (weight <= 0 || p.state < 0) return;
  if (!s.isBlend()) {
    if (const AnimationClip* c = clipOf(s.clip)) contributeClip(*c, clipTime(*c, p.time), weight);
    return;
  }
  std::vector<float>& w = mChildWeights;
  blendWeights(s, w);
  // All children are shown at the same normalized time, so walk cycles of 1 and 2 seconds both
  // stand at their middle at 0.5 and stay in step.
  for (size_t i = 0; i < w.size(); ++i)
    if (w[i] > 0)
      if (const AnimationClip* c = clipOf(s.children[i].clip)) contributeClip(*c, clipTime(*c, p.time), weight * w[i]);
}

// Override blending: each channel the layer covers moves from what the layers below made of it
// (or its default) towards the layer's value, by the layer weight times how much of the layer's
// motion animates that channel.
void Animator::foldLayer(float layerWeight) {
  for (int ch : mTouched) {
    Channel& c = mChannels[ch];
    c.touched = false;
    float coverage = std::min(1.0f, c.layerWeight) * layerWeight;
    if (coverage <= 0) continue;
    if (c.property == AnimProperty::Sprite) {
      // A sprite cannot be mixed, so the layer takes it over from half coverage on; below that the
      // lower layers keep it.
      if (coverage >= 0.5f) {
        c.finalSprite = c.bestSprite;
        c.set = true;
      }
    } else if (isDiscrete(c.property)) {
      if (coverage >= 0.5f) {
        c.finalValue = c.layerSum;
        c.set = true;
      }
    } else {
      float lower = c.set ? c.finalValue : c.defaultValue;
      // Dividing by the weight gives the layer's own value back when only part of its motion
      // animates the channel. A value of 10 at weight 0.25 sums to 2.5 and divides to 10; over a
      // lower value of 2 at full layer weight the result is 2 + 8 * 0.25 = 4.
      float value = c.layerSum / c.layerWeight;
      c.finalValue = lower + (value - lower) * coverage;
      c.set = true;
    }
  }
  mTouched.clear();
}

void Animator::applyPose() {
  for (Channel& c : mChannels) {
    GameObject* node = c.target.get();
    // The node may have been destroyed since binding; its channel is then passed over.
    if (!node) {
      c.set = false;
      continue;
    }
    SpriteRenderer* renderer = anim::usesRenderer(c.property) ? c.renderer.get() : nullptr;
    if (c.set) {
      if (c.property == AnimProperty::Sprite) anim::writeSprite(renderer, c.finalSprite ? *c.finalSprite : kNoSprite);
      else anim::writeFloat(*node, renderer, c.property, c.finalValue);
      c.written = true;
      // Cleared for the next update, where an unset channel tells foldLayer() to start from the
      // default and not from this frame's result.
      c.set = false;
    } else if (c.written) {
      // No layer animates it any more: give back the value it had.
      if (c.property == AnimProperty::Sprite) anim::writeSprite(renderer, c.defaultSprite);
      else anim::writeFloat(*node, renderer, c.property, c.defaultValue);
      c.written = false;
    }
  }
}

void Animator::fireEvents() {
  // A handler that makes this animator advance again leaves the new events for the next frame.
  if (mEvents.empty() || mDelivering) return;
  // Events that handlers cause go to the other list, so the loop below runs over one that does not
  // change. Swapping also keeps the memory of both.
  mFiring.swap(mEvents);
  // Insertion sort: a frame holds a handful of events, and it keeps equal ones in order
  // without the buffer a stable sort would allocate.
  for (size_t i = 1; i < mFiring.size(); ++i)
    for (size_t j = i; j > 0 && mFiring[j].order < mFiring[j - 1].order; --j) std::swap(mFiring[j], mFiring[j - 1]);
  Ref<Component> self(this);
  mDelivering = true;
  for (size_t i = 0;; ++i) {
    // Checked before touching a member: a handler may destroy this animator outright.
    if (!self) return;
    // A handler may have destroyed the object; the remaining events are then dropped.
    if (i >= mFiring.size() || !gameObject() || gameObject()->isDestroyed()) break;
    gameObject()->sendMessage(mFiring[i].message, mFiring[i].event->parameter);
  }
  mDelivering = false;
  mFiring.clear();
}

void Animator::update(float dt) {
  if (!mController) return;
  // It also keeps the clips that the event pointers in mFiring lead to while handlers run.
  auto keepAlive = mController;  // a handler or override swap must not free it mid-update
  if (!mBound) rebind();
  // The animator's speed scales fades as well as clips.
  dt *= mSpeed;
  const AnimatorController& g = *graph();
  for (int l = 0; l < layerCount(); ++l) {
    LayerRun& run = mLayers[l];
    // A layer at zero weight still advances and changes state, but its events stay silent.
    bool events = run.weight > 0;
    advance(l, run.current, dt, events);
    if (run.fading) {
      advance(l, run.next, dt, events);
      run.fadeElapsed += std::max(dt, 0.0f);
      // The incoming state takes over with the time it has reached, so the motion goes on without
      // a jump.
      if (run.fadeElapsed >= run.fadeDuration) {
        run.current = run.next;
        run.fading = false;
      }
    }
    // After the fade check, so a state that has just taken over can already leave again in this
    // update.
    evaluateTransitions(l);
  }
  // A second pass, so the pose shows the states as the transitions left them. Layers fold in
  // order, each over the result of those before it.
  for (int l = 0; l < layerCount(); ++l) {
    const LayerRun& run = mLayers[l];
    const auto& states = g.layers()[l].states;
    if (run.fading) {
      float w = transitionProgress(l);
      if (run.current.state >= 0) contribute(states[run.current.state], run.current, 1 - w);
      contribute(states[run.next.state], run.next, w);
    } else if (run.current.state >= 0) {
      contribute(states[run.current.state], run.current, 1);
    }
    foldLayer(run.weight);
  }
  applyPose();
  // Last, because a handler may change the controller or destroy this animator; no member may be
  // touched after it.
  fireEvents();
}

}  // namespace gs
