#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "facts/explain.h"
#include "facts/roundings.h"

namespace fracbase {

// A row of bits for people, '0' and '1', the first worth 2^top. A cut's row
// holds its kept bits, the guard and the bits after it; the entry's row only
// bits.
struct CutRow {
  std::int64_t top = 0;
  std::string digits;
  int kept = -1;      // the bits kept, the guard after them; -1 for the entry
  bool more = false;  // a bit after those shown is set
};

// The kept bits, the guard and the rest of a cut, from its first kept bit
// (from the guard when none is kept).
//   0.1 to float:     top -4, "110011001100110011001100" "1" "10011", kept 24, more
//   2^-150 to float:  top -150, "1" "00000", kept 0
//   16777217 to float: top 24, "100000000000000000000000" "1" "00000", kept 24
CutRow RowOf(const Rounding& cut);

// What a cut rounds to, bits only (kept -1, nothing more): its kept bits,
// one added in the last of them where it rounds away from zero, in the
// columns of the kept bits; a carry out of the first is one bit longer and
// begins a column higher. With none kept, the one column of the last place
// (2^top): 0, or 1 when the guard rounds it up.
//   0.1 to float:        top -4, "110011001100110011001101"
//   1 - 2^-25 to float:  top 0, "1000000000000000000000000"
//   3 * 2^-150 to float: top -148, "10" (a tie, to even)
//   2^-150 to float:     top -149, "0"
CutRow RoundedRow(const Rounding& cut);

// The entry and its three cuts one under the other, a column to each place,
// the first column the leading one of the values cut. The entry's row ends
// at the lowest place a cut shows, after at most `columns` bits, with "more"
// when a bit after it is set. The facts are of a float (no failure).
//   0.1: top -4; the entry "1100" "1100" … down to place -73, more; its
//   period from place -2, 4 bits; the cuts as RowOf gives them
struct CutRows {
  std::int64_t top = 0;  // the place of the first column
  CutRow entry;
  std::array<CutRow, 3> cuts;  // as EntryFacts::roundings
  // Where the entry's period begins, and its length; 0 for none.
  std::int64_t period_top = 0;
  std::int64_t period_length = 0;
};
CutRows CutRowsOf(const EntryFacts& facts, std::int64_t columns);

}  // namespace fracbase
