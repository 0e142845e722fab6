#include "facts/roundings.h"

#include <algorithm>
#include <string>

#include "facts/binary_expansion.h"

namespace fracbase {
namespace {

constexpr int kRestBits = 5;

// The last place of the smallest subnormal.
std::int64_t SmallestPlace(BinaryFormat format) { return std::int64_t{format.min_exponent} - format.precision + 1; }

// Where a rounding cuts a nonzero value's bits: the place of the first kept
// bit, the last place kept, and how many are kept.
struct Place {
  std::int64_t top;
  std::int64_t last;
  int kept;
};

// bits looked at from SmallestPlace(format) - 1 or lower.
Place CutPlace(BinaryDigits& bits, BinaryFormat format) {
  const std::int64_t top = bits.below_floor() ? SmallestPlace(format) - 1 : bits.top();
  const std::int64_t last = std::max<std::int64_t>(top, format.min_exponent) - (format.precision - 1);
  return {top, last, static_cast<int>(std::clamp<std::int64_t>(top - last + 1, 0, format.precision))};
}

// To nearest, ties to even: away from zero when the guard is set and the
// sticky bit or the last kept bit is.
RoundingResult Decide(int guard, bool sticky, bool last_kept_odd) {
  if (guard == 1 && (sticky || last_kept_odd)) return RoundingResult::AwayFromZero;
  if (guard == 1 || sticky) return RoundingResult::TowardZero;
  return RoundingResult::Exact;
}

}  // namespace

std::string_view StageName(Stage stage) {
  switch (stage) {
    case Stage::Entry:
      return "entry";
    case Stage::Extended:
      return "extended";
    case Stage::Float:
      break;
  }
  return "float";
}

std::string_view RoundingResultName(RoundingResult result) {
  switch (result) {
    case RoundingResult::Exact:
      return "exact";
    case RoundingResult::TowardZero:
      return "toward_zero";
    case RoundingResult::AwayFromZero:
      break;
  }
  return "away_from_zero";
}

Rounding Cut(const ExactDecimal& value, BinaryFormat format) {
  Rounding cut;
  const std::int64_t smallest = SmallestPlace(format);
  BinaryDigits bits(value, smallest - 1 - kRestBits);
  if (bits.zero()) {
    cut.top = smallest;
    return cut;
  }
  const auto [top, last, kept] = CutPlace(bits, format);
  cut.kept = kept;
  cut.top = cut.kept > 0 ? top : last;
  // The kept bits, the guard and the rest, from the top down.
  std::string shown;
  const std::int64_t from = cut.kept > 0 ? top : last - 1;
  bits.AppendBits(shown, from, from - (last - 1 - kRestBits) + 1);
  std::size_t at = 0;
  for (int i = 0; i < cut.kept; ++i) cut.kept_bits = cut.kept_bits << 1 | static_cast<unsigned>(shown[at++] - '0');
  cut.guard = shown[at++] - '0';
  cut.rest_bits = kRestBits;
  for (int i = 0; i < kRestBits; ++i) cut.rest = cut.rest << 1 | static_cast<std::uint32_t>(shown[at++] - '0');
  cut.more = bits.AnyBitBelow(last - 1 - kRestBits);
  cut.sticky = cut.rest != 0 || cut.more;
  cut.result = Decide(cut.guard, cut.sticky, (cut.kept_bits & 1) != 0);
  return cut;
}

NearestEven RoundNearestEven(const ExactDecimal& value, BinaryFormat format) {
  NearestEven rounded;
  const std::int64_t smallest = SmallestPlace(format);
  BinaryDigits bits(value, smallest - 1);
  if (bits.zero()) {
    rounded.exponent = smallest;
    return rounded;
  }
  const auto [top, last, kept] = CutPlace(bits, format);
  if (kept > 0) {
    std::string shown;
    bits.AppendBits(shown, top, kept);
    for (const char bit : shown) rounded.significand = rounded.significand << 1 | static_cast<unsigned>(bit - '0');
  }
  rounded.exponent = last;
  rounded.result = Decide(bits.Bit(last - 1), bits.AnyBitBelow(last - 1), (rounded.significand & 1) != 0);
  if (rounded.result == RoundingResult::AwayFromZero) ++rounded.significand;
  return rounded;
}

std::array<Rounding, 3> EntryRoundings(const ExactDecimal& entry, const ExactDecimal& extended) {
  std::array<Rounding, 3> cuts = {Cut(entry, kExtendedFormat), Cut(extended, kFloatFormat), Cut(entry, kFloatFormat)};
  cuts[0].from = Stage::Entry;
  cuts[0].to = Stage::Extended;
  cuts[1].from = Stage::Extended;
  cuts[1].to = Stage::Float;
  cuts[2].from = Stage::Entry;
  cuts[2].to = Stage::Float;
  return cuts;
}

}  // namespace fracbase
