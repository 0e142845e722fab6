// The float formats: their table, one rounding of an exact value to each, and
// their patterns read back. Expectations come from powers of two worked out
// here, and from the constants the formats are known by.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "facts/exact_decimal.h"
#include "facts/formats.h"
#include "format_patterns.h"
#include "typed_decimal.h"

namespace fracbase {
namespace {

// Exactly 2^exponent, the unit from which the expected values below are built without going
// through a double.
ExactDecimal Power(std::int64_t exponent) { return BinaryToDecimal(false, 1, exponent); }
// Flips the flag on a zero as well, so the sign survives as -0.
ExactDecimal Negated(ExactDecimal d) {
  d.negative = !d.negative;
  return d;
}
// a + b, taken as a - (-b) because Subtract is the operation at hand.
ExactDecimal Plus(const ExactDecimal& a, const ExactDecimal& b) { return Subtract(a, Negated(b)); }
ExactDecimal Minus(const ExactDecimal& a, const ExactDecimal& b) { return Subtract(a, b); }

// The one is widened before the shift, so places past 63 work: binary128's sign is at 127. The
// place must stay below the width of FloatBits.
constexpr FloatBits Bit(int place) { return FloatBits{1} << place; }

// Each format as it is known, written out independently of the table.
struct Known {
  const char* name;
  std::vector<std::string_view> aliases;
  // Significant bits, counting the leading one whether or not the pattern stores it: binary16 has
  // 11 but a fraction field of 10.
  int p;
  int exponent_bits;
  int bias;
  int min_exponent;  // of the smallest normal
  // The exponent field less the bias. Where the all-ones field is kept for infinities and NaNs,
  // the largest usable field is one less, as in binary16: 30 - 15 = 15. In e4m3 the all-ones field
  // holds numbers too: 15 - 7 = 8.
  int max_exponent;  // of the largest finite value
  int width;
  // The bits below the exponent field, and so the shift that places that field. x87 has 64 here,
  // equal to p, since its leading bit is stored among them.
  int fraction_bits;
  bool integer_bit;
  // The top exponent holds finite values, all but the all-ones fraction, which is NaN; there is no
  // infinity.
  bool e4m3;
  // The number of digits written here also sets how closely the table test compares.
  const char* largest;  // as the formats are known, to the digits given
};
// In the order of Formats(), since the table test pairs the two by index.
const Known kKnown[] = {
    {"binary16", {"half"}, 11, 5, 15, -14, 15, 16, 10, false, false, "65504"},
    {"bfloat16", {"bf16"}, 8, 8, 127, -126, 127, 16, 7, false, false, "3.38953139e38"},
    {"e4m3", {}, 4, 4, 7, -6, 8, 8, 3, false, true, "448"},
    {"e5m2", {}, 3, 5, 15, -14, 15, 8, 2, false, false, "57344"},
    {"tf32", {}, 11, 8, 127, -126, 127, 19, 10, false, false, "3.40116e38"},
    {"binary32", {"single", "float"}, 24, 8, 127, -126, 127, 32, 23, false, false, "3.40282347e38"},
    {"binary64", {"double"}, 53, 11, 1023, -1022, 1023, 64, 52, false, false, "1.79769e308"},
    {"x87", {"extended"}, 64, 15, 16383, -16382, 16383, 80, 64, true, false, "1.18973e4932"},
    {"binary128", {"quad"}, 113, 15, 16383, -16382, 16383, 128, 112, false, false, "1.18973e4932"},
};

// A normal's pattern: (-1)^negative * significand * 2^(exponent - p + 1),
// significand of p bits.
FloatBits Normal(const Known& k, bool negative, int exponent, FloatBits significand) {
  // A normal's leading bit, at place p - 1, is implied by its exponent field, so it is taken off
  // unless the format stores it. The significand must therefore have that bit set, or the
  // subtraction wraps.
  const FloatBits fraction = k.integer_bit ? significand : significand - Bit(k.p - 1);
  // The field is widened before it is shifted, as x87's and binary128's lie past bit 63. For 1 in
  // binary16: (0 + 15) << 10 with fraction 1024 - 1024 = 0 gives 0x3c00.
  return (negative ? Bit(k.width - 1) : 0) | FloatBits(exponent + k.bias) << k.fraction_bits | fraction;
}
// All p bits set, or one less in e4m3, where that pattern is the NaN: 14 is 1110 in binary, so the
// field 15 and the fraction 6 give 0x7e.
FloatBits LargestPattern(const Known& k) { return Normal(k, false, k.max_exponent, Bit(k.p) - (k.e4m3 ? 2 : 1)); }
// The pattern expected when an overflow is not clamped: infinity of the value's sign, or e4m3's
// NaN with that sign.
FloatBits Overflowed(const Known& k, bool negative) {
  if (k.e4m3) return (negative ? 0x80 : 0) | 0x7f;
  const FloatBits all_ones = Bit(k.exponent_bits) - 1;
  // x87's infinity needs its integer bit; without it the pattern is the pseudo-infinity that
  // RefusedX87 reports.
  return (negative ? Bit(k.width - 1) : 0) | all_ones << k.fraction_bits | (k.integer_bit ? Bit(63) : 0);
}

TEST(FormatsTest, TableAsTheFormatsAreKnown) {
  // Fatal on a mismatch, because the loop indexes both tables with one counter.
  ASSERT_EQ(Formats().size(), std::size(kKnown));
  for (std::size_t i = 0; i < std::size(kKnown); ++i) {
    const Known& k = kKnown[i];
    SCOPED_TRACE(k.name);
    const FloatFormat& f = Formats()[i];
    EXPECT_EQ(f.name, k.name);
    // Compares addresses: a lookup must return the table's own entry, not an equal copy.
    EXPECT_EQ(FindFormat(k.name), &f);
    for (const std::string_view alias : k.aliases) EXPECT_EQ(FindFormat(alias), &f) << alias;
    EXPECT_EQ(f.precision, k.p);
    EXPECT_EQ(f.exponent_bits, k.exponent_bits);
    EXPECT_EQ(f.bias, k.bias);
    EXPECT_EQ(f.min_exponent(), k.min_exponent);
    EXPECT_EQ(f.max_exponent(), k.max_exponent);
    EXPECT_EQ(f.width, k.width);
    EXPECT_EQ(f.fraction_bits(), k.fraction_bits);
    EXPECT_EQ(f.integer_bit, k.integer_bit);
    EXPECT_EQ(f.top == TopExponent::OneNan, k.e4m3);
    // (2^p - 1) 2^(emax - p + 1), e4m3's all-ones fraction being NaN; and to
    // the digits it is known by.
    const ExactDecimal top = Power(k.max_exponent + 1);
    // The spacing of values in the top binade. For binary16, 2^16 - 2^5 = 65504; for e4m3, whose
    // spacing is 32, 512 - 32 - 32 = 448.
    const ExactDecimal ulp = Power(k.max_exponent - k.p + 1);
    const ExactDecimal largest = LargestFinite(f);
    EXPECT_EQ(largest, k.e4m3 ? Minus(Minus(top, ulp), ulp) : Minus(top, ulp));
    const ExactDecimal known = TypedDecimal(k.largest);
    // The quotient is taken before any conversion to double, since 1.18973e4932 is beyond a
    // double's range while a ratio near 1 is not.
    const Approximation ratio = Divide(Approximate(largest), Approximate(known));
    EXPECT_NEAR(static_cast<double>(ratio.mantissa) * std::pow(10.0, static_cast<double>(ratio.exponent)), 1.0,
                std::pow(10.0, 1.0 - static_cast<double>(known.digits.size())));
  }
}

// The lookup ignores neither case nor a trailing space, and an empty name finds nothing.
TEST(FormatsTest, FindsNamesAsWrittenOnly) {
  EXPECT_EQ(FindFormat("float")->name, "binary32");
  EXPECT_EQ(FindFormat("quad")->name, "binary128");
  for (const char* wrong : {"", "Binary16", "HALF", "fp16", "binary16 ", "e4m3fn", "fp8", "long double"}) {
    EXPECT_EQ(FindFormat(wrong), nullptr) << wrong;
  }
}

// The same landmarks in every format, each worked out from powers of two.
TEST(RoundToFormatTest, LandmarksOfEveryFormat) {
  for (const Known& k : kKnown) {
    SCOPED_TRACE(k.name);
    const FloatFormat& f = Named(k.name);
    // Binary16's is 2^(-14 - 11 + 1) = 2^-24, and a subnormal's pattern counts multiples of it.
    const int smallest = k.min_exponent - k.p + 1;  // the smallest subnormal's place
    const FloatBits one = Normal(k, false, 0, Bit(k.p - 1));
    // 0.1 = 2^(p+3) / 10 * 2^(-p-3): the significand that quotient rounds to
    // (never a tie: 2^(p+3) / 10 = 2^(p+2) / 5).
    const FloatBits tenth_significand = Bit(k.p + 3) / 10 + (Bit(k.p + 3) % 10 >= 5 ? 1 : 0);
    const ExactDecimal largest = LargestFinite(f);
    // Half a last place above the largest value, and a hair.
    const ExactDecimal midpoint = Plus(largest, Power(k.max_exponent - k.p));
    // 2^-40 of the half place, small enough that the value stays right beside the midpoint but
    // must no longer be treated as a tie.
    const ExactDecimal hair = Power(k.max_exponent - k.p - 40);
    // The step from 1 to the next value up, so Power(-k.p) below is half of it.
    const ExactDecimal one_ulp = Power(1 - k.p);
    // Ties go to the even pattern, which the cases check in both directions: half the smallest
    // subnormal falls to 0, three halves of it rise to 2. At the top of binary16 the midpoint is
    // 65520; the largest significand is odd, so the tie goes up and overflows. In e4m3 it is 464,
    // and the even 14 keeps it at 448.
    const struct {
      const char* what;
      ExactDecimal value;
      FloatBits bits;
      FloatClass kind;
      bool overflowed;
    } cases[] = {
        {"smallest subnormal", Power(smallest), 1, FloatClass::Subnormal, false},
        {"half of it: a tie, to zero", Power(smallest - 1), 0, FloatClass::Zero, false},
        {"a hair above half of it", Plus(Power(smallest - 1), Power(smallest - 60)), 1, FloatClass::Subnormal, false},
        {"three halves: a tie, to two", Plus(Power(smallest), Power(smallest - 1)), 2, FloatClass::Subnormal, false},
        {"the tie above the largest subnormal, to the smallest normal",
         Minus(Power(k.min_exponent), Power(smallest - 1)), Normal(k, false, k.min_exponent, Bit(k.p - 1)),
         FloatClass::Normal, false},
        {"smallest normal", Power(k.min_exponent), Normal(k, false, k.min_exponent, Bit(k.p - 1)), FloatClass::Normal,
         false},
        {"1", Power(0), one, FloatClass::Normal, false},
        {"-1", Negated(Power(0)), one | Bit(k.width - 1), FloatClass::Normal, false},
        {"0.1", TypedDecimal("0.1"), Normal(k, false, -4, tenth_significand), FloatClass::Normal, false},
        {"1 + half a place: a tie, to 1", Plus(Power(0), Power(-k.p)), one, FloatClass::Normal, false},
        {"1 + three halves: a tie, to 1 + 2 places", Plus(Plus(Power(0), one_ulp), Power(-k.p)), one + 2,
         FloatClass::Normal, false},
        {"largest", largest, LargestPattern(k), FloatClass::Normal, false},
        {"just below the midpoint above it", Minus(midpoint, hair), LargestPattern(k), FloatClass::Normal, false},
        // In e4m3 the largest value is even: its midpoint is a tie to it.
        {"the midpoint", midpoint, k.e4m3 ? LargestPattern(k) : Overflowed(k, false),
         k.e4m3 ? FloatClass::Normal : FloatClass::Infinity, !k.e4m3},
        {"just above it", Plus(midpoint, hair), Overflowed(k, false), k.e4m3 ? FloatClass::Nan : FloatClass::Infinity,
         true},
        {"-(just above it)", Negated(Plus(midpoint, hair)), Overflowed(k, true),
         k.e4m3 ? FloatClass::Nan : FloatClass::Infinity, true},
        {"-0", TypedDecimal("-0"), Bit(k.width - 1), FloatClass::Zero, false},
        {"a negative value rounding to -0", Negated(Power(smallest - 2)), Bit(k.width - 1), FloatClass::Zero, false},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      // No mode is passed, and the cases expect infinities and NaNs, so the default must not
      // clamp.
      const RoundedFloat rounded = RoundToFormat(c.value, f);
      EXPECT_EQ(Hex(rounded.bits), Hex(c.bits));
      EXPECT_EQ(rounded.kind, c.kind);
      EXPECT_EQ(rounded.overflowed, c.overflowed);
      EXPECT_FALSE(rounded.saturated);
      // The class read from the bits alone must agree with the one the rounding reported.
      EXPECT_EQ(ClassOf(rounded.bits, f), c.kind);
    }
    // Saturating clamps what overflows, and only that.
    const RoundedFloat clamped = RoundToFormat(Negated(Plus(midpoint, hair)), f, OverflowMode::Saturate);
    // Clamping keeps the sign.
    EXPECT_EQ(Hex(clamped.bits), Hex(LargestPattern(k) | Bit(k.width - 1)));
    EXPECT_EQ(clamped.kind, FloatClass::Normal);
    // A clamped result still reports the overflow, though its kind is that of an ordinary normal.
    EXPECT_TRUE(clamped.overflowed && clamped.saturated);
    const RoundedFloat kept = RoundToFormat(largest, f, OverflowMode::Saturate);
    EXPECT_FALSE(kept.overflowed || kept.saturated);
  }
}

TEST(RoundToFormatTest, PatternsAsTheyAreKnown) {
  // Two of these worked through. In e4m3, 0.1 is 1.6 * 2^-4; 1.6 * 8 = 12.8 rounds to 13, so the
  // field is 3, the fraction 5 and the pattern 0x1d. In binary16, 0.1010437 lies just below the
  // midpoint 0.101043701171875 and rounds down to 0x2e77; binary32 would first move it onto that
  // midpoint, and the tie would then go to the even 0x2e78.
  const struct {
    const char* format;
    const char* entry;
    FloatBits bits;
  } cases[] = {
      {"binary16", "0.1", 0x2e66},
      {"bfloat16", "0.1", 0x3dcd},
      {"e4m3", "0.1", 0x1d},
      {"e5m2", "0.1", 0x2e},
      {"tf32", "0.1", 0x1ee66},
      {"binary32", "0.1", 0x3dcccccd},
      {"binary64", "0.1", 0x3fb999999999999a},
      {"binary16", "0.1010437", 0x2e77},  // 0x2e78 through binary32
      {"binary16", "1.0004882812500001", 0x3c01},
      {"bfloat16", "1.0039063", 0x3f81},  // 1.0078125
      {"binary16", "65519.99", 0x7bff},
      {"binary16", "65520", 0x7c00},
      {"e5m2", "61439", 0x7b},
      {"e5m2", "61440", 0x7c},
      {"e4m3", "448", 0x7e},
      {"e4m3", "464", 0x7e},
      {"e4m3", "464.0000001", 0x7f},
      {"e4m3", "480", 0x7f},
      {"e4m3", "-480", 0xff},
      {"e4m3", "256", 0x78},  // the top binade, finite
      // bfloat16 stops below binary32's largest: 3.39e38 is its largest, the
      // midpoint to 2^128 is 3.3961775e38 and a bit.
      {"bfloat16", "3.39e38", 0x7f7f},
      {"bfloat16", "3.3961775e38", 0x7f7f},
      {"bfloat16", "3.3961776e38", 0x7f80},
      {"bfloat16", "3.4e38", 0x7f80},
      {"x87", "1", FloatBits{0x3fff} << 64 | Bit(63)},
      {"x87", "4e-4951", 1},  // the smallest denormal is 3.6451995e-4951
      {"x87", "1e-4950", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.entry);
    // The entry stays an exact decimal up to the one rounding. As a double, 1.0004882812500001
    // would collapse onto the midpoint 1 + 2^-11 and tie down to 0x3c00.
    EXPECT_EQ(Hex(RoundToFormat(TypedDecimal(c.entry), Named(c.format)).bits), Hex(c.bits));
  }
}

TEST(PatternsTest, QuietNansAndInfinities) {
  const struct {
    const char* format;
    FloatBits nan;
    // Empty for e4m3, which has no infinity to check.
    std::optional<FloatBits> infinity;
  } cases[] = {
      {"binary16", 0x7e00, 0x7c00},
      {"bfloat16", 0x7fc0, 0x7f80},
      {"e4m3", 0x7f, std::nullopt},
      {"e5m2", 0x7e, 0x7c},
      {"tf32", 0x3fe00, 0x3fc00},
      {"binary32", 0x7fc00000, 0x7f800000},
      {"binary64", 0x7ff8000000000000, 0x7ff0000000000000},
      {"x87", FloatBits{0x7fff} << 64 | 0xc000000000000000, FloatBits{0x7fff} << 64 | 0x8000000000000000},
      {"binary128", FloatBits{0x7fff8} << 108, FloatBits{0x7fff} << 112},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const FloatFormat& f = Named(c.format);
    const FloatBits sign = Bit(f.width - 1);
    EXPECT_EQ(Hex(QuietNan(f, false)), Hex(c.nan));
    EXPECT_EQ(Hex(QuietNan(f, true)), Hex(c.nan | sign));
    EXPECT_EQ(ClassOf(c.nan, f), FloatClass::Nan);
    // Neither a NaN nor an infinity has a value, whichever its sign.
    EXPECT_EQ(ValueOf(c.nan | sign, f), std::nullopt);
    if (c.infinity) {
      EXPECT_EQ(ClassOf(*c.infinity | sign, f), FloatClass::Infinity);
      EXPECT_EQ(ValueOf(*c.infinity, f), std::nullopt);
    }
  }
  // e4m3's other patterns of the top exponent are numbers.
  EXPECT_EQ(ValueOf(0xfe, Named("e4m3")), TypedDecimal("-448"));
  // Field 15 with fraction 4 is 12 * 2^5 = 384, an ordinary number.
  EXPECT_EQ(ClassOf(0x7c, Named("e4m3")), FloatClass::Normal);
}

TEST(PatternsTest, RefusedX87Patterns) {
  // The field 0x3fff equals the bias, so the exponent is 0. In the patterns below, bit 63 is the
  // stored integer bit, bit 62 the top of the fraction and bit 79 the sign.
  const FloatBits one_exponent = FloatBits{0x3fff} << 64;
  const FloatBits all_ones = FloatBits{0x7fff} << 64;
  const struct {
    const char* what;
    FloatBits bits;
    X87Refusal refusal;
    // Left empty for infinities and NaNs, and for the tiny values, two of which are checked as
    // powers of two after the loop.
    std::optional<const char*> value;  // what the fields spell
  } cases[] = {
      {"1", one_exponent | Bit(63), X87Refusal::None, "1"},
      {"0", 0, X87Refusal::None, "0"},
      {"-0", Bit(79), X87Refusal::None, "-0"},
      {"smallest denormal", 1, X87Refusal::None, std::nullopt},
      {"infinity", all_ones | Bit(63), X87Refusal::None, std::nullopt},
      {"quiet NaN", all_ones | Bit(63) | Bit(62), X87Refusal::None, std::nullopt},
      {"signalling NaN", all_ones | Bit(63) | 1, X87Refusal::None, std::nullopt},
      {"unnormal: 0.5 with the exponent of 1", one_exponent | Bit(62), X87Refusal::Unnormal, "0.5"},
      {"unnormal zero", one_exponent, X87Refusal::Unnormal, "0"},
      {"pseudo-denormal: 2^-16382", Bit(63), X87Refusal::PseudoDenormal, std::nullopt},
      {"pseudo-infinity", all_ones, X87Refusal::PseudoInfinity, std::nullopt},
      {"pseudo-NaN", all_ones | Bit(62), X87Refusal::PseudoNan, std::nullopt},
      {"negative pseudo-NaN", Bit(79) | all_ones | 1, X87Refusal::PseudoNan, std::nullopt},
  };
  const FloatFormat& x87 = Named("x87");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RefusedX87(c.bits), c.refusal);
    if (c.value) {
      // A refused unnormal still has the value its fields add up to: 2^62 * 2^-63 = 0.5.
      EXPECT_EQ(ValueOf(c.bits, x87), TypedDecimal(*c.value));
    }
  }
  // Field 0 uses the same scale as field 1, so the set integer bit gives 2^63 * 2^-16445 =
  // 2^-16382, the smallest normal's value.
  EXPECT_EQ(ValueOf(Bit(63), x87), Power(-16382));
  EXPECT_EQ(ValueOf(1, x87), Power(-16445));
}

