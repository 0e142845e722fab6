#pragma once

#include <array>
#include <cstddef>

namespace fracbase {

// The bases an entry is expanded in, in the order of the window's buttons,
// of EntryFacts::bases, of the explanation's lines and of the converter's
// answers.
inline constexpr std::array<int, 3> kBases = {2, 8, 16};

// Where base stands in kBases; kBases.size() for any other.
//   2 -> 0    8 -> 1    16 -> 2    10 -> 3
constexpr std::size_t BaseIndex(int base) {
  std::size_t i = 0;
  while (i < kBases.size() && kBases[i] != base) ++i;
  return i;
}

}  // namespace fracbase
