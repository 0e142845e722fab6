#include "facts/cut_rows.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "facts/binary_expansion.h"
#include "facts/float_steps.h"

namespace fracbase {
namespace {

// Zeros between the units and a leading one further down are skipped.
constexpr std::int64_t kLongestLead = 12;
// A run of zeros this long or longer is told by its length, looked through
// as far as kFarthestRun places, which bounds the work for a long entry.
constexpr std::int64_t kShortestRun = 8;
constexpr std::int64_t kFarthestRun = 4096;

// count bits of value, most significant first.
void AppendBits(std::string& out, unsigned __int128 value, int count) {
  for (int i = count - 1; i >= 0; --i) out += static_cast<char>('0' + (value >> i & 1));
}

// The entry's bits from top down to lowest, and whether one below is set.
CutRow EntryRow(const PictureFacts& facts, std::int64_t top, std::int64_t lowest) {
  CutRow row;
  row.top = top;
  BinaryDigits digits(facts.entry, lowest);
  if (!digits.zero() && !digits.below_floor()) {
    digits.AppendBits(row.digits, top, top - lowest + 1);
    row.more = digits.AnyBitBelow(lowest);
  } else {
    row.digits.assign(static_cast<std::size_t>(top - lowest + 1), '0');
    row.more = !digits.zero();
  }
  return row;
}

// The zeros that end a row from after its first keep digits, with those
// after the row down to the next 1 of value, told as a run when long.
void ShortenRun(CutRow& row, std::int64_t keep, const ExactDecimal& value) {
  if (!row.more) return;
  const std::int64_t size = std::ssize(row.digits);
  const auto last_one = row.digits.find_last_not_of('0');
  const std::int64_t from = std::max(std::clamp<std::int64_t>(keep, 0, size),
                                     last_one == std::string::npos ? 0 : static_cast<std::int64_t>(last_one) + 1);
  const std::int64_t place = row.top - size;  // the first place after the row
  const std::int64_t floor = place - kFarthestRun + 1;
  BinaryDigits bits(value, floor);
  std::int64_t one = bits.below_floor() ? floor - 1 : place;
  bool found = false;
  if (!bits.zero() && !bits.below_floor()) {
    std::string block;
    while (!found && one >= floor) {
      block.clear();
      bits.AppendBits(block, one, std::min<std::int64_t>(256, one - floor + 1));
      const auto at = block.find('1');
      found = at != std::string::npos;
      one -= found ? static_cast<std::int64_t>(at) : std::ssize(block);
    }
  }
  const std::int64_t run = size - from + (place - one);
  if (run < kShortestRun) return;
  row.digits.resize(static_cast<std::size_t>(from));
  row.run = run;
  row.run_ended = found;
  row.more = !found || bits.AnyBitBelow(one);
}

}  // namespace

RoundedRow RoundedOf(const Rounding& cut) {
  const bool extended = cut.to == Stage::Extended;
  return RoundedOf(cut, extended ? kExtendedFormat : kFloatFormat, extended);
}

RoundedRow RoundedOf(const Rounding& cut, BinaryFormat format, bool stored_lead) {
  RoundedRow row;
  row.carry = cut.result == RoundingResult::AwayFromZero;
  row.last = cut.kept > 0 ? cut.top - cut.kept + 1 : cut.top;
  std::string kept;
  AppendBits(kept, cut.kept_bits, cut.kept);
  std::string sum = kept.empty() ? "0" : kept;
  if (row.carry) {
    // The trailing ones turn to 0 and the 0 before them to 1; past the
    // first bit, a new leading 1.
    std::size_t i = sum.size();
    while (i > 0 && sum[i - 1] == '1') sum[--i] = '0';
    if (i > 0) {
      sum[i - 1] = '1';
    } else {
      sum.insert(0, 1, '1');
    }
  }
  row.top = row.last + std::ssize(sum) - 1;
  // A new leading 1 moves the last place up: the zero below it is not kept.
  row.digits = sum.substr(0, std::min<std::size_t>(sum.size(), static_cast<std::size_t>(format.precision)));
  if (kept.size() <= 3) {
    row.added = kept.empty() ? "0" : kept;
    row.sum = sum;
  } else {
    row.added = "…" + kept.substr(kept.size() - 3);
    row.sum = "…" + sum.substr(sum.size() - 3);
  }
  // The extended format stores its leading bit; a normal float does not.
  row.hidden = !stored_lead && row.digits[0] == '1' && row.top >= format.min_exponent;
  return row;
}

CutRow RowOf(const Rounding& cut) {
  CutRow row;
  row.top = cut.kept > 0 ? cut.top : cut.top - 1;
  row.kept = cut.kept;
  AppendBits(row.digits, cut.kept_bits, cut.kept);
  row.digits += static_cast<char>('0' + cut.guard);
  AppendBits(row.digits, cut.rest, cut.rest_bits);
  row.more = cut.more;
  return row;
}

CutRows CutRowsOf(const EntryFacts& facts, std::int64_t columns) {
  return CutRowsOf(PictureOf(facts, ExplanationWords()), columns);
}

CutRows CutRowsOf(const PictureFacts& facts, std::int64_t columns) {
  CutRows rows;
  const std::size_t count = facts.cuts.size();
  std::int64_t lead = facts.cuts.empty() ? 0 : facts.cuts.front().cut.top;
  for (std::size_t i = 0; i < count; ++i) {
    const PictureCut& cut = facts.cuts[i];
    rows.cuts.push_back(RowOf(cut.cut));
    rows.rounded.push_back(RoundedOf(cut.cut, cut.format, cut.stored_lead));
    // The value on the way and what it rounds to lead, not its own carry.
    if (i + 1 < count) lead = std::max(lead, cut.cut.top);
    if (i > 0 || count == 1) lead = std::max(lead, rows.rounded[i].top);
  }
  // Below 1, from the units, so that the point and the zeros after it show.
  rows.top = std::max<std::int64_t>(lead, 0);
  if (-lead - 1 > kLongestLead) {
    rows.skip_top = -1;
    rows.skipped = -lead - 1;
  }
  std::int64_t lowest = lead;
  for (const PictureCut& picture_cut : facts.cuts) {
    const Rounding& cut = picture_cut.cut;
    const std::int64_t guard = cut.top - std::max(cut.kept, 1);
    lowest = std::min(lowest, guard - cut.rest_bits);
  }
  rows.bottom = std::max(lowest, rows.top - rows.skipped - (columns - 1));
  rows.entry = EntryRow(facts, rows.top, rows.bottom);
  // The entry's bits down to the guard of its single rounding stay, which
  // they decide.
  const ExactDecimal& entry = facts.entry;
  if (!rows.cuts.empty()) {
    const CutRow& direct = rows.cuts.back();
    ShortenRun(rows.entry, rows.top - (direct.top - direct.kept) + 1, entry);
  }
  for (std::size_t i = 0; i < rows.cuts.size(); ++i) {
    const bool on_the_way = !facts.cuts[i].from_entry && facts.intermediate;
    ShortenRun(rows.cuts[i], rows.cuts[i].kept + 1, on_the_way ? *facts.intermediate : entry);
  }
  if (facts.binary && facts.binary->period && !facts.binary->period->empty()) {
    // The period follows the bits after the point.
    const std::string& shown = facts.binary->digits;
    const auto point = shown.find('.');
    const std::int64_t before =
        point == std::string::npos ? 0 : std::ssize(shown) - static_cast<std::int64_t>(point) - 1;
    rows.period_top = -before - 1;
    rows.period_length = std::ssize(*facts.binary->period);
  }
  return rows;
}

}  // namespace fracbase
