#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "facts/formats.h"

namespace fracbase {

// What the three fields of a float's bits are worth, for people, minus signs
// U+2212 and the separator given. The significand is the hidden leading 1
// (0 where the exponent field is 0) and the fraction after the point, to 16
// significant digits, "…" where more follow.
//   0x3dcccccd: "+1", "123 − 127 = −4", "1.600000023841858…"
//   0x80000001: "−1", "0 → 1 − 127 = −126", "0.0000001192092895507813…"
//   0x3f800000: "+1", "127 − 127 = 0", "1"
//   0x7f800000: "+1", "255", "" (no number: all ones)
struct FieldValues {
  std::string sign;
  std::string exponent;
  std::string significand;
  std::string exact_significand;  // every digit
  // e, the power of two the significand is scaled by; none for all ones.
  std::optional<std::int64_t> scale;
};
FieldValues FieldValuesOf(std::uint32_t bits, char separator);
// The same in any format; x87's significand is its integer bit, stored, and
// the fraction; E4M3's all-ones exponent is a number but for its NaN.
//   0x2e66 in binary16: "+1", "11 − 15 = −4", "1.599609375"
FieldValues FieldValuesOf(FloatBits bits, const FloatFormat& format, char separator);

// The power of two a bit is worth in its field: an exponent bit (23 to 30)
// in the exponent field, a fraction bit (0 to 22) in the significand; and a
// fraction bit in the float itself, given the float's scale.
//   bit 30 -> 7, bit 22 -> -1, bit 0 -> -23; bit 22 of 0.1 (scale -4) -> -5
std::int64_t PlaceInField(int bit);
std::int64_t PlaceInFloat(int bit, std::int64_t scale);

// The fields of a pattern, x87's integer bit its own.
enum class BitField : std::uint8_t { Sign, Exponent, Integer, Fraction };
//   binary16: bit 15 Sign, 10 to 14 Exponent, 0 to 9 Fraction; x87: bit 63 Integer
BitField FieldOfBit(int bit, const FloatFormat& format);
// As above in any format: x87's integer bit 63 is worth 1 of the significand.
std::int64_t PlaceInField(int bit, const FloatFormat& format);
std::int64_t PlaceInFloat(int bit, std::int64_t scale, const FloatFormat& format);

}  // namespace fracbase
