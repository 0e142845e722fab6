// Steps between floats: the neighbours of a bit pattern, and how far a
// value lies from the float of its entry in units of its last place.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "facts/explain.h"
#include "facts/float_steps.h"
#include "facts/format_entry.h"
#include "facts/picture_facts.h"
#include "typed_decimal.h"

namespace fracbase {
namespace {

constexpr std::optional<std::uint32_t> kNone;

// Both zeros are floats of their own; no step leaves the finite floats but
// an infinity's back to them; a NaN has no neighbours.
TEST(FloatStepsTest, StepsThroughTheBitPatternsInOrderOfValue) {
  const struct {
    const char* name;
    std::uint32_t bits;
    std::optional<std::uint32_t> next;
    std::optional<std::uint32_t> previous;
  } cases[] = {
      {"+0", 0x00000000, 0x00000001, 0x80000000},
      {"-0", 0x80000000, 0x00000000, 0x80000001},
      {"smallest subnormal", 0x00000001, 0x00000002, 0x00000000},
      {"-smallest subnormal", 0x80000001, 0x80000000, 0x80000002},
      {"largest subnormal", 0x007fffff, 0x00800000, 0x007ffffe},
      {"1", 0x3f800000, 0x3f800001, 0x3f7fffff},
      {"-1", 0xbf800000, 0xbf7fffff, 0xbf800001},
      {"largest", 0x7f7fffff, kNone, 0x7f7ffffe},
      {"most negative", 0xff7fffff, 0xff7ffffe, kNone},
      {"+infinity", 0x7f800000, kNone, 0x7f7fffff},
      {"-infinity", 0xff800000, 0xff7fffff, kNone},
      {"NaN", 0x7fc00000, kNone, kNone},
      {"negative NaN", 0xff800001, kNone, kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NextFloatBits(c.bits), c.next);
    EXPECT_EQ(PreviousFloatBits(c.bits), c.previous);
  }
}

// Off the zeros and the ends, a step is nextafter's.
TEST(FloatStepsTest, StepsAsNextafterOffTheZeros) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  for (std::uint64_t pattern = 0x00000002; pattern < 0x100000000; pattern += 0x10001) {
    const auto bits = static_cast<std::uint32_t>(pattern);
    const float value = std::bit_cast<float>(bits);
    if (!std::isfinite(value) || value == 0 || std::fabs(value) == std::numeric_limits<float>::max()) continue;
    ASSERT_EQ(NextFloatBits(bits), std::bit_cast<std::uint32_t>(std::nextafter(value, kInfinity))) << bits;
    ASSERT_EQ(PreviousFloatBits(bits), std::bit_cast<std::uint32_t>(std::nextafter(value, -kInfinity))) << bits;
  }
}

// Distances worked out by hand: above 1 a step is 2^-23 =
// 0.00000011920928955078125, below it half that.
TEST(FloatStepsTest, TellsADistanceInStepsToThreeDigits) {
  enum class Of { Entry, Extended, Below, Above };
  const struct {
    const char* entry;
    Of of;
    char separator;
    const char* text;
    bool exact;
    int sign;
    double number;
  } cases[] = {
      {"0.1", Of::Entry, '.', "0.2", true, -1, -0.2},
      {"0.1", Of::Extended, '.', "0.2", false, -1, -0.2},
      {"0.1", Of::Entry, ',', "0,2", true, -1, -0.2},
      {"0.1", Of::Below, '.', "1", true, -1, -1},
      {"0.1", Of::Above, '.', "1", true, 1, 1},
      {"1", Of::Entry, '.', "0", true, 0, 0},
      {"1", Of::Below, '.', "0.5", true, -1, -0.5},  // below a power of two
      {"0.50000002980232238769531250000001", Of::Entry, '.', "0.5", false, 1, 0.5},
      {"0.50000002980232238769531250000001", Of::Extended, '.', "0.5", true, 1, 0.5},
      {"1.00000001466274261474609375", Of::Entry, '.', "0.123", true, 1, 0.123},  // 0.123 * 2^-23 above 1
      // 0.09999 of a step: three digits round it up to a tenth.
      {"1.0000000119197368621826171875", Of::Entry, '.', "0.1", false, 1, 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(static_cast<int>(c.of)));
    const EntryFacts facts = ExplainEntry(c.entry, '.');
    ASSERT_EQ(facts.failure, "");
    const ExactDecimal value = c.of == Of::Entry      ? EntryValue(facts)
                               : c.of == Of::Extended ? facts.extended
                               : c.of == Of::Below    ? *facts.below
                                                      : *facts.above;
    const StepDistance distance = DistanceInSteps(value, facts, c.separator);
    EXPECT_EQ(distance.text, c.text);
    EXPECT_EQ(distance.exact, c.exact);
    EXPECT_EQ(distance.sign, c.sign);
    EXPECT_NEAR(StepsAsNumber(distance), c.number, 0.0015);
  }
}

TEST(FloatStepsTest, TheEntrysValueIsTheDecimalTyped) {
  for (const char* entry : {"0.1", "-0.1", "16777217", "1e-50", "0", "3.4028234e38"}) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(Compare(EntryValue(ExplainEntry(entry, '.')), TypedDecimal(entry)), 0);
  }
}

