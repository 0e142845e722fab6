/*
 * Splits a float's bit pattern into sign, exponent and significand as text for people, and tells
 * which field a bit is in and what power of two it is worth. FieldValuesOf cuts the fields out by
 * shifts and masks, sets infinities and NaNs apart through ClassOf, and makes the significand an
 * exact decimal, which Shown shortens. PlaceInFloat adds a scale to PlaceInField, which in turn
 * asks FieldOfBit. The overloads without a format take binary32.
 */
#include "facts/bit_fields.h"

#include <string_view>

#include "facts/exact_decimal.h"
#include "facts/format_entry.h"

namespace fracbase {
namespace {

constexpr std::string_view kMinus = "\u2212";
constexpr std::size_t kShownDigits = 16;

std::string SignedInteger(std::int64_t n) {
  return n < 0 ? std::string(kMinus) + std::to_string(-n) : std::to_string(n);
}

// d to kShownDigits significant digits, half up, and "…" when more follow.
std::string Shown(const ExactDecimal& d, char separator) {
  if (d.digits.size() <= kShownDigits) return PlainText(d, separator);
  std::uint64_t kept = std::stoull(d.digits.substr(0, kShownDigits));
  // The dropped digits count into the scale: 1.60000002384185791015625 has 24 digits at scale -23,
  // so 8 go and the scale becomes -15.
  std::int64_t scale = d.scale + static_cast<std::int64_t>(d.digits.size() - kShownDigits);
  if (d.digits[kShownDigits] >= '5') ++kept;  // up to 10^16 at most: still 17 digits
  std::string digits = std::to_string(kept);
  const std::size_t last = digits.find_last_not_of('0');
  // Rounding can leave trailing zeros, which move into the scale: sixteen nines rounded up give
  // 10^16, kept as "1" with the scale 16 higher.
  scale += static_cast<std::int64_t>(digits.size() - 1 - last);
  digits.erase(last + 1);
  return PlainText(ExactDecimal{false, digits, scale}, separator) + "…";
}

FloatBits Bit(int place) { return FloatBits{1} << place; }

}  // namespace

FieldValues FieldValuesOf(std::uint32_t bits, char separator) { return FieldValuesOf(bits, Binary32(), separator); }

FieldValues FieldValuesOf(FloatBits bits, const FloatFormat& format, char separator) {
  FieldValues values;
  const int fraction_bits = format.fraction_bits();
  values.sign = (bits >> (format.width - 1) & 1) != 0 ? std::string(kMinus) + "1" : "+1";
  const auto field = static_cast<std::int64_t>(bits >> fraction_bits & (Bit(format.exponent_bits) - 1));
  const FloatBits fraction = bits & (Bit(fraction_bits) - 1);
  const FloatClass kind = ClassOf(bits, format);
  if (kind == FloatClass::Infinity || kind == FloatClass::Nan) {
    values.exponent = std::to_string(field);
    return values;
  }
  // A field of 0 counts as 1, without the leading 1: the subnormals go on
  // down in the steps of the smallest normal.
  const std::int64_t scale = (field == 0 ? 1 : field) - format.bias;
  values.scale = scale;
  values.exponent = (field == 0 ? "0 → 1" : std::to_string(field)) + " − " + std::to_string(format.bias) + " = " +
                    SignedInteger(scale);
  // A stored integer bit is already in fraction, as fraction_bits() counts it; setting a leading 1
  // there would hide an integer bit of 0.
  const FloatBits significand = field == 0 || format.integer_bit ? fraction : Bit(format.precision - 1) | fraction;
  const ExactDecimal exact = WideToDecimal(false, significand, -(format.precision - 1));
  values.exact_significand = PlainText(exact, separator);
  values.significand = Shown(exact, separator);
  return values;
}

std::int64_t PlaceInField(int bit) { return PlaceInField(bit, Binary32()); }

std::int64_t PlaceInFloat(int bit, std::int64_t scale) { return PlaceInFloat(bit, scale, Binary32()); }

BitField FieldOfBit(int bit, const FloatFormat& format) {
  // Tested first, because the sign bit also lies above fraction_bits() and would pass for an
  // exponent bit.
  if (bit == format.width - 1) return BitField::Sign;
  if (bit >= format.fraction_bits()) return BitField::Exponent;
  if (format.integer_bit && bit == format.precision - 1) return BitField::Integer;
  return BitField::Fraction;
}

std::int64_t PlaceInField(int bit, const FloatFormat& format) {
  if (FieldOfBit(bit, format) == BitField::Exponent) return bit - format.fraction_bits();
  return bit - (format.precision - 1);
}

std::int64_t PlaceInFloat(int bit, std::int64_t scale, const FloatFormat& format) {
  return PlaceInField(bit, format) + scale;
}

}  // namespace fracbase
