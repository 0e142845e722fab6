// The rows of bits that show an entry's cuts one under the other.
#include <gtest/gtest.h>

#include <string>

#include "facts/cut_rows.h"
#include "facts/explain.h"
#include "facts/format_entry.h"
#include "facts/picture_facts.h"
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

// A cut's value rounded, in the columns of its kept bits.
TEST(CutRowsTest, RoundsTheKeptBitsUnderACut) {
  const struct {
    const char* name;
    ExactDecimal value;
    BinaryFormat format;
    std::int64_t top;
    std::string digits;
    bool carry;
    std::int64_t last;
    std::string added;
    std::string sum;
    bool hidden;
  } cases[] = {
      {"0.1", TypedDecimal("0.1"), kFloatFormat, -4, Repeated("1100", 5) + "1101", true, -27, "…100", "…101", true},
      {"0.1 to extended, its leading bit stored", TypedDecimal("0.1"), kExtendedFormat, -4,
       Repeated("1100", 15) + "1101", true, -67, "…100", "…101", false},
      // Halfway, the even neighbour: the kept bits as they are, or 1 added.
      {"a tie to even, kept", TypedDecimal("16777217"), kFloatFormat, 24, "1" + std::string(23, '0'), false, 1, "…000",
       "…000", true},
      {"a tie to even, carried", TypedDecimal("16777219"), kFloatFormat, 24, "1" + std::string(21, '0') + "10", true, 1,
       "…001", "…010", true},
      // 2 - 2^-24: all ones and a 1 after them, into a new leading 1; the
      // last place moves up, 24 bits still.
      {"a carry through all ones", ExactValue(0x1.ffffffp0L), kFloatFormat, 1, "1" + std::string(23, '0'), true, -23,
       "…111", "…000", true},
      {"exact", TypedDecimal("0.75"), kFloatFormat, -1, "11" + std::string(22, '0'), false, -24, "…000", "…000", true},
      // 64 ones and a tie: the carry out of 64 bits.
      {"a carry out of 64 bits", Subtract(ExactValue(1), ExactValue(0x1p-65L)), kExtendedFormat, 0,
       "1" + std::string(63, '0'), true, -64, "…111", "…000", false},
      {"a subnormal carried", ExactValue(0x3p-150L), kFloatFormat, -148, "10", true, -149, "1", "10", false},
      // 2^-126 - 2^-150: the largest subnormal and a tie after it, up to the
      // smallest normal, whose 1 is hidden again.
      {"a subnormal carried into the normals", ExactValue(0x0.ffffffp-126L), kFloatFormat, -126,
       "1" + std::string(23, '0'), true, -149, "…111", "…000", true},
      {"below the smallest step, to zero", ExactValue(0x1p-150L), kFloatFormat, -149, "0", false, -149, "0", "0",
       false},
      {"below the smallest step, up to it", ExactValue(0x1.8p-150L), kFloatFormat, -149, "1", true, -149, "0", "1",
       false},
      {"zero", TypedDecimal("0"), kFloatFormat, -149, "0", false, -149, "0", "0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rounding cut = Cut(c.value, c.format);
    cut.to = c.format.precision == kExtendedFormat.precision ? Stage::Extended : Stage::Float;
    const RoundedRow row = RoundedOf(cut);
    EXPECT_EQ(row.top, c.top);
    EXPECT_EQ(row.digits, c.digits);
    EXPECT_EQ(row.carry, c.carry);
    EXPECT_EQ(row.last, c.last);
    EXPECT_EQ(row.added, c.added);
    EXPECT_EQ(row.sum, c.sum);
    EXPECT_EQ(row.hidden, c.hidden);
  }
}

// 0.1 = 0.0(0011) in base 2: the columns from the units down to the last of
// the extended cut's rest, 2^(-4 - 64 - 5), the period from 2^-2.
TEST(CutRowsTest, LaysTheEntryAboveItsCutsFromTheUnits) {
  const EntryFacts facts = ExplainEntry("0.1", '.');
  const CutRows rows = CutRowsOf(facts, 80);
  EXPECT_EQ(rows.top, 0);
  EXPECT_EQ(rows.skipped, 0);
  EXPECT_EQ(rows.bottom, -73);
  EXPECT_EQ(rows.entry.top, 0);
  EXPECT_EQ(rows.entry.digits, "00" + Repeated("0011", 18));
  EXPECT_EQ(rows.entry.kept, -1);
  EXPECT_TRUE(rows.entry.more);
  EXPECT_EQ(rows.entry.run, 0);
  EXPECT_EQ(rows.period_top, -2);
  EXPECT_EQ(rows.period_length, 4);
  for (std::size_t i = 0; i < rows.cuts.size(); ++i) {
    const CutRow row = RowOf(facts.roundings[i]);
    EXPECT_EQ(rows.cuts[i].digits, row.digits);
    EXPECT_EQ(rows.cuts[i].top, row.top);
    EXPECT_EQ(rows.rounded[i].digits, RoundedOf(facts.roundings[i]).digits);
  }
  // Fewer columns cut the entry's row short.
  const CutRows narrow = CutRowsOf(facts, 10);
  EXPECT_EQ(narrow.entry.digits, "0000110011");
  EXPECT_TRUE(narrow.entry.more);
}

TEST(CutRowsTest, ShowsNoPeriodForAFiniteExpansionAndSkipsTheZerosBeforeATinyEntry) {
  const CutRows finite = CutRowsOf(ExplainEntry("0.75", '.'), 80);  // 0.11, down to 2^(-1 - 64 - 5)
  EXPECT_EQ(finite.top, 0);
  EXPECT_EQ(finite.period_length, 0);
  EXPECT_EQ(finite.entry.digits, "011" + std::string(68, '0'));
  EXPECT_FALSE(finite.entry.more);
  // 1 and more: from the leading one.
  const CutRows large = CutRowsOf(ExplainEntry("6.5", '.'), 80);
  EXPECT_EQ(large.top, 2);
  EXPECT_EQ(large.entry.digits.substr(0, 4), "1101");
  // The columns go on at the float's smallest step, 2^-149, after the 148
  // zeros from 2^-1; an entry near 2^-16410 has only zeros in them, and more
  // zeros after its float's guard than are looked through.
  const CutRows tiny = CutRowsOf(ExplainEntry("1e-4940", '.'), 80);
  EXPECT_EQ(tiny.top, 0);
  EXPECT_EQ(tiny.skip_top, -1);
  EXPECT_EQ(tiny.skipped, 148);
  EXPECT_EQ(tiny.entry.digits, std::string(151, '0'));  // down to the guard at 2^-150
  EXPECT_GT(tiny.entry.run, 4096);
  EXPECT_FALSE(tiny.entry.run_ended);
  EXPECT_TRUE(tiny.entry.more);
  // A few zeros after the point are drawn.
  const CutRows small = CutRowsOf(ExplainEntry("0.001", '.'), 80);
  EXPECT_EQ(small.skipped, 0);
  EXPECT_EQ(small.entry.digits.substr(0, 11), "00000000001");  // 2^-10 <= 0.001
}

// 0.5 + 2^-25 + 10^-32: rounded once, the 1 at 2^-107 after the halfway
// point sends it up; through the extended format, whose 64 bits end before
// that 1, a tie to even. The runs of zeros before that 1 are told by length.
TEST(CutRowsTest, ShortensTheRunsBeforeTheBitThatDecidesADoubleRounding) {
  const EntryFacts facts = ExplainEntry("0.50000002980232238769531250000001", '.');
  ASSERT_TRUE(facts.double_rounding);
  const CutRows rows = CutRowsOf(facts, 80);
  EXPECT_EQ(rows.entry.digits, "01" + std::string(23, '0') + "1");  // down to 2^-25, the float's guard
  EXPECT_EQ(rows.entry.run, 81);                                    // 2^-26 .. 2^-106
  EXPECT_TRUE(rows.entry.run_ended);
  EXPECT_TRUE(rows.entry.more);  // 10^-32 is no power of two
  const struct {
    const char* name;
    std::string digits;
    std::int64_t run;
    bool carry;
  } cases[] = {
      {"to extended", "1" + std::string(23, '0') + "1" + std::string(39, '0') + "0", 41, false},
      {"extended to float", "1" + std::string(23, '0') + "1" + "00000", 0, false},
      {"to float", "1" + std::string(23, '0') + "1", 81, true},
  };
  for (std::size_t i = 0; i < rows.cuts.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(rows.cuts[i].digits, cases[i].digits);
    EXPECT_EQ(rows.cuts[i].run, cases[i].run);
    EXPECT_EQ(rows.cuts[i].more, cases[i].run > 0);
    EXPECT_EQ(rows.rounded[i].carry, cases[i].carry);
  }
  // A short run is drawn bit by bit: 0.1's rest is "10011".
  const CutRows tenth = CutRowsOf(ExplainEntry("0.1", '.'), 80);
  for (const CutRow& row : tenth.cuts) EXPECT_EQ(row.run, 0);
}

// The window's float drawn from its own facts and from those of binary32
// through x87 in any format's terms: the same cuts, the same line.
TEST(CutRowsTest, TheWindowsPathDrawnEitherWay) {
  const ExplanationWords words;
  for (const char* entry : {"0.1", "0.50000002980232238769531250000001", "1.4e-45", "3.4028234e38", "-6.5", "0"}) {
    SCOPED_TRACE(entry);
    const PictureFacts own = PictureOf(ExplainEntry(entry, '.'), words);
    const std::optional<PictureFacts> any = PictureOf(ExplainInFormat(entry, '.', WindowPath()), words);
    ASSERT_TRUE(any);
    const CutRows a = CutRowsOf(own, 80);
    const CutRows b = CutRowsOf(*any, 80);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.bottom, b.bottom);
    EXPECT_EQ(a.entry.digits, b.entry.digits);
    ASSERT_EQ(a.cuts.size(), b.cuts.size());
    for (std::size_t i = 0; i < a.cuts.size(); ++i) {
      EXPECT_EQ(a.cuts[i].digits, b.cuts[i].digits);
      EXPECT_EQ(a.rounded[i].digits, b.rounded[i].digits);
      EXPECT_EQ(a.rounded[i].hidden, b.rounded[i].hidden);
    }
    EXPECT_EQ(own.shortest, any->shortest);
    EXPECT_EQ(own.below_shortest, any->below_shortest);
    EXPECT_EQ(own.above_shortest, any->above_shortest);
    EXPECT_EQ(own.last_place, any->last_place);
    EXPECT_EQ(own.single_rounding.has_value(), any->single_rounding.has_value());
  }
}

