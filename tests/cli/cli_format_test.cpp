// The converter in every float format and on every path: --format, --via and
// --overflow through the built program, their usage errors, their labels,
// their JSON and their bit patterns.
#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli/cli_runner.h"
#include "label_examples.h"

namespace {

using namespace fracbase::cli_test;
using fracbase::LabelExamples;

// Printed on standard output in the label's place; ExpectEach holds standard error empty even
// then.
const std::string kOverflow = "error: Floating point overflow.";
// Compared letter for letter with the usage errors, so a new format, alias or order must be
// entered here too.
const std::string kNames =
    "binary16 (half), bfloat16 (bf16), e4m3, e5m2, tf32, binary32 (single, float), binary64 (double), x87 "
    "(extended), binary128 (quad)";

// The answer to one entry without -b, a line for each base. All three hold the same text, which
// suits failures, as they do not depend on the base.
std::string ThreeLines(const std::string& line) {
  return "2 сс: " + line + "\n8 сс: " + line + "\n16 сс: " + line + "\n";
}

// The value of a key of a JSON line whose values hold no quote or comma of
// their own: the string without its quotes, or the literal ("null", "true").
std::string Field(const std::string& line, const std::string& key) {
  // The quotes and the colon keep a value such as "binary32" from passing for a key. The first
  // match counts, so "kept" reads the first of several roundings, and "2" reads the label, or the
  // failure when labels is null.
  const std::string name = "\"" + key + "\":";
  const std::size_t at = line.find(name);
  // A text that no expected value has, so a missing key fails the comparison and shows its name.
  if (at == std::string::npos) return "(no " + key + ")";
  const std::size_t start = at + name.size();
  if (line[start] == '"') return line.substr(start + 1, line.find('"', start + 1) - start - 1);
  return line.substr(start, line.find_first_of(",}", start) - start);
}

// One run: its arguments, the whole of its standard output and its exit status, 0 when each entry
// got its label and 1 when at least one failed.
struct Case {
  const char* name;
  std::vector<std::string> args;
  std::string out;
  int status;
};

// Standard input is empty, so the entries come from the arguments alone. The default locale
// separates with a point, which is why "0,5" is refused in these cases.
void ExpectEach(std::span<const Case> cases, const char* locale = "C") {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = RunCli(c.args, "", locale);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(CliTest, FormatOptionsInEveryForm) {
  const std::string half = "0. 0001100110011\n";  // 0.1 as binary16
  const std::string single = "0. 000110011001100110011001101\n";
  // Traced by hand, 0.1 in bfloat16 is binary 1.1001101 times 2^-4, so 0.00011001101. 1e6
  // saturates to 65504, and the label is its product with the base, 65504 × 2 = 131008. --vi is
  // the shortest prefix of --via, since --v could be --version too.
  const Case cases[] = {
      {"-f NAME", {"-b", "2", "-f", "binary16", "0.1"}, half, 0},
      {"-fNAME, an alias", {"-b2", "-fhalf", "0.1"}, half, 0},
      {"--format NAME", {"--format", "half", "-b", "2", "0.1"}, half, 0},
      {"--format=NAME", {"--format=half", "-b", "2", "0.1"}, half, 0},
      {"a prefix", {"--f", "half", "--form=half", "-b", "2", "0.1"}, half, 0},
      {"after the entry", {"0.1", "-b", "2", "-f", "half"}, half, 0},
      {"the last format counts", {"-f", "e4m3", "-f", "half", "-b", "2", "0.1"}, half, 0},
      {"binary32 by its aliases", {"-f", "single", "-b", "2", "0.1", "-f", "float"}, single, 0},
      {"--via none", {"-f", "half", "--via", "none", "-b", "2", "0.1"}, half, 0},
      {"--via by a prefix and an alias", {"--vi=double", "--fo", "bf16", "-b", "2", "0.1"}, "0. 00011001101\n", 0},
      {"--overflow saturate", {"--over", "saturate", "-f", "half", "-b", "2", "1e6"}, "0. 131008\n", 0},
      {"--overflow ieee", {"--overflow=ieee", "-f", "half", "-b", "2", "1e6"}, kOverflow + "\n", 1},
      {"binary32 through x87, as without the options",
       {"--overflow=ieee", "--via", "x87", "-f", "binary32", "0.1"},
       "2 сс: 0. 000110011001100110011001101\n8 сс: 0. 063146315\n16 сс: 0. 19999910\n",
       0},
  };
  ExpectEach(cases);
}

TEST_F(CliTest, FormatUsageErrorsListTheNames) {
  // The path must have more significand bits than the target; as many is refused too, as with tf32
  // to binary16, 11 against 11. Without -f the target is binary32, hence the 24 in the row of half
  // alone.
  const std::string not_wider = " --via takes none or a format with more bits, of " + kNames;
  // The bad name comes back in quotes with its escape byte as the text \033, so the message does
  // not send it to the terminal. Case counts: Binary16 is no format and Saturate no overflow.
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{"-f", "fp16", "0,5"}, "invalid format 'fp16'; the formats are " + kNames},
      {{"--format", "Binary16"}, "invalid format 'Binary16'; the formats are " + kNames},
      {{"--format="}, "invalid format ''; the formats are " + kNames},
      {{"--form=\x1b[2J"}, "invalid format '\\033[2J'; the formats are " + kNames},
      {{"0,5", "-f"}, "option requires an argument -- 'f'"},
      {{"0,5", "--format"}, "option '--format' requires an argument"},
      {{"--via", "fp16"}, "invalid path 'fp16'; --via takes none or one of the formats, " + kNames},
      {{"--via="}, "invalid path ''; --via takes none or one of the formats, " + kNames},
      {{"--via"}, "option '--via' requires an argument"},
      // The path is judged once every option is read, whatever their order.
      {{"--via", "half", "0,5"},
       "the path through binary16 (11 significand bits) is not wider than binary32 (24);" + not_wider},
      {{"--via", "double", "-f", "binary64"},
       "the path through binary64 (53 significand bits) is not wider than binary64 (53);" + not_wider},
      {{"-f", "half", "--via", "tf32"},
       "the path through tf32 (11 significand bits) is not wider than binary16 (11);" + not_wider},
      {{"-f", "quad", "--via", "extended"},
       "the path through x87 (64 significand bits) is not wider than binary128 (113);" + not_wider},
      {{"--overflow", "wrap"}, "invalid overflow 'wrap' (it must be ieee or saturate)"},
      {{"--overflow=Saturate"}, "invalid overflow 'Saturate' (it must be ieee or saturate)"},
      {{"--v"}, "option '--v' is ambiguous; possibilities: '--via' '--version'"},
      {{"--via", "half", "--help"}, ""},  // help ends the parse before the path is judged
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    // Standard input holds an entry, and some rows have one among the arguments, so output would
    // show if anything were converted in spite of the error. kCommaNumbers leaves the messages
    // English; kCommaLocale below makes them Russian.
    const Result r = RunCli(c.args, "0,5\n", kCommaNumbers);
    // Only the --help row has no problem: it must print the usage and succeed, although its path
    // through half is not wider than binary32.
    if (c.problem.empty()) {
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(r.out.starts_with("Usage: fracbase-cli")) << r.out;
      continue;
    }
    // 2 tells a usage error from an entry that failed, which gives 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "fracbase-cli: " + c.problem + "\nTry 'fracbase-cli --help' for more information.\n");
  }
  // In the language of messages, the names as they are typed.
  const Result russian = RunCli({"-f", "fp16"}, "", kCommaLocale);
  EXPECT_EQ(russian.status, 2);
  EXPECT_TRUE(russian.err.starts_with("fracbase-cli: недопустимый формат «fp16»; форматы: " + kNames + "\n"))
      << russian.err;
  const Result help = RunCli({"--help"}, "", kCommaLocale);
  // The options keep their names while the word for their argument is translated, and the example
  // takes the locale's comma.
  for (const char* form : {"--format ИМЯ", "--via ИМЯ", "--overflow ieee|saturate", "0,1 в binary16"}) {
    EXPECT_NE(help.out.find(form), std::string::npos) << form;
  }
}

