/*
 * Turns text into numbers and flags, and numbers back into text, through std::from_chars and
 * std::to_chars so that no locale can change the decimal point. Each parser trims blanks, checks
 * all of the remaining text and writes its result only on success, so a caller's default survives
 * bad input. The writers try the plain whole-number form first, then ever more digits.
 */
#include "game/data/TextValue.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace TextValue {
namespace {
std::string_view trimmed(std::string_view t) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!t.empty() && blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && blank(t.back())) t.remove_suffix(1);
  return t;
}

// Only plain decimal forms: from_chars alone would also take "inf" and "nan".
bool plainDecimal(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digits = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, digits = true;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, digits = true;
  }
  // One digit on either side of the point is enough: ".5" and "5." pass, a lone "." or "-" does
  // not.
  if (!digits) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool expDigits = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, expDigits = true;
    if (!expDigits) return false;
  }
  // Anything left over, such as the "x" in "12x", fails the whole text.
  return i == t.size();
}
}  // namespace

bool parseInt(std::string_view text, int& out) {
  std::string_view t = trimmed(text);
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i == t.size()) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
    // The limit is one past INT_MAX so that the digits of -2147483648 get through; the check after
    // the sign refuses 2147483648 without a minus. Stopping here also keeps a long run of digits
    // from overflowing v.
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

bool parseDouble(std::string_view text, double& out) {
  std::string_view t = trimmed(text);
  if (!plainDecimal(t)) return false;
  const char* first = t.data() + (t.front() == '+' ? 1 : 0);  // from_chars takes only '-'
  double v = 0;
  auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
  // Beyond a double (1e400) or below its smallest (1e-400) is refused.
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parseFloat(std::string_view text, float& out) {
  double v = 0;
  if (!parseDouble(text, v)) return false;
  // These are the largest float magnitudes. Casting a double beyond them is undefined, so 1e39 is
  // refused first.
  if (v > 3.4028234663852886e38 || v < -3.4028234663852886e38) return false;
  out = static_cast<float>(v);
  return true;
}

bool parseBool(std::string_view text, bool& out) {
  std::string_view t = trimmed(text);
  auto equalsNoCase = [&](const char* word) {
    size_t n = 0;
    // Setting bit 0x20 lowers an ASCII capital. A text shorter than the word fails inside the
    // loop, a longer one such as "truex" at the length check.
    for (; word[n]; ++n)
      if (n >= t.size() || (t[n] | 0x20) != word[n]) return false;
    return n == t.size();
  };
  if (equalsNoCase("true")) return out = true, true;
  if (equalsNoCase("false")) return out = false, true;
  return false;
}

namespace {
// Whole values print without an exponent (100, not 1e+02), as the other texts expect.
bool wholeText(double value, char* buf, size_t size) {
  // The range is written negated so that NaN fails too, and it keeps the cast to long long
  // defined.
  if (!(value <= 1e15 && value >= -1e15) || value != std::trunc(value)) return false;
  auto [end, ec] = std::to_chars(buf, buf + size - 1, static_cast<long long>(value));
  *end = '\0';
  return ec == std::errc();
}

// The %g text of `value` with `precision` digits, in no locale.
template <class T>
void generalText(T value, int precision, char* buf, size_t size) {
  auto [end, ec] = std::to_chars(buf, buf + size - 1, value, std::chars_format::general, precision);
  *(ec == std::errc() ? end : buf) = '\0';
}
}  // namespace

std::string floatText(float value) {
  char buf[64];
  if (wholeText(value, buf, sizeof buf)) return buf;
  // Nine significant digits bring back any float, as seventeen do any double; 0.1f already stops
  // at one.
  for (int precision = 1; precision <= 9; ++precision) {
    generalText(static_cast<double>(value), precision, buf, sizeof buf);
    float back = 0;
    std::from_chars(buf, buf + std::char_traits<char>::length(buf), back);
    if (back == value) break;
  }
  return buf;
}

std::string doubleText(double value) {
  char buf[64];
  if (wholeText(value, buf, sizeof buf)) return buf;
  for (int precision = 1; precision <= 17; ++precision) {
    generalText(value, precision, buf, sizeof buf);
    double back = 0;
    std::from_chars(buf, buf + std::char_traits<char>::length(buf), back);
    if (back == value) break;
  }
  return buf;
}

}  // namespace TextValue
