#pragma once

// A typical entry ("0." and 1 to 8 digits) rounded to any format, and its
// groups below 1 written into a raw buffer: inline, for the converter's
// batch, which runs them for every line. Both give what RoundToFormat and
// AppendFormatLabel give.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "facts/formats.h"
#include "runtime/assertions.h"
#include "runtime/powers_of_ten.h"

namespace fracbase {

namespace typical_format_detail {

inline constexpr FloatBits Bit(int place) { return FloatBits{1} << place; }

// The pattern of a positive value below 2 rounded to significand * 2^last
// (significand below 2^p, or 2^p when rounding carried).
[[gnu::always_inline]] inline FloatBits PatternOf(FloatBits significand, std::int64_t last, const FloatFormat& format) {
  if (significand == Bit(format.precision)) {
    significand >>= 1;
    ++last;
  }
  if (significand < Bit(format.precision - 1)) return significand;  // zero or subnormal
  const std::int64_t biased = last + format.precision - 1 + format.bias;
  const FloatBits fraction = format.integer_bit ? significand : significand - Bit(format.precision - 1);
  return static_cast<FloatBits>(biased) << format.fraction_bits() | fraction;
}

// Places of the double either side of a midpoint or a power of two within
// which the double does not decide.
inline constexpr std::uint64_t kPlaces = 4;

// digits * 10^-count to a format of at most 26 bits, from the product of
// digits and the double nearest 10^-count, which is within 2^-52 of its
// value of the exact one, so a hair over two of its places (the argument
// at FloatOfDigits). The product rounds as the exact value does unless a
// midpoint or a power of two of the format lies within kPlaces of its
// places; false then. The value rounds to kept * 2^last (kept 0, or up to
// 2^p when rounding carried).
[[gnu::always_inline]] inline bool RoundNarrowParts(std::uint64_t digits, int count, const FloatFormat& format,
                                                    std::uint64_t& kept, int& last) {
  const double q = static_cast<double>(digits) * kDoubleTenths[static_cast<std::size_t>(count)];
  const auto q_bits = std::bit_cast<std::uint64_t>(q);
  const std::uint64_t m = (q_bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  // Near a power of two the two values may lie in different binades.
  if (m - (std::uint64_t{1} << 52) <= kPlaces || (std::uint64_t{1} << 53) - m <= kPlaces) return false;
  const auto exponent = static_cast<int>(q_bits >> 52) - 1075;  // of m's last bit
  const int top = exponent + 52;
  last = (top > format.min_exponent() ? top : format.min_exponent()) - (format.precision - 1);
  const int cut = last - exponent;  // bits of m dropped, at least 27
  if (cut >= 64) {                  // below a quarter of the smallest subnormal
    kept = 0;
    return true;
  }
  const std::uint64_t dropped = m & ((std::uint64_t{1} << cut) - 1);
  const std::uint64_t half = std::uint64_t{1} << (cut - 1);
  if (dropped - half + kPlaces <= 2 * kPlaces) return false;
  kept = (m >> cut) + (dropped > half ? 1 : 0);
  return true;
}

// The same for a product at least the format's smallest normal, the usual
// case, on the double's bits with constant shifts: its 53-bit significand
// rounded to p bits by adding half of the format's last place (no tie
// reaches here) and dropping the bits below, a carry running into the
// exponent as it should.
[[gnu::always_inline]] inline bool RoundNarrowNormalParts(std::uint64_t digits, int count, const FloatFormat& format,
                                                          std::uint64_t& kept, int& last) {
  const double q = static_cast<double>(digits) * kDoubleTenths[static_cast<std::size_t>(count)];
  const auto q_bits = std::bit_cast<std::uint64_t>(q);
  const int cut = 53 - format.precision;  // at least 27
  const std::uint64_t half = std::uint64_t{1} << (cut - 1);
  constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
  const std::uint64_t dropped = q_bits & ((std::uint64_t{1} << cut) - 1);
  if (static_cast<int>(q_bits >> 52) - 1023 < format.min_exponent() ||
      ((q_bits + kPlaces) & kFraction) <= 2 * kPlaces || dropped - half + kPlaces <= 2 * kPlaces)
    return false;
  const std::uint64_t rounded = q_bits + half;
  kept = ((rounded & kFraction) >> cut) | std::uint64_t{1} << (format.precision - 1);
  last = static_cast<int>(rounded >> 52) - 1023 - (format.precision - 1);
  return true;
}

// binary64's: digits and 10^count are both exact doubles (10^8 < 2^53), so
// one division rounds once, to nearest; its bits are the pattern.
[[gnu::always_inline]] inline std::uint64_t RoundDoubleTypical(std::uint64_t digits, int count) {
  return std::bit_cast<std::uint64_t>(static_cast<double>(digits) /
                                      kDoublePowersOfTen[static_cast<std::size_t>(count)]);
}

[[gnu::always_inline]] inline bool RoundNarrowTypical(std::uint64_t digits, int count, const FloatFormat& format,
                                                      FloatBits& bits) {
  std::uint64_t kept = 0;
  int last = 0;
  if (!RoundNarrowNormalParts(digits, count, format, kept, last) &&
      !RoundNarrowParts(digits, count, format, kept, last))
    return false;
  bits = PatternOf(kept, last, format);
  return true;
}

// ceil(2^n / 5^count) for count 1 to 8, n = 127 + width(5^count), so that
// it lies in [2^127, 2^128): the reciprocal the wide formats multiply by.
struct Reciprocal {
  FloatBits k;
  int n;
};
inline constexpr auto kReciprocals = [] {
  struct Table {
    Reciprocal of[9];
  } table{};
  std::uint64_t five = 1;
  for (int count = 1; count <= 8; ++count) {
    five *= 5;
    const int n = 127 + static_cast<int>(std::bit_width(five));
    // Long division of 1 followed by n zeros; the quotient fits in 128 bits.
    FloatBits q = 0;
    std::uint64_t r = 0;
    for (int bit = n; bit >= 0; --bit) {
      r = 2 * r + (bit == n ? 1 : 0);
      q = 2 * q + (r >= five ? 1 : 0);
      if (r >= five) r -= five;
    }
    table.of[count] = {q + (r != 0 ? 1 : 0), n};
  }
  return table;
}();

// digits * 10^-count to a format of 27 to 113 bits whose normals reach
// 10^-8, from P = digits * K, K the reciprocal above: P exceeds V =
// digits * 2^n / 5^count by less than digits, and x = V * 2^-(n + count).
// Where P's bits below the guard are at least digits, V has the same kept
// bits and guard, and bits below them, so it is no tie and rounds as P
// does; false otherwise (about once in 2^(126 - p) entries).
[[gnu::always_inline]] inline bool RoundWideTypical(std::uint64_t digits, int count, const FloatFormat& format,
                                                    FloatBits& bits) {
  const Reciprocal& reciprocal = kReciprocals.of[count];
  const FloatBits low = FloatBits{digits} * static_cast<std::uint64_t>(reciprocal.k);
  const FloatBits high = FloatBits{digits} * static_cast<std::uint64_t>(reciprocal.k >> 64);
  // P = p2 * 2^128 + p10, p2 < 2^27, P >= 2^127.
  const FloatBits p10 = low + (high << 64);
  const auto p2 = static_cast<std::uint64_t>((high >> 64) + (p10 < low ? 1 : 0));
  const int width = 128 + static_cast<int>(std::bit_width(p2));
  const int shift = width - format.precision;  // 15 to 128: P's bit at the last place kept
  FloatBits kept = 0;
  FloatBits below = 0;  // P's bits below the guard
  if (shift < 64) {
    kept = (FloatBits{p2} << (128 - shift)) | (p10 >> shift);
    below = p10 & ((FloatBits{1} << (shift - 1)) - 1);
  } else {
    kept = ((FloatBits{p2} << 64 | static_cast<std::uint64_t>(p10 >> 64)) >> (shift - 64));
    below = shift - 1 == 128 ? p10 : p10 & ((FloatBits{1} << (shift - 1)) - 1);
  }
  if (below < digits) return false;
  const bool guard = shift - 1 >= 128 ? (p2 & 1) != 0 : ((p10 >> (shift - 1)) & 1) != 0;
  bits = PatternOf(kept + (guard ? 1 : 0), std::int64_t{shift} - reciprocal.n - count, format);
  return true;
}

// v * 2^e exactly, v > 0 below 2^64, rounded to a format whose normals
// reach it, ties to even: an entry whose value is a binary fraction.
[[gnu::always_inline]] inline FloatBits RoundBinaryFraction(std::uint64_t v, int e, const FloatFormat& format) {
  const int width = static_cast<int>(std::bit_width(v));
  const int top = width - 1 + e;
  const int last = (top > format.min_exponent() ? top : format.min_exponent()) - (format.precision - 1);
  const int shift = last - e;
  if (shift <= 0) return PatternOf(FloatBits{v} << -shift, last, format);
  if (shift > 64) return 0;  // below a quarter of the smallest subnormal
  const FloatBits x = v;
  const FloatBits kept = x >> shift;
  const FloatBits dropped = x & ((FloatBits{1} << shift) - 1);
  const FloatBits half = FloatBits{1} << (shift - 1);
  const bool up = dropped > half || (dropped == half && (kept & 1) != 0);
  return PatternOf(kept + (up ? 1 : 0), last, format);
}

inline constexpr std::uint64_t kFives[9] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625};

}  // namespace typical_format_detail

// The pattern of digits * 10^-count (count 1 to 8, digits below 10^count)
// rounded once to format, exactly as RoundToFormat rounds it. Below 1, so
// never past the largest value; 0.99999999 rounds to 1 in the narrow ones.
// Works in double precision for the formats up to 26 bits and binary64: the
// caller keeps its environment at the defaults (to nearest) and its flags
// from mattering (FloatEnvironmentBatch); on integers for the others.
[[gnu::always_inline]] inline FloatBits RoundTypical(std::uint64_t digits, int count, const FloatFormat& format) {
  FRACBASE_ASSERT(count >= 1 && count <= 8);
  if (digits == 0) return 0;
  constexpr int kNarrow = 26;
  FloatBits bits = 0;
  if (format.precision <= kNarrow) {
    if (typical_format_detail::RoundNarrowTypical(digits, count, format, bits)) return bits;
  } else if (format.precision == 53 && format.exponent_bits == 11) {
    return typical_format_detail::RoundDoubleTypical(digits, count);
  } else if (format.min_exponent() <= -27) {
    if (typical_format_detail::RoundWideTypical(digits, count, format, bits)) return bits;
  }
  // Where the shortcut does not decide, most often the value is a binary
  // fraction (0.5, 0.375): digits a multiple of 5^count.
  const std::uint64_t five = typical_format_detail::kFives[count];
  if (digits % five == 0) return typical_format_detail::RoundBinaryFraction(digits / five, -count, format);
  ExactDecimal value;
  value.digits = std::to_string(digits);
  value.scale = -count;
  // A typical entry's digits have no trailing zeros in the decimal.
  while (value.digits.back() == '0') {
    value.digits.pop_back();
    ++value.scale;
  }
  return RoundToFormat(value, format).bits;
}

// Whether a pattern is of a value 0 < value < 1, and then that value as
// significand * 2^-fraction_bits: the groups' input, without a call.
[[gnu::always_inline]] inline bool TypicalBelowOne(FloatBits bits, const FloatFormat& format, FloatBits& significand,
                                                   std::int64_t& fraction_bits) {
  using typical_format_detail::Bit;
  const int stored = format.fraction_bits();
  const auto biased = static_cast<int>(bits >> stored);  // the sign is 0 from below 2^(width - 1)
  if (bits == 0 || bits >= Bit(format.width - 1) || biased >= format.bias) return false;
  significand = bits & (Bit(stored) - 1);
  if (biased != 0 && !format.integer_bit) significand |= Bit(stored);
  fraction_bits = std::int64_t{format.bias} + format.precision - 1 - (biased != 0 ? biased : 1);
  return significand != 0;
}

// Bytes WriteFormatGroupsBelowOne may write past the zero groups: up to 116
// bits in base 2, in whole bytes, and the first run of zeros.
inline constexpr std::size_t kTypicalGroupsRoom = 160;

namespace typical_format_detail {

// A byte's bits as eight digits, the highest first.
inline constexpr auto kByteDigits = [] {
  struct Table {
    char digits[256][8];
  } table{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    for (std::size_t i = 0; i < 8; ++i) table.digits[byte][i] = static_cast<char>('0' + (byte >> (7 - i) & 1));
  }
  return table;
}();

inline int WideWidth(std::uint64_t n) { return static_cast<int>(std::bit_width(n)); }
inline int WideTrailingZeros(std::uint64_t n) { return std::countr_zero(n); }

inline int WideWidth(FloatBits n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  return static_cast<int>(high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(n)));
}

inline int WideTrailingZeros(FloatBits n) {
  const auto low = static_cast<std::uint64_t>(n);
  return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(n >> 64));
}

}  // namespace typical_format_detail

