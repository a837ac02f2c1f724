/*
 * Turns JSON text into a document and reads typed values out of it, with faults described in
 * words. During a parse the library's events pass through a tracker that forwards them to the DOM
 * builder and keeps a stack of the open containers, which becomes the path of a fault. The readers
 * work in layers: a field is looked up by key, named from its place, then handed to a value reader
 * that throws JsonReadError on the wrong kind. A fallback stands in for an absent field only, so a
 * field holding null still throws.
 */
#include "engine/io/JsonRead.h"

#include <cmath>

#include "engine/core/Str.h"

namespace gs::jsonread {

using nlohmann::json;

namespace {

// The library's DOM builder, plus the path of the value being read, so that a failure (a
// number beyond a double, a stray comma) can say which element it is in.
class PathTrackingSax {
 public:
  explicit PathTrackingSax(json& root) : mDom(root, false) {}

  bool null() { return value() && mDom.null(); }
  bool boolean(bool v) { return value() && mDom.boolean(v); }
  bool number_integer(json::number_integer_t v) { return value() && mDom.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return value() && mDom.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return value() && mDom.number_float(v, s); }
  bool string(json::string_t& v) { return value() && mDom.string(v); }
  bool binary(json::binary_t& v) { return value() && mDom.binary(v); }
  // The object is itself a value of its parent, so value() must count it before its own frame goes
  // on the stack; afterwards the count would go to the wrong frame. Arrays do the same, and their
  // index starts at -1 so that the first element makes it 0.
  bool start_object(std::size_t n) {
    if (!value()) return false;
    mFrames.push_back({false, -1, {}});
    return mDom.start_object(n);
  }
  bool key(json::string_t& k) {
    if (!mFrames.empty()) mFrames.back().key = k;
    return mDom.key(k);
  }
  bool end_object() {
    if (!mFrames.empty()) mFrames.pop_back();
    return mDom.end_object();
  }
  bool start_array(std::size_t n) {
    if (!value()) return false;
    mFrames.push_back({true, -1, {}});
    return mDom.start_array(n);
  }
  bool end_array() {
    if (!mFrames.empty()) mFrames.pop_back();
    return mDom.end_array();
  }
  // Turns the open frames into a path, outermost first. For {"datas": [1, [2, 3, 1e400]]} the
  // frames hold the key "datas", index 1 and index 1; only the last is raised by one, giving
  // {"datas", "1", "2"}. An object contributes the last key read. Returning false stops the parse.
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
    mFailed = true;
    mMessage = ex.what();
    // The library's own text starts with "[json.exception....] "; the rest is what went wrong.
    if (auto close = mMessage.find("] "); close != std::string::npos) mMessage = mMessage.substr(close + 2);
    (void)token;
    mPosition = position;
    for (const Frame& f : mFrames) {
      // The faulty value was not delivered: in an array it is the one after the last counted.
      if (f.array) mPath.push_back(std::to_string(&f == &mFrames.back() ? f.index + 1 : f.index));
      else mPath.push_back(f.key);
    }
    return false;
  }

  bool failed() const { return mFailed; }
  const std::string& message() const { return mMessage; }
  std::size_t position() const { return mPosition; }
  std::vector<std::string>& path() { return mPath; }

 private:
  struct Frame {
    bool array;
    long long index;
    std::string key;
  };
  // Counts a value in the innermost open container if that is an array; in an object the key
  // already marks the place. The result is true in every case, so that the call can lead the &&
  // chains above.
  bool value() {
    if (!mFrames.empty() && mFrames.back().array) ++mFrames.back().index;
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<json> mDom;
  std::vector<Frame> mFrames;
  bool mFailed = false;
  std::string mMessage;
  std::size_t mPosition = 0;
  std::vector<std::string> mPath;
};

std::string lineAndColumn(std::string_view text, std::size_t position) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < position && i < text.size(); ++i) {
    if (text[i] == '\n') ++line, column = 1;
    else ++column;
  }
  return str("line ", line, ", column ", column);
}

}  // namespace

bool parse(std::string_view text, json& out, ParseFailure& failure) {
  out = json();
  PathTrackingSax sax(out);
  bool ok = false;
  try {
    // The two flags demand that nothing but whitespace follows the value, and that comments count
    // as errors.
    ok = json::sax_parse(text.begin(), text.end(), &sax, json::input_format_t::json, true, false);
  } catch (const json::exception& e) {  // the DOM builder is told not to throw; kept as a guard
    failure.message = e.what();
    return false;
  }
  if (ok && !sax.failed()) return true;
  // Syntax errors say their line and column themselves; a number beyond a double does not.
  failure.message = startsWith(sax.message(), "parse error")
                        ? sax.message()
                        : str(lineAndColumn(text, sax.position()), ": ", sax.message());
  failure.path = std::move(sax.path());
  return false;
}

