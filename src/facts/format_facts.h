#pragma once

#include <optional>
#include <string>

#include "facts/exact_decimal.h"
#include "facts/formats.h"

namespace fracbase {

// The facts of a pattern of any format beyond its value. Each is none when
// the pattern is not finite. An x87 pattern the processor refuses counts as
// the value its fields spell.

// The shortest decimal that one rounding to the format reads back as the
// pattern's value: the fewest significant digits, among those the nearest to
// the value, an exact tie to the even last digit. Zero keeps its sign.
//   0x2e66 in binary16 -> 1 * 10^-1   0x7bff in binary16 -> 655 * 10^2
std::optional<ExactDecimal> Shortest(FloatBits bits, const FloatFormat& format);

// Shortest written as std::to_chars writes a float's shortest form: plain
// digits or d.ddde+XX, whichever is shorter, plain on a tie. Plain digits of
// a whole number are all its own digits.
//   "0.1"   "65504"   "6e-08"   "1e+05"   "-0"
std::optional<std::string> ShortestText(FloatBits bits, const FloatFormat& format);

// The finite neighbours, as patterns: none past the largest finite value;
// either zero's are the smallest subnormals, -0 is just above the negative
// smallest subnormal and +0 just below the positive one.
//   binary16: Below(0x3c00) = 0x3bff   Above(0x8001) = 0x8000   Below(0) = 0x8001
//   e4m3: Above(0x7e) (448) none, Below(0x7e) = 0x7d
std::optional<FloatBits> Below(FloatBits bits, const FloatFormat& format);
std::optional<FloatBits> Above(FloatBits bits, const FloatFormat& format);

// The value as printf("%a") writes a double, but with a leading "1." in
// every format, subnormals too (printf writes a subnormal double as
// "0x0.…"): fraction digits without trailing zeros, a decimal exponent.
//   0x2e66 in binary16 -> "0x1.998p-4"   0x0001 in binary16 -> "0x1p-24"   -0 -> "-0x0p+0"
std::optional<std::string> HexFloatText(FloatBits bits, const FloatFormat& format);

}  // namespace fracbase