// value -> pattern -> exact value -> pattern: every pattern of the 8-bit
// formats, a spread of the 16- and 19-bit ones, and the edges of each
// exponent field's range and of its fractions in the wide ones.
TEST(PatternsTest, FinitePatternsReadBackAsThemselves) {
  for (const FloatFormat& f : Formats()) {
    SCOPED_TRACE(f.name);
    std::vector<FloatBits> patterns;
    if (f.width <= 19) {
      // An odd step keeps the low bits changing from one pattern to the next; 97 takes 676 of a
      // 16-bit format's 65536.
      const FloatBits step = f.width == 8 ? 1 : 97;
      for (FloatBits bits = 0; bits < Bit(f.width); bits += step) patterns.push_back(bits);
    } else {
      const FloatBits all_ones = Bit(f.exponent_bits) - 1;
      // For x87 this mask covers the integer bit too, so its top fractions set bit 63 even with a
      // field of 0; the loop below skips those pseudo-denormals.
      const FloatBits fraction_top = Bit(f.fraction_bits()) - 1;
      // Subnormals, the two lowest normal binades, the binade of 1, and the last field below the
      // all-ones one.
      for (const FloatBits biased : {FloatBits{0}, FloatBits{1}, FloatBits{2}, FloatBits(f.bias), all_ones - 1}) {
        for (const FloatBits fraction : {FloatBits{0}, FloatBits{1}, FloatBits{0x5a5a5a5a5a5a5a5a} & fraction_top,
                                         Bit(f.precision - 2), fraction_top - 1, fraction_top}) {
          for (const FloatBits sign : {FloatBits{0}, Bit(f.width - 1)}) {
            // A field of 0 leaves the integer bit clear, as a true denormal has it.
            const FloatBits integer = f.integer_bit && biased != 0 ? Bit(f.precision - 1) : 0;
            patterns.push_back(sign | biased << f.fraction_bits() | integer | fraction);
          }
        }
      }
    }
    for (const FloatBits bits : patterns) {
      // A refused pattern cannot come back as itself: the pseudo-denormal Bit(63) has the smallest
      // normal's value, which is written with field 1.
      if (f.integer_bit && RefusedX87(bits) != X87Refusal::None) continue;
      const std::optional<ExactDecimal> value = ValueOf(bits, f);
      // Skips the infinities and NaNs that the sweep of the narrow formats runs into.
      if (!value) continue;
      const RoundedFloat back = RoundToFormat(*value, f);
      // The sign bit is compared as well, so -0 must keep its sign through the decimal and back.
      ASSERT_EQ(Hex(back.bits), Hex(bits));
      ASSERT_EQ(back.kind, ClassOf(bits, f)) << Hex(bits);
    }
  }
}

}  // namespace
}  // namespace fracbase
