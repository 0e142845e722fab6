/*
 * Turns decimals and binary values into the bit patterns of the formats in one table, and patterns
 * back into classes and exact values. Every rounding ends in FromNearestEven, which takes a
 * significand of p bits with its exponent, settles carry, zero, subnormal and overflow in that
 * order, and packs the fields with Join. Short decimals get that significand from integer
 * arithmetic, longer ones from RoundNearestEven on their digits, and the two ways must agree.
 * Reading a pattern goes through Split, ClassOf and BinaryValueOf. No state is kept between calls.
 */
#include "facts/formats.h"

#include <algorithm>
#include <array>
#include <bit>

#include "runtime/assertions.h"

namespace fracbase {
namespace {

constexpr FloatFormat kFormats[] = {
    {"binary16", {"half", ""}, 11, 5, 15, 16, false},
    {"bfloat16", {"bf16", ""}, 8, 8, 127, 16, false},
    {"e4m3", {"", ""}, 4, 4, 7, 8, false, TopExponent::OneNan},
    {"e5m2", {"", ""}, 3, 5, 15, 8, false},
    {"tf32", {"", ""}, 11, 8, 127, 19, false},
    {"binary32", {"single", "float"}, 24, 8, 127, 32, false},
    {"binary64", {"double", ""}, 53, 11, 1023, 64, false},
    {"x87", {"extended", ""}, 64, 15, 16383, 80, true},
    {"binary128", {"quad", ""}, 113, 15, 16383, 128, false},
};

// The three fields must fill the pattern exactly, or Split and Join would misplace them: 1 + 11 +
// 52 = 64 for binary64, and 1 + 15 + 64 = 80 for x87, whose stored integer bit counts as fraction.
// A new row that breaks this stops the build.
constexpr bool FieldsFill(const FloatFormat& format) {
  return 1 + format.exponent_bits + format.fraction_bits() == format.width;
}
static_assert(std::all_of(std::begin(kFormats), std::end(kFormats), FieldsFill));

// place runs from 0 to 127; a shift by all 128 bits would be undefined, hence Split's separate
// test for a width of 128.
constexpr FloatBits Bit(int place) { return FloatBits{1} << place; }

FloatBits AllOnesExponent(const FloatFormat& format) { return Bit(format.exponent_bits) - 1; }

// The largest finite value's significand, p bits with the leading 1; e4m3's
// all-ones fraction is NaN.
FloatBits LargestSignificand(const FloatFormat& format) {
  // binary16 gives 2^11 - 1 = 2047, worth 2047 * 2^5 = 65504 at the top exponent; e4m3 gives 16 -
  // 2 = 14, worth 14 * 2^5 = 448.
  return Bit(format.precision) - (format.top == TopExponent::OneNan ? 2 : 1);
}

struct Fields {
  bool negative;
  FloatBits biased;
  FloatBits fraction;
};

Fields Split(FloatBits bits, const FloatFormat& format) {
  FRACBASE_ASSERT(format.width == 128 || bits < Bit(format.width));
  const int fraction_bits = format.fraction_bits();
  return {(bits >> (format.width - 1) & 1) != 0, bits >> fraction_bits & AllOnesExponent(format),
          bits & (Bit(fraction_bits) - 1)};
}

// The fields are ORed in unmasked, so biased and fraction must already fit; a fraction that still
// held an implied leading 1 would corrupt the exponent.
FloatBits Join(bool negative, FloatBits biased, FloatBits fraction, const FloatFormat& format) {
  return (negative ? Bit(format.width - 1) : 0) | biased << format.fraction_bits() | fraction;
}

// A normal's fraction field from its significand: the leading 1 dropped
// unless the format stores it.
FloatBits NormalFraction(FloatBits significand, const FloatFormat& format) {
  return format.integer_bit ? significand : significand - Bit(format.precision - 1);
}

FloatBits Infinity(bool negative, const FloatFormat& format) {
  return Join(negative, AllOnesExponent(format), format.integer_bit ? Bit(format.precision - 1) : 0, format);
}

FloatBits Largest(bool negative, const FloatFormat& format) {
  const int biased = format.max_exponent() + format.bias;
  return Join(negative, static_cast<FloatBits>(biased), NormalFraction(LargestSignificand(format), format), format);
}

}  // namespace

// BinaryToDecimal gets at most 64 bits at a time, so a wider significand is converted in halves,
// the high one with 64 added to its exponent, and the halves are combined exactly.
ExactDecimal WideToDecimal(bool negative, FloatBits significand, std::int64_t exponent) {
  constexpr int kHalf = 64;
  const auto high = static_cast<std::uint64_t>(significand >> kHalf);
  const auto low = static_cast<std::uint64_t>(significand);
  if (high == 0) return BinaryToDecimal(negative, low, exponent);
  // high part + low part, as high part - (-low part).
  return Subtract(BinaryToDecimal(negative, high, exponent + kHalf), BinaryToDecimal(!negative, low, exponent));
}

std::span<const FloatFormat> Formats() { return kFormats; }

const FloatFormat* FindFormat(std::string_view name) {
  if (name.empty()) return nullptr;
  for (const FloatFormat& format : kFormats) {
    // The match is exact, case included. The pointer is into the constant table, so it stays valid
    // for the whole run and can be compared to tell formats apart.
    if (format.name == name || std::ranges::find(format.aliases, name) != format.aliases.end()) return &format;
  }
  return nullptr;
}

ExactDecimal LargestFinite(const FloatFormat& format) {
  return WideToDecimal(false, LargestSignificand(format), std::int64_t{format.max_exponent()} - format.precision + 1);
}

std::string_view FloatClassName(FloatClass kind) {
  switch (kind) {
    case FloatClass::Zero:
      return "zero";
    case FloatClass::Subnormal:
      return "subnormal";
    case FloatClass::Normal:
      return "normal";
    case FloatClass::Infinity:
      return "infinity";
    case FloatClass::Nan:
      break;
  }
  return "nan";
}

namespace {

// The pattern of a rounded value, the range checked.
RoundedFloat FromNearestEven(bool negative, NearestEven rounded, const FloatFormat& format, OverflowMode overflow) {
  // The carry is undone before the range check because it can cause the overflow: in binary16,
  // 65520 is 2047.5 * 2^5 and rounds to 2048 * 2^5, which becomes 1024 * 2^6 with leading exponent
  // 16, past 15. Halving 2^p loses no bit.
  if (rounded.significand == Bit(format.precision)) {  // carried into the next binade
    rounded.significand >>= 1;
    ++rounded.exponent;
  }
  RoundedFloat result;
  // A nonzero value that rounded away to nothing lands here too, and keeps its sign.
  if (rounded.significand == 0) {
    result.bits = Join(negative, 0, 0, format);
    return result;
  }
  // A significand short of p bits occurs only at the smallest exponent, stored as a biased 0. A
  // subnormal that rounds up to 2^(p-1) fails this test and goes on as the smallest normal, with
  // biased exponent 1.
  if (rounded.significand < Bit(format.precision - 1)) {
    result.bits = Join(negative, 0, rounded.significand, format);
    result.kind = FloatClass::Subnormal;
    return result;
  }
  const std::int64_t exponent = rounded.exponent + format.precision - 1;
  // The second test matters only for e4m3, where 15 * 2^5 = 480 has the top exponent but would be
  // the NaN pattern. Elsewhere the largest significand is 2^p - 1, which nothing exceeds after the
  // carry is undone.
  if (exponent > format.max_exponent() ||
      (exponent == format.max_exponent() && rounded.significand > LargestSignificand(format))) {
    result.overflowed = true;
    if (overflow == OverflowMode::Saturate) {
      result.saturated = true;
      result.bits = Largest(negative, format);
      result.kind = FloatClass::Normal;
    } else if (format.top == TopExponent::OneNan) {
      result.bits = QuietNan(format, negative);
      result.kind = FloatClass::Nan;
    } else {
      result.bits = Infinity(negative, format);
      result.kind = FloatClass::Infinity;
    }
    return result;
  }
  const std::int64_t biased = exponent + format.bias;  // from 1 up: the value is normal
  result.bits = Join(negative, static_cast<FloatBits>(biased), NormalFraction(rounded.significand, format), format);
  result.kind = FloatClass::Normal;
  return result;
}

int WideBitWidth(FloatBits n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  return static_cast<int>(high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(n)));
}

// x * 2^e rounded as RoundNearestEven rounds it, x > 0, with more telling
// whether the value goes on below x's last bit (but less than that bit). With
// more, x must reach at least two places below the last one kept.
NearestEven RoundWide(FloatBits x, std::int64_t e, bool more, BinaryFormat format) {
  // top is the exponent of x's leading bit. Holding it at min_exponent or above fixes the last
  // place for subnormals: 2^-16 in binary16 gets exponent -14 - 10 = -24 and significand 256.
  const std::int64_t top = WideBitWidth(x) - 1 + e;
  NearestEven rounded;
  rounded.exponent = std::max<std::int64_t>(top, format.min_exponent) - (format.precision - 1);
  const std::int64_t shift = rounded.exponent - e;  // x's bit at the last place kept
  // The last place kept is at or below x's own last bit, so the value is exact. Bits continuing
  // below x could not be placed here, hence the assertion.
  if (shift <= 0) {
    FRACBASE_ASSERT(!more);
    rounded.significand = x << -shift;
    return rounded;
  }
  int guard = 0;
  bool sticky = more;
  if (shift <= 128) {
    // The guard is the first bit cut off and sticky tells whether anything follows it: 11 (binary
    // 1011) cut by 2 places keeps 2, with guard 1 and sticky set, and rounds to 3. At guard_place
    // 127 the shift would be 128 bits, which is undefined, so the kept part is written as 0.
    const auto guard_place = static_cast<int>(shift - 1);  // 0 to 127
    rounded.significand = guard_place == 127 ? 0 : x >> (guard_place + 1);
    guard = (x & Bit(guard_place)) != 0 ? 1 : 0;
    sticky = sticky || (x & (Bit(guard_place) - 1)) != 0;
  } else {
    // Here x < 2^128 is less than half of the last place kept, so the guard stays 0 and the result
    // is zero, rounded toward zero.
    sticky = true;
  }
  // A tie, guard without sticky, goes up only from an odd significand. The increment may reach
  // 2^p, which FromNearestEven renormalizes.
  if (guard == 1 && (sticky || (rounded.significand & 1) != 0)) {
    rounded.result = RoundingResult::AwayFromZero;
    ++rounded.significand;
  } else if (guard == 1 || sticky) {
    rounded.result = RoundingResult::TowardZero;
  }
  return rounded;
}

// (high * 2^64 + low) / divisor, high < divisor; the remainder in remainder.
std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor, std::uint64_t& remainder) {
  // Without this the quotient would not fit in 64 bits, and the DIV instruction would fault rather
  // than truncate.
  FRACBASE_ASSERT(high < divisor);
#if defined(__x86_64__)
  // One DIV: the compiler's 128-bit division is a call that cannot know
  // the quotient fits in 64 bits.
  std::uint64_t quotient = 0;
  asm("divq %[divisor]" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), [divisor] "r"(divisor));
  return quotient;
