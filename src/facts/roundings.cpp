#include "facts/roundings.h"

#include <algorithm>
#include <string>

#include "facts/binary_expansion.h"

namespace fracbase {
namespace {

constexpr int kRestBits = 5;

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
  // The last place of the smallest subnormal, and the lowest bit looked at.
  const std::int64_t smallest = std::int64_t{format.min_exponent} - format.precision + 1;
  BinaryDigits bits(value, smallest - 1 - kRestBits);
  if (bits.zero()) {
    cut.top = smallest;
    return cut;
  }
  // The last place kept; the first kept bit is the leading one, if any is kept.
  const std::int64_t top = bits.below_floor() ? smallest - 1 : bits.top();
  const std::int64_t last = std::max<std::int64_t>(top, format.min_exponent) - (format.precision - 1);
  cut.kept = static_cast<int>(std::clamp<std::int64_t>(top - last + 1, 0, format.precision));
  cut.top = cut.kept > 0 ? top : last;
  // The kept bits, the guard and the rest, from the top down.
  std::string shown;
  const std::int64_t from = cut.kept > 0 ? top : last - 1;
  bits.AppendBits(shown, from, from - (last - 1 - kRestBits) + 1);
  std::size_t at = 0;
  for (int i = 0; i < cut.kept; ++i) cut.kept_bits = cut.kept_bits << 1 | static_cast<std::uint64_t>(shown[at++] - '0');
  cut.guard = shown[at++] - '0';
  cut.rest_bits = kRestBits;
  for (int i = 0; i < kRestBits; ++i) cut.rest = cut.rest << 1 | static_cast<std::uint32_t>(shown[at++] - '0');
  cut.more = bits.AnyBitBelow(last - 1 - kRestBits);
  cut.sticky = cut.rest != 0 || cut.more;
  if (cut.guard == 1 && (cut.sticky || (cut.kept_bits & 1) != 0)) {
    cut.result = RoundingResult::AwayFromZero;
  } else if (cut.guard == 1 || cut.sticky) {
    cut.result = RoundingResult::TowardZero;
  }
  return cut;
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
