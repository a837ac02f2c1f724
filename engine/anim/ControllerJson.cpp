/*
 * Builds an animator graph from JSON text. A short-lived reader walks the document and adds to the
 * controller in dependency order: inline clip data, parameters, then each layer with its states,
 * default state and transitions. Later entries refer to earlier ones by name, and the reader
 * checks those names and turns parameters into indices as it goes. Clips named by a string are
 * built on first use and shared after that. Faults are thrown with the place they were found, and
 * fromJson turns them into null and a message.
 */
#include <map>
#include <stdexcept>

#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Str.h"
#include "engine/io/JsonRead.h"
#include "engine/io/Resources.h"

namespace gs {

using nlohmann::json;

namespace {

// Fills a controller it does not own and keeps a plain pointer to the resources, so it must not
// outlive either. It is meant for one read() per object, as the clip maps are not cleared between
// reads.
class ControllerReader {
 public:
  ControllerReader(AnimatorController& c, Resources* resources) : mController(c), mResources(resources) {}

  void read(const json& j) {
    if (!j.is_object()) anim::formatError("the controller must be an object");
    if (auto it = j.find("clips"); it != j.end()) {
      if (!it->is_object()) anim::formatError("\"clips\" must be an object of name: clip");
      // Only the JSON is kept here; clip() parses an entry when a state first names it. An entry
      // that no state uses is therefore never checked, and a mistake in it goes unreported.
      for (auto c = it->begin(); c != it->end(); ++c) mClipData[c.key()] = c.value();
    }
    // Parameters come before layers because blend states and conditions look them up by name and
    // need their types.
    if (const json* ps = jsonread::find(j, "parameters"))
      for (size_t i = 0; i < jsonread::array(*ps, "\"parameters\"").size(); ++i) readParameter((*ps)[i], i);
    const json& layers = jsonread::required(j, "layers", "the controller");
    if (!layers.is_array() || layers.empty()) anim::formatError("\"layers\" must be a non-empty array");
    for (size_t i = 0; i < layers.size(); ++i) readLayer(layers[i], i);
  }

 private:
  void readParameter(const json& p, size_t index) {
    std::string where = str("parameter ", index);
    std::string name = jsonread::text(jsonread::required(p, "name", where), where + " name");
    std::string type = jsonread::text(jsonread::required(p, "type", where), where + " type");
    AnimatorParameterType t;
    if (type == "float") t = AnimatorParameterType::Float;
    else if (type == "int") t = AnimatorParameterType::Int;
    else if (type == "bool") t = AnimatorParameterType::Bool;
    else if (type == "trigger") t = AnimatorParameterType::Trigger;
    else anim::formatError(where + " \"" + name + "\": type \"" + type + "\" is not float, int, bool or trigger");
    // Lookups by name give a single index, so a second parameter of the same name could not be
    // told apart in blends and conditions.
    if (mController.findParameter(name) >= 0) anim::formatError(where + ": \"" + name + "\" is declared twice");
    float def = 0;
    // Defaults travel as a float whatever the parameter type: true becomes 1, false 0, and a
    // missing default 0. A bool may thus also be written as a number.
    if (const json* d = jsonread::find(p, "default"))
      def = d->is_boolean() ? (d->get<bool>() ? 1.0f : 0.0f) : jsonread::floatNumber(*d, where + " default");
    mController.addParameter(name, t, def);
  }

  // Finds or builds the clip a state refers to. An object is parsed afresh on each use, with
  // `where` as its fallback name. A string is looked up among clips already built, then in the
  // "clips" section, then as a resource path, so an inline entry hides a resource of the same
  // name.
  std::shared_ptr<AnimationClip> clip(const json& ref, const std::string& where) {
    if (ref.is_object()) return anim::clipFromJson(ref, where);
    if (!ref.is_string()) anim::formatError(where + ": a clip is a name, a resource path or an object");
    std::string name = ref.get<std::string>();
    if (auto it = mClips.find(name); it != mClips.end()) return it->second;
    std::shared_ptr<AnimationClip> c;
    if (auto d = mClipData.find(name); d != mClipData.end()) {
      // A string entry is an alias: with "walk": "anim/hero_walk", the name "walk" loads that
      // resource. The target goes straight to load(), so an alias cannot point at another entry of
      // "clips".
      c = d->second.is_string() ? load(d->second.get<std::string>(), where) : anim::clipFromJson(d->second, name);
    } else {
      c = load(name, where);
    }
    // Reached only with a real clip, since load() and clipFromJson throw on failure; the map never
    // remembers a null.
    mClips[name] = c;
    return c;
  }

