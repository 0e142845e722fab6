#pragma once

#include <array>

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

}  // namespace fracbase
