#pragma once
// Text building without std::format (not available on every target we keep in reach), and
// numbers read and written the same way whatever the C locale says.
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace gs {

template <class... Args>
std::string str(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

std::vector<std::string> split(std::string_view text, char sep);
std::string trim(std::string_view text);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);

// The whole text as a decimal integer ("-12"); nothing on other text or when it does not fit.
std::optional<long long> parseInteger(std::string_view text);
// The whole text as a finite number with '.' as the decimal point ("12.5", "-3e4"); nothing on
// other text, hex, "inf", "nan" or a number beyond a double.
std::optional<double> parseNumber(std::string_view text);
// The shortest text that reads back as the same double ("0.1", "1e+300"); "nan", "inf", "-inf"
// for the values that have no number text.
std::string numberText(double value);

}  // namespace gs