  std::shared_ptr<AnimationClip> load(const std::string& path, const std::string& where) {
    // Without resources each path fails here, which is how a controller with only inline clips can
    // do without them.
    std::shared_ptr<AnimationClip> c = mResources ? mResources->load<AnimationClip>(path) : nullptr;
    if (!c) anim::formatError(where + ": clip \"" + path + "\" is neither inline nor a loadable resource");
    return c;
  }

  void readLayer(const json& l, size_t index) {
    jsonread::object(l, str("layer ", index));
    std::string name = jsonread::textOr(l, "name", str("Layer", index), str("layer ", index));
    std::string where = "layer \"" + name + "\"";
    // The layer is added before its contents are read, because states and transitions are then
    // added and looked up through its index.
    int layer = mController.addLayer(name, jsonread::floatOr(l, "weight", 1.0f, where));
    if (jsonread::textOr(l, "blending", "override", where) != "override")
      anim::formatError(where + ": only \"override\" blending is supported");
    const json& states = jsonread::required(l, "states", where);
    if (!states.is_array() || states.empty()) anim::formatError(where + ": \"states\" must be a non-empty array");
    // All states are read before the default state and the transitions, so a transition may lead
    // to a state listed after its source.
    for (const json& s : states) readState(layer, s, where);
    // Without this field the layer keeps index 0, its first state, which exists because an empty
    // state list was refused above.
    if (auto d = l.find("defaultState"); d != l.end()) {
      std::string def = jsonread::text(*d, where + " defaultState");
      if (mController.layers()[layer].findState(def) < 0)
        anim::formatError(where + ": default state \"" + def + "\" does not exist");
      mController.setDefaultState(layer, def);
    }
    if (const json* t = jsonread::find(l, "transitions"))
      for (size_t i = 0; i < jsonread::array(*t, where + " transitions").size(); ++i) readTransition(layer, (*t)[i], str(where, " transition ", i));
  }

  void readState(int layer, const json& s, const std::string& layerWhere) {
    std::string name = jsonread::text(jsonread::required(s, "name", layerWhere + " state"), layerWhere + " state name");
    std::string where = layerWhere + " state \"" + name + "\"";
    if (mController.layers()[layer].findState(name) >= 0) anim::formatError(where + " is declared twice");
    // Points into the layer's state vector, where adding another state may move it. It is used
    // only until the speed is set below.
    AnimatorState* state;
    // "blend" wins when a state has both fields; with neither, the state plays no clip.
    if (auto b = s.find("blend"); b != s.end()) {
      std::string param = jsonread::text(jsonread::required(*b, "parameter", where + " blend"), where + " blend parameter");
      int p = mController.findParameter(param);
      if (p < 0 || mController.parameters()[p].type != AnimatorParameterType::Float)
        anim::formatError(where + ": blend parameter \"" + param + "\" is not a float parameter");
      std::vector<BlendChild> children;
      for (const json& c : jsonread::array(jsonread::required(*b, "children", where + " blend"), where + " blend children"))
        children.push_back({clip(jsonread::required(c, "clip", where + " blend child"), where),
                            jsonread::floatNumber(jsonread::required(c, "threshold", where + " blend child"),
                                                  where + " blend child threshold")});
      if (children.empty()) anim::formatError(where + ": a blend needs children");
      state = &mController.addBlendState(layer, name, param, std::move(children));
    } else if (auto c = s.find("clip"); c != s.end()) {
      state = &mController.addState(layer, name, clip(*c, where));
    } else {
      state = &mController.addState(layer, name);
    }
    state->speed = jsonread::floatOr(s, "speed", 1.0f, where);
  }

