/*
 * Compares decimal numbers with binary floating-point values without rounding. ToDyadic splits a
 * long double into integer and power of two, Midpoint finds the boundary between two such values,
 * and CompareDecimal scales both sides to whole numbers and lets Compare decide. They all rest on
 * BigInt, which works in place on a vector of 32-bit limbs and relies on its top limb never being
 * zero. Signs are not represented, so callers compare magnitudes.
 */
#pragma once

// Exact arithmetic for the fuzz targets' oracles: non-negative integers of
// any size, and binary values as integer * 2^exponent. Slow and simple on
// purpose; the targets compare the product's results with it, never use it to
// produce them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fracbase::fuzz {

// Zero is the empty vector, and a nonzero value has a nonzero top limb. IsZero, BitLength and
// Compare read the size alone on that basis, so a change that can leave high zero limbs must end
// in Trim.
class BigInt {
 public:
  BigInt() = default;
  explicit BigInt(unsigned __int128 v) {
    for (; v != 0; v >>= 32) limbs_.push_back(static_cast<std::uint32_t>(v));
  }

  // Expects only '0' to '9'. Empty text and leading zeros are fine: they leave the vector empty.
  // Twelve digits go in as nine, then three with scale 1000.
  static BigInt FromDigits(std::string_view digits) {
    BigInt n;
    std::size_t i = 0;
    // Nine digits at a time: 10^9 < 2^32.
    while (i < digits.size()) {
      const std::size_t take = std::min<std::size_t>(9, digits.size() - i);
      std::uint32_t chunk = 0;
      std::uint32_t scale = 1;
      for (std::size_t j = 0; j < take; ++j) {
        chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i + j] - '0');
        scale *= 10;
      }
      n.MulAdd(scale, chunk);
      i += take;
    }
    return n;
  }

  bool IsZero() const { return limbs_.empty(); }

  // The value modulo 2^128.
  unsigned __int128 Low128() const {
    unsigned __int128 v = 0;
    for (std::size_t i = std::min<std::size_t>(limbs_.size(), 4); i-- > 0;) v = (v << 32) | limbs_[i];
    return v;
  }

  // 2^32 is stored as limbs {0, 1}: 32 for the lower limb plus 1 for the top one gives 33.
  std::int64_t BitLength() const {
    if (IsZero()) return 0;
    std::int64_t bits = static_cast<std::int64_t>(limbs_.size() - 1) * 32;
    for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
    return bits;
  }

  void MulAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (auto& limb : limbs_) {
      // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is still below 2^64.
      const std::uint64_t t = static_cast<std::uint64_t>(limb) * factor + carry;
      limb = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
  }

  void MulPow10(std::int64_t n) {
    if (IsZero()) return;
    for (; n >= 9; n -= 9) MulAdd(1'000'000'000, 0);
    std::uint32_t rest = 1;
    for (; n > 0; --n) rest *= 10;
    MulAdd(rest, 0);
  }

  void ShiftLeft(std::int64_t bits) {
    // Zero must leave here, or the inserted words would become high zero limbs. bits must not be
    // negative.
    if (IsZero() || bits == 0) return;
    const auto words = static_cast<std::size_t>(bits / 32);
    const auto shift = static_cast<unsigned>(bits % 32);
    limbs_.insert(limbs_.begin(), words, 0);
    // With a shift of 0, the carry would need a shift by 32, which is undefined for a 32-bit limb.
    if (shift != 0) {
      std::uint32_t carry = 0;
      for (std::size_t i = words; i < limbs_.size(); ++i) {
        const std::uint32_t next = limbs_[i] >> (32 - shift);
        limbs_[i] = (limbs_[i] << shift) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
  }

  void Add(const BigInt& other) {
    if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t t =
          static_cast<std::uint64_t>(limbs_[i]) + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
      limbs_[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  // Divides in place and returns the remainder.
  std::uint32_t DivSmall(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      // rest is below divisor, so the quotient fits in one limb. divisor must not be zero.
      const std::uint64_t t = (rest << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(t / divisor);
      rest = t % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(rest);
  }

  std::string ToDecimal() const {
    if (IsZero()) return "0";
    BigInt n = *this;
    std::string text;
    while (!n.IsZero()) {
      std::uint32_t chunk = n.DivSmall(1'000'000'000);
      // Always nine digits, so zeros inside the number survive; the top chunk's padding is dropped
      // afterwards.
      for (int i = 0; i < 9; ++i) {
        text.push_back(static_cast<char>('0' + chunk % 10));
        chunk /= 10;
      }
    }
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    std::reverse(text.begin(), text.end());
    return text;
  }

  friend int Compare(const BigInt& a, const BigInt& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;  // least significant first
};

// significand * 2^exponent.
struct Dyadic {
  BigInt significand;
  std::int64_t exponent = 0;
};

// A finite extended value's magnitude, exactly.
inline Dyadic ToDyadic(long double x) {
  x = std::fabs(x);
  if (x == 0) return {};
  int e = 0;
  const long double fraction = std::frexp(x, &e);  // in [0.5, 1)
  // The scaled fraction is in [2^63, 2^64), so a 64-bit significand converts without loss. 1.0
  // becomes 2^63 with exponent -63.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  return {BigInt(significand), static_cast<std::int64_t>(e) - 64};
}

// (a + b) / 2, exactly.
inline Dyadic Midpoint(const Dyadic& a, const Dyadic& b) {
  // Aligning to the lower exponent keeps both shifts non-negative; the halving is only the
  // exponent's - 1. For 3 * 2^0 and 1 * 2^2: 3 + 4 = 7, exponent -1, so 3.5.
  const std::int64_t low = std::min(a.exponent, b.exponent);
  BigInt sum = a.significand;
  sum.ShiftLeft(a.exponent - low);
  BigInt other = b.significand;
  other.ShiftLeft(b.exponent - low);
  sum.Add(other);
  return {sum, low - 1};
}

// The sign of digits * 10^scale - value.
inline int CompareDecimal(const BigInt& digits, std::int64_t scale, const Dyadic& value) {
  // A negative power moves to the other side as a multiplication, so nothing is divided. For 25 *
  // 10^-1 against 5 * 2^-1, right becomes 50 and left becomes 50: equal.
  BigInt left = digits;
  BigInt right = value.significand;
  if (scale >= 0) {
    left.MulPow10(scale);
  } else {
    right.MulPow10(-scale);
  }
  if (value.exponent >= 0) {
    right.ShiftLeft(value.exponent);
  } else {
    left.ShiftLeft(-value.exponent);
  }
  return Compare(left, right);
}

}  // namespace fracbase::fuzz
