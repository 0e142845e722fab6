#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "facts/exact_decimal.h"

namespace fracbase {

// A decimal written in base 2, exactly. With its value reduced to
// n / (2^a * 5^b), the fraction has a bits before its period and, for b > 0,
// a period of 4 * 5^(b-1) bits (2 is a primitive root modulo every power of 5).
//   0.1  -> "0.0"  (0011)  4        0.2 -> "0."  (0011)  4
//   0.5  -> "0.1"  ()      0        3   -> "11"  ()      0
//   -0   -> "-0"   ()      0
struct BinaryExpansion {
  std::string digits;                        // "-" when negative, the integral bits, "." and the bits before the period
  std::optional<std::string> period;         // none past kLongestPeriod bits
  std::optional<std::string> period_length;  // in decimal; none past kLongestPeriodLength digits
  std::int64_t fives = 0;                    // b: the period is 4 * 5^(b-1) bits when b > 0
};

inline constexpr std::size_t kLongestBinaryDigits = 20000;
inline constexpr std::size_t kLongestPeriod = 10000;
inline constexpr std::size_t kLongestPeriodLength = 1000;

// None when digits would pass kLongestBinaryDigits characters. Time linear in
// the digits of d and in the bits written.
std::optional<BinaryExpansion> ExpandInBinary(const ExactDecimal& d);

// The binary digits of |d| from the top: Bit(p) is the bit worth 2^p, and
// AnyBitBelow(p) whether a bit worth less than 2^p is set. Only places from
// floor up are looked at; below_floor tells when all of those are 0. Bits are
// worked out as they are asked for, from the top down, 32 at a time.
class BinaryDigits {
 public:
  BinaryDigits(const ExactDecimal& d, std::int64_t floor);
  ~BinaryDigits();
  BinaryDigits(const BinaryDigits&) = delete;
  BinaryDigits& operator=(const BinaryDigits&) = delete;

  bool zero() const { return zero_; }
  // |d| < 2^floor: no bit from floor up is set.
  bool below_floor() const { return below_floor_; }
  // The leading one is worth 2^top, unless zero or below_floor.
  std::int64_t top() const { return top_; }

  // place >= floor.
  int Bit(std::int64_t place);
  bool AnyBitBelow(std::int64_t place);
  // count bits from place down, as '0' and '1', appended to out; all places
  // >= floor.
  void AppendBits(std::string& out, std::int64_t place, std::int64_t count);

 private:
  class Fraction;

  std::vector<std::uint32_t> integral_;  // 32 bits a limb, least significant first
  std::unique_ptr<Fraction> fraction_;
  bool zero_ = true;
  bool below_floor_ = false;
  std::int64_t top_ = 0;
};

}  // namespace fracbase
