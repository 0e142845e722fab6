#pragma once

#include <cmath>
#include <cstdint>

namespace fracbase {

// The integral part of x, truncated toward zero. Doubles from 2^52 on have no
// fractional bits; below, a 64-bit cast truncates.
inline double Int(double x) {
  return std::fabs(x) < 0x1p52 ? std::copysign(static_cast<double>(static_cast<std::int64_t>(x)), x) : x;
}

// x less its integral part; exact in the format of x.
inline double Frac(double x) { return x - Int(x); }

// The smallest magnitude that rounds past the largest float: halfway between
// FLT_MAX (2^128 - 2^104) and 2^128, where ties to even go up.
inline constexpr long double kFloatOverflow = 0x1p128L - 0x1p103L;

// Stores x rounded to single precision (to nearest, ties to even; subnormal or
// zero when too small). Returns false, and leaves out alone, when x is beyond
// the single-precision range.
inline bool StoreFloat(long double x, float& out) {
  if (std::fabs(x) >= kFloatOverflow) return false;
  out = static_cast<float>(x);
  return true;
}

}  // namespace fracbase
