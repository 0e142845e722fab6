#include "facts/exact_decimal.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "runtime/assertions.h"
#include "runtime/powers_of_ten.h"

static_assert(std::numeric_limits<long double>::digits == 64, "ExactValue reads the x87 extended format");

namespace fracbase {
namespace {

// A natural number in limbs of nine decimal digits, least significant first.
class DecimalLimbs {
 public:
  static constexpr int kLimbDigits = 9;
  // 5^13, the largest power of five below 2^32, the most one Multiply takes.
  static constexpr std::uint64_t kFivePower13 = 1'220'703'125;
  static constexpr int kLargestShift = 32;
  static constexpr std::uint64_t kLargestFactor = std::uint64_t{1} << kLargestShift;

  // digits_expected: an estimate of the digits the number will reach; the
  // limbs reserved allow for it to be short by two limbs.
  DecimalLimbs(std::uint64_t n, std::size_t digits_expected) {
    limbs_.reserve(digits_expected / kLimbDigits + 3);
    do {
      limbs_.push_back(static_cast<std::uint32_t>(n % kLimb));
      n /= kLimb;
    } while (n != 0);
  }

  // factor <= 2^32: a limb (below 10^9) times it, plus the carry (at most
  // 2^32), is at most 10^9 * 2^32 < 2^62.
  void Multiply(std::uint64_t factor) {
    FRACBASE_ASSERT(factor <= kLargestFactor);
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = limb * factor + carry;
      carry = product / kLimb;
      limb = static_cast<std::uint32_t>(product - carry * kLimb);
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % kLimb));
      carry /= kLimb;
    }
  }

  std::string Digits() const {
    char top[kLimbDigits];
    const auto [top_end, error] = std::to_chars(top, top + sizeof top, limbs_.back());
    (void)error;  // a limb has at most nine digits
    const auto top_size = static_cast<std::size_t>(top_end - top);
    std::string text(top_size + kLimbDigits * (limbs_.size() - 1), '0');
    std::memcpy(text.data(), top, top_size);
    char* out = text.data() + top_size;
    for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb, out += kLimbDigits) {
      // Nine digits as one digit and four pairs.
      std::uint32_t rest = *limb;
      for (int i = 7; i >= 1; i -= 2) {
        std::memcpy(out + i, kPairs + std::size_t{2} * (rest % 100), 2);
        rest /= 100;
      }
      out[0] = static_cast<char>('0' + rest);
    }
    return text;
  }

 private:
  static constexpr std::uint64_t kLimb = 1'000'000'000;
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  std::vector<std::uint32_t> limbs_;
};

// The digits of n * 2^k and of n * 5^k, n of 64 bits: at most 20 of n's, and
// k times log10(2) < 0.31 or log10(5) < 0.70 more.
constexpr std::size_t kDigitsOf64Bits = 20;
std::size_t DigitsEstimate(std::int64_t k, std::size_t per_hundred) {
  return kDigitsOf64Bits + static_cast<std::size_t>(k) * per_hundred / 100;
}
constexpr std::size_t kTwoDigitsPerHundred = 31;
constexpr std::size_t kFiveDigitsPerHundred = 70;

std::int64_t Top(const ExactDecimal& d) { return d.scale + std::ssize(d.digits); }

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
  const std::size_t last = digits.find_last_not_of('0');
  if (last == std::string::npos) return {};
  scale += static_cast<std::int64_t>(digits.size() - 1 - last);
  digits.resize(last + 1);
  const std::size_t first = digits.find_first_not_of('0');
  digits.erase(0, first);
  return {negative, std::move(digits), scale};
}

// |a| + |b| or |a| - |b| (then |a| >= |b|), with the sign given: both laid
// out on the places from the lowest last place to above the highest first.
ExactDecimal CombineMagnitudes(const ExactDecimal& a, const ExactDecimal& b, bool add, bool negative) {
  const std::int64_t low = std::min(a.scale, b.scale);
  const std::int64_t high = std::max(Top(a), Top(b)) + 1;
  const auto size = static_cast<std::size_t>(high - low);
  std::string digits(size, '0');
  // The digits of a in place, as values; then b's added or taken away.
  const auto place = [&](const ExactDecimal& d) { return static_cast<std::size_t>(high - Top(d)); };
  std::memcpy(digits.data() + place(a), a.digits.data(), a.digits.size());
  for (char& digit : digits) digit = static_cast<char>(digit - '0');
  const std::size_t b_start = place(b);
  const int sign = add ? 1 : -1;
  for (std::size_t i = 0; i < b.digits.size(); ++i) {
    digits[b_start + i] = static_cast<char>(digits[b_start + i] + sign * (b.digits[i] - '0'));
  }
  int carry = 0;
  for (std::size_t i = size; i-- > 0;) {
    int digit = digits[i] + carry;
    carry = 0;
    if (digit >= 10) {
      digit -= 10;
      carry = 1;
    } else if (digit < 0) {
      digit += 10;
      carry = -1;
    }
    digits[i] = static_cast<char>('0' + digit);
  }
  return Normalized(negative, std::move(digits), low);
}