#else
  const FloatBits n = FloatBits{high} << 64 | low;
  remainder = static_cast<std::uint64_t>(n % divisor);
  return static_cast<std::uint64_t>(n / divisor);
#endif
}

constexpr int kLargestShortDigits = 19;  // below 10^19 < 2^64
constexpr int kLargestShortTenths = 27;  // 5^27 < 2^64

// The last multiplication gives 5^28, which wraps around in 64 bits but is never stored.
constexpr auto kPowersOfFive = [] {
  std::array<std::uint64_t, kLargestShortTenths + 1> powers{};
  std::uint64_t p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 5;
  }
  return powers;
}();

// digits * 10^scale rounded as RoundNearestEven rounds it, exactly, with
// 128-bit integers: the integer itself for scale >= 0 (below 10^38), else
// the quotient of digits * 2^t by 5^-scale with t enough for p + 2 bits,
// and whether it left a remainder.
NearestEven RoundShortDecimal(std::uint64_t digits, std::int64_t scale, BinaryFormat format) {
  // ShortDigits has kept digits * 10^scale below 10^38, so the product fits in 128 bits.
  if (scale >= 0) {
    FloatBits x = digits;
    for (std::int64_t i = 0; i < scale; ++i) x *= 10;
    return RoundWide(x, 0, false, format);
  }
  // 10^scale is 2^scale / 5^tenths, so only the power of five needs a division and the rest goes
  // into the exponent. For 0.1 in binary16, t = 13 - 1 + 3 = 15 and 32768 / 5 = 6553, remainder 3,
  // at exponent -16; RoundWide cuts two bits and keeps 1638, giving 0x2e66.
  const auto tenths = static_cast<std::size_t>(-scale);
  const std::uint64_t five = kPowersOfFive[tenths];
  // digits * 2^t / 5^k > 2^(width(digits) - 1 + t - width(5^k)).
  const int t = std::max(
      0, format.precision + 2 - static_cast<int>(std::bit_width(digits)) + static_cast<int>(std::bit_width(five)));
  // digits * 2^t in three limbs; its quotient has at most p + 3 bits, so
  // the top limb is below the divisor.
  std::uint64_t limbs[3] = {0, 0, 0};
  // digits is shifted across 64-bit limbs, lowest first. When within is 0 nothing spills into the
  // next limb, and the shift by 64 that would compute it is undefined, so it is skipped.
  const int limb = t / 64;
  const int within = t % 64;
  limbs[limb] = digits << within;
  if (within != 0 && limb < 2) limbs[limb + 1] = digits >> (64 - within);
  std::uint64_t remainder = 0;
  // Long division in base 2^64: the first remainder becomes the high word of the second division,
  // and being below five it meets DivideWide's precondition.
  const std::uint64_t high = DivideWide(limbs[2], limbs[1], five, remainder);
  const std::uint64_t low = DivideWide(remainder, limbs[0], five, remainder);
  return RoundWide(FloatBits{high} << 64 | low, scale - t, remainder != 0, format);
}

