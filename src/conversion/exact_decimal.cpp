/*
 * Computes with decimals exactly and gives rounded approximations of them. A decimal is its
 * digits, as a natural number, times 10^scale, with a sign; the digits have no leading or trailing
 * zeros, and zero has none at all. Values come in from binary or from written digits, and Subtract
 * and Compare both rest on Add, whose results pass through Normalized to restore that form.
 * Approximations are a separate path: a long double mantissa with 1 <= |mantissa| < 10 and a power
 * of ten, kept in range by Normalize.
 */
#include "conversion/exact_decimal.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "conversion/powers_of_ten.h"

namespace fracbase {
namespace {

// A natural number in limbs of nine decimal digits, least significant first.
class DecimalLimbs {
 public:
  explicit DecimalLimbs(std::uint64_t n) {
    // Runs at least once, so that 0 has a limb too and Digits finds a last one.
    do {
      limbs_.push_back(static_cast<std::uint32_t>(n % kLimb));
      n /= kLimb;
    } while (n != 0);
  }

  // factor < 2^32: a limb times it, plus the carry, stays below 2^64.
  void Multiply(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = limb * factor + carry;
      limb = static_cast<std::uint32_t>(product % kLimb);
      carry = product / kLimb;
    }
    // The carry can exceed one limb: 4'294'967'295 becomes the limbs 294'967'295 and 4.
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kLimb));
      carry /= kLimb;
    }
  }

  std::string Digits() const {
    // Only the top limb goes without leading zeros; the others are padded to nine digits, so the
    // limbs 5 and 1 read 1000000005.
    std::string text = std::to_string(limbs_.back());
    text.reserve(text.size() + 9 * (limbs_.size() - 1));
    for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
      char group[9];
      std::uint32_t rest = *limb;
      for (int i = 8; i >= 0; --i) {
        group[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
      }
      text.append(group, sizeof group);
    }
    return text;
  }

 private:
  static constexpr std::uint64_t kLimb = 1'000'000'000;
  std::vector<std::uint32_t> limbs_;
};

// The largest power of five below 2^32, so one Multiply takes thirteen factors at once.
constexpr std::uint64_t kFivePower13 = 1'220'703'125;

// One above the position of the leading digit: "125" with scale -3 is 0.125, its top is 0 and its
// 1 is worth 10^-1.
std::int64_t Top(const ExactDecimal& d) { return d.scale + std::ssize(d.digits); }

// The digit of |d| worth 10^position.
int DigitAt(const ExactDecimal& d, std::int64_t position) {
  if (position < d.scale || position >= Top(d)) return 0;
  return d.digits[static_cast<std::size_t>(Top(d) - 1 - position)] - '0';
}

int CompareMagnitudes(const ExactDecimal& a, const ExactDecimal& b) {
  if (Top(a) != Top(b)) return Top(a) < Top(b) ? -1 : 1;
  // Same leading position: the digits compare as texts, and of two texts
  // with a common start the longer is larger (it ends in a non-zero digit).
  const int order = a.digits.compare(b.digits);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Digits of a natural number, most significant first, with its last place
// at 10^scale, made into a decimal without leading or trailing zeros.
ExactDecimal Normalized(bool negative, std::string digits, std::int64_t scale) {
  // "00500" with scale -3 loses two trailing zeros, which raise the scale to -1, and then two
  // leading ones, which leave it alone: 5 * 10^-1. All zeros give a zero without the sign.
  const std::size_t last = digits.find_last_not_of('0');
  if (last == std::string::npos) return {};
  scale += static_cast<std::int64_t>(digits.size() - 1 - last);
  digits.resize(last + 1);
  const std::size_t first = digits.find_first_not_of('0');
  digits.erase(0, first);
  return {negative, std::move(digits), scale};
}

// |a| + |b| or |a| - |b| (then |a| >= |b|), with the sign given.
ExactDecimal CombineMagnitudes(const ExactDecimal& a, const ExactDecimal& b, bool add, bool negative) {
  const std::int64_t low = std::min(a.scale, b.scale);
  // One place more than either number has, for the carry out of the top: 5 + 5 needs two.
  // Normalized drops it when it stays 0.
  const std::int64_t high = std::max(Top(a), Top(b)) + 1;
  std::string digits(static_cast<std::size_t>(high - low), '0');
  int carry = 0;
  for (std::int64_t position = low; position < high; ++position) {
    // carry is -1 for a borrow. In 12 - 5 the last place gives -3, so 7 is written and the next
    // place gives 1 - 0 - 1 = 0.
    int digit = add ? DigitAt(a, position) + DigitAt(b, position) + carry
                    : DigitAt(a, position) - DigitAt(b, position) + carry;
    carry = 0;
    if (digit >= 10) {
      digit -= 10;
      carry = 1;
    } else if (digit < 0) {
      digit += 10;
      carry = -1;
    }
    digits[static_cast<std::size_t>(high - 1 - position)] = static_cast<char>('0' + digit);
  }
  return Normalized(negative, std::move(digits), low);
}

ExactDecimal Add(const ExactDecimal& a, const ExactDecimal& b) {
  if (b.IsZero()) return a.IsZero() ? ExactDecimal{} : a;
  if (a.IsZero()) return b;
  if (a.negative == b.negative) return CombineMagnitudes(a, b, true, a.negative);
  const int order = CompareMagnitudes(a, b);
  if (order == 0) return {};
  // The smaller is taken from the larger, so no borrow is left at the top, and the larger gives
  // the sign: 3 + (-5) is -(5 - 3).
  return order > 0 ? CombineMagnitudes(a, b, false, a.negative) : CombineMagnitudes(b, a, false, b.negative);
}

}  // namespace

