#include "facts/bit_fields.h"

#include <string_view>

#include "facts/exact_decimal.h"

namespace fracbase {
namespace {

constexpr std::string_view kMinus = "\u2212";
constexpr int kFractionBits = 23;
constexpr std::uint32_t kAllOnes = 0xff;
constexpr std::int64_t kBias = 127;
constexpr std::size_t kShownDigits = 16;

std::string SignedInteger(std::int64_t n) {
  return n < 0 ? std::string(kMinus) + std::to_string(-n) : std::to_string(n);
}

// d to kShownDigits significant digits, half up, and "…" when more follow.
std::string Shown(const ExactDecimal& d, char separator) {
  if (d.digits.size() <= kShownDigits) return PlainText(d, separator);
  std::uint64_t kept = std::stoull(d.digits.substr(0, kShownDigits));
  std::int64_t scale = d.scale + static_cast<std::int64_t>(d.digits.size() - kShownDigits);
  if (d.digits[kShownDigits] >= '5') ++kept;  // up to 10^16 at most: still 17 digits
  std::string digits = std::to_string(kept);
  const std::size_t last = digits.find_last_not_of('0');
  scale += static_cast<std::int64_t>(digits.size() - 1 - last);
  digits.erase(last + 1);
  return PlainText(ExactDecimal{false, digits, scale}, separator) + "…";
}

}  // namespace

FieldValues FieldValuesOf(std::uint32_t bits, char separator) {
  FieldValues values;
  values.sign = (bits >> 31) != 0 ? std::string(kMinus) + "1" : "+1";
  const std::uint32_t field = bits >> kFractionBits & kAllOnes;
  const std::uint32_t fraction = bits & ((std::uint32_t{1} << kFractionBits) - 1);
  if (field == kAllOnes) {
    values.exponent = std::to_string(field);
    return values;
  }
  // A field of 0 counts as 1, without the leading 1: the subnormals go on
  // down in the steps of the smallest normal.
  const std::int64_t scale = static_cast<std::int64_t>(field == 0 ? 1 : field) - kBias;
  values.scale = scale;
  values.exponent = (field == 0 ? "0 → 1" : std::to_string(field)) + " − 127 = " + SignedInteger(scale);
  const std::uint64_t significand = field == 0 ? fraction : (std::uint64_t{1} << kFractionBits) | fraction;
  const ExactDecimal exact = BinaryToDecimal(false, significand, -kFractionBits);
  values.exact_significand = PlainText(exact, separator);
  values.significand = Shown(exact, separator);
  return values;
}

std::int64_t PlaceInField(int bit) { return bit - kFractionBits; }

std::int64_t PlaceInFloat(int bit, std::int64_t scale) { return PlaceInField(bit) + scale; }

}  // namespace fracbase
