#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "facts/exact_decimal.h"
#include "facts/roundings.h"

namespace fracbase {

// A float's bit pattern, the sign at bit width - 1: wide enough for binary128.
using FloatBits = unsigned __int128;

// What a format makes of its all-ones exponent: the IEEE way (a zero fraction
// is infinity, any other NaN), or E4M3's: no infinity, NaN only with the
// all-ones fraction, the rest of that binade finite.
enum class TopExponent : std::uint8_t { InfinityAndNans, OneNan };

// A binary float format. Its exponents run from 1 - bias (the smallest
// normal) to max_exponent(), below which subnormals keep the last place.
struct FloatFormat {
  std::string_view name;
  std::array<std::string_view, 2> aliases;  // "" where there are fewer
  int precision;                            // p, the leading 1 counted
  int exponent_bits;
  int bias;
  int width;         // of the pattern
  bool integer_bit;  // the leading 1 stored (x87) rather than implied
  TopExponent top = TopExponent::InfinityAndNans;

  constexpr int min_exponent() const { return 1 - bias; }
  constexpr int max_exponent() const {
    const int all_ones = (1 << exponent_bits) - 1;
    return (top == TopExponent::OneNan ? all_ones : all_ones - 1) - bias;
  }
  constexpr int fraction_bits() const { return integer_bit ? precision : precision - 1; }
  constexpr BinaryFormat binary() const { return {precision, min_exponent()}; }
};

// The formats, in the order a list of them shows.
//   name       aliases          p    exponent bits  bias   width
//   binary16   half             11   5              15     16
//   bfloat16   bf16             8    8              127    16
//   e4m3                        4    4              7      8   (OneNan)
//   e5m2                        3    5              15     8
//   tf32                        11   8              127    19
//   binary32   single, float    24   8              127    32
//   binary64   double           53   11             1023   64
//   x87        extended         64   15             16383  80  (integer bit)
//   binary128  quad             113  15             16383  128
std::span<const FloatFormat> Formats();

// The format a name or alias names, spelt as above; none for any other text
// ("Binary16", "fp16", "").
const FloatFormat* FindFormat(std::string_view name);

// The largest finite value, positive: 65504 in binary16, 448 in e4m3.
ExactDecimal LargestFinite(const FloatFormat& format);

// The class of a float; a binary32 entry's float is never past Normal.
enum class FloatClass : std::uint8_t { Zero, Subnormal, Normal, Infinity, Nan };
// "zero", "subnormal", "normal", "infinity", "nan".
std::string_view FloatClassName(FloatClass kind);

// What a value past the largest finite one becomes: infinity (NaN in e4m3),
// or the largest finite value.
enum class OverflowMode : std::uint8_t { Ieee, Saturate };

struct RoundedFloat {
  FloatBits bits = 0;
  FloatClass kind = FloatClass::Zero;
  bool overflowed = false;  // past the largest finite value after rounding
  bool saturated = false;   // and so clamped to it
};

// value rounded once to nearest, ties to even, with subnormals, as the
// format's pattern. A value overflows when it rounds (exponent unbounded)
// past the largest finite value: 65520 in binary16, above 464 in e4m3.
//   0.1: binary16 0x2e66, bfloat16 0x3dcd, e4m3 0x1d, e5m2 0x2e, tf32 0x1ee66
//   -0: the sign bit alone      1e6 in binary16: 0x7c00, overflowed
// A decimal of at most 19 significant digits and 10^-27 <= 10^scale, below
// 10^38, is rounded on 128-bit integers; any other on its digits.
RoundedFloat RoundToFormat(const ExactDecimal& value, const FloatFormat& format,
                           OverflowMode overflow = OverflowMode::Ieee);
// The same on the digits whatever the decimal: what the short decimals'
// arithmetic is checked against.
RoundedFloat RoundToFormatLongHand(const ExactDecimal& value, const FloatFormat& format,
                                   OverflowMode overflow = OverflowMode::Ieee);

// The class of a pattern (bits below 2^width). For x87 it is the one the
// exponent and the fraction below the integer bit name; RefusedX87 tells the
// patterns the processor refuses.
FloatClass ClassOf(FloatBits bits, const FloatFormat& format);

// The exact value of a pattern; none for infinity and NaN. An x87 unnormal
// or pseudo-denormal is worth what its fields spell.
std::optional<ExactDecimal> ValueOf(FloatBits bits, const FloatFormat& format);

// A finite pattern's value as (-1)^negative * significand * 2^exponent, the
// exponent that of the last place; none for infinity and NaN.
struct BinaryValue {
  bool negative = false;
  FloatBits significand = 0;
  std::int64_t exponent = 0;
};
std::optional<BinaryValue> BinaryValueOf(FloatBits bits, const FloatFormat& format);

// A binary value rounded as its exact decimal would be: a wider format's
// value to a narrower one, without the decimal.
RoundedFloat RoundToFormat(const BinaryValue& value, const FloatFormat& format,
                           OverflowMode overflow = OverflowMode::Ieee);

// (-1)^negative * significand * 2^exponent exactly, for up to 128 bits.
ExactDecimal WideToDecimal(bool negative, FloatBits significand, std::int64_t exponent);

// What an infinity becomes in the format: its infinity, or NaN in e4m3.
FloatBits InfiniteOf(const FloatFormat& format, bool negative);

// The format's quiet NaN: exponent all ones, the top fraction bit set (and
// the integer bit in x87); S.1111.111 in e4m3.
FloatBits QuietNan(const FloatFormat& format, bool negative);

// The x87 patterns the processor refuses as operands: an integer bit that
// disagrees with the exponent.
enum class X87Refusal : std::uint8_t { None, Unnormal, PseudoDenormal, PseudoInfinity, PseudoNan };
// bits below 2^80.
X87Refusal RefusedX87(FloatBits bits);

}  // namespace fracbase
