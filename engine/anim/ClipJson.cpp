// Clip files:
// {"length": 1.0, "loop": true, "frameRate": 30,
//  "curves": [{"path": "leg", "property": "localEulerAngles.z", "keys": [[0, -20], [0.5, 20], [1, -20]],
//              "interpolation": "linear"}],
//  "sprites": [{"path": "head", "keys": [[0, "texture/head1"], [0.5, "texture/head2"]]}],
//  "events": [{"time": 0.25, "function": "onFrameEvent", "string": "23|5|30|walk1"}]}
#include <stdexcept>

#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/Str.h"
#include "engine/io/JsonRead.h"
#include "engine/io/Resources.h"

namespace gs {

using nlohmann::json;

// Ends a parse by throwing. The fromJson functions of clips and controllers catch it, copy the
// text to `error` and return null, so callers never get a half-built object. It must not return:
// interpolationOf has no value to give after calling it.
void anim::formatError(const std::string& what) { throw std::runtime_error(what); }

static float number(const json& v, const std::string& where) { return jsonread::floatNumber(v, where); }

// The elements of an optional list field; none when it is absent.
static const json& listOf(const json& j, const char* key, const std::string& where) {
  // Static because listOf returns a reference; a local empty array would be gone by the time the
  // caller loops over it.
  static const json kNone = json::array();
  const json* v = jsonread::find(j, key);
  return v ? jsonread::array(*v, jsonread::fieldName(where, key)) : kNone;
}

static AnimationCurve::Interpolation interpolationOf(const json& c, const std::string& where) {
  std::string mode = jsonread::textOr(c, "interpolation", "linear", where);
  if (mode == "linear") return AnimationCurve::Interpolation::Linear;
  if (mode == "constant") return AnimationCurve::Interpolation::Constant;
  if (mode == "hermite") return AnimationCurve::Interpolation::Hermite;
  anim::formatError(where + ": interpolation \"" + mode + "\" is not linear, constant or hermite");
}

// Throws at the first fault instead of returning null. ControllerReader relies on this when it
// stores the result without checking it.
std::shared_ptr<AnimationClip> anim::clipFromJson(const json& j, const std::string& name) {
  if (!j.is_object()) formatError("clip \"" + name + "\" must be an object");
  // A "name" in the JSON beats the `name` argument. The final name matters beyond messages, since
  // override controllers match clips by it.
  auto clip = std::make_shared<AnimationClip>(jsonread::textOr(j, "name", name, "clip \"" + name + "\""));
  const std::string at = "clip \"" + clip->name() + "\"";
  // Absent fields are skipped, which leaves whatever the AnimationClip constructor set.
  if (j.contains("length")) clip->setLength(number(j["length"], at + " length"));
  if (j.contains("loop")) clip->setLooping(jsonread::boolean(j["loop"], at + " loop"));
  if (j.contains("frameRate")) clip->setFrameRate(number(j["frameRate"], at + " frameRate"));

  {
    const json& curves = listOf(j, "curves", at);
    for (size_t i = 0; i < curves.size(); ++i) {
      // Positions in error messages count from zero, so the second entry is reported as "curve 1".
      std::string where = str(at, " curve ", i);
      const json& c = jsonread::object(curves[i], where);
      std::string path = jsonread::textOr(c, "path", std::string(), where);
      std::string property = jsonread::textOr(c, "property", std::string(), where);
      std::vector<Keyframe> keys;
      for (const json& k : jsonread::array(jsonread::required(c, "keys", where), where + " keys")) {
        // Two numbers leave both tangents at 0; four set them, so [0, 1, 2, 3] is time 0, value 1,
        // in tangent 2, out tangent 3. Three numbers are refused because one tangent would be
        // ambiguous.
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) formatError(where + ": a key is [time, value] or [time, value, in, out]");
        Keyframe key{number(k[0], where + " key time"), number(k[1], where + " key value"), 0, 0};
        if (k.size() == 4) {
          key.inTangent = number(k[2], where + " in tangent");
          key.outTangent = number(k[3], where + " out tangent");
        }
        keys.push_back(key);
      }
      // setCurve answers false for a property it does not accept. That fails the whole clip, so a
      // misspelt property is not silently dropped.
      if (!clip->setCurve(path, property, AnimationCurve(std::move(keys), interpolationOf(c, where))))
        formatError(where + ": unknown property \"" + property + "\"");
    }
  }
  {
    const json& tracks = listOf(j, "sprites", at);
    for (size_t i = 0; i < tracks.size(); ++i) {
      std::string where = str(at, " sprite track ", i);
      const json& s = jsonread::object(tracks[i], where);
      std::vector<SpriteKey> keys;
      for (const json& k : jsonread::array(jsonread::required(s, "keys", where), where + " keys")) {
        // The sprite stays a path in the key; this loop checks that it is a string, not that it
        // can be loaded.
        if (!k.is_array() || k.size() != 2 || !k[1].is_string()) formatError(where + ": a key is [time, \"sprite path\"]");
        SpriteKey key;
        key.time = number(k[0], where + " key time");
        key.path = k[1].get<std::string>();
        keys.push_back(std::move(key));
      }
      clip->setSpriteKeys(jsonread::textOr(s, "path", std::string(), where), std::move(keys));
    }
  }
  {
    const json& events = listOf(j, "events", at);
    for (size_t i = 0; i < events.size(); ++i) {
      std::string where = str(at, " event ", i);
      const json& e = jsonread::object(events[i], where);
      AnimationEvent ev;
      ev.time = number(jsonread::required(e, "time", where), where + " time");
      ev.function = jsonread::text(jsonread::required(e, "function", where), where + " function");
      if (ev.function.empty()) formatError(where + ": function is empty");
      // One parameter per event: "int" beats "float", which beats "string". An event with "int": 3
      // and "string": "x" carries 3, and one with none of them carries an empty string.
      if (e.contains("int")) ev.parameter = Value(jsonread::intNumber(e["int"], where + " int"));
      else if (e.contains("float")) ev.parameter = Value(number(e["float"], where + " float"));
      else ev.parameter = Value(jsonread::textOr(e, "string", std::string(), where));
      clip->addEvent(std::move(ev));
    }
  }
  return clip;
}

std::string anim::lastPathElement(const std::string& path) {
  auto slash = path.find_last_of('/');
  // "anim/hero/walk" gives "walk", a path without a slash comes back whole, and "anim/" gives an
  // empty string.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const std::string& text, const std::string& name,
                                                       std::string* error) {
  json j;
  jsonread::ParseFailure failure;
  // Syntax errors are reported through `failure`, while a wrong shape throws from clipFromJson
  // below. Both end as null plus a message, and `error` may be null.
  if (!jsonread::parse(text, j, failure)) {
    if (error) *error = "not valid JSON: " + failure.message;
    return nullptr;
  }
  try {
    return anim::clipFromJson(j, name);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

std::shared_ptr<AnimationClip> AnimationClip::loadResource(Resources& resources, const std::string& path) {
  auto text = resources.readText(path, ".json");
  // Unreadable text returns null with no message from here; only a file that was read but not
  // accepted is logged below.
  if (!text) return nullptr;
  std::string error;
  auto clip = fromJson(*text, anim::lastPathElement(path), &error);
  if (!clip) Log::error(str("AnimationClip: ", resources.fullPath(path, ".json"), ": ", error));
  return clip;
}

}  // namespace gs
