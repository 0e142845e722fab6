// The rows of bits that show an entry's cuts one under the other.
#include <gtest/gtest.h>

#include <string>

#include "facts/cut_rows.h"
#include "facts/explain.h"
#include "facts/roundings.h"
#include "typed_decimal.h"

namespace fracbase {
namespace {

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(CutRowsTest, ShowsACutsKeptBitsGuardAndRest) {
  const struct {
    const char* name;
    ExactDecimal value;
    BinaryFormat format;
    std::int64_t top;
    std::string digits;
    int kept;
    bool more;
  } cases[] = {
      // 1.10011001100110011001100|1|10011... * 2^-4
      {"0.1", TypedDecimal("0.1"), kFloatFormat, -4, Repeated("1100", 6) + "1" + "10011", 24, true},
      {"a tie", TypedDecimal("16777217"), kFloatFormat, 24, "1" + std::string(23, '0') + "1" + "00000", 24, false},
      // None kept: the row begins at the guard.
      {"2^-150", ExactValue(0x1p-150L), kFloatFormat, -150,
       "1"
       "00000",
       0, false},
      {"3 * 2^-150", ExactValue(0x3p-150L), kFloatFormat, -149,
       "1"
       "1"
       "00000",
       1, false},
      {"0.1 to extended", TypedDecimal("0.1"), kExtendedFormat, -4, Repeated("1100", 16) + "1" + "10011", 64, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CutRow row = RowOf(Cut(c.value, c.format));
    EXPECT_EQ(row.top, c.top);
    EXPECT_EQ(row.digits, c.digits);
    EXPECT_EQ(row.kept, c.kept);
    EXPECT_EQ(row.more, c.more);
  }
}

// One added in the last kept bit where the cut rounds away, a carry
// making the row a bit longer, a column higher.
TEST(CutRowsTest, RoundsTheKeptBitsAsTheCutDecides) {
  const struct {
    const char* name;
    ExactDecimal value;
    BinaryFormat format;
    std::int64_t top;
    std::string digits;
  } cases[] = {
      {"0.1, away", TypedDecimal("0.1"), kFloatFormat, -4, Repeated("1100", 5) + "1101"},
      {"a tie to even, toward zero", TypedDecimal("16777217"), kFloatFormat, 24, "1" + std::string(23, '0')},
      {"0.75, exact", TypedDecimal("0.75"), kFloatFormat, -1, "11" + std::string(22, '0')},
      // 0.111...1 (64 ones): away, into 1.0
      {"a carry", ExactValue(1 - 0x1p-64L), kFloatFormat, 0, "1" + std::string(24, '0')},
      // 64 ones and a tie: the carry out of 64 bits
      {"a carry out of 64 bits", Subtract(ExactValue(1), ExactValue(0x1p-65L)), kExtendedFormat, 0,
       "1" + std::string(64, '0')},
      {"1.1 * 2^-149, a tie to even, away", ExactValue(0x3p-150L), kFloatFormat, -148, "10"},
      // None kept: the last place alone.
      {"2^-150, a tie to even, toward zero", ExactValue(0x1p-150L), kFloatFormat, -149, "0"},
      {"0.11 * 2^-149, away", ExactValue(0x3p-151L), kFloatFormat, -149, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CutRow row = RoundedRow(Cut(c.value, c.format));
    EXPECT_EQ(row.top, c.top);
    EXPECT_EQ(row.digits, c.digits);
    EXPECT_EQ(row.kept, -1);
    EXPECT_FALSE(row.more);
  }
}

// 0.1 = 0.0(0011) in base 2: the columns from its leading one at 2^-4 down
// to the last of the extended cut's rest, 2^(-4 - 64 - 5).
TEST(CutRowsTest, LaysTheEntryAboveItsCutsFromTheLeadingOne) {
  const EntryFacts facts = ExplainEntry("0.1", '.');
  const CutRows rows = CutRowsOf(facts, 80);
  EXPECT_EQ(rows.top, -4);
  EXPECT_EQ(rows.entry.top, -4);
  EXPECT_EQ(rows.entry.digits, Repeated("1100", 17) + "11");
  EXPECT_EQ(rows.entry.kept, -1);
  EXPECT_TRUE(rows.entry.more);
  EXPECT_EQ(rows.period_top, -2);
  EXPECT_EQ(rows.period_length, 4);
  for (std::size_t i = 0; i < rows.cuts.size(); ++i) {
    const CutRow row = RowOf(facts.roundings[i]);
    EXPECT_EQ(rows.cuts[i].digits, row.digits);
    EXPECT_EQ(rows.cuts[i].top, row.top);
  }
  // Fewer columns cut the entry's row short.
  const CutRows narrow = CutRowsOf(facts, 10);
  EXPECT_EQ(narrow.entry.digits, "1100110011");
  EXPECT_TRUE(narrow.entry.more);
}

TEST(CutRowsTest, ShowsNoPeriodForAFiniteExpansionAndZerosAboveATinyEntry) {
  const CutRows finite = CutRowsOf(ExplainEntry("0.75", '.'), 80);  // 0.11, down to 2^(-1 - 64 - 5)
  EXPECT_EQ(finite.top, -1);
  EXPECT_EQ(finite.period_length, 0);
  EXPECT_EQ(finite.entry.digits, "11" + std::string(68, '0'));
  EXPECT_FALSE(finite.entry.more);
  // The columns begin at the float's smallest step, 2^-149; an entry near
  // 2^-16410 has only zeros in them, and more after them.
  const CutRows tiny = CutRowsOf(ExplainEntry("1e-4940", '.'), 80);
  EXPECT_EQ(tiny.top, -149);
  EXPECT_EQ(tiny.entry.digits, std::string(tiny.entry.digits.size(), '0'));
  EXPECT_TRUE(tiny.entry.more);
}

}  // namespace
}  // namespace fracbase
