// The facts of where a float cuts its entry: the entry in base 2, the three
// roundings as cuts, the hexadecimal form, and floats given by their bits.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "facts/binary_expansion.h"
#include "facts/explain.h"
#include "facts/hex_float.h"
#include "facts/roundings.h"
#include "typed_decimal.h"

namespace fracbase {
namespace {

// For p / (2^a * 5^b) in lowest terms, a bits after the point come before the period, and the
// period has 4 * 5^(b-1) bits if b > 0. So 0.1 = 1 / (2 * 5) has one bit, 0, and then 0011
// repeating, while 0.5 has no factor 5 and ends.
TEST(ExpandInBinaryTest, WritesTheBitsBeforeThePeriodAndThePeriod) {
  const struct {
    const char* entry;
    const char* digits;
    // An empty period with length "0" is an expansion that ends. nullptr is a period that exists
    // but is not written out: 5e-7 still gives its length, 4 * 5^5 = 12500.
    const char* period;         // nullptr: none
    const char* period_length;  // nullptr: none
  } cases[] = {
      {"0.1", "0.0", "0011", "4"},
      {"0.2", "0.", "0011", "4"},
      {"0.5", "0.1", "", "0"},
      {"3", "11", "", "0"},
      {"-0", "-0", "", "0"},
      {"-2.5", "-10.1", "", "0"},
      {"0.0625", "0.0001", "", "0"},                 // 625 / 10^4 = 1 / 2^4
      {"0.12", "0.", "00011110101110000101", "20"},  // 3 / 5^2
      {"1e20", "1010110101111000111010111100010110101100011000100000000000000000000", "", "0"},
      {"5e-7", "0.0000000", nullptr, "12500"},  // 1 / (2^7 * 5^6)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const std::optional<BinaryExpansion> binary = ExpandInBinary(TypedDecimal(c.entry));
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary->digits, c.digits);
    // The fallback "null" keeps a missing period apart from an empty one; no string of bits can
    // equal it.
    EXPECT_EQ(binary->period.value_or("null"), c.period ? c.period : "null");
    EXPECT_EQ(binary->period_length.value_or("null"), c.period_length ? c.period_length : "null");
  }
}

TEST(ExpandInBinaryTest, StopsAtItsLimits) {
  // 1 / 5^5: the longest period written, 2,500 bits; 2^a 5^b with a = b.
  const std::optional<BinaryExpansion> fifth = ExpandInBinary(TypedDecimal("0.00032"));
  ASSERT_TRUE(fifth && fifth->period);
  EXPECT_EQ(fifth->period->size(), 2500u);
  // 1/3125 lies between 2^-12 and 2^-11, so its first 1 is the twelfth bit. The denominator is
  // odd, so the period starts right after the point.
  EXPECT_EQ(fifth->period->substr(0, 12), "000000000001");
  // 20,000 characters at most: "0." and 19,998 bits.
  const std::optional<BinaryExpansion> longest = ExpandInBinary(ExactDecimal{false, "1", -19998});
  ASSERT_TRUE(longest);
  EXPECT_EQ(longest->digits.size(), 20000u);
  EXPECT_EQ(longest->digits.find('1'), std::string::npos);  // 10^-19998 < 2^-19998
  // One place more would take 20,001 characters, and then there is no expansion at all, not merely
  // one without its period.
  EXPECT_FALSE(ExpandInBinary(ExactDecimal{false, "1", -19999}));
  // Digits that are a multiple of 2^40 put 40 bits fewer before the period.
  const std::optional<BinaryExpansion> even = ExpandInBinary(ExactDecimal{false, "1099511627776", -20030});  // 2^40
  ASSERT_TRUE(even);
  // 2^40 / 10^20030 reduces to a denominator of 2^19990 * 5^20030. The limit is therefore met by
  // the reduced fraction, although the exponent alone would exceed it.
  EXPECT_EQ(even->digits.size(), 2u + 20030 - 40);
  // 4 * 5^1429 has 1,000 digits, 4 * 5^1430 has 1,001.
  const std::optional<BinaryExpansion> counted = ExpandInBinary(ExactDecimal{false, "1", -1430});
  ASSERT_TRUE(counted && counted->period_length);
  EXPECT_EQ(counted->period_length->size(), 1000u);
  // Past 1,000 digits only the length is left out; the expansion is still given.
  EXPECT_FALSE(ExpandInBinary(ExactDecimal{false, "1", -1431})->period_length);
}

TEST(CutTest, KeepsGuardsAndSticks) {
  using enum RoundingResult;
  const struct {
    ExactDecimal value;
    BinaryFormat format;
    // Normal values keep the format's full precision. Below the normal range the last place stays
    // fixed, so fewer bits remain: 3e-45 is 2.14 units of 2^-149, binary 10.001..., which keeps
    // two bits.
    int kept;
    int guard;
    // Set when anything nonzero follows the guard bit. Guard 1 without sticky is an exact tie:
    // 16777217 = 2^24 + 1 keeps an even last bit and goes down, 16777219 = 2^24 + 3 keeps an odd
    // one and goes up.
    bool sticky;
    RoundingResult result;
  } cases[] = {
      {TypedDecimal("0.1"), kExtendedFormat, 64, 1, true, AwayFromZero},
      {TypedDecimal("0.1"), kFloatFormat, 24, 1, true, AwayFromZero},
      {TypedDecimal("-0.1"), kFloatFormat, 24, 1, true, AwayFromZero},  // by magnitude
      {TypedDecimal("16777217"), kExtendedFormat, 64, 0, false, Exact},
      {TypedDecimal("16777217"), kFloatFormat, 24, 1, false, TowardZero},  // ties to even
      {TypedDecimal("16777219"), kFloatFormat, 24, 1, false, AwayFromZero},
      {TypedDecimal("3e-45"), kFloatFormat, 2, 0, true, TowardZero},      // 2.14 * 2^-149
      {TypedDecimal("1.1e-45"), kFloatFormat, 0, 1, true, AwayFromZero},  // 0.78 * 2^-149
      {ExactValue(0x1p-150L), kFloatFormat, 0, 1, false, TowardZero},
      {TypedDecimal("1e-46"), kFloatFormat, 0, 0, true, TowardZero},
      {TypedDecimal("1e-4950"), kExtendedFormat, 2, 1, true, AwayFromZero},  // 2.75 * 2^-16445
      {ExactDecimal{false, "1", -6000}, kExtendedFormat, 0, 0, true, TowardZero},
      {TypedDecimal("-0"), kExtendedFormat, 0, 0, false, Exact},
      {TypedDecimal("340282346638528859811704183484516925440"), kFloatFormat, 24, 0, false, Exact},
      {ExactValue(std::numeric_limits<long double>::max()), kExtendedFormat, 64, 0, false, Exact},
  };
  for (const auto& c : cases) {
    // The largest extended value has thousands of digits, so the trace shows only the first 60
    // characters.
    SCOPED_TRACE(PlainText(c.value).substr(0, 60) + " to " + std::to_string(c.format.precision) + " bits");
    const Rounding cut = Cut(c.value, c.format);
    EXPECT_EQ(cut.kept, c.kept);
    EXPECT_EQ(cut.guard, c.guard);
    EXPECT_EQ(cut.sticky, c.sticky);
    EXPECT_EQ(cut.result, c.result);
  }
}

// 0.1 to float: 1.10011001100110011001100|1|10011... * 2^-4.
TEST(CutTest, KeepsTheBitsAroundTheCutForShowing) {
  const Rounding cut = Cut(TypedDecimal("0.1"), kFloatFormat);
  EXPECT_EQ(cut.top, -4);
  // These are the 24 bits as cut, before rounding: the float itself ends in d, since this cut goes
  // away from zero.
  EXPECT_EQ(cut.kept_bits, 0xccccccu);
  EXPECT_EQ(cut.rest_bits, 5);
  // The five bits after the guard bit, which is not among them; `more` says that nonzero bits
  // follow even these.
  EXPECT_EQ(cut.rest, 0b10011u);
  EXPECT_TRUE(cut.more);
  const Rounding exact = Cut(TypedDecimal("0.625"), kFloatFormat);
  // 0.625 is 1.01 * 2^-1 in binary. The kept bits fill all 24 places from the left, with zeros
  // after the 101.
  EXPECT_EQ(exact.kept_bits, 0xa00000u);
  EXPECT_EQ(exact.rest, 0u);
  EXPECT_FALSE(exact.more);
}

TEST(HexTextTest, WritesAsPrintfAfterPromotion) {
  // The 23 fraction bits are written as six hexadecimal digits with a zero bit appended, so the
  // last digit is even: ...1101 becomes a.
  EXPECT_EQ(HexText(0.1f), "0x1.99999ap-4");
  // A float's subnormal is a normal double, hence the leading 1 and the true exponent instead of
  // 0x0. and p-126.
  EXPECT_EQ(HexText(0x1p-149f), "0x1p-149");
  EXPECT_EQ(HexText(0.0f), "0x0p+0");
  EXPECT_EQ(HexText(-0.0f), "-0x0p+0");
  EXPECT_EQ(HexText(-1.5f), "-0x1.8p+0");
  EXPECT_EQ(HexText(std::numeric_limits<float>::max()), "0x1.fffffep+127");
  EXPECT_EQ(HexText(0x1.fffffcp-127f), "0x1.fffffcp-127");  // the largest subnormal
}

TEST(ExplainBitsTest, ExplainsTheFloatAsItsExactValueTyped) {
  for (const std::uint32_t bits : {0x3dcccccdu, 0x80000000u, 0x00000001u, 0x007fffffu, 0x7f7fffffu, 0xff7fffffu}) {
    SCOPED_TRACE(BitsText(bits));
    const EntryFacts facts = ExplainBits(bits, BitsText(bits), '.');
    ASSERT_EQ(facts.failure, "");
    EXPECT_EQ(facts.bits, bits);
    // The value typed is already a float, so rounding directly and rounding through the extended
    // format must both return the same bits, with no error left.
    EXPECT_EQ(facts.direct, bits);
    EXPECT_EQ(facts.extended, facts.float_value);
    EXPECT_TRUE(facts.error.IsZero());
    EXPECT_EQ(facts.float_value, ExactValue(std::bit_cast<float>(bits)));
    for (const Rounding& cut : facts.roundings) EXPECT_EQ(cut.result, RoundingResult::Exact);
  }
}

// An infinity's or a NaN's pattern fails as before, and keeps what its fields
// say: the sign, and of a NaN the quiet bit and the other 22 bits.
TEST(ExplainBitsTest, ReadsTheFieldsOfAnInfinityOrANaN) {
  const struct {
    std::uint32_t bits;
    const char* failure;
    bool negative;
    bool not_a_number;
    // The top bit of the 23 fraction bits. 0xffbfffff has it clear and the 22 below it set, so it
    // is not quiet and its payload is 0x3fffff. For an infinity both fields stay empty.
    bool quiet;
    std::uint32_t payload;
  } cases[] = {
      {0x7f800000, "'0x7f800000' is an infinity, which has no exact value.", false, false, false, 0},
      {0xff800000, "'0xff800000' is an infinity, which has no exact value.", true, false, false, 0},
      {0x7fc00000, "'0x7fc00000' is a NaN, which has no value.", false, true, true, 0},
      {0x7f800001, "'0x7f800001' is a NaN, which has no value.", false, true, false, 1},
      {0xffc00001, "'0xffc00001' is a NaN, which has no value.", true, true, true, 1},
      {0x7fffffff, "'0x7fffffff' is a NaN, which has no value.", false, true, true, 0x3fffff},
      {0xffbfffff, "'0xffbfffff' is a NaN, which has no value.", true, true, false, 0x3fffff},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(BitsText(c.bits));
    // The pattern given as a number and the same pattern parsed from text must yield the same
    // failure and fields.
    for (const EntryFacts& facts :
         {ExplainBits(c.bits, BitsText(c.bits), '.'), ExplainBitPattern(BitsText(c.bits), BitsText(c.bits), '.')}) {
      EXPECT_EQ(facts.failure, c.failure);
      EXPECT_EQ(facts.bits, c.bits);
      ASSERT_TRUE(facts.non_finite);
      EXPECT_EQ(facts.non_finite->negative, c.negative);
      EXPECT_EQ(facts.non_finite->not_a_number, c.not_a_number);
      EXPECT_EQ(facts.non_finite->quiet, c.quiet);
      EXPECT_EQ(facts.non_finite->payload, c.payload);
    }
  }
  // Only these patterns: a number's facts and a text's failure have none.
  EXPECT_FALSE(ExplainBits(0x7f7fffff, "0x7f7fffff", '.').non_finite);
  // Seven digits, one short of infinity's pattern: the text itself is refused, so no fields are
  // read.
  EXPECT_FALSE(ExplainBitPattern("0x7f80000", "0x7f80000", '.').non_finite);
  EXPECT_FALSE(ExplainEntry("inf", '.').non_finite);
}

// The whole text has to match, with nothing skipped or tolerated: spaces, a sign after the prefix
// and a ninth digit all fail, even where the number would fit in 32 bits.
TEST(ParseBitPatternTest, TakesZeroXAndEightHexadecimalDigits) {
  const struct {
    const char* text;
    bool ok;
    std::uint32_t bits;
  } cases[] = {
      {"0x3dcccccd", true, 0x3dcccccd}, {"0X3DCCCCCD", true, 0x3dcccccd}, {"0x00000000", true, 0},
      {"0xffffffff", true, 0xffffffff}, {"0x3dcccccd ", false, 0},        {" 0x3dcccccd", false, 0},
      {"0x3dccccc", false, 0},          {"0x03dcccccd", false, 0},        {"3dcccccd", false, 0},
      {"0x+dcccccd", false, 0},         {"0x3dcccccg", false, 0},         {"", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::uint32_t bits = 0;
    EXPECT_EQ(ParseBitPattern(c.text, bits), c.ok);
    // After a refusal the output is not compared, so the test promises nothing about what it holds
    // then.
    if (c.ok) {
      EXPECT_EQ(bits, c.bits);
    }
  }
  EXPECT_EQ(ExplainBitPattern("0.1", "0.1", '.').failure,
            "'0.1' is not the bit pattern of a float (0x and 8 hexadecimal digits).");
}

}  // namespace
}  // namespace fracbase
