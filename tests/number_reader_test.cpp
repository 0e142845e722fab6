#include "runtime/number_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "facts/exact_decimal.h"
#include "runtime/arithmetic.h"
#include "runtime/exceptions.h"
#include "runtime/locale_settings.h"
#include "runtime/typical_entry.h"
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
      {"  0,5  ", 0.5L},  // spaces around
      {"+0,5", 0.5L},
      {"-1,5", -1.5L},
      {",", 0.0L},  // a lone separator
      {",5", 0.5L},
      {"5,", 5.0L},
      {"1e", 1.0L},  // exponent mark without digits
      {"1E+", 1.0L},
      {"25e-2", 0.25L},
      {"1,5E3", 1500.0L},
      {"0001,2500", 1.25L},
      {"1e0499", 1e499L},
      {"1e500", 1e500L},                                  // 500 is reached with the last digit
      {"1e-4999", 0.0L},                                  // underflow reads as zero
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
  const std::string cases[] = {"",
                               "   ",
                               "+",
                               "-",
                               "-e5",
                               "e5",
                               "\t0,5",
                               "0,5\t",
                               "0.5",
                               "1 000",
                               "1,2,3",
                               "0x1",
                               "INF",
                               "NAN",
                               "1e5000",  // a fifth exponent digit is left over
                               "1e-5000",
                               "1e4999",  // beyond the extended range
                               std::string("0,5\0", 4),
                               "0,5e1,",
                               "--1",
                               "+-1",
                               "1e++1",
                               "\xd0\xb0"};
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
  const std::string two_to_minus_64 = "542101086242752217003726400434970855712890625";
  EXPECT_EQ(Read("0,0000000000000000000" + two_to_minus_64), 0x1p-64L);
  EXPECT_EQ(Read("0,000000000931322574615478515625"), 0x1p-30L);
  EXPECT_EQ(Read("1,0000000000000000000" + two_to_minus_64), 1.0L);  // tie to even
  EXPECT_EQ(Read("1,0000000000000000000" + two_to_minus_64 + "1"), 1.0L + 0x1p-63L);
  // 1 + 3 * 2^-64 is a tie too, between an odd and an even neighbour.
  EXPECT_EQ(Read("1,000000000000000000"
                 "1626303258728256651011179201304912567138671875"),
            1.0L + 0x1p-62L);
}

TEST(ReadNumber, SpellingsOfOneValueAgree) {
  const std::string spellings[] = {"0,1",
                                   "1e-1",
                                   "0,01e1",
                                   ",1000000000000000000000000",
                                   "0,00000000000000000000000000000001e31",
                                   "100000000000000000000000000000000e-33"};
  for (const auto& text : spellings) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Read(text), 0.1L);
  }
}