// A step is 2^last_place: worked out by hand, 2^-27 = 7.450580596923828125e-9,
// 2^-149 = 1.40129846…e-45, 2^104 = 20282409603651670423947251286016.
TEST(FloatStepsTest, WritesAPowerOfTwoWithItsValue) {
  const struct {
    std::int64_t exponent;
    char separator;
    const char* text;
  } cases[] = {
      {-27, '.', "2^\u221227 \u2248 7.45 \u00d7 10^\u22129"},
      {-27, ',', "2^\u221227 \u2248 7,45 \u00d7 10^\u22129"},
      {-149, '.', "2^\u2212149 \u2248 1.4 \u00d7 10^\u221245"},
      {104, '.', "2^104 \u2248 2.03 \u00d7 10^31"},
      {-4, ',', "2^\u22124 = 0,0625"},  // the last exact in three digits
      {-5, '.', "2^\u22125 \u2248 3.13 \u00d7 10^\u22122"},
      {0, '.', "2^0 = 1"},
      {9, '.', "2^9 = 512"},
      {10, '.', "2^10 \u2248 1.02 \u00d7 10^3"},
      {-10, '.', "2^\u221210 \u2248 9.77 \u00d7 10^\u22124"},  // 0.0009765625
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exponent);
    EXPECT_EQ(PowerOfTwoValue(c.exponent, c.separator), c.text);
  }
}

// The ticks' values are the shortest decimals of the floats one step away,
// worked out by hand: 0.1's neighbours 0.1 -+ 2^-27 round-trip at
// 0.099999994 and 0.10000001; below 0.5 the step is half, 2^-25.
TEST(FloatStepsTest, TheNumberLineNamesItsTicksMarksAndStep) {
  struct Tick {
    double at;
    const char* name;
    const char* value;
  };
  const struct {
    const char* entry;
    char separator;
    std::vector<Tick> ticks;
    const char* entry_mark;
    const char* extended_mark;
    const char* step;
  } cases[] = {
      {"0.1",
       '.',
       {{-1, "previous float", "0.099999994"}, {0, "float", "0.1"}, {1, "next float", "0.10000001"}},
       "entry \u22120.2",
       "extended \u2248 \u22120.2",
       "1 step = 2^\u221227 \u2248 7.45 \u00d7 10^\u22129"},
      {"0,1",
       ',',
       {{-1, "previous float", "0,099999994"}, {0, "float", "0,1"}, {1, "next float", "0,10000001"}},
       "entry \u22120,2",
       "extended \u2248 \u22120,2",
       "1 step = 2^\u221227 \u2248 7,45 \u00d7 10^\u22129"},
      // The entry is its float: said in words, not as a distance of 0.
      {"0.5",
       '.',
       {{-0.5, "previous float", "0.49999997"}, {0, "float", "0.5"}, {1, "next float", "0.50000006"}},
       "entry = float",
       "extended = float",
       "1 step = 2^\u221224 \u2248 5.96 \u00d7 10^\u22128"},
      // Zero's neighbours are the smallest subnormals, a step of 2^-149.
      {"0",
       '.',
       {{-1, "previous float", "-1e-45"}, {0, "float", "0"}, {1, "next float", "1e-45"}},
       "entry = float",
       "extended = float",
       "1 step = 2^\u2212149 \u2248 1.4 \u00d7 10^\u221245"},
      // 1.4e-45 is 0.999073… of 2^-149 = 1.40129846…e-45: 0.000927 of a step below.
      {"1.4e-45",
       '.',
       {{-1, "previous float", "0"}, {0, "float", "1e-45"}, {1, "next float", "3e-45"}},
       "entry \u2248 \u22120.000927",
       "extended \u2248 \u22120.000927",
       "1 step = 2^\u2212149 \u2248 1.4 \u00d7 10^\u221245"},
      // The largest float, 3.40282346638…e38, has no next one; the entry lies
      // 6.64e30 / 2^104 = 0.327 of a step below it.
      {"3.4028234e38",
       '.',
       {{-1, "previous float", "3.4028233e+38"}, {0, "float", "3.4028235e+38"}},
       "entry \u2248 \u22120.327",
       "extended \u2248 \u22120.327",
       "1 step = 2^104 \u2248 2.03 \u00d7 10^31"},
      // 2^20: a step of 2^-3 above, 2^-4 below.
      {"1048576",
       '.',
       {{-0.5, "previous float", "1048575.94"}, {0, "float", "1048576"}, {1, "next float", "1048576.1"}},
       "entry = float",
       "extended = float",
       "1 step = 2^\u22123 = 0.125"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const EntryFacts facts = ExplainEntry(c.entry, c.separator);
    ASSERT_EQ(facts.failure, "");
    const NumberLine line = NumberLineOf(facts, c.separator, ExplanationWords());
    ASSERT_EQ(line.ticks.size(), c.ticks.size());
    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
      EXPECT_EQ(line.ticks[i].at, c.ticks[i].at);
      EXPECT_EQ(line.ticks[i].name, c.ticks[i].name);
      EXPECT_EQ(line.ticks[i].value, c.ticks[i].value);
    }
    EXPECT_EQ(line.entry.label, c.entry_mark);
    EXPECT_EQ(line.extended.label, c.extended_mark);
    EXPECT_EQ(line.step, c.step);
  }
}

