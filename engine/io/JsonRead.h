#pragma once
// Reading JSON that comes from outside (files, scripts, saves, sheets) so that nothing it holds
// can end the process: a parse that says where it failed, and field reads that check the type
// and the range and throw JsonReadError naming the field. Each reader catches JsonReadError at
// its entry point and turns it into its own error. Heavy: include from .cpp files only.
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Numbers.h"

namespace gs::jsonread {

class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ParseFailure {
  std::string message;            // "line 3, column 14: number overflow parsing '1e400'"
  std::vector<std::string> path;  // where the faulty value sits: {"datas", "3", "5"}
};

// Parses the whole text; never throws. On failure `out` holds what was read before the fault.
bool parse(std::string_view text, nlohmann::json& out, ParseFailure& failure);
// "datas[3][5]", "events[0].type"; "the top level" for an empty path.
std::string pathText(const std::vector<std::string>& path);

// The JSON type as a reader says it: "a number", "a string", "an object", ...
const char* kindOf(const nlohmann::json& value);

// Values, `what` naming them in errors ("s.json event 2 \"frame\"").
double number(const nlohmann::json& value, const std::string& what);
float floatNumber(const nlohmann::json& value, const std::string& what);  // finite, within float
long long wholeNumber(const nlohmann::json& value, const std::string& what, long long min, long long max);
int intNumber(const nlohmann::json& value, const std::string& what,
              int min = std::numeric_limits<int>::lowest(), int max = std::numeric_limits<int>::max());
bool boolean(const nlohmann::json& value, const std::string& what);
std::string text(const nlohmann::json& value, const std::string& what);
const nlohmann::json& array(const nlohmann::json& value, const std::string& what);
const nlohmann::json& object(const nlohmann::json& value, const std::string& what);

// Fields of an object, `where` naming the object ("s.json event 2").
std::string fieldName(const std::string& where, const char* key);  // where + " \"key\""
const nlohmann::json* find(const nlohmann::json& object, const char* key);  // null when absent
const nlohmann::json& required(const nlohmann::json& object, const char* key, const std::string& where);
float floatOr(const nlohmann::json& object, const char* key, float fallback, const std::string& where);
int intOr(const nlohmann::json& object, const char* key, int fallback, const std::string& where);
bool boolOr(const nlohmann::json& object, const char* key, bool fallback, const std::string& where);
std::string textOr(const nlohmann::json& object, const char* key, const std::string& fallback,
                   const std::string& where);

}  // namespace gs::jsonread
