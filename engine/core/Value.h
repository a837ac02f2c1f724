#pragma once
// Loose payloads for events, messages and panel parameters: none, bool, int, float, string,
// a list of values, or a checked reference to a game object.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"

namespace gs {

class GameObject;

class Value {
 public:
  enum class Kind { None, Bool, Int, Float, String, List, Object };
  using List = std::vector<Value>;

  Value() = default;
  Value(bool v) : mData(v) {}
  Value(int v) : mData(v) {}
  Value(int64_t v) : mData(static_cast<int>(v)) {}
  Value(float v) : mData(v) {}
  // Doubles beyond a float are held at the float's largest value (NaN stays NaN).
  Value(double v);
  Value(const char* v) : mData(std::string(v)) {}
  Value(std::string v) : mData(std::move(v)) {}
  Value(List v) : mData(std::move(v)) {}
  Value(GameObject* obj);
  Value(Ref<GameObject> obj);

  template <class... Args>
  static Value list(Args&&... args) { return Value(List{Value(std::forward<Args>(args))...}); }

  Kind kind() const { return static_cast<Kind>(mData.index()); }
  bool isNone() const { return kind() == Kind::None; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isInt() const { return kind() == Kind::Int; }
  bool isFloat() const { return kind() == Kind::Float; }
  bool isNumber() const { return isInt() || isFloat(); }
  bool isString() const { return kind() == Kind::String; }
  bool isList() const { return kind() == Kind::List; }
  bool isObject() const { return kind() == Kind::Object; }

  // Checked accessors: a value of another kind gives the fallback (numbers convert).
  bool asBool(bool fallback = false) const;
  int asInt(int fallback = 0) const;
  float asFloat(float fallback = 0) const;
  std::string asString(const std::string& fallback = {}) const;
  GameObject* asObject() const;
  const List& asList() const;

  // List access: index out of range or not a list gives a none value.
  size_t size() const { return isList() ? std::get<List>(mData).size() : 0; }
  const Value& operator[](size_t i) const;

  static const char* kindName(Kind k);
  // A short human-readable form for logs.
  std::string describe() const;

 private:
  std::variant<std::monostate, bool, int, float, std::string, List, Ref<GameObject>> mData;
};

}  // namespace gs
