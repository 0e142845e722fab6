#pragma once

#include <array>
#include <cstddef>

namespace fracbase {

template <typename T, int kLargest>
constexpr std::array<T, kLargest + 1> PowersOfTen() {
  std::array<T, kLargest + 1> powers{};
  T p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}

// 10^k for k <= 27, each exact in the extended format (10^27 = 2^27 * 5^27 and
// 5^27 < 2^64), so one multiplication or division by it rounds once.
inline constexpr int kExactPowers = 27;
inline constexpr auto kPowersOfTen = PowersOfTen<long double, kExactPowers>();

// 10^k for k <= 22, each exact in double precision (5^22 < 2^53).
inline constexpr int kExactDoublePowers = 22;
inline constexpr auto kDoublePowersOfTen = PowersOfTen<double, kExactDoublePowers>();

// The doubles nearest 10^-k for k <= 22, each off by at most 2^-53 of its
// value (the division of exact operands rounds once).
inline constexpr auto kDoubleTenths = [] {
  std::array<double, kExactDoublePowers + 1> tenths{};
  for (std::size_t k = 0; k < tenths.size(); ++k) tenths[k] = 1.0 / kDoublePowersOfTen[k];
  return tenths;
}();

}  // namespace fracbase