ExactDecimal BinaryToDecimal(bool negative, std::uint64_t significand, std::int64_t exponent) {
  if (significand == 0) return {negative, {}, 0};
  // Twos move from the significand to the exponent: 12 * 2^-3 becomes 3 * 2^-1, then 3 * 5 = 15
  // with scale -1, which is 1.5.
  const int zeros = std::countr_zero(significand);
  significand >>= zeros;
  exponent += zeros;
  DecimalLimbs n(significand);
  std::int64_t scale = 0;
  if (exponent >= 0) {
    // A factor of 2^32 itself fits as well: a limb times it plus the carry is about 4.3 * 10^18 at
    // most, below 2^64.
    for (std::int64_t left = exponent; left > 0; left -= 32) n.Multiply(std::uint64_t{1} << std::min<std::int64_t>(left, 32));
  } else {
    // m * 2^-k = m * 5^k * 10^-k; m is odd, so no trailing zeros arise.
    std::int64_t left = -exponent;
    // For 2^-15 this multiplies by 5^13 once and leaves 5^2 = 25 for rest, which never exceeds
    // 5^12.
    for (; left >= 13; left -= 13) n.Multiply(kFivePower13);
    std::uint64_t rest = 1;
    for (; left > 0; --left) rest *= 5;
    n.Multiply(rest);
    scale = exponent;
  }
  return Normalized(negative, n.Digits(), scale);
}

ExactDecimal ExactValue(long double x) {
  int exponent = 0;
  // x must be finite. The fraction is 0 or in [0.5, 1), so scaled by 2^64 it stays below 2^64, and
  // the exponent gives the 64 back. The sign is passed separately because the significand is
  // unsigned.
  const long double fraction = std::frexp(std::fabs(x), &exponent);
  // 64 bits hold the significand of either format exactly.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  return BinaryToDecimal(std::signbit(x), significand, std::int64_t{exponent} - 64);
}

ExactDecimal DigitsToDecimal(bool negative, std::string_view integral, std::string_view fraction,
                             std::int64_t exponent) {
  // The scale belongs to the last digit, so only trailing zeros change it. "12", "500" and
  // exponent 2 start at -1; dropping two zeros gives "125" with scale 1, which is 1250.
  std::int64_t scale = exponent - std::ssize(fraction);
  // Trailing zeros of the fraction, then of the integral part when the
  // fraction is all zeros.
  const std::size_t fraction_end = fraction.find_last_not_of('0');
  if (fraction_end == std::string_view::npos) {
    scale += std::ssize(fraction);
    fraction = {};
    const std::size_t integral_end = integral.find_last_not_of('0');
    if (integral_end == std::string_view::npos) return {negative, {}, 0};
    scale += static_cast<std::int64_t>(integral.size() - 1 - integral_end);
    integral = integral.substr(0, integral_end + 1);
  } else {
    scale += static_cast<std::int64_t>(fraction.size() - 1 - fraction_end);
    fraction = fraction.substr(0, fraction_end + 1);
  }
  // Leading zeros of the integral part, then of the fraction when the
  // integral part is all zeros.
  const std::size_t integral_start = integral.find_first_not_of('0');
  if (integral_start == std::string_view::npos) {
    // A non-zero digit is certain here: had the fraction been all zeros too, the function would
    // have returned above.
    fraction.remove_prefix(fraction.find_first_not_of('0'));
    return {negative, std::string(fraction), scale};
  }
  std::string digits(integral.substr(integral_start));
  digits += fraction;
  return {negative, std::move(digits), scale};
}

