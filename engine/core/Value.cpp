/*
 * Implements the conversions and checked reads of a loosely typed value. The accessors switch on
 * kind(), which is the variant's index cast to Kind, so the enum and the variant's alternatives
 * must keep the same order. A mismatch of kind yields a fallback, null or a shared empty object
 * instead of an exception.
 */
#include "engine/core/Value.h"

#include <limits>
#include <sstream>

#include "engine/core/GameObject.h"

namespace gs {

// Clamps before the cast, because a double outside float's range has no defined conversion: 1e300
// becomes about 3.4e38. NaN fails both comparisons and passes through.
Value::Value(double v) {
  const double limit = static_cast<double>(std::numeric_limits<float>::max());
  mData = static_cast<float>(v > limit ? limit : v < -limit ? -limit : v);
}

Value::Value(GameObject* obj) : mData(Ref<GameObject>(obj)) {}
Value::Value(Ref<GameObject> obj) : mData(std::move(obj)) {}

// Kinds other than Bool and Int, Float included, give the fallback.
bool Value::asBool(bool fallback) const {
  switch (kind()) {
    case Kind::Bool: return std::get<bool>(mData);
    case Kind::Int: return std::get<int>(mData) != 0;
    default: return fallback;
  }
}

// Floats are cut toward zero: 2.9 gives 2, -2.9 gives -2.
int Value::asInt(int fallback) const {
  switch (kind()) {
    case Kind::Int: return std::get<int>(mData);
    case Kind::Float: return static_cast<int>(std::get<float>(mData));
    case Kind::Bool: return std::get<bool>(mData) ? 1 : 0;
    default: return fallback;
  }
}

// Ints beyond 2^24 may round: 16777217 reads as 16777216. A Bool gives the fallback here, unlike
// in asInt.
float Value::asFloat(float fallback) const {
  switch (kind()) {
    case Kind::Float: return std::get<float>(mData);
    case Kind::Int: return static_cast<float>(std::get<int>(mData));
    default: return fallback;
  }
}

std::string Value::asString(const std::string& fallback) const {
  return isString() ? std::get<std::string>(mData) : fallback;
}

// Null means either another kind or an object that is gone.
GameObject* Value::asObject() const { return isObject() ? std::get<Ref<GameObject>>(mData).get() : nullptr; }

const Value::List& Value::asList() const {
  static const List empty;
  return isList() ? std::get<List>(mData) : empty;
}

// The static none lets lookups chain: v[2][0] ends in none even if v[2] is absent.
const Value& Value::operator[](size_t i) const {
  static const Value none;
  if (!isList()) return none;
  const auto& l = std::get<List>(mData);
  return i < l.size() ? l[i] : none;
}

const char* Value::kindName(Kind k) {
  switch (k) {
    case Kind::None: return "none";
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::String: return "string";
    case Kind::List: return "list";
    case Kind::Object: return "object";
  }
  return "?";
}

// Lists recurse, so a list of 1 and "a" reads [1, "a"].
std::string Value::describe() const {
  std::ostringstream out;
  switch (kind()) {
    case Kind::None: out << "none"; break;
    case Kind::Bool: out << (std::get<bool>(mData) ? "true" : "false"); break;
    case Kind::Int: out << std::get<int>(mData); break;
    case Kind::Float: out << std::get<float>(mData); break;
    case Kind::String: out << '"' << std::get<std::string>(mData) << '"'; break;
    case Kind::List: {
      out << '[';
      const auto& l = std::get<List>(mData);
      for (size_t i = 0; i < l.size(); ++i) out << (i ? ", " : "") << l[i].describe();
      out << ']';
      break;
    }
    case Kind::Object: {
      GameObject* o = asObject();
      out << "object(" << (o ? o->name() : std::string("destroyed")) << ')';
      break;
    }
  }
  return out.str();
}

}  // namespace gs