// The examples of each format and of the paths real programs take, by the
// values of their JSON; each key checked of each case.
TEST_F(CliTest, FormatsAndPathsAsJson) {
  // 1.0004882812500001 lies just above 1.00048828125, the middle of binary16's 1 and 1.0009765625,
  // so one rounding goes up to 0x3c01. Doubles there are about 2.2e-16 apart, so double drops the
  // last 1e-16 and lands on the middle, and the tie goes to the even 0x3c00. In the same way 464
  // is the middle of 448 and the 480 that would follow, and the tie goes to the even 0x7e.
  const struct {
    std::vector<std::string> args;
    // e5m2's shortest is 0.09 and not 0.1: both have one digit and round to 0.09375, but 0.09 is
    // nearer to it.
    std::vector<std::pair<const char*, const char*>> fields;
  } cases[] = {
      {{"-f", "bf16", "0.1"}, {{"bits", "0x3dcd"}, {"float", "0.10009765625"}, {"hex", "0x1.9ap-4"}}},
      {{"-f", "e4m3", "0.1"}, {{"bits", "0x1d"}, {"float", "0.1015625"}, {"shortest", "0.1"}}},
      {{"-f", "e5m2", "0.1"}, {{"bits", "0x2e"}, {"float", "0.09375"}, {"shortest", "0.09"}}},
      {{"-f", "tf32", "0.1"}, {{"bits", "0x1ee66"}, {"float", "0.0999755859375"}, {"hex", "0x1.998p-4"}}},
      {{"-f", "double", "0.1"}, {{"bits", "0x3fb999999999999a"}, {"via", "null"}, {"intermediate", "null"}}},
      {{"-f", "binary32", "0.1"}, {{"bits", "0x3dcccccd"}, {"via", "x87"}, {"format", "binary32"}}},
      {{"-f", "x87", "0.1"}, {{"bits", "0x3ffbcccccccccccccccd"}, {"hex", "0x1.999999999999999ap-4"}}},
      {{"-f", "quad", "0.1"}, {{"bits", "0x3ffb999999999999999999999999999a"}, {"class", "normal"}}},
      // Double roundings: a half through float (GCC's half literals), through
      // double (numpy, C's casts), bfloat16 through float.
      {{"-f", "half", "0.1010437"}, {{"bits", "0x2e77"}, {"double_rounding", "false"}}},
      {{"-f", "half", "--via", "binary32", "0.1010437"},
       {{"bits", "0x2e78"}, {"direct", "0x2e77"}, {"double_rounding", "true"}, {"intermediate", "0.101043701171875"}}},
      {{"-f", "half", "1.0004882812500001"}, {{"bits", "0x3c01"}, {"float", "1.0009765625"}}},
      {{"-f", "half", "--via", "double", "1.0004882812500001"},
       {{"bits", "0x3c00"}, {"direct", "0x3c01"}, {"double_rounding", "true"}, {"intermediate", "1.00048828125"}}},
      {{"-f", "bfloat16", "1.0039063"}, {{"float", "1.0078125"}, {"bits", "0x3f81"}}},
      {{"-f", "bfloat16", "--via", "binary32", "1.0039063"},
       {{"float", "1"}, {"bits", "0x3f80"}, {"double_rounding", "true"}}},
      // The end of E4M3: 464 still rounds to 448, anything above is NaN.
      {{"-f", "e4m3", "464"}, {{"float", "448"}, {"bits", "0x7e"}, {"overflow", "null"}, {"above", "null"}}},
      {{"-f", "e4m3", "464.0000001"},
       {{"float", "null"}, {"bits", "0x7f"}, {"class", "nan"}, {"overflow", "nan"}, {"labels", "null"}}},
      {{"-f", "e4m3", "-464.0000001"}, {{"bits", "0xff"}, {"class", "nan"}}},
      {{"-f", "half", "1e6"},
       {{"bits", "0x7c00"},
        {"class", "infinity"},
        {"overflow", "infinity"},
        {"float", "null"},
        {"shortest", "null"},
        {"error", "null"},
        {"hex", "null"},
        {"labels", "null"},
        {"2", "Floating point overflow."},
        {"16", "Floating point overflow."}}},
      {{"-f", "half", "--overflow", "saturate", "1e6"},
       {{"bits", "0x7bff"}, {"float", "65504"}, {"overflow", "saturated"}, {"above", "null"}}},
      {{"-f", "e4m3", "--overflow", "saturate", "-1000"}, {{"bits", "0xfe"}, {"overflow", "saturated"}}},
      {{"--overflow", "saturate", "4e38"}, {{"bits", "0x7f7fffff"}, {"overflow", "saturated"}, {"2", "0."}}},
      // A path that overflows on the way: the second cut has nothing to cut.
      {{"-f", "e4m3", "--via", "half", "1e6"},
       {{"bits", "0x7f"}, {"intermediate", "null"}, {"overflow", "nan"}, {"kept", "11"}}},
      // A pattern is the entry, exact: one rounding gives it back.
      {{"-f", "half", "--bits", "0x3C01"}, {{"entry", "0x3C01"}, {"bits", "0x3c01"}, {"direct", "0x3c01"}}},
  };
  for (const auto& c : cases) {
    std::string name;
    for (const std::string& arg : c.args) name += arg + " ";
    SCOPED_TRACE(name);
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "--json");
    const Result r = RunCli(args);
    // Asserted, because Field would search a second record too and could take its value for the
    // first one's.
    ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    for (const auto& [key, value] : c.fields) EXPECT_EQ(Field(r.out, key), value) << key << " in " << r.out;
  }

  // One whole, every key in its order; a refusal has entry and failure only.
  const Result whole = RunCli({"--json", "-f", "half", "0.1", "abc"});
  // Traced: 0.1 is binary 1.1001100110 011... times 2^-4. binary16 keeps 11 bits; the next, the
  // guard, is 0 and the rest is not all zeros (sticky), so the cut goes toward zero, to
  // 0.0999755859375. The error is this less 0.1, and the neighbours are 2^-14 away. The binary
  // places, grouped from the point by three and by four and filled up with zeros, give 06314 and
  // 1998.
  EXPECT_EQ(
      whole.out,
      R"({"entry":"0.1","format":"binary16","via":null,"intermediate":null,"float":"0.0999755859375",)"
      R"("bits":"0x2e66","class":"normal","shortest":"0.1","error":"-0.0000244140625",)"
      R"("below":"0.09991455078125","above":"0.10003662109375","direct":"0x2e66","double_rounding":false,)"
      R"("overflow":null,"hex":"0x1.998p-4","binary":{"digits":"0.0","period":"0011","period_length":"4"},)"
      R"("roundings":[{"from":"entry","to":"binary16","kept":11,"guard":0,"sticky":true,"result":"toward_zero"}],)"
      R"("labels":{"2":"0. 0001100110011","8":"0. 06314","16":"0. 1998"},"failures":{}})"
      "\n"
      R"({"entry":"abc","failure":"'abc' is not a valid floating point value."})"
      "\n");
  EXPECT_EQ(whole.status, 1);
  const Result path = RunCli({"--json", "-f", "half", "--via", "binary32", "0.1010437"});
  // The two cuts of the path, then the straight one to compare. The float lies exactly between two
  // binary16 values, guard 1 and nothing after it, a tie that goes to the even one, here away from
  // zero. The straight cut still sees the entry just below the middle, guard 0, and goes the other
  // way.
  EXPECT_NE(
      path.out.find(
          R"("roundings":[{"from":"entry","to":"binary32","kept":24,"guard":1,"sticky":true,"result":"away_from_zero"},)"
          R"({"from":"binary32","to":"binary16","kept":11,"guard":1,"sticky":false,"result":"away_from_zero"},)"
          R"({"from":"entry","to":"binary16","kept":11,"guard":0,"sticky":true,"result":"toward_zero"}],)"),
      std::string::npos)
      << path.out;
}