// The same order in every format: through both zeros, an infinity back to
// the largest, none from a NaN; E4M3 stops at 448, short of its NaN, and
// steps through its finite all-ones binade; x87's last subnormal steps to its
// first normal, the integer bit set.
TEST(FloatStepsTest, StepsThroughThePatternsOfAnyFormat) {
  constexpr std::optional<FloatBits> kNoPattern;
  const FloatBits x87_one = FloatBits{0x3fff8} << 60;
  const struct {
    const char* name;
    const char* format;
    FloatBits bits;
    std::optional<FloatBits> next;
    std::optional<FloatBits> previous;
  } cases[] = {
      {"+0", "binary16", 0x0000, 0x0001, 0x8000},
      {"-0", "binary16", 0x8000, 0x0000, 0x8001},
      {"largest", "binary16", 0x7bff, kNoPattern, 0x7bfe},
      {"+infinity", "binary16", 0x7c00, kNoPattern, 0x7bff},
      {"-infinity", "binary16", 0xfc00, 0xfbff, kNoPattern},
      {"NaN", "binary16", 0x7e00, kNoPattern, kNoPattern},
      {"448", "e4m3", 0x7e, kNoPattern, 0x7d},
      {"-448", "e4m3", 0xfe, 0xfd, kNoPattern},
      {"256, the all-ones binade", "e4m3", 0x78, 0x79, 0x77},
      {"NaN", "e4m3", 0x7f, kNoPattern, kNoPattern},
      {"-0", "e5m2", 0x80, 0x00, 0x81},
      {"1", "x87", x87_one, x87_one + 1, (FloatBits{0x3ffe} << 64) | ~std::uint64_t{0}},
      {"largest subnormal", "x87", (FloatBits{1} << 63) - 1, FloatBits{0x18} << 60, (FloatBits{1} << 63) - 2},
      {"1", "binary128", FloatBits{0x3fff} << 112, (FloatBits{0x3fff} << 112) + 1, (FloatBits{0x3fff} << 112) - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.name);
    const FloatFormat& format = *FindFormat(c.format);
    EXPECT_EQ(NextPattern(c.bits, format), c.next);
    EXPECT_EQ(PreviousPattern(c.bits, format), c.previous);
  }
}

// binary32's steps in any format's terms are the window's own, NaNs,
// infinities and zeros among them.
TEST(FloatStepsTest, StepsInBinary32AsTheWindowsOwn) {
  const FloatFormat& single = *FindFormat("binary32");
  const auto same = [&single](std::uint32_t bits) {
    const std::optional<FloatBits> next = NextPattern(bits, single);
    const std::optional<FloatBits> previous = PreviousPattern(bits, single);
    const std::optional<std::uint32_t> own_next = NextFloatBits(bits);
    const std::optional<std::uint32_t> own_previous = PreviousFloatBits(bits);
    return next.has_value() == own_next.has_value() && (!next || *next == *own_next) &&
           previous.has_value() == own_previous.has_value() && (!previous || *previous == *own_previous);
  };
  for (const std::uint32_t bits : {0x00000000U, 0x80000000U, 0x00000001U, 0x80000001U, 0x007fffffU, 0x00800000U,
                                   0x7f7fffffU, 0xff7fffffU, 0x7f800000U, 0xff800000U, 0x7fc00000U, 0xffffffffU}) {
    EXPECT_TRUE(same(bits)) << std::hex << bits;
  }
  for (std::uint64_t bits = 0; bits <= 0xffffffffU; bits += 65521) {
    ASSERT_TRUE(same(static_cast<std::uint32_t>(bits))) << std::hex << bits;
  }
}

