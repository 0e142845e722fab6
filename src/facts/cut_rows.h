#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "facts/explain.h"
#include "facts/picture_facts.h"
#include "facts/roundings.h"

namespace fracbase {

// A row of bits for people, '0' and '1', the first worth 2^top. A cut's row
// holds its kept bits, the guard and the bits after it; the entry's row only
// bits.
struct CutRow {
  std::int64_t top = 0;
  std::string digits;
  int kept = -1;      // the bits kept, the guard after them; -1 for the entry
  bool more = false;  // a bit after those shown is set (after the run's 1, with a run)
  // A long run of zeros after the digits, left out of the columns: "0 × run …"
  // and the 1 that ends it, or, with run_ended false, only more than run
  // zeros seen. 0 for none.
  std::int64_t run = 0;
  bool run_ended = true;
};

// The kept bits, the guard and the rest of a cut, from its first kept bit
// (from the guard when none is kept).
//   0.1 to float:     top -4, "110011001100110011001100" "1" "10011", kept 24, more
//   2^-150 to float:  top -150, "1" "00000", kept 0
//   16777217 to float: top 24, "100000000000000000000000" "1" "00000", kept 24
CutRow RowOf(const Rounding& cut);

// A cut's value rounded: its significand in the columns of the cut, the 1
// added at the last kept place when it goes away from zero.
//   0.1 to float:      top -4, "110011001100110011001101", carry at -27, "…100" + 1 -> "…101", hidden
//   1.11…1|1 to float: top 1, "1" and 23 zeros: the carry runs into a new leading 1
//   2^-150 to float:   top -149, "0": to zero, none kept
struct RoundedRow {
  std::int64_t top = 0;
  std::string digits;
  bool carry = false;
  std::int64_t last = 0;  // the place of the last kept bit, where a carry is added
  // The last kept bits and the same places after the carry, "…100" and
  // "…101"; all of them when few ("11", "100"), "0" when none are kept.
  std::string added;
  std::string sum;
  bool hidden = false;  // the first digit is a float's leading 1, which is not stored
};
RoundedRow RoundedOf(const Rounding& cut);
// The same for a cut to any format; stored_lead for one that stores its
// leading 1 (x87), which is then never hidden.
RoundedRow RoundedOf(const Rounding& cut, BinaryFormat format, bool stored_lead);

// The entry and its three cuts one under the other, each with its value
// rounded, a column to each place; the first column is the units for an
// entry below 1, else the leading one of the values cut. Between the units
// and a leading one far below them the zeros of every row are skipped. The
// entry's row ends at the lowest place a cut shows, after at most `columns`
// columns, with "more" when a bit after it is set. A row that ends in a
// long run of zeros shows its length and the 1 after it instead. The facts
// are of a float (no failure).
//   0.1: top 0; the entry "0" "0" "0011" "0011" … down to place -73, more;
//   its period from place -2, 4 bits; the cuts as RowOf gives them
//   0.50000002980232238769531250000001: the float cut "1" and 23 zeros,
//   guard 1, then a run of 81 zeros and the 1 at place -107
struct CutRows {
  std::int64_t top = 0;  // the place of the first column
  // skipped places from skip_top down are left out of the columns; 0 for none.
  std::int64_t skip_top = 0;
  std::int64_t skipped = 0;
  std::int64_t bottom = 0;  // the place of the last column
  CutRow entry;
  std::vector<CutRow> cuts;  // as EntryFacts::roundings, or PictureFacts::cuts
  std::vector<RoundedRow> rounded;
  // Where the entry's period begins, and its length; 0 for none.
  std::int64_t period_top = 0;
  std::int64_t period_length = 0;
};
CutRows CutRowsOf(const EntryFacts& facts, std::int64_t columns);
// The same in any format, on any path: one cut, or three.
CutRows CutRowsOf(const PictureFacts& facts, std::int64_t columns);

}  // namespace fracbase