// binary32 fails past its range as the window does, on any path, unless it
// saturates; every other format's infinity or NaN fails only its labels.
TEST_F(CliTest, FormatLabelsAndTheirFailures) {
  const std::string json_failure = R"({"entry":"4e38","failure":"Floating point overflow."})"
                                   "\n";
  // A failure does not stop the entries after it. The labels are products with the base: 464
  // rounds to 448, and 448 × 2 = 896; e5m2 saturates at 57344, and 57344 × 8 = 458752. A negative
  // value that fits gives an empty fraction with status 0, while -1e6 overflows binary16 as 1e6
  // does.
  const Case cases[] = {
      {"binary16 past its range", {"-f", "half", "1e6", "-1e6"}, ThreeLines(kOverflow) + ThreeLines(kOverflow), 1},
      {"e4m3 at its end", {"-f", "e4m3", "-b", "2", "464", "464.0000001"}, "0. 896\n" + kOverflow + "\n", 1},
      {"a negative value", {"-f", "e4m3", "-b", "16", "-0.5"}, "0. \n", 0},
      {"saturated", {"-f", "e5m2", "--overflow", "saturate", "-b", "8", "1e9"}, "0. 458752\n", 0},
      {"binary32 4e38", {"-b", "2", "4e38"}, kOverflow + "\n", 1},
      {"binary32 4e38 with --format", {"-f", "binary32", "-b", "2", "4e38"}, kOverflow + "\n", 1},
      {"binary32 4e38 via binary64", {"--via", "binary64", "-b", "2", "4e38"}, kOverflow + "\n", 1},
      {"binary32 4e38 straight", {"--via", "none", "4e38"}, ThreeLines(kOverflow), 1},
      // Saturated, its first product is beyond the float: the window's failure.
      {"binary32 4e38 saturated", {"--overflow", "saturate", "-b", "2", "4e38"}, kOverflow + "\n", 1},
      {"json of 4e38 with --format", {"--json", "-f", "binary32", "4e38"}, json_failure, 1},
      {"json of 4e38 via binary64", {"--json", "--via", "binary64", "4e38"}, json_failure, 1},
      {"refusals as in the window",
       {"-f", "bf16", "-b", "2", "abc", "0,5", "1e5000"},
       Refused("abc") + "\n" + Refused("0,5") + "\n" + Refused("1e5000") + "\n",
       1},
      {"the entry quoted", {"-f", "x87", "-b", "2", "\x1b[2J"}, Refused("\\033[2J") + "\n", 1},
  };
  ExpectEach(cases);
  // With the exponent -4 the leading 1 falls on the fourth place, and the fraction bits follow
  // without trailing zeros: e4m3 holds 1.101 and gives 0001101, e5m2 holds 1.10 and gives 00011.
  // tf32 matches binary16, as both have 11 significand bits.
  const char* small[][2] = {
      {"binary16", "0. 0001100110011"}, {"bfloat16", "0. 00011001101"},
      {"e4m3", "0. 0001101"},           {"e5m2", "0. 00011"},
      {"tf32", "0. 0001100110011"},     {"binary64", "0. 0001100110011001100110011001100110011001100110011001101"}};
  for (const auto& [format, label] : small) {
    const Result r = RunCli({"-f", format, "-b", "2", "0.1"});
    EXPECT_EQ(r.out, std::string(label) + "\n") << format;
  }
}

