/*
 * Checks exact decimal arithmetic through the text it produces. Binary values are expanded to
 * their full decimal digits, typed decimals are subtracted from each other, and both results are
 * compared character by character in plain notation, with no tolerance. The last test covers the
 * opposite need: values cut to a few significant digits for reading, where rounding, carries and
 * the choice of exponent form matter.
 */
#include "facts/exact_decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "typed_decimal.h"

namespace fracbase {
namespace {

TEST(ExactDecimalTest, WritesBinaryValuesExactly) {
  // A value is the significand times 2^exponent, with the sign apart: 3 with exponent 3 gives 24,
  // and a zero significand keeps its sign.
  const struct {
    bool negative;
    std::uint64_t significand;
    std::int64_t exponent;
    const char* text;
  } cases[] = {
      {false, 0, 0, "0"},
      {true, 0, 5, "-0"},
      {false, 1, -1, "0.5"},
      {true, 3, 3, "-24"},
      {false, 5, 1, "10"},
      {false, 0xffffffffffffffff, 0, "18446744073709551615"},
      {false, 1, 64, "18446744073709551616"},
      {false, 1, -10, "0.0009765625"},
      {false, 0xcccccccccccccccd, -67, "0.1000000000000000000013552527156068805425093160010874271392822265625"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlainText(BinaryToDecimal(c.negative, c.significand, c.exponent)), c.text);
  }
  // The smallest extended subnormal, 2^-16445: 16445 places, the last a 5.
  const std::string smallest = PlainText(ExactValue(std::numeric_limits<long double>::denorm_min()));
  EXPECT_EQ(smallest.size(), 2u + 16445);
  EXPECT_EQ(smallest.back(), '5');
  // 2^-16445 is about 3.6e-4951, hence 4950 zeros before the 36; with "0." that makes 2 + 4950 + 2
  // = 4954 characters.
  EXPECT_EQ(smallest.substr(0, 4954), "0." + std::string(4950, '0') + "36");
}

TEST(ExactDecimalTest, SubtractsAndWritesEveryForm) {
  // The rows cover borrowing across the point, carrying into a new digit (99.99 + 0.01 = 100,
  // trailing zeros dropped), and zero: -0 less 0 is written without a sign.
  const struct {
    const char* a;
    const char* b;
    const char* difference;
  } cases[] = {
      {"0.1", "0.100000001490116119384765625", "-0.000000001490116119384765625"},
      {"1000", "0.001", "999.999"},
      {"-5", "5", "-10"},
      {"5", "-0.5", "5.5"},
      {"0.5", "0.5", "0"},
      {"-0", "0", "0"},
      {"0", "7e3", "-7000"},
      {"99.99", "-0.01", "100"},
      {"1e-30", "1e-31", "0.0000000000000000000000000000009"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " - " + c.b);
    const ExactDecimal difference = Subtract(TypedDecimal(c.a), TypedDecimal(c.b));
    EXPECT_EQ(PlainText(difference), c.difference);
    std::string with_comma = c.difference;
    std::replace(with_comma.begin(), with_comma.end(), '.', ',');
    EXPECT_EQ(PlainText(difference, ','), with_comma);
  }
}

TEST(ExactDecimalTest, ApproximationsForPeople) {
  EXPECT_EQ(ApproximateText(Approximate(TypedDecimal("-0.2000001")), '.'), "-0.2");
  EXPECT_EQ(ApproximateText(Approximate(TypedDecimal("0.125")), ','), "0,125");
  EXPECT_EQ(ApproximateText(Approximate(TypedDecimal("1.4901e-8")), '.'), "1.49e-8");
  EXPECT_EQ(ApproximateText(Approximate(TypedDecimal("-2999999e6")), '.'), "-3e+12");
  // At three digits 9.995e-4 carries to 10.0e-4, so the power of ten has to move up by one.
  EXPECT_EQ(ApproximateText(Approximate(TypedDecimal("0.0009995")), '.'), "0.001");
  EXPECT_EQ(ApproximateText(Approximation{}, '.'), "0");
  // Far beyond the range of long double: 10^-5000 / 2^-149.
  EXPECT_EQ(ApproximateText(Divide(Approximate(ExactDecimal{false, "1", -5000}), PowerOfTwo(-149)), '.'), "7.14e-4956");
}

}  // namespace
}  // namespace fracbase
