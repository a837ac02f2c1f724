// Numbers from outside: text read and written without the C locale, doubles turned into
// integers only when they fit, counters held at their limits.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <limits>

#include "engine/core/Numbers.h"
#include "engine/core/Str.h"
#include "engine/core/Value.h"

namespace {

// The number helpers are checked at the edges of their ranges, mostly by tables whose rows hold an
// input and the result expected from each helper. Two policies are kept apart: some conversions
// refuse a value that does not fit and give nullopt, while the saturating ones hold it at the
// nearest limit. The text tests read strictly and then write and read back, with a decimal-comma
// locale set where one is installed.
TEST(Numbers, ADoubleBecomesAnIntegerOnlyWhenItIsWholeAndFits) {
  struct Case {
    double value;
    std::optional<int> asInt;
    std::optional<long long> asLong;
  };
  // The rows sit on either side of each limit. 2147483648.0 is one above INT_MAX, so only long
  // long takes it. 9223372036854775808.0 is 2^63, one above LLONG_MAX; that limit has no exact
  // double and rounds up to 2^63, so a plain comparison with it would let the value through.
  const Case cases[] = {
      {7.0, 7, 7},
      {-2147483648.0, INT_MIN, -2147483648LL},
      {2147483647.0, INT_MAX, 2147483647LL},
      {2147483648.0, std::nullopt, 2147483648LL},
      {1e30, std::nullopt, std::nullopt},
      {-1e30, std::nullopt, std::nullopt},
      {9223372036854775808.0, std::nullopt, std::nullopt},
      {-9223372036854775808.0, std::nullopt, LLONG_MIN},
      {2.5, std::nullopt, std::nullopt},
      {NAN, std::nullopt, std::nullopt},
      {INFINITY, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(gs::wholeNumberAs<int>(c.value), c.asInt);
    EXPECT_EQ(gs::wholeNumberAs<long long>(c.value), c.asLong);
  }
}

TEST(Numbers, ConversionsAndSumsHoldAtTheLimits) {
  EXPECT_EQ(gs::finiteFloat(3e38), std::optional<float>(3e38f));
  // FLT_MAX is about 3.4e38, so 3e38 fits while 1e39 is refused rather than clamped.
  EXPECT_EQ(gs::finiteFloat(1e39), std::nullopt);
  EXPECT_EQ(gs::finiteFloat(-1e39), std::nullopt);
  EXPECT_EQ(gs::finiteFloat(NAN), std::nullopt);
  EXPECT_EQ(gs::saturatedFromDouble<int>(1e30), INT_MAX);
  EXPECT_EQ(gs::saturatedFromDouble<int>(-1e30), INT_MIN);
  EXPECT_EQ(gs::saturatedFromDouble<int>(NAN), 0);
  // The fraction is cut towards zero; rounding down would give -8.
  EXPECT_EQ(gs::saturatedFromDouble<int>(-7.9), -7);
  // The low 32 bits of 1LL << 40 are all zero, so a plain narrowing cast would give 0 instead of
  // the limit.
  EXPECT_EQ(gs::saturatedCast<int>(1LL << 40), INT_MAX);
  EXPECT_EQ(gs::saturatedCast<int>(-(1LL << 40)), INT_MIN);
  EXPECT_EQ(gs::addSaturated(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(gs::addSaturated(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(gs::addSaturated(INT_MAX, -1), INT_MAX - 1);
  EXPECT_EQ(gs::addSaturated(LLONG_MAX, LLONG_MAX), LLONG_MAX);
  EXPECT_EQ(gs::addCounter(FLT_MAX, FLT_MAX), FLT_MAX);
  EXPECT_EQ(gs::addCounter(-FLT_MAX, -FLT_MAX), -FLT_MAX);
  // A NaN addend leaves the counter as it was, because adding it would spoil every later sum.
  EXPECT_EQ(gs::addCounter(5.0f, NAN), 5.0f);
  EXPECT_EQ(gs::addCounter(5, 6), 11);
}

TEST(Numbers, TextIsReadStrictly) {
  struct Case {
    const char* text;
    std::optional<double> number;
    std::optional<long long> integer;
  };
  // A text can be a number without being an integer: "1e3" is whole but not plain digits, and
  // twenty nines fit a double, rounded to 1e20, but not a long long.
  const Case cases[] = {
      {"12", 12.0, 12},
      {"+7", 7.0, 7},
      {"-0.5", -0.5, std::nullopt},
      {".5", 0.5, std::nullopt},
      {"1e3", 1000.0, std::nullopt},
      {"1e400", std::nullopt, std::nullopt},
      {"-1e400", std::nullopt, std::nullopt},
      {"99999999999999999999", 1e20, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"1,5", std::nullopt, std::nullopt},
      {" 1", std::nullopt, std::nullopt},
      {"7x", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(gs::parseNumber(c.text), c.number);
    EXPECT_EQ(gs::parseInteger(c.text), c.integer);
  }
}

TEST(Numbers, TextIsTheShortestThatReadsBackAndIgnoresTheLocale) {
  // A locale with a decimal comma, where one is installed, must change nothing.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The text is copied because later setlocale calls may overwrite the buffer behind the returned
  // pointer.
  std::string restore = previous ? previous : "C";
  bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
  for (double v : {0.1, 12.5, -3.25, 1e300, 5e-324, 123456789.125, 0.0}) {
    SCOPED_TRACE(v);
    std::string text = gs::numberText(v);
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    EXPECT_EQ(gs::parseNumber(text), std::optional<double>(v));
  }
  EXPECT_EQ(gs::numberText(0.1), "0.1");
  EXPECT_EQ(gs::numberText(1e300), "1e+300");
  EXPECT_EQ(gs::parseNumber("2.5"), std::optional<double>(2.5));
  // The locale belongs to the whole process, so it is put back before GTEST_SKIP leaves the
  // function; otherwise later tests would inherit it.
  std::setlocale(LC_NUMERIC, restore.c_str());
  if (!comma) GTEST_SKIP() << "no decimal-comma locale installed; checked in the C locale only";
}

}  // namespace

// Loose payloads take doubles from readers and scripts: one beyond a float is held at its limit.
TEST(ValueNumbers, DoublesBeyondAFloatAreHeldAtItsLimit) {
  // Unlike finiteFloat, which refuses such a value, asFloat clamps it.
  EXPECT_EQ(gs::Value(1e300).asFloat(), std::numeric_limits<float>::max());
  EXPECT_EQ(gs::Value(-1e300).asFloat(), -std::numeric_limits<float>::max());
  EXPECT_FLOAT_EQ(gs::Value(0.25).asFloat(), 0.25f);
}
