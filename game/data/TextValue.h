#pragma once
// Reading numbers and flags from text, and the shortest text of a number: sheet cells and save
// values are both read through their text form.
#include <string>
#include <string_view>

namespace TextValue {

// Decimal integer with optional sign; surrounding blanks allowed; false on anything else or
// when it does not fit in an int.
bool parseInt(std::string_view text, int& out);
// Decimal number with '.' as the decimal point (exponents allowed); false otherwise.
bool parseFloat(std::string_view text, float& out);
bool parseDouble(std::string_view text, double& out);
// "true" or "false" in any letter case.
bool parseBool(std::string_view text, bool& out);

// The shortest text that reads back as the same number: 100 for 100.0f, 12.5, 0.1.
std::string floatText(float value);
std::string doubleText(double value);

}  // namespace TextValue