// A part made only of digits is taken for an index, so an object key "7" under "guns" also reads
// as "guns[7]".
std::string pathText(const std::vector<std::string>& path) {
  if (path.empty()) return "the top level";
  std::string out;
  for (const std::string& p : path) {
    bool index = !p.empty() && p.find_first_not_of("0123456789") == std::string::npos;
    out += index ? "[" + p + "]" : (out.empty() ? p : "." + p);
  }
  return out;
}

const char* kindOf(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    default: return "binary data";
  }
}

namespace {
[[noreturn]] void wrongKind(const json& v, const std::string& what, const char* wanted) {
  throw JsonReadError(str(what, " must be ", wanted, ", not ", kindOf(v)));
}
}  // namespace

double number(const json& v, const std::string& what) {
  if (!v.is_number()) wrongKind(v, what, "a number");
  return v.get<double>();
}

// Reads as double first: 1e39 fits a double but not a float, whose limit is about 3.4e38, and is
// reported instead of turning into infinity.
float floatNumber(const json& v, const std::string& what) {
  auto f = finiteFloat(number(v, what));
  if (!f) throw JsonReadError(str(what, ": ", v.dump(), " is out of range"));
  return *f;
}

long long wholeNumber(const json& v, const std::string& what, long long min, long long max) {
  if (!v.is_number()) wrongKind(v, what, "a whole number");
  std::optional<long long> n;
  if (v.is_number_integer()) {
    n = v.get<long long>();
  } else if (v.is_number_unsigned()) {
    if (v.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
      n = static_cast<long long>(v.get<unsigned long long>());
  } else {
    double d = v.get<double>();
    // 3.0 equals its truncation and goes on as 3; 2.5 truncates to 2 and is refused.
    if (d != std::trunc(d)) throw JsonReadError(str(what, " must be a whole number, not ", v.dump()));
    n = wholeNumberAs<long long>(d);
  }
  if (!n || *n < min || *n > max)
    throw JsonReadError(str(what, ": ", v.dump(), " is out of range (", min, " to ", max, ")"));
  return *n;
}

// The cast loses nothing, because the result already lies between two int bounds.
int intNumber(const json& v, const std::string& what, int min, int max) {
  return static_cast<int>(wholeNumber(v, what, min, max));
}

bool boolean(const json& v, const std::string& what) {
  if (!v.is_boolean()) wrongKind(v, what, "true or false");
  return v.get<bool>();
}

std::string text(const json& v, const std::string& what) {
  if (!v.is_string()) wrongKind(v, what, "a string");
  return v.get<std::string>();
}

// Returns the reference it was given, so the result lives only as long as the document it came
// from.
const json& array(const json& v, const std::string& what) {
  if (!v.is_array()) wrongKind(v, what, "an array");
  return v;
}

const json& object(const json& v, const std::string& what) {
  if (!v.is_object()) wrongKind(v, what, "an object");
  return v;
}

std::string fieldName(const std::string& where, const char* key) { return str(where, " \"", key, "\""); }

// Gives null for a value that is not an object too, so the fallback readers below then return
// their fallback without an error. A field whose value is null counts as found.
const json* find(const json& o, const char* key) {
  if (!o.is_object()) return nullptr;
  auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

// The kind check comes first, so that a non-object is reported as such and not as a missing key.
const json& required(const json& o, const char* key, const std::string& where) {
  object(o, where);
  const json* v = find(o, key);
  if (!v) throw JsonReadError(str(where, ": \"", key, "\" is missing"));
  return *v;
}

float floatOr(const json& o, const char* key, float fallback, const std::string& where) {
  const json* v = find(o, key);
  return v ? floatNumber(*v, fieldName(where, key)) : fallback;
}

int intOr(const json& o, const char* key, int fallback, const std::string& where) {
  const json* v = find(o, key);
  return v ? intNumber(*v, fieldName(where, key)) : fallback;
}

bool boolOr(const json& o, const char* key, bool fallback, const std::string& where) {
  const json* v = find(o, key);
  return v ? boolean(*v, fieldName(where, key)) : fallback;
}

std::string textOr(const json& o, const char* key, const std::string& fallback, const std::string& where) {
  const json* v = find(o, key);
  return v ? text(*v, fieldName(where, key)) : fallback;
}

}  // namespace gs::jsonread