// Whether value is a short decimal, and its digits as an integer.
bool ShortDigits(const ExactDecimal& value, std::uint64_t& digits) {
  // These bounds keep the integers in range: 19 digits fit in 64 bits, tenths stays within the
  // table of powers, and scale + size <= 38 bounds the integer case. 1e-28 has one digit but still
  // goes the long way.
  const std::size_t size = value.digits.size();
  if (size == 0 || size > kLargestShortDigits || value.scale < -kLargestShortTenths ||
      value.scale + static_cast<std::int64_t>(size) > std::int64_t{2} * kLargestShortDigits)
    return false;
  digits = 0;
  for (const char digit : value.digits) digits = digits * 10 + static_cast<unsigned>(digit - '0');
  return true;
}

}  // namespace

RoundedFloat RoundToFormat(const ExactDecimal& value, const FloatFormat& format, OverflowMode overflow) {
  std::uint64_t digits = 0;
  if (ShortDigits(value, digits)) {
    return FromNearestEven(value.negative, RoundShortDecimal(digits, value.scale, format.binary()), format, overflow);
  }
  return RoundToFormatLongHand(value, format, overflow);
}

RoundedFloat RoundToFormatLongHand(const ExactDecimal& value, const FloatFormat& format, OverflowMode overflow) {
  return FromNearestEven(value.negative, RoundNearestEven(value, format.binary()), format, overflow);
}

