#pragma once
// Checked arithmetic for numbers that come from outside (files, saves, scripts): a double that
// does not fit the integer it is read into is refused instead of being undefined behaviour, and
// counters a player can edit in a save stop at the limit instead of wrapping.
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace gs {

// The double as Int when it is a whole number within Int's range; nothing otherwise (NaN, 1e30,
// 2.5).
template <class Int>
std::optional<Int> wholeNumberAs(double value) {
  static_assert(std::is_integral_v<Int>);
  if (!std::isfinite(value) || value != std::trunc(value)) return std::nullopt;
  // Both limits as doubles: the lowest is a power of two (exact); max+1 is one too.
  const double low = static_cast<double>(std::numeric_limits<Int>::lowest());
  const double highExclusive = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
  if (value < low || value >= highExclusive) return std::nullopt;
  return static_cast<Int>(value);
}

// The double as a float when it is finite and within float's range; nothing otherwise.
inline std::optional<float> finiteFloat(double value) {
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(value);
}

// a + b, held at the type's limits instead of overflowing.
template <class Int>
Int addSaturated(Int a, Int b) {
  static_assert(std::is_integral_v<Int>);
  Int sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::lowest();
}

// The integer held at Int's limits when it does not fit (a time difference into an int counter).
template <class Int>
Int saturatedCast(long long value) {
  static_assert(std::is_integral_v<Int>);
  if (value > static_cast<long long>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  if (value < static_cast<long long>(std::numeric_limits<Int>::lowest())) return std::numeric_limits<Int>::lowest();
  return static_cast<Int>(value);
}

// The double truncated toward zero and held at Int's limits; NaN gives 0.
template <class Int>
Int saturatedFromDouble(double value) {
  static_assert(std::is_integral_v<Int>);
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<Int>::lowest())) return std::numeric_limits<Int>::lowest();
  if (value >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

// a + b for counters of either kind: integers held at their limits, floats kept finite.
template <class T>
T addCounter(T a, T b) {
  if constexpr (std::is_integral_v<T>) {
    return addSaturated(a, b);
  } else {
    T sum = a + b;
    if (std::isnan(sum)) return a;
    if (sum > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
    if (sum < std::numeric_limits<T>::lowest()) return std::numeric_limits<T>::lowest();
    return sum;
  }
}

}  // namespace gs
