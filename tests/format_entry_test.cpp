/*
 * Checks what a typed decimal or a hexadecimal bit pattern becomes in a chosen float format,
 * rounded straight to it or through a second format first. Path turns names into a FormatPath by
 * way of MakePath; ExplainInFormat or ExplainPatternInFormat takes that path and returns
 * FormatFacts, whose patterns, values, messages and labels are compared with literals. The label
 * test goes one call further and hands the rounded pattern to AppendFormatLabel.
 */
#include "facts/format_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "facts/format_labels.h"
#include "format_patterns.h"

namespace fracbase {
namespace {

// Gives a missing value the text "none", so that a test can compare it without dereferencing an
// empty optional. WritePlain hands over its text in pieces, which the callback joins.
std::string Plain(const std::optional<ExactDecimal>& d) {
  if (!d) return "none";
  std::string text;
  WritePlain(*d, '.', [&text](std::string_view piece) { text += piece; });
  return text;
}

// An empty via leaves the choice to MakePath, which takes x87 for binary32 and nothing for
// binary16; "none" asks for the straight path. The check is an EXPECT because an ASSERT needs a
// function returning void.
FormatPath Path(std::string_view format, std::string_view via = "", OverflowMode overflow = OverflowMode::Ieee) {
  FormatPath path;
  EXPECT_EQ(MakePath(format, via, overflow, path), PathError::None) << format << " via " << via;
  return path;
}

// One row of the table: bits is the pattern at the end of the path, direct the one a single
// rounding gives, and an empty overflow stands for a finite result.
struct PathCase {
  std::string_view entry;
  std::string_view format;
  std::string_view via;
  FloatBits bits;
  FloatBits direct;
  std::string_view overflow;
};

// The paths programs take, the double roundings they hide, and the ends of
// the range.
TEST(FormatEntry, EachPathGivesItsPattern) {
  // 1.0004882812500001 lies 1e-16 above 1 + 2^-11, the midpoint of 0x3c00 and 0x3c01. That is
  // under half a binary64 step (about 1.1e-16), so binary64 drops it and the tie goes to the even
  // 0x3c00, while a single rounding goes up to 0x3c01. For e4m3, 464 is midway between 448 and
  // 480, the place 0x7f would have were it a number: the tie goes to 448, and anything above
  // becomes the NaN.
  const PathCase cases[] = {
      {"0.1", "binary16", "", 0x2e66, 0x2e66, ""},
      {"0.1", "bfloat16", "", 0x3dcd, 0x3dcd, ""},
      {"0.1", "e4m3", "", 0x1d, 0x1d, ""},
      {"0.1", "e5m2", "", 0x2e, 0x2e, ""},
      {"0.1", "tf32", "", 0x1ee66, 0x1ee66, ""},
      {"0.1010437", "binary16", "binary32", 0x2e78, 0x2e77, ""},
      {"1.0004882812500001", "binary16", "binary64", 0x3c00, 0x3c01, ""},
      {"1.0039063", "bfloat16", "binary32", 0x3f80, 0x3f81, ""},
      {"464", "e4m3", "", 0x7e, 0x7e, ""},
      {"464.0000001", "e4m3", "", 0x7f, 0x7f, "nan"},
      {"-1e6", "binary16", "", 0xfc00, 0xfc00, "infinity"},
      {"1e5", "bfloat16", "binary16", 0x7f80, 0x47c3, "infinity"},
      {"1e400", "binary64", "", FloatBits{0x7ff} << 52, FloatBits{0x7ff} << 52, "infinity"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " in " + std::string(c.format) + " via " + std::string(c.via));
    // An empty via in the table means no step on the way, so it is passed as "none" rather than
    // left to MakePath's default.
    const FormatFacts facts = ExplainInFormat(c.entry, '.', Path(c.format, c.via.empty() ? "none" : c.via));
    ASSERT_EQ(facts.failure, "");
    EXPECT_EQ(Hex(facts.rounded.bits), Hex(c.bits));
    EXPECT_EQ(Hex(facts.direct), Hex(c.direct));
    EXPECT_EQ(facts.double_rounding, c.bits != c.direct);
    EXPECT_EQ(facts.overflow, c.overflow);
    // One rounding without a via; with one, three: entry to via, via to format, and the entry
    // straight to the format for comparison.
    EXPECT_EQ(facts.roundings.size(), c.via.empty() ? 1u : 3u);
    EXPECT_EQ(facts.value.has_value(), c.overflow.empty());
  }
}

TEST(FormatEntry, HalfOfATenthInFull) {
  const FormatFacts facts = ExplainInFormat("0,1", ',', Path("half"));
  EXPECT_EQ(Plain(facts.value), "0.0999755859375");
  EXPECT_EQ(Plain(facts.error), "-0.0000244140625");
  EXPECT_EQ(facts.shortest, "0.1");
  EXPECT_EQ(facts.hex, "0x1.998p-4");
  EXPECT_EQ(Plain(facts.below), "0.09991455078125");
  EXPECT_EQ(Plain(facts.above), "0.10003662109375");
  EXPECT_EQ(facts.bases[0].label, "0. 0001100110011");
  EXPECT_EQ(facts.bases[2].label, "0. 1998");
  EXPECT_EQ(FormatBitsText(facts.rounded.bits, *facts.path.format), "0x2e66");
}

TEST(FormatEntry, Binary32KeepsTheWindowsOverflow) {
  for (const std::string_view via : {"", "binary64", "none"}) {
    const FormatFacts facts = ExplainInFormat("4e38", '.', Path("binary32", via));
    EXPECT_EQ(facts.failure, "Floating point overflow.") << via;
    EXPECT_EQ(facts.refusal, Refusal::BeyondFloat);
  }
  const FormatFacts saturated = ExplainInFormat("4e38", '.', Path("binary32", "", OverflowMode::Saturate));
  EXPECT_EQ(Hex(saturated.rounded.bits), "0x7f7fffff");
  EXPECT_EQ(saturated.overflow, "saturated");
  // The window's loop overflows at the first product of the largest float.
  EXPECT_EQ(saturated.bases[0].label, "0.");
  EXPECT_EQ(saturated.bases[0].failure, "Floating point overflow.");
}

TEST(FormatEntry, ValuesNotFiniteHaveNoLabels) {
  const FormatFacts facts = ExplainInFormat("1e6", '.', Path("binary16"));
  for (const BaseFacts& base : facts.bases) {
    EXPECT_EQ(base.label, "");
    EXPECT_EQ(base.failure, "Floating point overflow.");
  }
  EXPECT_FALSE(facts.shortest || facts.error || facts.below || facts.above || facts.hex);
}

TEST(FormatEntry, RefusalsAreTheSameInEveryFormat) {
  for (const FloatFormat& format : Formats()) {
    // Built by hand with no via, so binary32 is not given its default x87 here. 1e4999 is refused
    // even where the range is widest: x87 and binary128 end near 1.19e4932.
    const FormatPath path{&format, nullptr, OverflowMode::Ieee};
    EXPECT_EQ(ExplainInFormat("abc", '.', path).refusal, Refusal::Form);
    EXPECT_EQ(ExplainInFormat("0,5", '.', path).refusal, Refusal::OtherSeparator);
    EXPECT_EQ(ExplainInFormat("1e4999", '.', path).refusal, Refusal::ValueBeyondRange);
    EXPECT_EQ(ExplainInFormat("abc", '.', path).failure, "'abc' is not a valid floating point value.");
  }
}

TEST(FormatEntry, PathsAreNamedAndChecked) {
  FormatPath path;
  EXPECT_EQ(MakePath("", "", OverflowMode::Ieee, path), PathError::None);
  EXPECT_EQ(path.format->name, "binary32");
  EXPECT_EQ(path.via->name, "x87");
  EXPECT_EQ(MakePath("half", "", OverflowMode::Ieee, path), PathError::None);
  // path still held x87 from the first call, so MakePath has to clear via, not merely leave it
  // alone.
  EXPECT_EQ(path.via, nullptr);
  EXPECT_EQ(MakePath("fp16", "", OverflowMode::Ieee, path), PathError::UnknownFormat);
  EXPECT_EQ(MakePath("half", "fp32", OverflowMode::Ieee, path), PathError::UnknownVia);
  EXPECT_EQ(MakePath("binary32", "half", OverflowMode::Ieee, path), PathError::ViaNotWider);
  // tf32 and binary16 both keep 11 significand bits: equal precision is not enough, a via needs
  // more.
  EXPECT_EQ(MakePath("tf32", "binary16", OverflowMode::Ieee, path), PathError::ViaNotWider);
  EXPECT_EQ(MakePath("quad", "x87", OverflowMode::Ieee, path), PathError::ViaNotWider);
}

TEST(FormatEntry, PatternsOfEveryWidth) {
  struct Case {
    std::string_view format;
    std::string_view text;
    std::string_view failure;
  };
  // tf32 is 19 bits wide but five hexadecimal digits hold 20, so 0x80000 has the right length and
  // still one bit too many.
  const Case cases[] = {
      {"e4m3", "0x1d", ""},
      {"e4m3", "0x7f", "'0x7f' is a NaN, which has no value."},
      {"e4m3", "0x1d0", "'0x1d0' is not the bit pattern of an e4m3 (0x and 2 hexadecimal digits)."},
      {"tf32", "0x1ee66", ""},
      {"tf32", "0x80000", "'0x80000' is not the bit pattern of a tf32 (0x and 5 hexadecimal digits, at most 0x7ffff)."},
      {"binary16", "0x7c00", "'0x7c00' is an infinity, which has no exact value."},
      {"x87",
       "0x3ffb"
       "cccccccccccccccd",
       ""},
      {"x87",
       "0x3ffb"
       "4ccccccccccccccd",
       "'0x3ffb4ccccccccccccccd' is an unnormal, a pattern the processor refuses."},
      {"binary128", "0x3ffb999999999999999999999999999a", ""},
      {"binary32", "0x123", "'0x123' is not the bit pattern of a float (0x and 8 hexadecimal digits)."},
  };
  for (const Case& c : cases) {
    const FormatFacts facts = ExplainPatternInFormat(c.text, c.text, '.', Path(c.format, "none"));
    EXPECT_EQ(facts.failure, c.failure) << c.text;
    if (!c.failure.empty()) continue;
    EXPECT_EQ(FormatBitsText(facts.rounded.bits, *facts.path.format), c.text);
    EXPECT_EQ(FormatBitsText(facts.direct, *facts.path.format), c.text);
  }
}

TEST(FormatLabels, TheExactLoop) {
  struct Case {
    std::string_view format;
    std::string_view entry;
    int base;
    std::string_view label;
  };
  // A step multiplies by the base, writes the integral part in decimal and keeps the fraction:
  // 3.75 in base 2 gives 7.5 and then 1, hence "71", and 0.75 in base 16 gives 12, written "12"
  // rather than "C". Zero and negative values get no digits.
  const Case cases[] = {
      {"binary16", "1.5", 2, "0. 3"},
      {"binary16", "3.75", 2, "0. 71"},
      {"binary16", "-0.5", 2, "0. "},
      {"binary16", "0", 16, "0. "},
      {"binary16", "65504", 16, "0. 1048064"},
      {"binary16", "0.75", 16, "0. 12"},
      {"binary64", "0.1", 8, "0. 0631463146314631464"},
      {"binary16", "0.0000000596046448", 2, "0. 000000000000000000000001"},
  };
  for (const Case& c : cases) {
    const FormatFacts facts = ExplainInFormat(c.entry, '.', Path(c.format, "none"));
    std::string label;
    ASSERT_TRUE(AppendFormatLabel(label, facts.rounded.bits, *facts.path.format, c.base, '.'));
    EXPECT_EQ(label, c.label) << c.entry << " in " << c.format;
  }
  // The largest quad times 2 is a whole number of 4933 digits (the reader
  // refuses it typed: it is beyond the extended range).
  const std::string_view top = "0x7ffeffffffffffffffffffffffffffff";
  const FormatFacts largest = ExplainPatternInFormat(top, top, '.', Path("quad"));
  std::string label;
  ASSERT_TRUE(AppendFormatLabel(label, largest.rounded.bits, *largest.path.format, 2, '.'));
  // Three characters for "0. ", then the digits of about 2.38e4932.
  EXPECT_EQ(label.size(), 3u + 4933u);
}

}  // namespace
}  // namespace fracbase
