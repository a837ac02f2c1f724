/*
 * Parses rig text into a RigFile, giving up at the first fault with a message that says where it
 * is. parseRig checks the document and its head fields, then passes each list entry to readPart,
 * which pulls typed fields through a Reader that carries the current place for messages. A part is
 * appended after its parent and name have been checked against those before it, which keeps
 * parents ahead of children and names unique.
 */
#include "engine/template/RigFile.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace gs {
namespace {
using Json = nlohmann::json;

// Reads fields of one object, remembering the first fault with where it was.
struct Reader {
  const std::string& source;
  std::string& error;
  std::string at;  // "part \"head\"" or "the rig"

  // Returns false so that a reader can write `return fail(...)` and stop a chain of && reads. A
  // message reads like: rigs/man.json: part "head": "pivot" is missing.
  bool fail(const std::string& field, const std::string& what) {
    if (error.empty()) error = source + ": " + at + ": \"" + field + "\" " + what;
    return false;
  }
  // An absent optional field leaves `out` untouched, so the default from the struct stands. The
  // other readers follow the same rule.
  bool text(const Json& o, const char* key, std::string& out, bool required) {
    auto it = o.find(key);
    if (it == o.end()) return required ? fail(key, "is missing") : true;
    if (!it->is_string()) return fail(key, "must be a string");
    out = it->get<std::string>();
    return true;
  }
  bool number(const Json& o, const char* key, double& out, bool required) {
    auto it = o.find(key);
    if (it == o.end()) return required ? fail(key, "is missing") : true;
    if (!it->is_number()) return fail(key, "must be a number");
    out = it->get<double>();
    if (!std::isfinite(out)) return fail(key, "is out of range");
    return true;
  }
  bool integer(const Json& o, const char* key, int& out, bool required) {
    // Starting from the current value lets an absent key pass through unchanged: facing -1 becomes
    // -1.0 and then -1 again.
    double v = out;
    if (!number(o, key, v, required)) return false;
    // The range is tested before the cast, because converting a double outside int's range is
    // undefined. 2.0 is accepted as 2; 2.5 is refused.
    if (v != std::floor(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      return fail(key, "must be a whole number in range");
    out = static_cast<int>(v);
    return true;
  }
  bool point(const Json& o, const char* key, RigPoint& out, bool required) {
    auto it = o.find(key);
    if (it == o.end()) return required ? fail(key, "is missing") : true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
      return fail(key, "must be [x, y]");
    out = {(*it)[0].get<double>(), (*it)[1].get<double>()};
    if (!std::isfinite(out.x) || !std::isfinite(out.y)) return fail(key, "is out of range");
    return true;
  }
};

bool readPart(Reader& r, const Json& p, RigPart& part) {
  if (!p.is_object()) return r.fail("parts", "must hold objects");
  // The name is read first so that later messages can say which part is at fault.
  if (!r.text(p, "name", part.name, true)) return false;
  r.at = "part \"" + part.name + "\"";
  bool ok = r.text(p, "parent", part.parent, false) && r.point(p, "position", part.position, true) &&
            r.number(p, "rotation", part.rotation, false) && r.integer(p, "order", part.order, false);
  if (!ok) return false;
  // Giving a size is what marks a part as having pictures, and it makes the pivot mandatory.
  // Without a size, a pivot is not read.
  if (p.contains("size")) {
    part.hasPicture = true;
    if (!r.point(p, "size", part.size, true) || !r.point(p, "pivot", part.pivot, true)) return false;
  }
  auto layers = p.find("layers");
  if (layers == p.end()) return true;
  if (!layers->is_object()) return r.fail("layers", "must be an object");
  for (auto it = layers->begin(); it != layers->end(); ++it) {
    if (!it->is_object()) return r.fail("layers", "must hold objects");
    RigLayer l;
    if (!r.integer(*it, "slot", l.slot, true) || !r.text(*it, "folder", l.folder, true) ||
        !r.integer(*it, "order", l.order, true))
      return false;
    part.layers[it.key()] = l;
  }
  return true;
}

}  // namespace

// The pointer leads into `parts` and becomes invalid when that vector grows.
const RigPart* RigFile::find(const std::string& name) const {
  for (const RigPart& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

std::optional<RigFile> parseRig(const std::string& text, const std::string& source, std::string& error) {
  error.clear();
  // With exceptions switched off, malformed text yields a discarded value instead of a throw.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = source + ": not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = source + ": a rig must be an object";
    return std::nullopt;
  }
  Reader r{source, error, "the rig"};
  RigFile rig;
  bool ok = r.text(doc, "figure", rig.figure, true) && r.text(doc, "folder", rig.folder, true) &&
            r.number(doc, "pixelsPerUnit", rig.pixelsPerUnit, false) && r.integer(doc, "facing", rig.facing, false);
  auto parts = doc.find("parts");
  if (ok && (parts == doc.end() || !parts->is_array())) ok = r.fail("parts", "must be a list");
  if (!ok) return std::nullopt;
  for (const Json& p : *parts) {
    RigPart part;
    // Without this reset, a fault in the next entry's name would be blamed on the previous part.
    r.at = "the rig";
    if (!readPart(r, p, part)) return std::nullopt;
    // The part itself is not in the list yet, so one that names itself as parent is refused here
    // too.
    if (!part.parent.empty() && !rig.find(part.parent)) {
      error = source + ": part \"" + part.name + "\" hangs on \"" + part.parent + "\", which comes later or is missing";
      return std::nullopt;
    }
    if (rig.find(part.name)) {
      error = source + ": part \"" + part.name + "\" is named twice";
      return std::nullopt;
    }
    rig.parts.push_back(std::move(part));
  }
  return rig;
}

}  // namespace gs
