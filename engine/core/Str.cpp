/*
 * Splits, trims and compares text and converts numbers, using from_chars and to_chars so that the
 * C locale plays no part.
 */
#include "engine/core/Str.h"

#include <charconv>
#include <cmath>

namespace gs {

std::vector<std::string> split(std::string_view text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one past the end so that the last part is added too: "a,,b" gives "a", "" and "b", and an
  // empty text gives one empty part.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == sep) {
      parts.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::string trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r' || text[b] == '\n')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r' || text[e - 1] == '\n')) --e;
  return std::string(text.substr(b, e - b));
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace gs

namespace gs {

std::optional<long long> parseInteger(std::string_view text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;  // from_chars takes only '-'
  long long value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  // Stopping early rejects "12x", the error code rejects overflow, and an empty text or a lone "+"
  // has nothing to read.
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

std::optional<double> parseNumber(std::string_view text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  // from_chars also takes "inf", "nan" and (with hex format) more: only digits may start a number.
  const char* digit = first != last && *first == '-' ? first + 1 : first;
  // "-inf" fails here on its "i", while ".5" passes. A lone "." passes too, but from_chars then
  // rejects it.
  if (digit == last || !((*digit >= '0' && *digit <= '9') || *digit == '.')) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string numberText(double value) {
  // Not-a-number and the infinities are named here so that their spelling is fixed.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
  // so 32 are enough.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace gs
