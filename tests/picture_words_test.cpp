// The explanation window's pictures in words, as a screen reader hears them.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "facts/cut_rows.h"
#include "facts/explain.h"
#include "facts/format_entry.h"
#include "facts/picture_facts.h"
#include "facts/picture_words.h"
#include "facts/roundings.h"
#include "typed_decimal.h"

namespace fracbase {
namespace {

// The count must not be negative: the cast would turn -1 into a huge size and the string
// constructor would throw. A float's significand is 24 bits, so a leading 1 and Zeros(23) fill one
// exactly.
std::string Zeros(int count) { return std::string(static_cast<std::size_t>(count), '0'); }

TEST(PictureWordsTest, TellsACutsBitsDecisionAndResult) {
  // Each row reaches a different decision. In 16777217 = 2^24 + 1, the 24 kept bits end in 0 and
  // the guard is the last 1, so the tie stays at the even value. 0x3p-150 is one and a half times
  // the smallest subnormal 2^-149: the single kept bit is odd, so the tie goes up to 10. 1 - 2^-64
  // is 64 ones, so adding one to the 24 kept ones carries through them all, and 22 zeros after
  // "10." still make 24 bits.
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
    // The exact value is cut to float in one step, with no extended stage between, so the guard
    // and what follows it are the value's own bits.
    EXPECT_EQ(CutWords(Cut(c.value, kFloatFormat), c.separator, ExplanationWords()), c.words);
  }
}

// The columns' weight and the period before the cuts, each named by its
// stages in words, not by an arrow.
TEST(PictureWordsTest, TellsTheCutDrawingsColumnsPeriodAndCuts) {
  const ExplanationWords words;
  const EntryFacts tenth = ExplainEntry("0.1", '.');
  const std::string told = CutDrawingWords(tenth, CutRowsOf(tenth, 80), '.', words);
  // Everything before the first cut is compared whole, so nothing may stand between the period and
  // that cut. If the marker is not found, substr returns the full text and the comparison fails.
  // In binary 0.1 is 0.0 0011 0011..., so the period 0011 starts at the second place, worth 2^-2.
  // The expected text has a true minus sign there, not a hyphen.
  EXPECT_EQ(told.substr(0, told.find("; entry to extended: kept 1.1001100")),
            "the first column is worth 2 to the power 0; the period, 4 bits long, begins in the column worth 2 to "
            "the power −2");
  // Searched for rather than compared from the start, because the long cut to extended comes
  // before it. The two cuts to float must follow each other directly, in this order.
  EXPECT_NE(told.find("; extended to float: kept 1.10011001100110011001100, guard 1, more bits follow: rounded away "
                      "from zero to 1.10011001100110011001101; entry to float: kept 1.10011001100110011001100, guard "
                      "1, more bits follow"),
            std::string::npos)
      << told;
  const EntryFacts finite = ExplainEntry("3", '.');
  // 67 is the length of the expected text and must change with it. 3 is 11 in binary, so the first
  // column is worth 2^1, and with no period the cuts follow at once.
  EXPECT_EQ(CutDrawingWords(finite, CutRowsOf(finite, 80), '.', words).substr(0, 67),
            "the first column is worth 2 to the power 1; entry to extended: kept");
}

// Each tick's float by its shortest decimal, half a step where the float
// below or above is nearer, at a power of two; none past the largest.
TEST(PictureWordsTest, TellsTheTicksAndTheirValues) {
  // A step is the spacing on the side away from zero. Above 1 the floats are 2^-23 apart and below
  // it 2^-24, hence the half step below; for -1 the sides swap. The neighbours of 0 are the
  // smallest subnormals, 2^-149 either way.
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

// Any format but binary32 hears its ticks in words that name no format: in
// Russian "float" is single precision. binary32 keeps its words on any path.
TEST(PictureWordsTest, TellsTheTicksOfAnyFormatInItsOwnWords) {
  const std::map<std::string, std::string> russian = {
      {"the float %1", "одинарное %1"},
      {"previous float %1, one step below", "предыдущее одинарное %1, на шаг ниже"},
      {"next float %1, one step above", "следующее одинарное %1, на шаг выше"},
      {"the value %1", "значение %1"},
      {"previous value %1, one step below", "предыдущее значение %1, на шаг ниже"},
      {"previous value %1, half a step below", "предыдущее значение %1, на полшага ниже"},
      {"next value %1, one step above", "следующее значение %1, на шаг выше"},
  };
  WordTranslation translation;
  // The map is held by reference and must outlive the calls through translation. A text without an
  // entry comes back in English, so a tick phrase missing from the map makes the Russian
  // comparison fail.
  translation.text = [&](const char* english) {
    const auto at = russian.find(english);
    return at == russian.end() ? std::string(english) : at->second;
  };
  // Binary16 values just below 1 are 2^-11 apart and just above it 2^-10, giving 0.9995 and 1.001.
  // 65504 is the largest binary16 value, 32 above 65472, so no next value is told.
  const struct {
    const char* entry;
    const char* format;
    const char* via;
    std::string english;
    std::string russian;
  } cases[] = {
      {"0.1", "binary16", "",
       "previous value 0.0999, one step below; the value 0.1; next value 0.10004, one step above",
       "предыдущее значение 0.0999, на шаг ниже; значение 0.1; следующее значение 0.10004, на шаг выше"},
      {"1", "binary16", "binary32",
       "previous value 0.9995, half a step below; the value 1; next value 1.001, one step above",
       "предыдущее значение 0.9995, на полшага ниже; значение 1; следующее значение 1.001, на шаг выше"},
      {"65504", "half", "", "previous value 65472, one step below; the value 65504",
       "предыдущее значение 65472, на шаг ниже; значение 65504"},
      {"0.1", "binary32", "binary64",
       "previous float 0.099999994, one step below; the float 0.1; next float 0.10000001, one step above",
       "предыдущее одинарное 0.099999994, на шаг ниже; одинарное 0.1; следующее одинарное 0.10000001, на шаг выше"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.entry);
    FormatPath path;
    // An assertion, so that a refused path ends the test before it is used to explain the entry.
    ASSERT_EQ(MakePath(c.format, c.via, OverflowMode::Ieee, path), PathError::None);
    const FormatFacts facts = ExplainInFormat(c.entry, '.', path);
    const std::optional<PictureFacts> english = PictureOf(facts, ExplanationWords());
    ASSERT_TRUE(english);
    EXPECT_EQ(TickWords(*english, '.', ExplanationWords()), c.english);
    const ExplanationWords words(translation);
    // The picture is built again from the same facts, with the translated words given to both
    // calls; only the wording may differ from the English result.
    EXPECT_EQ(TickWords(*PictureOf(facts, words), '.', words), c.russian);
  }
}

}  // namespace
}  // namespace fracbase