RoundedFloat RoundToFormat(const BinaryValue& value, const FloatFormat& format, OverflowMode overflow) {
  // Zero has no leading bit for RoundWide to measure, so it goes straight to FromNearestEven,
  // which keeps its sign.
  if (value.significand == 0) return FromNearestEven(value.negative, {}, format, overflow);
  return FromNearestEven(value.negative, RoundWide(value.significand, value.exponent, false, format.binary()), format,
                         overflow);
}

FloatClass ClassOf(FloatBits bits, const FloatFormat& format) {
  const Fields fields = Split(bits, format);
  if (fields.biased == AllOnesExponent(format)) {
    if (format.top == TopExponent::OneNan) {
      // In e4m3, 0x7f is NaN while 0x7e, with the same exponent field, is the finite 448.
      return fields.fraction == Bit(format.fraction_bits()) - 1 ? FloatClass::Nan : FloatClass::Normal;
    }
    // x87's integer bit does not decide between infinity and NaN.
    const FloatBits below_integer_bit = fields.fraction & (Bit(format.precision - 1) - 1);
    return below_integer_bit == 0 ? FloatClass::Infinity : FloatClass::Nan;
  }
  if (fields.biased != 0) return FloatClass::Normal;
  return fields.fraction == 0 ? FloatClass::Zero : FloatClass::Subnormal;
}

