// Where assertions are active (the sanitizer build), a broken precondition
// stops the program at once instead of giving a wrong label.
#include <gtest/gtest.h>

#include <string>

#include "conversion/convert.h"
#include "conversion/convert_internal.h"
#include "runtime/assertions.h"
#include "runtime/number_reader.h"

namespace fracbase {
namespace {

TEST(AssertionsDeathTest, StopAtABrokenPrecondition) {
  if (!kAssertionsActive) GTEST_SKIP() << "assertions are compiled out in this build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Not what ParseDecimal gives: a letter among the digits, an exponent past
  // the 500 rule.
  EXPECT_DEATH(DecimalToExtended({false, "1x", "", 0}), "assertion failed: AllDigits");
  EXPECT_DEATH(DecimalToExtended({false, "1", "", 5000}), "assertion failed: number.exponent");
  // A base the program has no button for.
  float remainder = 0.5f;
  float scaled = 0;
  std::string digits;
  EXPECT_DEATH(ExpandFraction(remainder, scaled, digits, 10.0f, '.'), "assertion failed: base");
}

}  // namespace
}  // namespace fracbase