namespace typical_format_detail {

// The text of a group of up to 4 bits: "0" to "9" in the first byte, or
// "1" and the last digit; its size in the third.
// The text of two groups of kShift (3 or 4) bits, the first the higher:
// each "0" to "9", or "1" and the last digit from 10 up; its size.
template <int kShift>
struct GroupPair {
  char text[4];
  std::uint8_t size;
};
template <int kShift>
inline constexpr auto kGroupPairs = [] {
  struct Table {
    GroupPair<kShift> of[1 << (2 * kShift)];
  } table{};
  for (unsigned bits = 0; bits < (1u << (2 * kShift)); ++bits) {
    GroupPair<kShift>& pair = table.of[bits];
    for (const unsigned group : {bits >> kShift, bits & ((1u << kShift) - 1)}) {
      if (group >= 10) pair.text[pair.size++] = '1';
      pair.text[pair.size++] = static_cast<char>('0' + group % 10);
    }
  }
  return table;
}();

inline constexpr char kZeros[32] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
                                    '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0'};

// The groups of the bits at acc's top, bits of them: every group they
// reach and a zero one after, in steps of 8 groups in base 2 and 2 in the
// others, so that the loop's count is the format's alone (and predicted)
// whatever zeros end them. Returns the end of the groups written; past
// bits, each is a zero of one byte.
template <int kShift, typename Acc>
[[gnu::always_inline]] inline char* WriteGroupBits(char* p, Acc acc, int bits, int& written) {
  constexpr int kAccBits = 8 * sizeof(Acc);
  constexpr int kStep = kShift == 1 ? 8 : 2 * kShift;
  written = 0;
  for (int i = 0; i < bits; i += kStep, acc <<= kStep) {
    const auto index = static_cast<std::size_t>(acc >> (kAccBits - kStep));
    if constexpr (kShift == 1) {
      std::memcpy(p, kByteDigits.digits[index], 8);
      p += 8;
      written += 8;
    } else {
      const GroupPair<kShift>& pair = kGroupPairs<kShift>.of[index];
      std::memcpy(p, pair.text, 4);
      // Base 8's groups are one digit each: a constant step.
      p += kShift == 3 ? 2 : pair.size;
      written += 2;
    }
  }
  return p;
}

}  // namespace typical_format_detail

