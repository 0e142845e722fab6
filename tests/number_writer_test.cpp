/*
 * Pins the text that a long double is written as: plain digits or an exponent form, with at most
 * fifteen significant digits and no trailing zeros. The table tests go through a helper that
 * passes the separator explicitly, so they don't depend on the process-wide one. The last test
 * sets that global instead, and its fixture puts it back.
 */
#include "runtime/number_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/locale_settings.h"
#include "separator_fixture.h"

namespace fracbase {
namespace {

// The string starts empty, so the comparisons cover everything that AppendFloatText adds.
std::string Write(long double x, char separator = ',') {
  std::string text;
  AppendFloatText(text, x, separator);
  return text;
}

struct Written {
  long double value;
  const char* text;
};

TEST(FloatToStr, IntegersBelowTenToTheFifteenArePlain) {
  const Written cases[] = {{0, "0"},
                           {7, "7"},
                           {15, "15"},
                           {-3, "-3"},
                           {123456789012345, "123456789012345"},
                           {999999999999999, "999999999999999"}};
  for (const auto& c : cases) EXPECT_EQ(Write(c.value), c.text) << c.text;
}

// The table brackets both switches to the exponent form: 999999999999999.5 rounds up to 1E15, and
// 0.0001 stays plain while 0.00001 becomes 1E-5.
TEST(FloatToStr, GeneralFormWithFifteenDigits) {
  const Written cases[] = {
      {1e15L, "1E15"},
      {999999999999999.5L, "1E15"},  // rounds to 16 digits before the point
      {0x1p64L, "1,84467440737096E19"},
      {100000002004087734272.0L, "1,00000002004088E20"},  // float(1e20)
      {0.05L, "0,05"},
      {0.0001L, "0,0001"},
      {0.00001L, "1E-5"},
      {-2.5e-7L, "-2,5E-7"},
      {0.1L, "0,1"},
      {2.0L / 3, "0,666666666666667"},
      {123.456L, "123,456"},
      {1e300L, "1E300"},
      {1e-300L, "1E-300"},
      {0x1.fffffep127L * 16, "5,44451754621646E39"},  // the largest group of a conversion
  };
  for (const auto& c : cases) EXPECT_EQ(Write(c.value), c.text) << c.text;
}

TEST(FloatToStr, FirstStageCanDecideTheSixteenthDigit) {
  // Scaled to 18 digits, ...134499.84 rounds to ...134500; the second stage
  // then rounds up, though the exact 16th digit is a 4.
  EXPECT_EQ(Write(1130779979251344998400.0L), "1,13077997925135E21");
}

using FloatToStrTest = DecimalSeparatorTest<>;

// FloatToStr takes no separator, so the second assignment shows that the global is read on each
// call and not remembered from the first.
TEST_F(FloatToStrTest, UsesDecimalSeparator) {
  DecimalSeparator = '.';
  EXPECT_EQ(FloatToStr(2.00000004008175468544e20L), "2.00000004008175E20");
  DecimalSeparator = ',';
  EXPECT_EQ(FloatToStr(2.00000004008175468544e20L), "2,00000004008175E20");
}

}  // namespace
}  // namespace fracbase
