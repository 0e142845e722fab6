#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace fracbase {

// An exact decimal: (-1)^negative * digits * 10^scale. digits has no leading
// or trailing zeros, and is empty for zero (which keeps its sign: a negative
// zero float is "-0").
struct ExactDecimal {
  bool negative = false;
  std::string digits;
  std::int64_t scale = 0;

  bool IsZero() const { return digits.empty(); }
  friend bool operator==(const ExactDecimal&, const ExactDecimal&) = default;
};

// The exact value of (-1)^negative * significand * 2^exponent. A binary
// fraction is always a finite decimal: m * 2^-k = m * 5^k * 10^-k.
//   (false, 1, -1) -> 5 * 10^-1     (true, 3, 3) -> -24
ExactDecimal BinaryToDecimal(bool negative, std::uint64_t significand, std::int64_t exponent);

// The exact value of a float or an extended value (finite).
ExactDecimal ExactValue(long double x);

// The significant digits of a decimal as typed, leading and trailing zeros
// left out of digits and counted in scale.
ExactDecimal DigitsToDecimal(bool negative, std::string_view integral, std::string_view fraction,
                             std::int64_t exponent);

// a - b, exactly. A zero difference is positive.
ExactDecimal Subtract(const ExactDecimal& a, const ExactDecimal& b);

// -1, 0 or 1 as a < b, a == b or a > b (both zeros are equal).
int Compare(const ExactDecimal& a, const ExactDecimal& b);

// 4 KiB of "0".
std::string_view ZeroBlock();

// Writes d without an exponent through write(std::string_view), in pieces:
// an optional "-", the integral digits (at least one), then the separator and
// the fractional digits when there are any. Runs of zeros come in pieces of at
// most 4 KiB, so a caller can write a long value without holding its text.
//   5 * 10^-1 -> "0.5"   -24 -> "-24"   12 * 10^2 -> "1200"   -0 -> "-0"
template <typename Write>
void WritePlain(const ExactDecimal& d, char separator, Write&& write) {
  const auto zeros = [&write](std::int64_t count) {
    const std::string_view block = ZeroBlock();
    while (count > 0) {
      const auto n = static_cast<std::size_t>(std::min<std::int64_t>(count, std::ssize(block)));
      write(std::string_view(block.data(), n));
      count -= static_cast<std::int64_t>(n);
    }
  };
  const char sep[1] = {separator};
  const std::string_view digits = d.digits;
  if (d.negative) write(std::string_view("-"));
  if (digits.empty()) {
    write(std::string_view("0"));
    return;
  }
  const std::int64_t point = d.scale + std::ssize(digits);  // digits before the point
  if (d.scale >= 0) {
    write(digits);
    zeros(d.scale);
  } else if (point <= 0) {
    write(std::string_view("0"));
    write(std::string_view(sep, 1));
    zeros(-point);
    write(digits);
  } else {
    const auto whole = static_cast<std::size_t>(point);
    write(digits.substr(0, whole));
    write(std::string_view(sep, 1));
    write(digits.substr(whole));
  }
}

// WritePlain into a string.
void AppendPlain(std::string& out, const ExactDecimal& d, char separator);
std::string PlainText(const ExactDecimal& d, char separator = '.');

// A value known to a few digits, for people: mantissa * 10^exponent with
// 1 <= |mantissa| < 10 (or 0). Its range is that of the exact decimals.
struct Approximation {
  long double mantissa = 0;
  std::int64_t exponent = 0;
};

Approximation Approximate(const ExactDecimal& d);
Approximation Divide(Approximation a, Approximation b);  // b not zero
// 2^exponent.
Approximation PowerOfTwo(std::int64_t exponent);

// Three significant digits, with an exponent ("e-8") outside 10^-4 .. 10^6:
//   -0.2   0.125   1.49e-8   -3e+12   0
std::string ApproximateText(Approximation a, char separator);

}  // namespace fracbase
