#pragma once

#include <array>

namespace fracbase {

// 10^k for k <= 27, each exact in the extended format (10^27 = 2^27 * 5^27 and
// 5^27 < 2^64), so one multiplication or division by it rounds once.
inline constexpr int kExactPowers = 27;
inline constexpr auto kPowersOfTen = [] {
  std::array<long double, kExactPowers + 1> powers{};
  long double p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

}  // namespace fracbase