// 0.1 as a half, 0x2e66 = 0.0999755859375: the entry lies 0.4 of a step of
// 2^-14 above it; through binary32, that value a hair further.
TEST(FloatStepsTest, TheNumberLineOfAnyFormat) {
  FormatPath path;
  ASSERT_EQ(MakePath("binary16", "", OverflowMode::Ieee, path), PathError::None);
  const ExplanationWords words;
  const std::optional<PictureFacts> half = PictureOf(ExplainInFormat("0.1", '.', path), words);
  ASSERT_TRUE(half);
  const NumberLine line = NumberLineOf(*half, ',', words);
  ASSERT_EQ(line.ticks.size(), 3U);
  EXPECT_EQ(line.ticks[0].value, "0,0999");
  EXPECT_EQ(line.ticks[0].at, -1);
  EXPECT_EQ(line.ticks[1].value, "0,1");
  EXPECT_EQ(line.ticks[2].value, "0,10004");
  EXPECT_EQ(line.entry.label, "entry +0,4");
  EXPECT_TRUE(line.entry.distance.exact);
  EXPECT_FALSE(line.extended_shown);
  EXPECT_EQ(line.step, "1 step = 2^\u221214 \u2248 6,1 \u00d7 10^\u22125");
  ASSERT_EQ(MakePath("binary16", "binary32", OverflowMode::Ieee, path), PathError::None);
  const std::optional<PictureFacts> through = PictureOf(ExplainInFormat("0.1", '.', path), words);
  ASSERT_TRUE(through);
  const NumberLine via = NumberLineOf(*through, '.', words);
  EXPECT_TRUE(via.extended_shown);
  EXPECT_EQ(via.extended.label, "binary32 \u2248 +0.4");
  // Nothing to draw of a value that is not finite.
  ASSERT_EQ(MakePath("binary16", "", OverflowMode::Ieee, path), PathError::None);
  EXPECT_FALSE(PictureOf(ExplainInFormat("1e6", '.', path), words));
}

// Any format but binary32 names its ticks and the entry on its value in
// words that name no format: in Russian "float" is single precision.
// binary32 keeps its words on any path.
TEST(FloatStepsTest, TheNumberLineOfAnyFormatNamesItsValues) {
  const std::map<std::string, std::string> russian = {
      {"previous float", "предыдущее одинарное"}, {"float", "одинарное"},
      {"next float", "следующее одинарное"},      {"entry = float", "введённое = одинарное"},
      {"previous value", "предыдущее значение"},  {"value", "значение"},
      {"next value", "следующее значение"},       {"entry = value", "введённое = значение"},
  };
  WordTranslation translation;
  translation.text = [&](const char* english) {
    const auto at = russian.find(english);
    return at == russian.end() ? std::string(english) : at->second;
  };
  const struct {
    const char* format;
    const char* via;
    std::vector<std::string> english;  // the ticks, the entry's mark, the value on the way's
    std::vector<std::string> russian;
  } cases[] = {
      {"binary16",
       "",
       {"previous value", "value", "next value", "entry = value", ""},
       {"предыдущее значение", "значение", "следующее значение", "введённое = значение", ""}},
      {"e4m3",
       "binary32",
       {"previous value", "value", "next value", "entry = value", "binary32 = value"},
       {"предыдущее значение", "значение", "следующее значение", "введённое = значение", "binary32 = значение"}},
      {"binary32",
       "binary64",
       {"previous float", "float", "next float", "entry = float", "binary64 = float"},
       {"предыдущее одинарное", "одинарное", "следующее одинарное", "введённое = одинарное", "binary64 = одинарное"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    FormatPath path;
    ASSERT_EQ(MakePath(c.format, c.via, OverflowMode::Ieee, path), PathError::None);
    const FormatFacts facts = ExplainInFormat("1", '.', path);  // each value exact, the entry on it
    for (const bool in_russian : {false, true}) {
      const ExplanationWords words = in_russian ? ExplanationWords(translation) : ExplanationWords();
      const std::optional<PictureFacts> picture = PictureOf(facts, words);
      ASSERT_TRUE(picture);
      const NumberLine line = NumberLineOf(*picture, '.', words);
      std::vector<std::string> names;
      for (const NumberLineTick& tick : line.ticks) names.push_back(tick.name);
      names.push_back(line.entry.label);
      names.push_back(line.extended_shown ? line.extended.label : "");
      EXPECT_EQ(names, in_russian ? c.russian : c.english);
    }
  }
}

}  // namespace
}  // namespace fracbase