  void readTransition(int layer, const json& t, const std::string& where) {
    std::string from = jsonread::textOr(t, "from", "any", where);
    std::string to = jsonread::text(jsonread::required(t, "to", where), where + " to");
    const AnimatorLayer& l = mController.layers()[layer];
    // "any" is the wildcard here and in addTransition, so a state with that name cannot be picked
    // as a source.
    if (from != "any" && l.findState(from) < 0) anim::formatError(where + ": state \"" + from + "\" does not exist");
    if (l.findState(to) < 0) anim::formatError(where + ": state \"" + to + "\" does not exist");
    // A reference into the layer's transition vector, good until the next addTransition.
    // readCondition only reads the controller, so it stays valid below.
    AnimatorTransition& tr = mController.addTransition(layer, from, to);
    // The field's presence is the switch: "exitTime": 0 still turns the exit time on, while
    // leaving it out keeps it off.
    if (const json* e = jsonread::find(t, "exitTime")) {
      tr.hasExitTime = true;
      tr.exitTime = jsonread::floatNumber(*e, where + " exitTime");
    }
    tr.duration = jsonread::floatOr(t, "duration", 0.0f, where);
    // With false, a duration of 0.25 out of a 2 second source state means a 0.5 second fade.
    tr.fixedDuration = jsonread::boolOr(t, "fixedDuration", true, where);
    tr.offset = jsonread::floatOr(t, "offset", 0.0f, where);
    tr.canTransitionToSelf = jsonread::boolOr(t, "canTransitionToSelf", false, where);
    if (const json* cs = jsonread::find(t, "conditions"))
      for (const json& c : jsonread::array(*cs, where + " conditions")) tr.conditions.push_back(readCondition(c, where));
    // Nothing would say when such a transition is due. An empty "conditions" list counts as none.
    if (tr.conditions.empty() && !tr.hasExitTime)
      anim::formatError(where + ": a transition needs conditions or an exit time");
  }

  AnimatorCondition readCondition(const json& c, const std::string& where) {
    std::string param = jsonread::text(jsonread::required(c, "parameter", where + " condition"), where + " condition parameter");
    int p = mController.findParameter(param);
    if (p < 0) anim::formatError(where + ": parameter \"" + param + "\" does not exist");
    std::string mode = jsonread::textOr(c, "mode", "if", where + " condition");
    ConditionMode m;
    if (mode == "if") m = ConditionMode::If;
    else if (mode == "ifNot") m = ConditionMode::IfNot;
    else if (mode == "greater") m = ConditionMode::Greater;
    else if (mode == "less") m = ConditionMode::Less;
    else if (mode == "equals") m = ConditionMode::Equals;
    else if (mode == "notEqual") m = ConditionMode::NotEqual;
    else anim::formatError(where + ": condition mode \"" + mode + "\" is unknown");
    auto type = mController.parameters()[p].type;
    bool boolish = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    bool isIf = m == ConditionMode::If || m == ConditionMode::IfNot;
    // Bools and triggers take only if and ifNot, numbers only the comparisons. An int with "if"
    // gives false != true and is refused; as "if" is the default mode, a numeric condition must
    // spell out its mode.
    if (boolish != isIf) anim::formatError(where + ": mode \"" + mode + "\" does not fit parameter \"" + param + "\"");
    if (type == AnimatorParameterType::Trigger && m == ConditionMode::IfNot)
      anim::formatError(where + ": a trigger only takes \"if\"");
    // Exact equality is unreliable for a float that is computed or blended; ints may use all four
    // comparisons.
    if (type == AnimatorParameterType::Float && (m == ConditionMode::Equals || m == ConditionMode::NotEqual))
      anim::formatError(where + ": float parameter \"" + param + "\" takes only greater or less");
    return {p, m, jsonread::floatOr(c, "threshold", 0.0f, where + " condition")};
  }

  AnimatorController& mController;
  Resources* mResources;
  std::map<std::string, json> mClipData;
  // Keyed by the string a state used, which may be a "clips" name or a resource path.
  std::map<std::string, std::shared_ptr<AnimationClip>> mClips;
};

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const std::string& text, const std::string& name,
                                                                 Resources* resources, std::string* error) {
  json j;
  jsonread::ParseFailure failure;
  if (!jsonread::parse(text, j, failure)) {
    if (error) *error = "not valid JSON: " + failure.message;
    return nullptr;
  }
  auto controller = std::make_shared<AnimatorController>(name);
  try {
    ControllerReader(*controller, resources).read(j);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    // The partly filled controller is dropped here with its last shared_ptr.
    return nullptr;
  }
  return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::loadResource(Resources& resources, const std::string& path) {
  auto text = resources.readText(path, ".json");
  if (!text) return nullptr;
  std::string error;
  // The last path element becomes the controller's name, and `resources` is passed on so that
  // clips given by path can load.
  auto c = fromJson(*text, anim::lastPathElement(path), &resources, &error);
  if (!c) Log::error(str("AnimatorController: ", resources.fullPath(path, ".json"), ": ", error));
  return c;
}

}  // namespace gs
