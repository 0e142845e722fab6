#include "conversion/number_reader.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <optional>
#include <string>

#include "conversion/arithmetic.h"
#include "conversion/exceptions.h"
#include "conversion/locale_settings.h"
#include "separator_fixture.h"

namespace fracbase {
namespace {

std::optional<long double> Read(std::string_view text, char separator = ',') {
  const ReadResult result = ReadNumber(text, separator);
  if (result.status != ReadStatus::Ok) return std::nullopt;
  return result.value;
}

struct Accepted {
  std::string text;
  long double value;
};

TEST(ReadNumber, AcceptsTheDecimalForm) {
  const Accepted cases[] = {
      {"0,625", 0.625L},
      {"  0,5  ", 0.5L},           // spaces around
      {"+0,5", 0.5L},
      {"-1,5", -1.5L},
      {",", 0.0L},                 // a lone separator
      {",5", 0.5L},
      {"5,", 5.0L},
      {"1e", 1.0L},                // exponent mark without digits
      {"1E+", 1.0L},
      {"25e-2", 0.25L},
      {"1,5E3", 1500.0L},
      {"0001,2500", 1.25L},
      {"1e0499", 1e499L},
      {"1e500", 1e500L},           // 500 is reached with the last digit
      {"1e-4999", 0.0L},           // underflow reads as zero
      {"12345678901234567890", 12345678901234567890.0L},  // 20 digits, < 2^64
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto value = Read(c.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.value);
  }
}

TEST(ReadNumber, RefusesEverythingElse) {
  const std::string cases[] = {
      "", "   ", "+", "-", "-e5", "e5", "\t0,5", "0,5\t", "0.5", "1 000", "1,2,3",
      "0x1", "INF", "NAN", "1e5000",  // a fifth exponent digit is left over
      "1e-5000", "1e4999",  // beyond the extended range
      std::string("0,5\0", 4), "0,5e1,", "--1", "+-1", "1e++1", "\xd0\xb0"};
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Read(text).has_value());
  }
}

TEST(ReadNumber, SeparatorIsAParameter) {
  EXPECT_EQ(Read("0.25", '.'), 0.25L);
  EXPECT_FALSE(Read("0,25", '.').has_value());
  EXPECT_FALSE(Read("0.25", ',').has_value());
}

TEST(ReadNumber, IntegerOfAllDigitsMustFitTheExtendedRange) {
  // LDBL_MAX is about 1.19e4932: a 4933-digit integer may or may not fit.
  EXPECT_TRUE(Read("1" + std::string(4932, '0')).has_value());
  EXPECT_FALSE(Read("2" + std::string(4932, '0')).has_value());
  EXPECT_FALSE(Read("1" + std::string(4933, '0')).has_value());
  // Zeros after the separator count too, even though the value is small.
  EXPECT_FALSE(Read("0," + std::string(5000, '1')).has_value());
  EXPECT_FALSE(Read("1," + std::string(4933, '0')).has_value());
  // So do they when the significant digits are few and the value small.
  EXPECT_FALSE(Read(",2" + std::string(4932, '0')).has_value());
  EXPECT_FALSE(Read("2" + std::string(4932, '0') + "e-4930").has_value());
  EXPECT_EQ(Read(",1" + std::string(4932, '0')), 0.1L);
  // Leading zeros add nothing to the integer.
  EXPECT_EQ(Read("0," + std::string(5000, '0') + "1"), 0.0L);
}

TEST(ReadNumber, RoundsCorrectlyToTheExtendedFormat) {
  // 2^-64 and 2^-30 have exact decimal expansions; 1 + 2^-64 is halfway
  // between 1 and the next extended value.
  const std::string twoToMinus64 = "542101086242752217003726400434970855712890625";
  EXPECT_EQ(Read("0,0000000000000000000" + twoToMinus64), 0x1p-64L);
  EXPECT_EQ(Read("0,000000000931322574615478515625"), 0x1p-30L);
  EXPECT_EQ(Read("1,0000000000000000000" + twoToMinus64), 1.0L);  // tie to even
  EXPECT_EQ(Read("1,0000000000000000000" + twoToMinus64 + "1"), 1.0L + 0x1p-63L);
  // 1 + 3 * 2^-64 is a tie too, between an odd and an even neighbour.
  EXPECT_EQ(Read("1,000000000000000000" "1626303258728256651011179201304912567138671875"),
            1.0L + 0x1p-62L);
}

TEST(ReadNumber, SpellingsOfOneValueAgree) {
  const std::string spellings[] = {"0,1", "1e-1", "0,01e1", ",1000000000000000000000000",
                                   "0,00000000000000000000000000000001e31",
                                   "100000000000000000000000000000000e-33"};
  for (const auto& text : spellings) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Read(text), 0.1L);
  }
}

TEST(ReadNumber, LeavesTheFloatingPointEnvironmentAsFound) {
  // Fast and slow paths, an underflow and an overflow; with no flag raised
  // before, with some, and with traps enabled, which must not fire.
  const char* texts[] = {"0,1", "1e-4999", "1e4999", "123456789012345678901234567890", "1,4e-45"};
  const int before[] = {0, FE_INEXACT, FE_OVERFLOW, FE_INEXACT | FE_UNDERFLOW};
  for (const int traps : {0, FE_INEXACT | FE_UNDERFLOW | FE_OVERFLOW | FE_INVALID}) {
    for (const int flags : before) {
      if (traps != 0 && flags != 0) continue;  // a pending x87 flag would fire its trap
      for (const char* text : texts) {
        SCOPED_TRACE(std::string(text) + " flags " + std::to_string(flags) + " traps " +
                     std::to_string(traps));
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(flags);
        feenableexcept(traps);
        (void)Read(text);
        const int enabled = fedisableexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(enabled, traps);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), flags);
      }
    }
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

using StrToFloatTest = DecimalSeparatorTest<>;

TEST_F(StrToFloatTest, UsesDecimalSeparatorAndThrowsTheMessage) {
  DecimalSeparator = ',';
  EXPECT_EQ(StrToFloat("0,5"), 0.5L);
  try {
    StrToFloat("0.5");
    FAIL() << "0.5 was accepted with \",\" as separator";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'0.5' is not a valid floating point value");
  }
  DecimalSeparator = '.';
  EXPECT_EQ(StrToFloat("0.5"), 0.5L);
}

TEST(StoreSingle, RoundsTwiceAndRefusesOverflow) {
  float f = 7;
  EXPECT_FALSE(StoreSingle(0x1p128L - 0x1p103L, f));  // rounds up to 2^128
  EXPECT_FALSE(StoreSingle(-(0x1p128L - 0x1p103L), f));
  EXPECT_EQ(f, 7.0f);
  EXPECT_TRUE(StoreSingle(0x1p128L - 0x1p103L - 0x1p64L, f));
  EXPECT_EQ(f, 0x1.fffffep127f);
  EXPECT_TRUE(StoreSingle(0x1p-150L, f));  // half the smallest subnormal: tie to even
  EXPECT_EQ(f, 0.0f);
  EXPECT_TRUE(StoreSingle(0x1.8p-149L, f));
  EXPECT_EQ(f, 0x1p-148f);
}

}  // namespace
}  // namespace fracbase