// Writes at p the groups in base 2^kShift (kShift 1, 3 or 4) of significand
// * 2^-fraction_bits, 0 < value < 1, as the exact loop yields them: kShift
// bits after the point at a time, the last filled with zeros on the right,
// each in decimal ("0" to "15"). Returns their end; bytes up to p plus the
// zero groups and kTypicalGroupsRoom may be written.
template <int kShift, typename Significand>
[[gnu::always_inline]] inline char* WriteFormatGroupsBelowOne(char* p, Significand significand,
                                                              std::int64_t fraction_bits) {
  using namespace typical_format_detail;
  const int width = WideWidth(significand);
  FRACBASE_ASSERT(significand != 0 && fraction_bits >= width);
  const std::int64_t leading = fraction_bits - width;  // zero bits after the point
  const std::int64_t zero_groups = leading / kShift;
  const auto offset = static_cast<int>(leading % kShift);
  // The first run of zeros stored whether needed or not, as a branch on it
  // would be mispredicted.
  std::memcpy(p, kZeros, sizeof kZeros);
  for (std::int64_t i = sizeof kZeros; i < zero_groups; i += std::int64_t{sizeof kZeros})
    std::memcpy(p + i, kZeros, sizeof kZeros);
  p += zero_groups;
  // The groups after the last set bit are zeros of one byte each.
  const int span = offset + width;
  const int groups = (span - WideTrailingZeros(significand) + kShift - 1) / kShift;
  int written = 0;
  char* end = nullptr;
  FRACBASE_ASSERT(sizeof significand > 8 || span <= 64);
  if (sizeof significand == 8 || span <= 64) {
    end = WriteGroupBits<kShift>(p, static_cast<std::uint64_t>(significand) << (64 - span), span, written);
  } else {
    // In two 64-bit words, the first ending on a step's bound: 128-bit
    // shifts cost more than a second loop.
    constexpr int kSplit = kShift == 3 ? 60 : 64;
    const FloatBits acc = FloatBits{significand} << (128 - span);
    int rest = 0;
    end = WriteGroupBits<kShift>(p, static_cast<std::uint64_t>(acc >> 64), kSplit, written);
    end = WriteGroupBits<kShift>(end, static_cast<std::uint64_t>((acc << kSplit) >> 64), span - kSplit, rest);
    written += rest;
  }
  return end - (written - groups);
}

inline char* WriteFormatGroupsBelowOne(char* p, FloatBits significand, std::int64_t fraction_bits, int shift) {
  return shift == 1   ? WriteFormatGroupsBelowOne<1>(p, significand, fraction_bits)
         : shift == 3 ? WriteFormatGroupsBelowOne<3>(p, significand, fraction_bits)
                      : WriteFormatGroupsBelowOne<4>(p, significand, fraction_bits);
}

}  // namespace fracbase
