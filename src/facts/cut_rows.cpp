#include "facts/cut_rows.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "facts/binary_expansion.h"
#include "facts/float_steps.h"

namespace fracbase {
namespace {

// count bits of value, most significant first.
void AppendBits(std::string& out, std::uint64_t value, int count) {
  for (int i = count - 1; i >= 0; --i) out += static_cast<char>('0' + (value >> i & 1));
}

// The entry's bits from top down to lowest, and whether one below is set.
CutRow EntryRow(const EntryFacts& facts, std::int64_t top, std::int64_t lowest) {
  CutRow row;
  row.top = top;
  BinaryDigits digits(EntryValue(facts), lowest);
  if (!digits.zero() && !digits.below_floor()) {
    digits.AppendBits(row.digits, top, top - lowest + 1);
    row.more = digits.AnyBitBelow(lowest);
  } else {
    row.digits.assign(static_cast<std::size_t>(top - lowest + 1), '0');
    row.more = !digits.zero();
  }
  return row;
}

}  // namespace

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

CutRow RoundedRow(const Rounding& cut) {
  CutRow row;
  row.top = cut.top;
  const bool away = cut.result == RoundingResult::AwayFromZero;
  if (cut.kept == 0) {
    row.digits = away ? "1" : "0";
    return row;
  }
  // 64 kept bits all ones carry out of a std::uint64_t: built as digits.
  AppendBits(row.digits, cut.kept_bits, cut.kept);
  if (!away) return row;
  const auto last_zero = row.digits.find_last_of('0');
  if (last_zero == std::string::npos) {
    row.top += 1;
    row.digits = '1' + std::string(row.digits.size(), '0');
  } else {
    row.digits[last_zero] = '1';
    std::fill(row.digits.begin() + static_cast<std::ptrdiff_t>(last_zero) + 1, row.digits.end(), '0');
  }
  return row;
}

CutRows CutRowsOf(const EntryFacts& facts, std::int64_t columns) {
  CutRows rows;
  rows.top = std::max(facts.roundings[0].top, facts.roundings[1].top);
  std::int64_t lowest = rows.top;
  for (const Rounding& cut : facts.roundings) {
    const std::int64_t guard = cut.top - std::max(cut.kept, 1);
    lowest = std::min(lowest, guard - cut.rest_bits);
  }
  lowest = std::max(lowest, rows.top - (columns - 1));
  rows.entry = EntryRow(facts, rows.top, lowest);
  for (std::size_t i = 0; i < rows.cuts.size(); ++i) rows.cuts[i] = RowOf(facts.roundings[i]);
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