TEST(ReadNumber, LeavesTheFloatingPointEnvironmentAsFound) {
  // Fast and slow paths, an underflow and an overflow; with no flag raised
  // before, with some, and with traps enabled, which must not fire; each
  // read alone, and all of them in one batch.
  const char* texts[] = {"0,1", "1e-4999", "1e4999", "123456789012345678901234567890", "1,4e-45"};
  const int before[] = {0, FE_INEXACT, FE_OVERFLOW, FE_INEXACT | FE_UNDERFLOW};
  for (const int traps : {0, FE_INEXACT | FE_UNDERFLOW | FE_OVERFLOW | FE_INVALID}) {
    for (const int flags : before) {
      if (traps != 0 && flags != 0) continue;  // a pending x87 flag would fire its trap
      const auto check = [&](const std::string& what, const auto& reads) {
        SCOPED_TRACE(what + " flags " + std::to_string(flags) + " traps " + std::to_string(traps));
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(flags);
        feenableexcept(traps);
        reads();
        const int enabled = fedisableexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(enabled, traps);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), flags);
      };
      for (const char* text : texts) {
        check(text, [text] { (void)Read(text); });
        check(std::string("ReadFloat ") + text, [text] { (void)ReadFloat(text, ','); });
      }
      check("a batch", [&texts] {
        const FloatEnvironmentBatch batch;
        for (const char* text : texts) (void)Read(text);
        for (const char* text : texts) (void)ReadFloat(text, ',');
      });
    }
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(ReadNumber, RoundsToNearestUnderAnyRoundingMode) {
  // Each path of the reader: the double-precision float, the extended short
  // form, the standard library's long form; the values are the compiler's
  // own, rounded to nearest. Alone and in a batch, the caller's mode is
  // left as it was.
  struct Case {
    const char* text;
    long double extended;
    float float_value;
  };
  const Case cases[] = {
      {"0,7", 0.7L, 0.7f},
      {"0,1", 0.1L, 0.1f},
      {"0,12345678901234567890123", 0.12345678901234567890123L, 0.12345678901234567890123f},
      {"0,1000000000000000000000000000000000000001", 0.1000000000000000000000000000000000000001L, 0.1f},
      {"1e-4000", 1e-4000L, 0.0f},
  };
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    for (const bool batched : {false, true}) {
      ASSERT_EQ(std::fesetround(mode), 0);
      {
        std::optional<FloatEnvironmentBatch> batch;
        if (batched) batch.emplace();
        for (const Case& c : cases) {
          SCOPED_TRACE(std::string(c.text) + " mode " + std::to_string(mode) + (batched ? " in a batch" : ""));
          const ReadResult read = ReadNumber(c.text, ',');
          EXPECT_EQ(read.value, c.extended);
          EXPECT_EQ(std::bit_cast<std::uint32_t>(ToFloat(read).value), std::bit_cast<std::uint32_t>(c.float_value));
          EXPECT_EQ(std::bit_cast<std::uint32_t>(ReadFloat(c.text, ',').value),
                    std::bit_cast<std::uint32_t>(c.float_value));
        }
      }
      EXPECT_EQ(std::fegetround(), mode);
      std::fesetround(FE_TONEAREST);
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

// What the reader gives for text cut into pieces of the given sizes in turn
// (the last size repeats).
ReadResult ReadInPieces(std::string_view text, const std::vector<std::size_t>& sizes, char separator = ',') {
  IncrementalReader reader(separator);
  reader.Add("1,5");  // a reader that was used before
  reader.Reset();
  std::size_t next = 0;
  while (!text.empty()) {
    const std::size_t size = std::min(text.size(), sizes[std::min(next++, sizes.size() - 1)]);
    reader.Add(text.substr(0, size));
    text.remove_prefix(size);
  }
  return reader.Finish();
}

void ExpectSameReading(const ReadResult& got, const ReadResult& whole) {
  EXPECT_EQ(got.status, whole.status);
  if (got.status == ReadStatus::Ok && whole.status == ReadStatus::Ok) {
    EXPECT_EQ(got.value, whole.value);
    EXPECT_EQ(std::signbit(got.value), std::signbit(whole.value));
  }
}

std::string Repeat(std::size_t n, char c) { return std::string(n, c); }

// Random digits after a first nonzero one, from a fixed seed.
std::string DigitRun(std::size_t n, char first = '1') {
  std::mt19937 random(7);
  std::string digits(1, first);
  while (digits.size() < n) digits += static_cast<char>('0' + random() % 10);
  return digits;
}

// The bounded reader keeps a few kilobytes of a text of any length and must
// read exactly what the whole text reads, whatever the pieces.
TEST(IncrementalReader, ReadsLongTextsAsTheWholeText) {
  const std::string long_run = DigitRun(kOverflowDigits);
  const std::string texts[] = {
      // Zeros before: counted, never kept.
      "0," + Repeat(200'000, '0') + "1",
      "0," + Repeat(4940, '0') + "123",  // a subnormal extended value
      Repeat(200'000, '0') + "1,5",
      "-" + Repeat(100'000, '0') + ",25",
      "-," + Repeat(100'000, '0'),
      Repeat(100'000, '0'),
      // Zeros after: part of the integer of all digits.
      "1," + Repeat(200'000, '0'),
      "0,5" + Repeat(kOverflowDigits - 2, '0'),  // 4932 digits from the 5 on
      "0,5" + Repeat(kOverflowDigits - 1, '0'),  // 4933: 5e4932 is too much
      "1" + Repeat(kOverflowDigits - 1, '0'),
      "2" + Repeat(kOverflowDigits - 1, '0'),
      "1" + Repeat(kOverflowDigits, '0'),
      // Long runs of digits next to the limit of 4933.
      "118" + Repeat(kOverflowDigits - 3, '0'),  // LDBL_MAX is 1.1897...e4932
      "119" + Repeat(kOverflowDigits - 3, '0'),
      long_run.substr(0, kOverflowDigits - 1),
      "10" + long_run.substr(0, kOverflowDigits - 2),
      "10" + long_run.substr(0, kOverflowDigits - 1),
      "0," + long_run.substr(0, 2000) + ",",
      "0,000" + long_run.substr(0, kOverflowDigits - 1) + "e-20",
      long_run.substr(0, 3000) + "," + long_run.substr(0, 1932) + "e-4000",
      long_run.substr(0, 3000) + "," + long_run.substr(0, 1934) + "e-4000",
      // Exponents.
      "0," + Repeat(4000, '0') + "1e4000",
      "1e" + Repeat(100'000, '0') + "1",  // zeros keep the exponent below 500
      "1e0499" + Repeat(1000, ' '),
      "1e4999",
      "1e-4999",
      "1e5000",
      "1," + Repeat(50'000, '0') + "e-" + Repeat(10, '0') + "5",
      // Blanks.
      Repeat(100'000, ' ') + "0,5" + Repeat(100'000, ' '),
      Repeat(100'000, ' '),
      "0,5" + Repeat(100'000, ' ') + "1",
      // Junk at the very end.
      "0," + long_run.substr(0, 1000) + "x",
      "0,5" + Repeat(100'000, ' ') + "x",
      "1," + Repeat(100'000, '0') + ",",
      "1e" + Repeat(100'000, '0') + "e",
      // NUL bytes.
      Repeat(100'000, '\0'),
      "0,5" + Repeat(1000, ' ') + std::string(1, '\0'),
      long_run.substr(0, 4000) + std::string(1, '\0'),
  };
  const std::vector<std::size_t> splits[] = {{1}, {2}, {3, 1}, {7}, {1, 4096}, {1 << 20}};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.size() > 60 ? text.substr(0, 30) + "..." + text.substr(text.size() - 30) + " (" +
                                        std::to_string(text.size()) + " bytes)"
                                  : text);
    const ReadResult whole = ReadNumber(text, ',');
    for (const auto& sizes : splits) {
      SCOPED_TRACE("pieces of " + std::to_string(sizes[0]));
      ExpectSameReading(ReadInPieces(text, sizes), whole);
    }
  }
}

// Short texts of the grammar's bytes, cut at random places: what the whole
// text reads, exactly.
TEST(IncrementalReader, ReadsRandomTextsInRandomPiecesAsTheWholeText) {
  constexpr std::string_view kBytes = "0000000123456789,,..eE+- \0x";
  std::mt19937 random(11);
  for (int i = 0; i < 100'000; ++i) {
    std::string text(random() % 24, ' ');
    for (char& c : text) c = kBytes[random() % kBytes.size()];
    if (random() % 8 == 0) text.insert(random() % (text.size() + 1), Repeat(random() % 40, '0'));
    const char separator = random() % 2 == 0 ? ',' : '.';
    IncrementalReader reader(separator);
    std::string_view rest = text;
    while (!rest.empty()) {
      const std::size_t size = std::min<std::size_t>(rest.size(), random() % 6);
      reader.Add(rest.substr(0, size));
      rest.remove_prefix(size);
    }
    const ReadResult got = reader.Finish();
    const ReadResult whole = ReadNumber(text, separator);
    if (got.status != whole.status ||
        (got.status == ReadStatus::Ok &&
         (got.value != whole.value || std::signbit(got.value) != std::signbit(whole.value)))) {
      ADD_FAILURE() << "'" << text << "' with '" << separator << "' reads otherwise in pieces";
      break;
    }
  }
}

void ExpectFloatOfExtended(const std::string& text) {
  SCOPED_TRACE(text);
  const FloatResult direct = ReadFloat(text, ',');
  const FloatResult rounded = ToFloat(ReadNumber(text, ','));
  EXPECT_EQ(direct.status, rounded.status);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(direct.value), std::bit_cast<std::uint32_t>(rounded.value));
}

TEST(ReadFloat, IsTheExtendedValueRoundedAgain) {
  const std::string cases[] = {
      "0,1",
      "-0,1",
      "0",
      "-0",
      ",",
      "0,00000000",
      "0,625",
      "1,5",
      "25e-2",
      "123456789012345",
      "9007199254740993",
      "9007199254740992e-22",
      "1e22",
      "1e23",
      "1e-22",
      "1e-23",
      "0,1e-7",
      "3,4028235e38",   // FLT_MAX's shortest
      "3,40282357e38",  // rounds past it
      "1e39",           // overflow
      "-1e39",
      "1,4e-45",         // the smallest subnormal
      "7e-46",           // just under half of it: zero
      "1,17549435e-38",  // FLT_MIN's neighbourhood
      "0,30000001192092896",
      "16777217",  // 2^24 + 1, halfway between two floats
      "16777217e-8",
      "0,1" + std::string(4932, '0'),  // the integer of all digits in range
      "0,1" + std::string(4933, '0'),  // and beyond it
      "1e4999",
      "1e-4999",
      "",
      "0,5x",
      "+",
      "1 000",
  };
  for (const std::string& text : cases) ExpectFloatOfExtended(text);
}

TEST(ReadFloat, AgreesNextToEveryKindOfHalfwayPoint) {
  // Decimals of 15 to 17 digits cut from the halfway point between a float
  // and the next, and one unit either side: these land within a few double
  // ulps of the halfway point, where the double rounding decides.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::uint32_t> significand(1 << 23, (1 << 24) - 1);
  std::uniform_int_distribution<int> exponent(-175, 103);
  for (int i = 0; i < 3000; ++i) {
    const long double midpoint = std::ldexp(static_cast<long double>(2 * significand(random) + 1), exponent(random));
    const ExactDecimal exact = ExactValue(midpoint);
    for (const std::size_t length : {15, 16, 17}) {
      if (exact.digits.size() <= length) continue;
      const std::int64_t scale = exact.scale + static_cast<std::int64_t>(exact.digits.size() - length);
      const auto cut = std::stoull(exact.digits.substr(0, length));
      for (const auto digits : {cut - 1, cut, cut + 1}) {
        ExpectFloatOfExtended(std::to_string(digits) + "e" + std::to_string(scale));
      }
    }
  }
}

// ReadTypicalEntry on text with the padding it may read, filled with digits
// that must not be taken.
std::optional<float> ReadTypical(std::string_view text, char separator) {
  std::string padded(text);
  padded.append(kTypicalDigits, '7');
  float value = -1;
  if (!ReadTypicalEntry(padded.data(), text.size(), separator, value)) return std::nullopt;
  return value;
}

TEST(ReadTypicalEntry, TakesOnlyTheTypicalFormAndReadsItAsReadFloat) {
  struct Case {
    std::string text;
    bool taken;
  };
  const Case cases[] = {
      {"0,625", true},      {",5", true},
      {"0,1", true},        {"0,00000000", true},
      {"0,99999999", true},                          // rounds to 1
      {"0,12345678", true}, {"0,123456789", false},  // nine digits
      {"0,", false},        {",", false},
      {"0", false},         {"", false},
      {"00,5", false},      {"1,5", false},
      {"-0,5", false},      {" 0,5", false},
      {"0,5 ", false},      {"0,5e1", false},
      {"0,5\r", false},     {"0.5", false},  // the other separator
      {"0,5/", false},                       // the bytes either side of the digits
      {"0,5:", false},      {std::string("0,5\0", 4), false},
      {"0,5\xb5", false},   {"0,\xff", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<float> typical = ReadTypical(c.text, ',');
    EXPECT_EQ(typical.has_value(), c.taken);
    if (typical) {
      const FloatResult float_value = ReadFloat(c.text, ',');
      ASSERT_EQ(float_value.status, FloatStatus::Ok);
      EXPECT_EQ(std::bit_cast<std::uint32_t>(*typical), std::bit_cast<std::uint32_t>(float_value.value));
    }
  }
}

TEST(ReadTypicalEntry, WhatItTakesOfRandomBytesReadsAsReadFloat) {
  std::mt19937 random(11);
  const std::string alphabet = "0123456789,.e- \x80";
  for (int i = 0; i < 200000; ++i) {
    std::string text = random() % 2 == 0 ? "0," : "";
    for (auto n = random() % 10; n > 0; --n) text += alphabet[random() % (random() % 4 == 0 ? alphabet.size() : 10)];
    const std::optional<float> typical = ReadTypical(text, ',');
    if (!typical) continue;
    const FloatResult float_value = ReadFloat(text, ',');
    if (float_value.status != FloatStatus::Ok ||
        std::bit_cast<std::uint32_t>(*typical) != std::bit_cast<std::uint32_t>(float_value.value)) {
      ADD_FAILURE() << "'" << text << "' reads otherwise";
      break;
    }
  }
}

TEST(StoreFloat, RoundsTwiceAndRefusesOverflow) {
  float f = 7;
  EXPECT_FALSE(StoreFloat(0x1p128L - 0x1p103L, f));  // rounds up to 2^128
  EXPECT_FALSE(StoreFloat(-(0x1p128L - 0x1p103L), f));
  EXPECT_EQ(f, 7.0f);
  EXPECT_TRUE(StoreFloat(0x1p128L - 0x1p103L - 0x1p64L, f));
  EXPECT_EQ(f, 0x1.fffffep127f);
  EXPECT_TRUE(StoreFloat(0x1p-150L, f));  // half the smallest subnormal: tie to even
  EXPECT_EQ(f, 0.0f);
  EXPECT_TRUE(StoreFloat(0x1.8p-149L, f));
  EXPECT_EQ(f, 0x1p-148f);
}

}  // namespace
}  // namespace fracbase
