#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "facts/exact_decimal.h"

namespace fracbase {

// Where a value is on its way from the typed decimal to the float.
enum class Stage : std::uint8_t { Entry, Extended, Float };
// "entry", "extended", "float".
std::string_view StageName(Stage stage);

// How the rounded value's magnitude compares with the value's.
enum class RoundingResult : std::uint8_t { Exact, TowardZero, AwayFromZero };
// "exact", "toward_zero", "away_from_zero".
std::string_view RoundingResultName(RoundingResult result);

// A binary format rounded to: significand bits, and the exponent of its
// smallest normal value (below it, subnormals with the same last place).
struct BinaryFormat {
  int precision;
  int min_exponent;
};
inline constexpr BinaryFormat kExtendedFormat{64, -16382};
inline constexpr BinaryFormat kFloatFormat{24, -126};

// One rounding to nearest, ties to even, seen as a cut of the value's binary
// digits: the bits kept, the first bit dropped (guard) and whether any after
// it is set (sticky). The value rounds away from zero when the guard is set
// and the sticky bit or the last kept bit is.
struct Rounding {
  Stage from = Stage::Entry;
  Stage to = Stage::Float;
  int kept = 0;  // the precision; fewer among subnormals; 0 below the smallest step
  int guard = 0;
  bool sticky = false;
  RoundingResult result = RoundingResult::Exact;
  // To show the cut: the first kept bit is worth 2^top (with none kept, the
  // guard is worth 2^(top - 1)); the kept bits as an integer; the up to five
  // bits after the guard (rest_bits of them, most significant first) and
  // whether a bit after those is set.
  std::int64_t top = 0;
  unsigned __int128 kept_bits = 0;
  std::uint32_t rest = 0;
  int rest_bits = 0;
  bool more = false;
};

// The cut of value in format; the value is exact (any decimal), the format's
// range is not checked (the caller has a finite result).
//   0.1 to kFloatFormat: kept 24, guard 1, sticky, away from zero
//   16777217 to kFloatFormat: kept 24, guard 1, not sticky, toward zero (a tie, to even)
//   2^-150 to kFloatFormat: kept 0, guard 1, not sticky, toward zero
Rounding Cut(const ExactDecimal& value, BinaryFormat format);

// The same rounding for formats of up to 128 significand bits, as a number:
// |value| rounds to significand * 2^exponent, exponent the last place kept.
// The significand is below 2^precision, or equal to it when rounding up
// carried into the next binade; the range above is not checked.
//   0.1 to kFloatFormat: 13421773 * 2^-27, away from zero
//   2^-150 to kFloatFormat: 0 * 2^-149, toward zero (a tie, to even)
struct NearestEven {
  unsigned __int128 significand = 0;
  std::int64_t exponent = 0;
  RoundingResult result = RoundingResult::Exact;
};
NearestEven RoundNearestEven(const ExactDecimal& value, BinaryFormat format);

// The three cuts of an entry: to the extended format, that to float, and the
// entry straight to float.
std::array<Rounding, 3> EntryRoundings(const ExactDecimal& entry, const ExactDecimal& extended);

}  // namespace fracbase