ExactDecimal Subtract(const ExactDecimal& a, const ExactDecimal& b) {
  ExactDecimal minus_b = b;
  minus_b.negative = !b.negative;
  return Add(a, minus_b);
}

int Compare(const ExactDecimal& a, const ExactDecimal& b) {
  // The sign of the exact difference decides, so zeros of either sign compare equal.
  const ExactDecimal difference = Subtract(a, b);
  if (difference.IsZero()) return 0;
  return difference.negative ? -1 : 1;
}

std::string_view ZeroBlock() {
  // Static, so the view returned stays valid after the call.
  static const std::string block(4096, '0');
  return block;
}

void AppendPlain(std::string& out, const ExactDecimal& d, char separator) {
  WritePlain(d, separator, [&out](std::string_view piece) { out += piece; });
}

std::string PlainText(const ExactDecimal& d, char separator) {
  std::string text;
  AppendPlain(text, d, separator);
  return text;
}

namespace {

Approximation Normalize(long double mantissa, std::int64_t exponent) {
  // Zero has to leave here, as no multiplication would bring it up to 1.
  if (mantissa == 0) return {};
  while (std::fabs(mantissa) >= 10) {
    mantissa /= 10;
    ++exponent;
  }
  while (std::fabs(mantissa) < 1) {
    mantissa *= 10;
    --exponent;
  }
  return {mantissa, exponent};
}

}  // namespace

Approximation Approximate(const ExactDecimal& d) {
  if (d.IsZero()) return {};
  // Nineteen digits always fit 64 bits, twenty may not. Those beyond are cut off, not rounded.
  const std::size_t taken = std::min<std::size_t>(d.digits.size(), 19);
  std::uint64_t leading = 0;
  for (std::size_t i = 0; i < taken; ++i) leading = leading * 10 + static_cast<std::uint64_t>(d.digits[i] - '0');
  // Puts the point after the first digit: "625" with scale -3 becomes 6.25, with the exponent Top
  // - 1 = -1.
  const long double mantissa = static_cast<long double>(leading) / kPowersOfTen[taken - 1];
  return Normalize(d.negative ? -mantissa : mantissa, Top(d) - 1);
}

Approximation Divide(Approximation a, Approximation b) {
  // b must not be zero. 2 / 5 gives 0.4, which Normalize turns into 4 with the exponent one lower.
  return Normalize(a.mantissa / b.mantissa, a.exponent - b.exponent);
}

Approximation PowerOfTwo(std::int64_t exponent) {
  // 2^e = 10^k * 2^(e - k log2(10)), k = floor(e log10(2)).
  const auto k = static_cast<std::int64_t>(
      std::floor(static_cast<long double>(exponent) * 0.301029995663981195213738894724493027L));
  const long double rest = static_cast<long double>(exponent) - static_cast<long double>(k) * 3.32192809488736234787031942948939018L;
  return Normalize(std::exp2(rest), k);
}

std::string ApproximateText(Approximation a, char separator) {
  if (a.mantissa == 0) return "0";
  // Three significant digits as a whole number, 100 to 1000. Rounding can reach 1000, as 9.996
  // does; that becomes 100 with the exponent one higher.
  auto hundreds = static_cast<int>(std::lround(std::fabs(a.mantissa) * 100));
  std::int64_t exponent = a.exponent;
  if (hundreds >= 1000) {
    hundreds /= 10;
    ++exponent;
  }
  std::string digits = std::to_string(hundreds);
  digits.erase(digits.find_last_not_of('0') + 1);
  // Plain from 0.0001 to below a million. 1.5 with exponent -4 has the digits "15" and scale -4 +
  // 1 - 2 = -5, written 0.00015; 1.25 with exponent 7 is written 1.25e+7.
  if (exponent >= -4 && exponent < 6) {
    const std::int64_t scale = exponent + 1 - std::ssize(digits);
    return PlainText(ExactDecimal{a.mantissa < 0, std::move(digits), scale}, separator);
  }
  std::string text = a.mantissa < 0 ? "-" : "";
  text += digits[0];
  if (digits.size() > 1) {
    text += separator;
    text.append(digits, 1);
  }
  text += exponent < 0 ? "e-" : "e+";
  text += std::to_string(std::llabs(exponent));
  return text;
}

}  // namespace fracbase