// A pattern of each width, of each format's length only; what is no float
// fails as the pattern of a float does, an x87 pattern the processor
// refuses by its kind.
TEST_F(CliTest, FormatPatternsOfEveryWidth) {
  // The labels are products with base 2: 0.5 gives 1, and the 1 of the 8-bit formats gives 2.
  const struct {
    const char* format;
    const char* half;  // the pattern of 0.5 (of 1 in the 8-bit formats)
    const char* label;
    const char* length;  // what the failure of a pattern too short or too long says of the length
  } formats[] = {
      {"e4m3", "0x38", "0. 2", "an e4m3 (0x and 2 hexadecimal digits)"},
      {"e5m2", "0x3c", "0. 2", "an e5m2 (0x and 2 hexadecimal digits)"},
      {"binary16", "0x3800", "0. 1", "a binary16 (0x and 4 hexadecimal digits)"},
      {"bfloat16", "0x3f00", "0. 1", "a bfloat16 (0x and 4 hexadecimal digits)"},
      {"tf32", "0x1f800", "0. 1", "a tf32 (0x and 5 hexadecimal digits, at most 0x7ffff)"},
      {"binary32", "0x3f000000", "0. 1", "a float (0x and 8 hexadecimal digits)"},
      {"binary64", "0x3fe0000000000000", "0. 1", "a binary64 (0x and 16 hexadecimal digits)"},
      {"x87", "0x3ffe8000000000000000", "0. 1", "an x87 (0x and 20 hexadecimal digits)"},
      {"binary128", "0x3ffe0000000000000000000000000000", "0. 1", "a binary128 (0x and 32 hexadecimal digits)"},
  };
  for (const auto& f : formats) {
    SCOPED_TRACE(f.format);
    const std::string pattern = f.half;
    // One digit short and one too many: the length must match exactly, so a short pattern is not
    // filled up with zeros nor a long one cut.
    const std::string shorter = pattern.substr(0, pattern.size() - 1);
    const std::string longer = pattern + "0";
    const Result r = RunCli({"-f", f.format, "--bits", "-b", "2", pattern, shorter, longer});
    const auto not_a_pattern = [&f](const std::string& text) {
      return "error: '" + text + "' is not the bit pattern of " + f.length + ".\n";
    };
    EXPECT_EQ(r.out, std::string(f.label) + "\n" + not_a_pattern(shorter) + not_a_pattern(longer));
    EXPECT_EQ(r.status, 1);
  }
  // In x87 bit 63 is a stored integer bit. Clear under an exponent neither zero nor all ones, it
  // makes an unnormal; set under exponent zero, a pseudo-denormal; clear under all ones, a
  // pseudo-infinity if the fraction is zero and a pseudo-NaN if not. The last pattern has it set,
  // an ordinary NaN. tf32 has 19 bits, so its five digits could hold one more, and 0x80000 sets
  // that twentieth bit. 0X and capital digits are read too, and a failure repeats the pattern as
  // typed.
  const Case cases[] = {
      {"x87 patterns the processor refuses",
       {"-f", "x87", "--bits", "-b", "2", "0x3ffe0000000000000000", "0x00008000000000000001", "0x7fff0000000000000000",
        "0x7fff4000000000000000", "0x7fffc000000000000000"},
       "error: '0x3ffe0000000000000000' is an unnormal, a pattern the processor refuses.\n"
       "error: '0x00008000000000000001' is a pseudo-denormal, a pattern the processor refuses.\n"
       "error: '0x7fff0000000000000000' is a pseudo-infinity, a pattern the processor refuses.\n"
       "error: '0x7fff4000000000000000' is a pseudo-NaN, a pattern the processor refuses.\n"
       "error: '0x7fffc000000000000000' is a NaN, which has no value.\n",
       1},
      {"e4m3: one NaN, the rest of the top binade finite",
       {"-f", "e4m3", "--bits", "-b", "2", "0x7f", "0x7e", "0xf8"},
       "error: '0x7f' is a NaN, which has no value.\n0. 896\n0. \n",
       1},
      {"binary16 infinity and NaN, either case",
       {"-f", "half", "--bits", "-b", "16", "0x7C00", "0xfe00", "0X3C00"},
       "error: '0x7C00' is an infinity, which has no exact value.\nerror: '0xfe00' is a NaN, which has no value.\n0. "
       "16\n",
       1},
      {"tf32 below 2^19 only",
       {"-f", "tf32", "--bits", "0x80000"},
       ThreeLines("error: '0x80000' is not the bit pattern of a tf32 (0x and 5 hexadecimal digits, at most 0x7ffff)."),
       1},
  };
  ExpectEach(cases);
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  // The text must end in a newline, since the loop stops at the position after the last one. Blank
  // lines are kept as empty strings, so the index of a line stays the index of its entry.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// binary32 by --format answers as without it, on the conversion's examples:
// the labels, and in the JSON the bits, the labels and their failures. Straight
// to binary32, only an entry that the x87 path double-rounds differs.
TEST_F(CliTest, FormatBinary32AnswersAsTheWindow) {
  std::vector<std::string> entries;
  for (const auto& example : LabelExamples()) entries.push_back(example.entry);
  // The empty entry goes in as a blank line below and must still get an answer of its own, or the
  // counts would not agree.
  for (const std::string extra : {"4e38", "abc", "", "0.5", "1e5000", "-0"}) entries.push_back(extra);
  std::string input;
  for (const std::string& entry : entries) input += entry + "\n";
  const Result json = RunCli({"--json"}, input, kCommaLocale);
  const Result formatted = RunCli({"--json", "-f", "binary32"}, input, kCommaLocale);
  const std::vector<std::string> lines = LinesOf(json.out);
  const std::vector<std::string> formatted_lines = LinesOf(formatted.out);
  ASSERT_EQ(lines.size(), entries.size());
  ASSERT_EQ(formatted_lines.size(), entries.size());
  EXPECT_EQ(formatted.status, json.status);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i]);
    // With --format the keys before labels may differ, so only the bits and the tail from labels
    // on, failures included, are compared. A record without labels is a refusal and must be the
    // same as a whole.
    const std::size_t labels = lines[i].find(R"("labels":)");
    if (labels == std::string::npos) {
      EXPECT_EQ(formatted_lines[i], lines[i]);  // a failure, the same
      continue;
    }
    EXPECT_TRUE(formatted_lines[i].ends_with(lines[i].substr(labels))) << formatted_lines[i];
    EXPECT_EQ(Field(formatted_lines[i], "bits"), Field(lines[i], "bits"));
  }

  for (const char* base : {"2", "8", "16"}) {
    SCOPED_TRACE(base);
    // After -- everything is an entry, even the empty one and -0. The options under test must
    // therefore go in front of this list, as the inserts below put them.
    std::vector<std::string> today{"-b", base, "--"};
    today.insert(today.end(), entries.begin(), entries.end());
    const Result window = RunCli(today, "", kCommaLocale);
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"-f", "binary32"}, std::vector<std::string>{"--overflow", "ieee"},
          // Through the formats' own writer: saturated, 4e38's first product
          // still overflows.
          std::vector<std::string>{"--overflow", "saturate"}}) {
      std::vector<std::string> args = options;
      args.insert(args.end(), today.begin(), today.end());
      const Result r = RunCli(args, "", kCommaLocale);
      EXPECT_EQ(r.out, window.out) << options[0];
      EXPECT_EQ(r.status, window.status);
    }
    std::vector<std::string> straight{"-f", "single", "--via", "none"};
    straight.insert(straight.end(), today.begin(), today.end());
    const std::vector<std::string> window_lines = LinesOf(window.out);
    const std::vector<std::string> straight_lines = LinesOf(RunCli(straight, "", kCommaLocale).out);
    ASSERT_EQ(straight_lines.size(), entries.size());
    int double_rounded = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // A refused entry has no such key, so Field gives another text and the entry is compared
      // too. Only true lets the straight label differ, since one rounding and the path through x87
      // then end in different floats.
      if (Field(lines[i], "double_rounding") == "true") {
        ++double_rounded;
      } else {
        EXPECT_EQ(straight_lines[i], window_lines[i]) << entries[i];
      }
    }
    // The examples must go on holding such an entry, or the exception above would never be used; a
    // key renamed in the JSON would fail here too.
    EXPECT_GT(double_rounded, 0);
  }
}

