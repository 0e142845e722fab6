/*
 * Checks the text written to explain a number's facts in a float format. Explained computes the
 * facts, from a bit pattern where the entry starts with "0x" and from a decimal otherwise, and has
 * WriteExplanation turn them into text. Lines splits that text, and the tests compare the whole
 * list, single lines by index, or a selection through HasInOrder. CutRows supplies the common
 * layout and decides whether a table of steps is written. Lines are compared to the character, so
 * a change of wording, spacing or sign in the writer shows up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "facts/explain.h"
#include "facts/explanation_text.h"
#include "facts/format_entry.h"

namespace fracbase {
namespace {

// Keeps blank lines as empty strings and adds nothing after the last newline. Precondition: a text
// that is not empty ends in '\n', because the next start is taken from the newline found; the
// tables below are written that way.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// An empty via takes the format's default, x87 for binary32 and none for binary16, while "none"
// forces the straight path. A name MakePath refuses fails the test, but path is still returned.
FormatPath PathOf(std::string_view format, std::string_view via, OverflowMode overflow = OverflowMode::Ieee) {
  FormatPath path;
  EXPECT_EQ(MakePath(format, via, overflow, path), PathError::None) << format << " via " << via;
  return path;
}

// With steps_base at 0 no table of steps is written; 2, 8 or 16 asks for that base's. The limit of
// 80 digits is why binary128's 116-digit value for 0.1 appears shortened, with its count.
ExplanationLayout CutRows(int steps_base = 0) {
  ExplanationLayout layout;
  layout.cut_rows = true;
  layout.digit_limit = 80;
  layout.steps_base = steps_base;
  return layout;
}

std::string Explained(std::string_view entry, const FormatPath& path, const ExplanationLayout& layout = CutRows(),
                      const ExplanationWords& words = ExplanationWords{}, char separator = '.') {
  std::string out;
  const FormatFacts facts = entry.starts_with("0x") ? ExplainPatternInFormat(entry, entry, separator, path)
                                                    : ExplainInFormat(entry, separator, path);
  WriteExplanation(out, {}, entry, facts, separator, words, layout);
  return out;
}

// Whether every line wanted is in lines, in that order.
::testing::AssertionResult HasInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  auto at = lines.begin();
  for (const std::string& line : wanted) {
    at = std::find(at, lines.end(), line);
    if (at == lines.end()) return ::testing::AssertionFailure() << "no line, or out of order: \"" << line << "\"";
    // Steps past the match, so that a line wanted twice has to occur twice and the next one is
    // sought only below it. Other lines may lie between.
    ++at;
  }
  return ::testing::AssertionSuccess();
}

// A half's every row: the format and its parameters, the path, the value,
// its fields, the cut and the exact labels.
TEST(FormatExplanationTest, WritesEveryRowOfAHalf) {
  // The numbers follow from one another: the exponent field 01011 is 11, less the bias 15 gives
  // −4, and with 10 fraction bits a step there is 2^−14. The error is −0.4 of that step and
  // −0.000244 of the entry. The empty string at the end is the blank line that closes the
  // explanation.
  const std::vector<std::string> expected = {
      "entry     0.1",
      "format    binary16: 11 significand bits, 5 exponent bits, bias 15, 16 bits",
      "          smallest normal 2^−14, largest finite 65504",
      "path      straight from the entry",
      "value     0.0999755859375",
      "bits      0x2e66 = 0 | 01011 | 1001100110 (sign | exponent | fraction)",
      "hex       0x1.998p-4",
      "exponent  11 − 15 = −4, so the value is 1.1001100110 × 2^−4",
      "class     normal",
      "shortest  0.1",
      "error     −0.0000244140625 (relative −0.000244, −0.4 of a step, 2^−14)",
      "below     0.09991455078125",
      "above     0.10003662109375",
      "direct    0x2e66, the same float",
      "binary    0.0(0011)",
      "rounding  entry to binary16: guard 0: toward zero",
      "          1.1001100110|0|11001… × 2^−4",
      "base 2    0. 0001100110011",
      "base 8    0. 06314",
      "base 16   0. 1998",
      "",
  };
  // Equality of the whole list, so that an added row fails here, where HasInOrder would let it
  // pass.
  EXPECT_EQ(Lines(Explained("0.1", PathOf("half", ""))), expected);
}

// The rows that differ by format and path, each case a few of its lines.
TEST(FormatExplanationTest, ShowsThePathTheFieldsAndTheEndOfTheRange) {
  // The leading 1 and 112 bits after the point, 0.1's period 28 times.
  std::string binary128_cut = "          1.";
  for (int i = 0; i < 28; ++i) binary128_cut += "1001";
  // The guard bit 1 with more bits behind it rounds the last place up, so the pattern ends in the
  // digit a where the period alone would give 9.
  binary128_cut += "|1|00110… × 2^−4\n";
  // A case names just the lines it is about. The cut is made as if the exponent had no upper end:
  // 1e6 in a half has the guard bit 0 and goes toward zero at 2^19, yet overflows, since a half's
  // largest exponent is 15. At the lower end the step is fixed: 3e-8 is about 0.503 of 2^−24, so
  // the guard bit is 1 and the smallest subnormal results.
  const struct {
    const char* name;
    const char* entry;
    // Built while the table is, so a name MakePath refuses is reported before the first case runs
    // and outside its trace.
    FormatPath path;
    std::string lines;  // in this order, each ended by "\n"
  } cases[] = {
      {"a half through binary32: the double rounding shown", "0.1010437", PathOf("binary16", "binary32"),
       "path      through binary32: rounded to binary32 first, then to binary16\n"
       "binary32  0.101043701171875\n"
       "value     0.10107421875\n"
       "bits      0x2e78 = 0 | 01011 | 1001111000 (sign | exponent | fraction)\n"
       "direct    0x2e77 = 0.10101318359375\n"
       "          Double rounding: rounded once, straight to binary16, the entry would give 0x2e77. Rounded to "
       "binary32 first, it became 0.101043701171875, exactly halfway between 0x2e77 and 0x2e78, and the tie went to "
       "the even one, 0x2e78.\n"
       "rounding  entry to binary32: guard 1, more bits follow: away from zero\n"
       "          binary32 to binary16: exactly half: to even, away from zero\n"
       "          1.1001110111|1|0 × 2^−4\n"
       "          entry to binary16: guard 0: toward zero\n"
       "base 2    0. 00011001111\n"},
      {"a bfloat16 through binary16, which flushes it to zero", "1e-30", PathOf("bfloat16", "binary16"),
       "binary16  0\n"
       "value     0\n"
       "          Double rounding: rounded once, straight to bfloat16, the entry would give 0x0da2. Rounded to "
       "binary16 first, it became 0, which rounds to 0x0000.\n"},
      {"a half past its largest: infinity, and no labels", "1e6", PathOf("half", ""),
       "value     none (infinity)\n"
       "bits      0x7c00 = 0 | 11111 | 0000000000 (sign | exponent | fraction)\n"
       "exponent  31, all ones, and the fraction 0: the pattern of +∞, not a number\n"
       "class     infinity\n"
       "direct    0x7c00, the same float\n"
       "overflow  infinity: the value rounds past 65504, the largest finite binary16\n"
       "rounding  entry to binary16: guard 0: toward zero\n"
       "          1.1110100001|0|01 × 2^19\n"
       "base 2    none, the value is not finite (\"Floating point overflow.\")\n"
       "why       an infinity has no exact value, so it has no digits in any base\n"},
      {"a bfloat16 through binary16, which overflows first", "1e6", PathOf("bf16", "half"),
       "binary16  none (infinity)\n"
       "value     none (infinity)\n"
       "          Double rounding: rounded once, straight to bfloat16, the entry would give 0x4974. Rounded to "
       "binary16 first, it went past the largest finite binary16 and became +∞.\n"
       "overflow  infinity: the value rounds past 65504, the largest finite binary16\n"
       "          binary16 to bfloat16: none, the value is +∞\n"},
      {"e4m3 past 464: its NaN", "464.0000001", PathOf("e4m3", ""),
       "format    e4m3: 4 significand bits, 4 exponent bits, bias 7, 8 bits, no infinity, and NaN only S.1111.111\n"
       "          smallest normal 2^−6, largest finite 448\n"
       "value     none (NaN)\n"
       "bits      0x7f = 0 | 1111 | 111 (sign | exponent | fraction)\n"
       "exponent  15, all ones, and the fraction all ones: the pattern of the format's one NaN, not a number\n"
       "class     NaN\n"
       "overflow  NaN: the value rounds past 448, the largest finite e4m3, and e4m3 has no infinity\n"
       "          1.110|1|00000… × 2^8\n"
       "why       a NaN has no value, so it has no digits in any base\n"},
      {"e4m3 at 464: a tie, to 448", "464", PathOf("e4m3", ""),
       "value     448\n"
       "above     none (NaN)\n"},
      {"binary32 held to its largest", "4e38", PathOf("binary32", "", OverflowMode::Saturate),
       "          smallest normal 2^−126, largest finite ≈ 3.4e+38\n"
       "path      through x87: rounded to x87 first, then to binary32\n"
       "x87       399999999999999999997250401794397306880\n"
       "value     340282346638528859811704183484516925440\n"
       "above     none (infinity)\n"
       "overflow  saturated: the value rounds past 340282346638528859811704183484516925440, the largest finite "
       "binary32, and is held to it\n"
       "base 2    0.  (the first product, 2 × 340282346638528859811704183484516925440, is beyond the largest float; "
       "the error box says \"Floating point overflow.\")\n"},
      {"binary32 past its largest, whatever the path", "4e38", PathOf("binary32", "none"),
       "entry     4e38\n"
       "failure   Floating point overflow.\n"
       "why       it rounds beyond the largest float, 340282346638528859811704183484516925440\n"
       "\n"},
      {"x87: its integer bit a field of its own", "0.1", PathOf("x87", ""),
       "format    x87: 64 significand bits, 15 exponent bits, bias 16383, 80 bits, the leading 1 stored as the integer "
       "bit\n"
       "          smallest normal 2^−16382, largest finite ≈ 1.19e+4932\n"
       "bits      0x3ffbcccccccccccccccd = 0 | 011111111111011 | 1 | "
       "100110011001100110011001100110011001100110011001100110011001101 (sign | exponent | integer bit | fraction)\n"
       "hex       0x1.999999999999999ap-4\n"
       "exponent  16379 − 16383 = −4, so the value is "
       "1.100110011001100110011001100110011001100110011001100110011001101 × 2^−4\n"
       "error     0.0000000000000000000013552527156068805425093160010874271392822265625 (relative 1.36e−20, 0.2 of a "
       "step, 2^−67)\n"},
      {"binary128: 113 bits kept", "0.1", PathOf("quad", ""),
       std::string("value     0.10000000000000000000000000000…704880998469889163970947265625 (116 digits)\n"
                   "rounding  entry to binary128: guard 1, more bits follow: away from zero\n") +
           binary128_cut},
      {"a subnormal half", "3e-8", PathOf("half", ""),
       "value     0.000000059604644775390625\n"
       "bits      0x0001 = 0 | 00000 | 0000000001 (sign | exponent | fraction)\n"
       "hex       0x1p-24\n"
       "exponent  0: no leading 1, and the exponent of 1, 1 − 15 = −14, so the value is 0.0000000001 × 2^−14\n"
       "class     subnormal\n"
       "shortest  6e−08\n"
       "below     0\n"
       "          0.|1|00000… × 2^−24\n"
       "base 2    0. 000000000000000000000001\n"},
      {"a refused x87 pattern: its bits and why", "0x00008000000000000000", PathOf("x87", ""),
       "failure   '0x00008000000000000000' is a pseudo-denormal, a pattern the processor refuses.\n"
       "bits      0x00008000000000000000 = 0 | 000000000000000 | 1 | "
       "000000000000000000000000000000000000000000000000000000000000000 (sign | exponent | integer bit | fraction)\n"
       "why       x87 stores the leading bit, which must be 1 where the exponent field is not 0 and 0 where it is; "
       "here it is 1, with the exponent field 0\n"},
      {"an x87 NaN's pattern: its quiet bit and payload", "0x7fff8000000000000001", PathOf("x87", ""),
       "entry     0x7fff8000000000000001\n"
       "exponent  32767, all ones, and the fraction not 0: the pattern of a NaN, not a number\n"
       "class     NaN\n"
       "quiet     0, the fraction's first bit: a signalling NaN, which signals an invalid operation where arithmetic "
       "uses it\n"
       "payload   0x0000000000000001, the fraction's other 62 bits, which the NaN carries along\n"
       "why       a NaN has no value, so it has no digits in any base\n"
       "\n"},
      {"an e5m2 NaN's payload of one bit", "0xff", PathOf("e5m2", ""),
       "bits      0xff = 1 | 11111 | 11 (sign | exponent | fraction)\n"
       "quiet     1, the fraction's first bit: a quiet NaN, which arithmetic passes on\n"
       "payload   0x1, the fraction's other 1 bit, which the NaN carries along\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = Explained(c.entry, c.path);
    EXPECT_TRUE(HasInOrder(Lines(out), Lines(c.lines))) << out;
  }
}

// A column as wide as the longest name: a via's own, binary128, widens it,
// and the entry's name says so.
TEST(FormatExplanationTest, NamesAValueOnTheWayByItsFormat) {
  // "binary128" has nine characters and two spaces follow it, so the column grows from its usual
  // ten to eleven, and "entry" is padded with six spaces instead of five.
  const FormatPath path = PathOf("binary64", "binary128");
  const std::vector<std::string> lines = Lines(Explained("0.1", path));
  ASSERT_GT(lines.size(), 5u);
  EXPECT_EQ(lines[0], ExplanationEntryName(ExplanationWords{}, path) + "0.1");
  EXPECT_EQ(lines[0], "entry      0.1");
  EXPECT_EQ(lines[4].substr(0, 11), "binary128  ");
  EXPECT_EQ(ExplanationEntryName(ExplanationWords{}, PathOf("half", "")), ExplanationEntryName(ExplanationWords{}));
}

// Other formats' steps are the exact loop's; binary32's, on any path, the
// window's own, as its explanation gives them.
TEST(FormatExplanationTest, StepsThroughTheFormatsLoop) {
  // The columns are the step, the remainder, its product with the base and the digit written. Step
  // 12 takes 0.75 to 1.5, writes 1 and keeps 0.5; step 13 takes that to 1, writes 1 and leaves 0,
  // which ends the loop. The 13 steps are the 13 digits of this value's base 2 label.
  const std::vector<std::string> half = Lines(Explained("0.1", PathOf("half", ""), CutRows(2)));
  EXPECT_TRUE(HasInOrder(half, Lines("          steps in base 2: 13 steps, each multiplies the remainder by 2, "
                                     "writes the integral part and keeps the fraction\n"
                                     "             1  0.0999755859375  0.199951171875  0\n"
                                     "            12  0.75             1.5             1\n"
                                     "            13  0.5              1               1\n"
                                     "\n")));
  // A value of 1 or more: one product, its integral part whole.
  EXPECT_TRUE(
      HasInOrder(Lines(Explained("1.5", PathOf("e5m2", ""), CutRows(16))), {"             1  1.5        24       24"}));
  // 1e6 is infinity in a half, so one line giving the reason stands in place of the table.
  EXPECT_TRUE(HasInOrder(Lines(Explained("1e6", PathOf("half", ""), CutRows(8))),
                         {"          steps in base 8: none, the value is not finite (Floating point overflow.)"}));

  // A table that scrolls shows every step of a binary64, but only the ends
  // of x87's sixteen thousand.
  ExplanationLayout scrolls = CutRows(2);
  scrolls.shorten_steps = false;
  scrolls.digit_limit = 0;
  // Pattern 1 is the smallest subnormal, 2^−1074. A step doubles the remainder, so step 1074
  // starts from 0.5 and is the last.
  const std::string binary64 = Explained("0x0000000000000001", PathOf("binary64", ""), scrolls);
  EXPECT_NE(binary64.find("\n          1074  0.5  "), std::string::npos);
  EXPECT_EQ(binary64.find("more steps"), std::string::npos);
  const std::string x87 = Explained("0x00000000000000000001", PathOf("x87", ""), scrolls);
  // Here pattern 1 is 2^−16445, which takes 16445 steps: 16433 are left out and 12 written. With
  // remainders of up to 16445 decimals, the full table would run far past the limit checked next.
  EXPECT_NE(x87.find("\n              …  16433 more steps\n"), std::string::npos);
  EXPECT_LT(x87.size(), std::size_t{1} << 20);

  std::string today;
  WriteExplanation(today, {}, "0.1", ExplainEntry("0.1", '.'), '.', ExplanationWords{}, CutRows(8));
  const std::string out = Explained("0.1", PathOf("binary32", ""), CutRows(8));
  const std::string title = "          steps in base 8";
  // Checked before the comparison, because substr throws when find has given npos.
  ASSERT_NE(today.find(title), std::string::npos);
  EXPECT_EQ(out.substr(out.find(title)), today.substr(today.find(title)));
  // The line the steps begin on, as for a binary32 entry.
  std::string without;
  // The number returned is the index of the line where a table of steps begins or would begin, so
  // it has to be the same without a table as with one.
  const std::size_t end = WriteExplanation(without, {}, "0.1", ExplainInFormat("0.1", '.', PathOf("half", "")), '.',
                                           ExplanationWords{}, CutRows());
  std::string with;
  EXPECT_EQ(WriteExplanation(with, {}, "0.1", ExplainInFormat("0.1", '.', PathOf("half", "")), '.', ExplanationWords{},
                             CutRows(2)),
            end);
  EXPECT_EQ(Lines(with)[end].find("steps in base 2: "), 10u);
}

// The reader's words and separator, the names' column as wide as theirs.
TEST(FormatExplanationTest, TakesTheReadersWords) {
  // Phrases are looked up by their English form, placeholders included. In the exponent's row %1
  // is 11, %4 is 15, %2 is −4 and %3 is 1,1001100110; %2 stands there twice, as the result and as
  // the power.
  const std::map<std::string, std::string> russian = {
      {"entry", "введено"},
      {"value", "значение"},
      {"path", "путь"},
      {"straight from the entry", "сразу из введённого"},
      {"%1 to %2: %3", "%1 в %2: %3"},
      {"%1 − %4 = %2, so the value is %3 × 2^%2", "%1 − %4 = %2, поэтому значение равно %3 × 2^%2"},
  };
  WordTranslation translation;
  // Captures russian by reference, so the map has to outlive translation and words; declared
  // before them, it is destroyed after them.
  translation.text = [&](const char* english) {
    const auto at = russian.find(english);
    // A phrase not in the map stays in English, which is why "rounding" and "guard 0: toward zero"
    // are expected untranslated below.
    return at == russian.end() ? std::string(english) : at->second;
  };
  const ExplanationWords words(translation);
  const std::vector<std::string> lines = Lines(Explained("0,1", PathOf("half", ""), CutRows(), words, ','));
  // The padding counts characters, not bytes: "введено" has 7 and gets 3 spaces, though it takes
  // 14 bytes in UTF-8. The translated name also turns up inside the rounding row, filled into "%1
  // в %2: %3".
  EXPECT_TRUE(HasInOrder(lines, {"введено   0,1", "путь      сразу из введённого", "значение  0,0999755859375",
                                 "exponent  11 − 15 = −4, поэтому значение равно 1,1001100110 × 2^−4",
                                 "rounding  введено в binary16: guard 0: toward zero"}));
}

}  // namespace
}  // namespace fracbase