// 0.1 as a half: one cut, 11 bits kept, guard 0, toward zero, the leading 1
// hidden; through binary32 three, the second from binary32's value.
TEST(CutRowsTest, CutsOnAnyFormatsPath) {
  FormatPath path;
  ASSERT_EQ(MakePath("binary16", "", OverflowMode::Ieee, path), PathError::None);
  const ExplanationWords words;
  const std::optional<PictureFacts> half = PictureOf(ExplainInFormat("0.1", '.', path), words);
  ASSERT_TRUE(half);
  const CutRows rows = CutRowsOf(*half, 80);
  ASSERT_EQ(rows.cuts.size(), 1U);
  EXPECT_EQ(rows.top, 0);
  EXPECT_EQ(rows.cuts[0].top, -4);
  EXPECT_EQ(rows.cuts[0].kept, 11);
  EXPECT_EQ(rows.cuts[0].digits.substr(0, 12), "110011001100");
  EXPECT_EQ(rows.rounded[0].digits, "11001100110");
  EXPECT_FALSE(rows.rounded[0].carry);
  EXPECT_TRUE(rows.rounded[0].hidden);
  EXPECT_EQ(rows.entry.digits.substr(0, 9), "000011001");
  ASSERT_EQ(MakePath("binary16", "binary32", OverflowMode::Ieee, path), PathError::None);
  const std::optional<PictureFacts> through = PictureOf(ExplainInFormat("0.1", '.', path), words);
  ASSERT_TRUE(through);
  const CutRows three = CutRowsOf(*through, 80);
  ASSERT_EQ(three.cuts.size(), 3U);
  EXPECT_EQ(three.cuts[0].kept, 24);
  EXPECT_TRUE(three.rounded[0].carry);  // binary32's 0.1 rounds up
  EXPECT_EQ(three.rounded[1].digits, "11001100110");
  EXPECT_EQ(through->cuts[1].from, "binary32");
  EXPECT_EQ(through->cuts[1].to, "binary16");
  // x87 stores its leading 1: never hidden.
  ASSERT_EQ(MakePath("x87", "", OverflowMode::Ieee, path), PathError::None);
  const std::optional<PictureFacts> x87 = PictureOf(ExplainInFormat("0.1", '.', path), words);
  ASSERT_TRUE(x87);
  EXPECT_FALSE(CutRowsOf(*x87, 80).rounded[0].hidden);
}

}  // namespace
}  // namespace fracbase