TEST_F(CliTest, FormatFactsForPeople) {
  const Result r = RunCli({"--explain", "-f", "half", "-b", "2", "0.1", "abc"});
  // The facts and the failure share standard output, and abc alone makes the status 1.
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.starts_with("entry     0.1\n")) << r.out;
  EXPECT_NE(r.out.find("0x2e66"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("'abc' is not a valid floating point value."), std::string::npos) << r.out;
}

// The rows in the language of messages, the numbers with the locale's
// separator; the names' column as wide as its words.
TEST_F(CliTest, FormatFactsForPeopleInTheirLanguage) {
  const Result r = RunCli({"--explain", "-f", "half", "--via", "binary32", "0,1010437"}, "", kCommaLocale);
  EXPECT_EQ(r.status, 0);
  // A row is looked for with the newline before it, so its name must start the line; strings
  // joined here must be neighbouring rows. The names take 13 columns, room for the 11 letters of
  // переполнено and two spaces, and a row that goes on is indented as far. 1,1001111000 times 2^−4
  // is the 0,10107421875 of the value row.
  for (const char* line : {
           "введено      0,1010437\n",
           "\nпуть         через binary32: сначала округлено до binary32, затем до binary16\n"
           "binary32     0,101043701171875\n"
           "значение     0,10107421875\n",
           "\nпорядок      11 − 15 = −4, поэтому значение равно 1,1001111000 × 2^−4\n",
           "\nнапрямую     0x2e77 = 0,10101318359375\n"
           "             Двойное округление: округлённое один раз, сразу до binary16, число дало бы 0x2e77. "
           "Округлённое сначала до binary32, оно стало 0,101043701171875, ровно посередине между 0x2e77 и 0x2e78, и "
           "при равенстве победило чётное, 0x2e78.\n",
           "\n             binary32 в binary16: ровно половина: к чётному, от нуля\n",
       }) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  }
  // Just past 464, the middle of 448 and 480, so there is no tie left to bring it down to 448.
  const Result nan = RunCli({"--explain", "-f", "e4m3", "464,0000001"}, "", kCommaLocale);
  EXPECT_NE(nan.out.find("\nпереполнено  NaN: значение округляется дальше 448, наибольшего конечного e4m3, а в e4m3 "
                         "нет бесконечности\n"),
            std::string::npos)
      << nan.out;
}

}  // namespace
