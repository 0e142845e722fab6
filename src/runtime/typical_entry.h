#pragma once

// The float of a short number found in double precision, and the typical
// entry of a batch read without the grammar: both inline, for the loops
// that run them for every entry.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "runtime/assertions.h"
#include "runtime/powers_of_ten.h"

namespace fracbase {

// The float that digits * 10^scale reads as (to the extended format, then
// to single precision: the double rounding is deliberate), found in double
// precision, for digits <= 2^53 and |scale| <= 22; false when the extended
// value must decide. Raises the inexact flag: the caller guards the
// floating-point environment.
//
// Why: q, digits times the double nearest 10^scale, is close to the exact
// value x: from scale 0 up both operands are exact and q is x rounded once;
// below, each of the two roundings errs by at most 2^-53 of its value, so
// |q - x| <= 2^-52 x, a hair over two of q's places. Rounding to float steps
// only at the midpoints between floats, which have 25 significant bits and
// so are doubles, none near a power of two. A midpoint M between x and q,
// or at either, is therefore at most two places from q (a whole number of
// places, as both are doubles of one binade), and so is one that x64 (x
// rounded to the extended format, 11 bits finer) reaches or passes. Any
// other way x, x64 and q lie between the same two midpoints and round to
// the same float. So only a q within two places of a midpoint (5 in 2^29
// doubles) is left to the extended value.
//
// For a fraction of at most 11 digits after "0." that never happens: x =
// d / 10^n and a midpoint M = o / 2^k (o odd, 2^24 < o < 2^25, so k >= 25 >
// n) differ by 2^n |d 2^(k-n) - o 5^n| / (10^n 2^k) >= 1 / (5^n 2^k), the
// bracket being odd, while four places of a double at M are 2^-(26 + k),
// and 5^11 < 2^26.
[[gnu::always_inline]] inline bool FloatOfDigits(std::uint64_t digits, int scale, float& out) {
  if (digits > (std::uint64_t{1} << 53) || scale < -kExactDoublePowers || scale > kExactDoublePowers) return false;
  const auto m = static_cast<double>(digits);
  // A product rather than a quotient: a division's latency is most of a
  // typical entry's time in a batch.
  const double q = m * (scale >= 0 ? kDoublePowersOfTen[static_cast<std::size_t>(scale)]
                                   : kDoubleTenths[static_cast<std::size_t>(-scale)]);
  // From 10^-22 to below 2^53 * 10^22 < 2^127, or zero: a normal float's
  // binade, where a midpoint's 29 bits below the float's 24 read 1 and then
  // 28 zeros.
  FRACBASE_ASSERT(q == 0 || (q > 0x1p-126 && q < 0x1p127));
  constexpr std::uint64_t kMidpoint = std::uint64_t{1} << 28;
  constexpr std::uint64_t kPlaces = 2;
  if (((std::bit_cast<std::uint64_t>(q) + kPlaces - kMidpoint) & (2 * kMidpoint - 1)) <= 2 * kPlaces) return false;
  out = static_cast<float>(q);
  return true;
}

// The most digits of a typical entry.
inline constexpr std::size_t kTypicalDigits = 8;

// The digits of a typical entry: "0" and the separator, or the separator
// alone, then 1 to 8 digits, and nothing else (no spaces, sign or exponent),
// as an integer and their count; false for any other text, which the full
// reader then judges. The separator must be one the grammar uses for
// nothing else: not a digit, a sign, a space, "e" or "E". text[0, size + 8)
// must be readable: the digits are loaded 8 bytes at a time, and the start 2.
//   "0.625" -> 625, 3   ".5" -> 5, 1   "0.0010" -> 10, 4
//   "0.", "0", "1.5", " 0.5", "0.123456789", "0.5e1"   false
[[gnu::always_inline]] inline bool ReadTypicalDigits(const char* text, std::size_t size, char separator,
                                                     std::uint64_t& digits, std::size_t& count) {
  // "0" and the separator as one 16-bit load, the first byte the lower.
  std::uint16_t start = 0;
  std::memcpy(&start, text, sizeof start);
  const auto zero_and_separator = static_cast<std::uint16_t>('0' | static_cast<unsigned char>(separator) << 8);
  std::size_t skip = 2;
  if (start != zero_and_separator) {
    if (text[0] != separator) return false;
    skip = 1;
  }
  count = size - skip;  // wraps for a text shorter than skip
  if (count - 1 >= kTypicalDigits) return false;

  // The digits, the first in the lowest byte, each XORed with "0" (0 to 9
  // for a digit; unlike a subtraction, no byte borrows from the next), moved
  // to the top of the word: the zero bytes below lead them, and the 8-digit
  // number they make is the entry's digits.
  constexpr std::uint64_t kAllZeros = 0x3030303030303030;  // "00000000"
  std::uint64_t word = 0;
  std::memcpy(&word, text + skip, sizeof word);
  word = (word ^ kAllZeros) << (8 * (kTypicalDigits - count));
  // Every byte at most 9: below 0x80, and below 0x80 still with 0x76 added
  // (which a byte below 0x80 carries out of into no other).
  constexpr std::uint64_t kTop = 0x8080808080808080;
  if (((word | (word + 0x7676767676767676)) & kTop) != 0) return false;

  // Bytes to pairs to fours to the number, the first byte the highest digit.
  word = (word * 10 + (word >> 8)) & 0x00ff00ff00ff00ff;
  word = (word * 100 + (word >> 16)) & 0x0000ffff0000ffff;
  digits = (word * 10000 + (word >> 32)) & 0xffffffff;
  return true;
}

// The float of a typical entry (ReadTypicalDigits); false for any other
// text.
//   "0.625" -> 0.625f   ".5" -> 0.5f   "0.99999999" -> 1.0f
[[gnu::always_inline]] inline bool ReadTypicalEntry(const char* text, std::size_t size, char separator, float& out) {
  std::uint64_t digits = 0;
  std::size_t count = 0;
  if (!ReadTypicalDigits(text, size, separator, digits, count)) return false;
  return FloatOfDigits(digits, -static_cast<int>(count), out);
}

}  // namespace fracbase
