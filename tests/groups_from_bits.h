#pragma once

#include <bit>
#include <cstdint>
#include <string>

namespace fracbase {

// The oracle of the digit loop below 1: the expansion of 0 <= f < 1 in base
// 2^bits_per_digit straight from its bits. f = significand * 2^-shift, so
// fraction bit i (from 1) is bit (shift - i) of the significand.
inline std::string GroupsFromBits(float f, int bits_per_digit) {
  const auto bits = std::bit_cast<std::uint32_t>(f);
  const std::uint32_t biased = bits >> 23;
  std::uint64_t significand = bits & 0x7fffff;
  int shift = 149;  // subnormals: significand * 2^-149
  if (biased != 0) {
    significand |= 0x800000;
    shift = 150 - static_cast<int>(biased);
  }
  if (significand == 0) return "";
  const int length = shift - std::countr_zero(significand);  // position of the last set bit
  auto bit = [&](int i) { return i <= shift && shift - i < 64 ? (significand >> (shift - i)) & 1 : 0; };
  std::string groups;
  for (int first = 1; first <= length; first += bits_per_digit) {
    unsigned digit = 0;
    for (int i = first; i < first + bits_per_digit; ++i) digit = digit * 2 + static_cast<unsigned>(bit(i));
    groups += std::to_string(digit);
  }
  return groups;
}

}  // namespace fracbase
