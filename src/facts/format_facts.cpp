#include "facts/format_facts.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace fracbase {
namespace {

constexpr FloatBits Bit(int place) { return FloatBits{1} << place; }

// The pattern of a finite value in the one form RoundToFormat gives: an x87
// pattern the processor refuses becomes the pattern of what it is worth.
std::optional<FloatBits> Canonical(FloatBits bits, const FloatFormat& format) {
  const std::optional<ExactDecimal> value = ValueOf(bits, format);
  if (!value) return std::nullopt;
  if (format.integer_bit && RefusedX87(bits) != X87Refusal::None) return RoundToFormat(*value, format).bits;
  return bits;
}

bool IsNegative(FloatBits bits, const FloatFormat& format) { return (bits >> (format.width - 1) & 1) != 0; }

// Finite magnitudes counted up from zero: the exponent field and the fraction
// below the leading 1 side by side. Next to each other in this count are next
// to each other in value, across binades and from subnormals to normals.
FloatBits Magnitude(FloatBits canonical, const FloatFormat& format) {
  const FloatBits biased = canonical >> format.fraction_bits() & (Bit(format.exponent_bits) - 1);
  const FloatBits below_leading = canonical & (Bit(format.precision - 1) - 1);
  return biased << (format.precision - 1) | below_leading;
}

FloatBits FromMagnitude(bool negative, FloatBits magnitude, const FloatFormat& format) {
  const FloatBits biased = magnitude >> (format.precision - 1);
  FloatBits fraction = magnitude & (Bit(format.precision - 1) - 1);
  if (format.integer_bit && biased != 0) fraction |= Bit(format.precision - 1);
  return (negative ? Bit(format.width - 1) : 0) | biased << format.fraction_bits() | fraction;
}

// The largest finite value's, from the fields: the top exponent below the
// all-ones one (e4m3's own), every fraction bit set but for e4m3's NaN.
FloatBits LargestMagnitude(const FloatFormat& format) {
  const FloatBits biased = static_cast<unsigned>(format.max_exponent() + format.bias);
  const FloatBits below_leading = Bit(format.precision - 1) - (format.top == TopExponent::OneNan ? 2 : 1);
  return biased << (format.precision - 1) | below_leading;
}

std::optional<FloatBits> Step(FloatBits bits, const FloatFormat& format, bool up) {
  const std::optional<FloatBits> canonical = Canonical(bits, format);
  if (!canonical) return std::nullopt;
  const bool negative = IsNegative(*canonical, format);
  const FloatBits magnitude = Magnitude(*canonical, format);
  if (magnitude == 0) return FromMagnitude(!up, 1, format);
  if (up == negative) return FromMagnitude(negative, magnitude - 1, format);
  if (magnitude == LargestMagnitude(format)) return std::nullopt;
  return FromMagnitude(negative, magnitude + 1, format);
}

ExactDecimal Decimal(bool negative, std::string digits, std::int64_t scale) {
  const std::size_t last = digits.find_last_not_of('0');
  const std::size_t kept = last == std::string::npos ? 0 : last + 1;
  scale += static_cast<std::int64_t>(digits.size() - kept);
  digits.resize(kept);
  return {negative, std::move(digits), kept == 0 ? 0 : scale};
}

// digits + 1, a carry out of the top digit lengthening it.
std::string Increment(std::string digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return digits;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
  return digits;
}

}  // namespace

