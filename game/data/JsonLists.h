#pragma once
// Small helpers over the save's JSON nodes (lists of gun ids, texts). For .cpp files only.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/data/TextValue.h"

namespace JsonLists {

// The text form of a string or number cell: the string's own text, a number's shortest
// decimal text (100 for 100.0). False for every other kind.
inline bool scalarText(const nlohmann::json& v, std::string& out) {
  switch (v.type()) {
    case nlohmann::json::value_t::string: out = v.get<std::string>(); return true;
    case nlohmann::json::value_t::number_integer: out = std::to_string(v.get<int64_t>()); return true;
    case nlohmann::json::value_t::number_unsigned: out = std::to_string(v.get<uint64_t>()); return true;
    case nlohmann::json::value_t::number_float: out = TextValue::doubleText(v.get<double>()); return true;
    default: return false;
  }
}

// An element read as a whole number through its text form (7, 7.0 and "7" alike); false if not.
inline bool intOf(const nlohmann::json& v, int& out) {
  std::string text;
  return scalarText(v, text) && TextValue::parseInt(text, out);
}

inline std::vector<int> ints(const nlohmann::json* node) {
  std::vector<int> out;
  if (!node || !node->is_array()) return out;
  for (const auto& v : *node) {
    int i = 0;
    if (intOf(v, i)) out.push_back(i);
  }
  return out;
}

inline bool containsInt(const nlohmann::json* node, int value) {
  if (!node || !node->is_array()) return false;
  for (const auto& v : *node) {
    int i = 0;
    if (intOf(v, i) && i == value) return true;
  }
  return false;
}

inline void removeInt(nlohmann::json& node, int value) {
  if (!node.is_array()) return;
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& v : node) {
    int i = 0;
    if (!(intOf(v, i) && i == value)) kept.push_back(v);
  }
  node = std::move(kept);
}

// A copy of an array node; an empty array when it is absent or not an array.
inline nlohmann::json arrayCopy(const nlohmann::json* node) {
  return node && node->is_array() ? *node : nlohmann::json::array();
}

}  // namespace JsonLists
