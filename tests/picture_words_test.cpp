// The explanation window's pictures in words, as a screen reader hears them.
#include <gtest/gtest.h>

#include <string>

#include "facts/cut_rows.h"
#include "facts/explain.h"
#include "facts/picture_words.h"
#include "facts/roundings.h"
#include "typed_decimal.h"

namespace fracbase {
namespace {

std::string Zeros(int count) { return std::string(static_cast<std::size_t>(count), '0'); }

TEST(PictureWordsTest, TellsACutsBitsDecisionAndResult) {
  const struct {
    const char* name;
    ExactDecimal value;
    char separator;
    std::string words;
  } cases[] = {
      {"0.1", TypedDecimal("0.1"), '.',
       "kept 1.10011001100110011001100, guard 1, more bits follow: rounded away from zero to "
       "1.10011001100110011001101"},
      {"exact, with a comma", TypedDecimal("0.75"), ',', "kept 1,1" + Zeros(22) + ", guard 0, nothing follows: exact"},
      {"1 + 2^-30", ExactValue(1 + 0x1p-30L), '.',
       "kept 1." + Zeros(23) + ", guard 0, more bits follow: rounded toward zero to 1." + Zeros(23)},
      {"a tie, to even, toward zero", TypedDecimal("16777217"), '.',
       "kept 1." + Zeros(23) + ", guard 1, nothing follows, exactly half: to even, rounded toward zero to 1." +
           Zeros(23)},
      // One bit kept, no point; the carry one column higher.
      {"a tie, to even, away", ExactValue(0x3p-150L), '.',
       "kept 1, guard 1, nothing follows, exactly half: to even, rounded away from zero to 10"},
      // The carry's new leading 1 a column higher, and the float's 24 bits.
      {"a carry", ExactValue(1 - 0x1p-64L), '.',
       "kept 1.11111111111111111111111, guard 1, more bits follow: rounded away from zero to 10." + Zeros(22)},
      {"none kept", ExactValue(0x1p-150L), '.',
       "kept 0, guard 1, nothing follows, exactly half: to even, rounded toward zero to 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CutWords(Cut(c.value, kFloatFormat), c.separator, ExplanationWords()), c.words);
  }
}

// The columns' weight and the period before the cuts, each named by its
// stages in words, not by an arrow.
TEST(PictureWordsTest, TellsTheCutDrawingsColumnsPeriodAndCuts) {
  const ExplanationWords words;
  const EntryFacts tenth = ExplainEntry("0.1", '.');
  const std::string told = CutDrawingWords(tenth, CutRowsOf(tenth, 80), '.', words);
  EXPECT_EQ(told.substr(0, told.find("; entry to extended: kept 1.1001100")),
            "the first column is worth 2 to the power 0; the period, 4 bits long, begins in the column worth 2 to "
            "the power −2");
  EXPECT_NE(told.find("; extended to float: kept 1.10011001100110011001100, guard 1, more bits follow: rounded away "
                      "from zero to 1.10011001100110011001101; entry to float: kept 1.10011001100110011001100, guard "
                      "1, more bits follow"),
            std::string::npos)
      << told;
  const EntryFacts finite = ExplainEntry("3", '.');
  EXPECT_EQ(CutDrawingWords(finite, CutRowsOf(finite, 80), '.', words).substr(0, 67),
            "the first column is worth 2 to the power 1; entry to extended: kept");
}

// Each tick's float by its shortest decimal, half a step where the float
// below or above is nearer, at a power of two; none past the largest.
TEST(PictureWordsTest, TellsTheTicksAndTheirValues) {
  const struct {
    const char* entry;
    char separator;
    std::string words;
  } cases[] = {
      {"0.1", '.', "previous float 0.099999994, one step below; the float 0.1; next float 0.10000001, one step above"},
      {"0,1", ',', "previous float 0,099999994, one step below; the float 0,1; next float 0,10000001, one step above"},
      {"1", '.', "previous float 0.99999994, half a step below; the float 1; next float 1.0000001, one step above"},
      {"-1", '.', "previous float -1.0000001, one step below; the float -1; next float -0.99999994, half a step above"},
      {"0", '.', "previous float -1e-45, one step below; the float 0; next float 1e-45, one step above"},
      {"3.4028235e38", '.', "previous float 3.4028233e+38, one step below; the float 3.4028235e+38"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(TickWords(ExplainEntry(c.entry, c.separator), c.separator, ExplanationWords()), c.words);
  }
}

}  // namespace
}  // namespace fracbase