ExactDecimal Add(const ExactDecimal& a, const ExactDecimal& b) {
  if (b.IsZero()) return a.IsZero() ? ExactDecimal{} : a;
  if (a.IsZero()) return b;
  if (a.negative == b.negative) return CombineMagnitudes(a, b, true, a.negative);
  const int order = CompareMagnitudes(a, b);
  if (order == 0) return {};
  return order > 0 ? CombineMagnitudes(a, b, false, a.negative) : CombineMagnitudes(b, a, false, b.negative);
}

}  // namespace

ExactDecimal BinaryToDecimal(bool negative, std::uint64_t significand, std::int64_t exponent) {
  if (significand == 0) return {negative, {}, 0};
  const int zeros = std::countr_zero(significand);
  significand >>= zeros;
  exponent += zeros;
  if (exponent >= 0) {
    DecimalLimbs n(significand, DigitsEstimate(exponent, kTwoDigitsPerHundred));
    constexpr int kShift = DecimalLimbs::kLargestShift;
    for (std::int64_t left = exponent; left > 0; left -= kShift)
      n.Multiply(std::uint64_t{1} << std::min<std::int64_t>(left, kShift));
    return Normalized(negative, n.Digits(), 0);
  }
  // m * 2^-k = m * 5^k * 10^-k; m is odd, so no trailing zeros arise.
  std::int64_t left = -exponent;
  DecimalLimbs n(significand, DigitsEstimate(left, kFiveDigitsPerHundred));
  constexpr int kFives = 13;
  for (; left >= kFives; left -= kFives) n.Multiply(DecimalLimbs::kFivePower13);
  std::uint64_t rest = 1;
  for (; left > 0; --left) rest *= 5;
  n.Multiply(rest);
  return {negative, n.Digits(), exponent};
}

ExactDecimal ExactValue(long double x) {
  // The x87 format: a 64-bit significand with its integer bit, then the sign
  // and a 15-bit exponent biased by 16383 (subnormals as if it were 1).
  constexpr int kBias = 16383;
  constexpr int kFractionBits = 63;  // below the integer bit
  constexpr std::uint16_t kExponentMask = 0x7fff;
  constexpr std::uint16_t kSignBit = 0x8000;
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;
  unsigned char bytes[sizeof x];
  std::memcpy(bytes, &x, sizeof x);
  std::memcpy(&significand, bytes, sizeof significand);
  std::memcpy(&sign_exponent, bytes + sizeof significand, sizeof sign_exponent);
  const int biased = sign_exponent & kExponentMask;
  return BinaryToDecimal((sign_exponent & kSignBit) != 0, significand,
                         std::int64_t{std::max(biased, 1)} - kBias - kFractionBits);
}

ExactDecimal DigitsToDecimal(bool negative, std::string_view integral, std::string_view fraction,
                             std::int64_t exponent) {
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
  const ExactDecimal difference = Subtract(a, b);
  if (difference.IsZero()) return 0;
  return difference.negative ? -1 : 1;
}

std::string_view ZeroBlock() {
  constexpr std::size_t kBlockSize = 4096;  // the size exact_decimal.h promises
  static const std::string kBlock(kBlockSize, '0');
  return kBlock;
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
  constexpr std::size_t kExactDigits = 19;  // 10^19 < 2^64: exact as an integer
  const std::size_t taken = std::min<std::size_t>(d.digits.size(), kExactDigits);
  std::uint64_t leading = 0;
  for (std::size_t i = 0; i < taken; ++i) leading = leading * 10 + static_cast<std::uint64_t>(d.digits[i] - '0');
  const long double mantissa = static_cast<long double>(leading) / kPowersOfTen[taken - 1];
  return Normalize(d.negative ? -mantissa : mantissa, Top(d) - 1);
}

Approximation Divide(Approximation a, Approximation b) {
  return Normalize(a.mantissa / b.mantissa, a.exponent - b.exponent);
}

Approximation PowerOfTwo(std::int64_t exponent) {
  // 2^e = 10^k * 2^(e - k log2(10)), k = floor(e log10(2)).
  constexpr long double kLog10Of2 = 0.301029995663981195213738894724493027L;
  constexpr long double kLog2Of10 = 3.32192809488736234787031942948939018L;
  const auto k = static_cast<std::int64_t>(std::floor(static_cast<long double>(exponent) * kLog10Of2));
  const long double rest = static_cast<long double>(exponent) - static_cast<long double>(k) * kLog2Of10;
  return Normalize(std::exp2(rest), k);
}

std::string ApproximateText(Approximation a, char separator) {
  // Three significant digits: the mantissa in hundredths, from 100 to 999.
  constexpr long double kHundredths = 100;
  constexpr int kFourDigits = 1000;
  // Plain from 10^-4 to below 10^6, as exact_decimal.h shows.
  constexpr std::int64_t kLowestPlain = -4;
  constexpr std::int64_t kAbovePlain = 6;
  if (a.mantissa == 0) return "0";
  auto hundreds = static_cast<int>(std::lround(std::fabs(a.mantissa) * kHundredths));
  std::int64_t exponent = a.exponent;
  if (hundreds >= kFourDigits) {  // rounded up to 10
    hundreds /= 10;
    ++exponent;
  }
  std::string digits = std::to_string(hundreds);
  digits.erase(digits.find_last_not_of('0') + 1);
  if (exponent >= kLowestPlain && exponent < kAbovePlain) {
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