std::optional<BinaryValue> BinaryValueOf(FloatBits bits, const FloatFormat& format) {
  const FloatClass kind = ClassOf(bits, format);
  if (kind == FloatClass::Infinity || kind == FloatClass::Nan) return std::nullopt;
  const Fields fields = Split(bits, format);
  // 0x3e00 in binary16 has biased exponent 15 and fraction 512; with the implied 1 the significand
  // is 1536 and the exponent 15 - 15 - 10 = -10, which is 1.5. Trailing zeros are not removed.
  FloatBits significand = fields.fraction;
  if (fields.biased != 0 && !format.integer_bit) significand |= Bit(format.precision - 1);
  // Subnormals have the smallest normal's last place.
  const std::int64_t biased = std::max<std::int64_t>(static_cast<std::int64_t>(fields.biased), 1);
  return BinaryValue{fields.negative, significand, biased - format.bias - (format.precision - 1)};
}

std::optional<ExactDecimal> ValueOf(FloatBits bits, const FloatFormat& format) {
  const std::optional<BinaryValue> value = BinaryValueOf(bits, format);
  if (!value) return std::nullopt;
  return WideToDecimal(value->negative, value->significand, value->exponent);
}

FloatBits InfiniteOf(const FloatFormat& format, bool negative) {
  return format.top == TopExponent::OneNan ? QuietNan(format, negative) : Infinity(negative, format);
}

FloatBits QuietNan(const FloatFormat& format, bool negative) {
  if (format.top == TopExponent::OneNan)
    return Join(negative, AllOnesExponent(format), Bit(format.fraction_bits()) - 1, format);
  // The top fraction bit lies just below the leading 1's place: bit 9 in binary16, giving 0x7e00,
  // and bit 62 in x87, under the stored integer bit.
  const FloatBits quiet = Bit(format.precision - 2);
  return Join(negative, AllOnesExponent(format), format.integer_bit ? Bit(format.precision - 1) | quiet : quiet,
              format);
}

X87Refusal RefusedX87(FloatBits bits) {
  constexpr int kIntegerBit = 63;
  constexpr int kExponentPlace = 64;
  constexpr FloatBits kAllOnes = 0x7fff;
  FRACBASE_ASSERT(bits < Bit(80));
  const FloatBits biased = bits >> kExponentPlace & kAllOnes;
  const bool integer = (bits >> kIntegerBit & 1) != 0;
  const bool fraction = (bits & (Bit(kIntegerBit) - 1)) != 0;
  // The order carries the logic: at exponent 0 a clear integer bit is right, at any other a set
  // one is. What remains has a clear bit under a nonzero exponent, and only the all-ones exponent
  // needs the fraction to name the case.
  if (biased == 0) return integer ? X87Refusal::PseudoDenormal : X87Refusal::None;
  if (integer) return X87Refusal::None;
  if (biased == kAllOnes) return fraction ? X87Refusal::PseudoNan : X87Refusal::PseudoInfinity;
  return X87Refusal::Unnormal;
}

}  // namespace fracbase