std::optional<ExactDecimal> Shortest(FloatBits bits, const FloatFormat& format) {
  const std::optional<FloatBits> canonical = Canonical(bits, format);
  if (!canonical) return std::nullopt;
  ExactDecimal value = *ValueOf(*canonical, format);
  if (value.IsZero()) return value;
  const bool negative = value.negative;
  value.negative = false;
  const auto reads_back = [&](ExactDecimal candidate) {
    candidate.negative = negative;
    return RoundToFormat(candidate, format).bits == *canonical;
  };
  // The value lies between its digits cut to n and that plus one in the last
  // place; any other n-digit decimal is farther and reads back only if the
  // nearer of these does. With all its digits the value is its own answer.
  const std::size_t length = value.digits.size();
  for (std::size_t n = 1; n < length; ++n) {
    const std::string cut = value.digits.substr(0, n);
    const std::int64_t scale = value.scale + static_cast<std::int64_t>(length - n);
    const ExactDecimal down = Decimal(false, cut, scale);
    const ExactDecimal up = Decimal(false, Increment(cut), scale);
    const bool down_ok = reads_back(down);
    const bool up_ok = reads_back(up);
    if (!down_ok && !up_ok) continue;
    bool take_up = up_ok;
    if (down_ok && up_ok) {
      const int nearer = Compare(Subtract(up, value), Subtract(value, down));
      take_up = nearer < 0 || (nearer == 0 && (cut.back() - '0') % 2 == 1);
    }
    ExactDecimal shortest = take_up ? up : down;
    shortest.negative = negative;
    return shortest;
  }
  value.negative = negative;
  return value;
}

std::optional<std::string> ShortestText(FloatBits bits, const FloatFormat& format) {
  const std::optional<ExactDecimal> shortest = Shortest(bits, format);
  if (!shortest) return std::nullopt;
  if (shortest->IsZero()) return PlainText(*shortest);
  // Without an exponent every whole number of as many digits is as short,
  // so the nearest, the value itself, is written; a shortest decimal with
  // trailing zeros is only ever that of a whole number.
  const std::string plain = PlainText(shortest->scale > 0 ? *ValueOf(*Canonical(bits, format), format) : *shortest);
  const std::string& digits = shortest->digits;
  const std::int64_t exponent = shortest->scale + std::ssize(digits) - 1;
  std::string scientific = shortest->negative ? "-" : "";
  scientific += digits.front();
  if (digits.size() > 1) scientific.append(".").append(digits, 1);
  scientific += exponent < 0 ? "e-" : "e+";
  const std::string magnitude = std::to_string(std::llabs(exponent));
  if (magnitude.size() < 2) scientific += '0';
  scientific += magnitude;
  return scientific.size() < plain.size() ? scientific : plain;
}

std::optional<FloatBits> Below(FloatBits bits, const FloatFormat& format) { return Step(bits, format, false); }
std::optional<FloatBits> Above(FloatBits bits, const FloatFormat& format) { return Step(bits, format, true); }

std::optional<std::string> HexFloatText(FloatBits bits, const FloatFormat& format) {
  const std::optional<FloatBits> canonical = Canonical(bits, format);
  if (!canonical) return std::nullopt;
  std::string text = IsNegative(*canonical, format) ? "-0x" : "0x";
  const FloatBits biased = *canonical >> format.fraction_bits() & (Bit(format.exponent_bits) - 1);
  FloatBits significand = *canonical & (Bit(format.fraction_bits()) - 1);
  if (biased != 0 && !format.integer_bit) significand |= Bit(format.precision - 1);
  if (significand == 0) return text + "0p+0";
  // The leading 1 moved to the front of the digits: a subnormal is written
  // normalized.
  int top = format.precision - 1;
  while ((significand >> top & 1) == 0) --top;
  const std::int64_t exponent =
      std::max<std::int64_t>(static_cast<std::int64_t>(biased), 1) - format.bias - (format.precision - 1) + top;
  const int nibbles = (top + 3) / 4;
  FloatBits fraction = (significand - Bit(top)) << (4 * nibbles - top);
  std::string digits(static_cast<std::size_t>(nibbles), '0');
  for (auto it = digits.rbegin(); it != digits.rend(); ++it, fraction >>= 4) {
    *it = "0123456789abcdef"[static_cast<unsigned>(fraction & 0xf)];
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  text += '1';
  if (!digits.empty()) text.append(".").append(digits);
  text += exponent < 0 ? "p-" : "p+";
  return text + std::to_string(std::llabs(exponent));
}

}  // namespace fracbase
