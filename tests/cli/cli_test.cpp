// Runs the built fracbase-cli with a given locale, arguments and standard
// input, and checks its output byte for byte and its exit status.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli/cli_runner.h"
#include "label_examples.h"

namespace {

using namespace fracbase::cli_test;
using fracbase::kProductOverflow;
using fracbase::LabelExample;
using fracbase::LabelExamples;
using fracbase::WithSeparator;
using namespace std::string_literals;

using namespace std::string_literals;

// Holds the answer line without its newline and without a base caption, so each use adds both as
// it needs. The JSON facts carry the same message without "error: " and are spelled out where they
// are tested.
const std::string kOverflow = "error: Floating point overflow.";
// FRACBASE_VERSION has to be a string literal, since it is joined with its neighbours at compile
// time. The whole text is compared byte for byte, so a change in any line of the program's version
// output must be repeated here.
const std::string kVersion = "fracbase-cli " FRACBASE_VERSION
                             "\n"
                             "Copyright (C) 2026 fracbase developers.\n"
                             "License MIT: <https://opensource.org/licenses/MIT>.\n"
                             "This is free software: you are free to change and redistribute it.\n"
                             "There is NO WARRANTY, to the extent permitted by law.\n";

// One run of the program and what must come of it. Rows are filled by position, so the order of
// the fields matters. Standard error has no field, because ExpectEach requires it to be empty;
// runs that write there are checked by hand in their own tests.
struct Case {
  const char* name;
  std::vector<std::string> args;
  // Reaches the program as a file on standard input, in rows with entries among the arguments too.
  // An empty string means an input that ends at once. Text with a NUL in it needs the s suffix, or
  // the string would stop at the NUL.
  std::string input;
  // A plain name is set as LC_ALL, so it governs messages and numbers alike. A value with "=" in
  // it, such as kCommaNumbers, is one assignment over LANG=C.UTF-8.
  const char* locale;
  std::string out;
  // 0 when each entry was answered and 1 when at least one failed, even if others after it
  // succeeded. A program ended by a signal shows up as the negative signal number and so matches
  // no row.
  int status;
};

// Each case run: its output and status as given, nothing on standard error.
void ExpectEach(std::span<const Case> cases) {
  // The runs follow one another: RunCli builds its file names from the process id and a fixed
  // word, so two runs at once in this process would write over each other's files.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = RunCli(c.args, c.input, c.locale);
    // EXPECT rather than ASSERT, so a wrong output still lets the status and the remaining cases
    // be checked.
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "");
  }
}

// A group is the integral part of the remainder times the base, written in decimal. So 0,75 in
// base 16 gives 0,75 × 16 = 12 and the answer "0. 12", not a hexadecimal digit, and 0,625 in base
// 2 goes 1,25, then 0,5, then 1, which is "0. 101".
TEST_F(CliTest, AnswersAndExitStatus) {
  // With 1e38 the product by 2 is about 2e38, still under the largest float of about 3.4e38, while
  // the products by 8 and 16 pass it. So one entry gives one answer and two failures, and the
  // status is 1.
  const Case cases[] = {
      {"one base", {"-b", "2", "0,625"}, "", kCommaLocale, "0. 101\n", 0},
      {"attached base", {"-b16", "0,75"}, "", kCommaLocale, "0. 12\n", 0},
      {"long option", {"--base=8", "0,625"}, "", kCommaLocale, "0. 5\n", 0},
      {"failure goes on", {"-b", "2", "abc", "0,625"}, "", kCommaLocale, Refused("abc") + "\n0. 101\n", 1},
      {"negative entry is no option", {"-b", "2", "-0,5", "-,5"}, "", kCommaLocale, "0. \n0. \n", 0},
      {"options end at --", {"-b", "2", "--", "-b"}, "", kCommaLocale, Refused("-b") + "\n", 1},
      {"all bases", {"0,625"}, "", kCommaLocale, "2 сс: 0. 101\n8 сс: 0. 5\n16 сс: 0. 10\n", 0},
      {"all bases, overflow in two",
       {"1e38"},
       "",
       kCommaLocale,
       "2 сс: 0. 1,99999993605714E38\n8 сс: " + kOverflow + "\n16 сс: " + kOverflow + "\n",
       1},
      {"dot refused under a comma locale", {"-b", "2", "0.5"}, "", kCommaLocale, Refused("0.5") + "\n", 1},
      {"dot read under C", {"-b", "2", "0.5"}, "", "C", "0. 1\n", 0},
      {"comma refused under C", {"-b", "2", "0,5"}, "", "C", Refused("0,5") + "\n", 1},
      // Quoted as the locale says: U+2028 is not printable in UTF-8, and no
      // byte beyond ASCII is under C.
      {"entry quoted by the locale",
       {"-b", "2", "\xd0\xb6\xe2\x80\xa8"},
       "",
       kCommaLocale,
       Refused("\xd0\xb6\\342\\200\\250") + "\n",
       1},
      {"entry quoted under C", {"-b", "2", "\xd0\xb6"}, "", "C", Refused("\\320\\266") + "\n", 1},
      {"version", {"--version"}, "", "C", kVersion, 0},

      {"stdin lines", {"-b", "8"}, "0,5\n0,625\n", kCommaLocale, "0. 4\n0. 5\n", 0},
      {"stdin CRLF", {"-b", "2"}, "0,5\r\n0,25\r\n", kCommaLocale, "0. 1\n0. 01\n", 0},
      {"only one CR is stripped", {"-b", "2"}, "0,5\r\r\n", kCommaLocale, Refused("0,5\\r") + "\n", 1},
      {"lone CR stays in the entry", {"-b", "2"}, "0,5\r0,5\n", kCommaLocale, Refused("0,5\\r0,5") + "\n", 1},
      {"last line without newline", {"-b", "2"}, "0,5\n0,75", kCommaLocale, "0. 1\n0. 11\n", 0},
      {"last line ends in a lone CR", {"-b", "2"}, "0,25\n0,5\r", kCommaLocale, "0. 01\n0. 1\n", 0},
      {"only one CR ends the last line", {"-b", "2"}, "0,5\r\r", kCommaLocale, Refused("0,5\\r") + "\n", 1},
      {"no input", {"-b", "2"}, "", kCommaLocale, "", 0},
      {"empty line", {"-b", "2"}, "\n0,5\n", kCommaLocale, Refused("") + "\n0. 1\n", 1},
      {"spaces are part of the entry",
       {"-b", "2"},
       "  0,5  \n\t0,5\n",
       kCommaLocale,
       "0. 1\n" + Refused("\\t0,5") + "\n",
       1},
      {"NUL inside a line", {"-b", "2"}, "0,5\0x\n0,5\n"s, kCommaLocale, Refused("0,5\\000x") + "\n0. 1\n", 1},
      {"invalid UTF-8 and binary",
       {"-b", "16"},
       "\xff\xfe\x80\x01\n0,5\n",
       kCommaLocale,
       Refused("\\377\\376\\200\\001") + "\n0. 8\n",
       1},
      {"all bases from stdin", {}, "0,75\n", kCommaLocale, "2 сс: 0. 11\n8 сс: 0. 6\n16 сс: 0. 12\n", 0},
      // Quoted for the terminal, which would act on them: one line each.
      {"all bases, a terminal's escape",
       {"\x1b[2J\\"},
       "",
       kCommaLocale,
       "2 сс: " + Refused("\\033[2J\\\\") + "\n8 сс: " + Refused("\\033[2J\\\\") +
           "\n16 сс: " + Refused("\\033[2J\\\\") + "\n",
       1},
      {"a line break in an argument", {"-b", "2", "abc\ndef"}, "", kCommaLocale, Refused("abc\\ndef") + "\n", 1},

  };
  ExpectEach(cases);
}

// The options are all read before the first entry is answered. That is why "-b" may follow its
// entries, and why "-b2 0,75 -b16" answers 0,75 × 16 = 12: the last base holds for entries that
// stand before it too.
TEST_F(CliTest, OptionsAnywhereBeforeTheEndOfOptions) {
  // The answer to 0,5 in all bases: 0,5 × 2 = 1, 0,5 × 8 = 4 and 0,5 × 16 = 8, each leaving no
  // remainder. In the row after "--", the argument "2" is an entry as well and gives 2 × 2 = 4, 2
  // × 8 = 16 and 2 × 16 = 32.
  const std::string half = "2 сс: 0. 1\n8 сс: 0. 4\n16 сс: 0. 8\n";
  const Case cases[] = {
      {"-b 16", {"-b", "16", "0,75"}, "", kCommaLocale, "0. 12\n", 0},
      {"-b16", {"-b16", "0,75"}, "", kCommaLocale, "0. 12\n", 0},
      {"--base 16", {"--base", "16", "0,75"}, "", kCommaLocale, "0. 12\n", 0},
      {"--base=16", {"--base=16", "0,75"}, "", kCommaLocale, "0. 12\n", 0},
      {"after the entry", {"0,5", "-b", "2"}, "", kCommaLocale, "0. 1\n", 0},
      {"between entries", {"0,5", "--base=8", "0,625"}, "", kCommaLocale, "0. 4\n0. 5\n", 0},
      {"the last base counts", {"-b2", "0,75", "-b16"}, "", kCommaLocale, "0. 12\n", 0},
      {"after --, an entry",
       {"0,5", "--", "-b", "2"},
       "",
       kCommaLocale,
       half + "2 сс: " + Refused("-b") + "\n8 сс: " + Refused("-b") + "\n16 сс: " + Refused("-b") +
           "\n"
           "2 сс: 0. 4\n8 сс: 0. 16\n16 сс: 0. 32\n",
       1},
      {"a second -- is an entry", {"-b", "2", "--", "--"}, "", kCommaLocale, Refused("--") + "\n", 1},
      {"negative numbers are entries", {"-0,5", "-,5", "-1e38", "-b", "2"}, "", kCommaLocale, "0. \n0. \n0. \n", 0},
      // "-" with "." is a number's start whatever the locale: refused as a
      // number, not as an option.
      {"- and the other separator", {"-b", "2", "-.5"}, "", kCommaLocale, Refused("-.5") + "\n", 1},
      {"- and the separator of C", {"-b", "2", "-.5"}, "", "C", "0. \n", 0},
      {"- alone is an entry", {"-b", "2", "-"}, "", kCommaLocale, Refused("-") + "\n", 1},
      {"+ is no option", {"-b", "2", "+0,5"}, "", kCommaLocale, "0. 1\n", 0},
      {"version ends the parse", {"--version", "-x"}, "", "C", kVersion, 0},
      // A long option by any prefix that is no other's.
      {"--ver", {"--ver"}, "", "C", kVersion, 0},
      {"--bas=8", {"--bas=8", "0,625"}, "", kCommaLocale, "0. 5\n", 0},
      {"--ba 8", {"--ba", "8", "0,625"}, "", kCommaLocale, "0. 5\n", 0},
      {"--js",
       {"--js", "abc"},
       "",
       kCommaLocale,
       R"({"entry":"abc","failure":"'abc' is not a valid floating point value."})"
       "\n",
       1},
      {"--expl",
       {"--expl", "abc"},
       "",
       kCommaNumbers,
       "entry     abc\nfailure   'abc' is not a valid floating point value.\n"
       "why       a number here is digits with at most one \",\", an optional sign, an exponent after E, and "
       "spaces around\n\n",
       1},
  };
  // The arguments are parsed left to right, so in the "--version -x" row the version is printed
  // before "-x" can be refused, and the status stays 0.
  ExpectEach(cases);
}

// The first argument that ends the parse decides the outcome: "-hx" prints the help, "-xh" is an
// error. Short options are read byte by byte, so a two-byte letter after "-" is reported by its
// first byte alone, as '\320'.
TEST_F(CliTest, UsageErrorIsOneLineAndAPointerToHelp) {
  const struct {
    std::vector<std::string> args;
    // The message between "fracbase-cli: " and the line end. An empty string marks a row where the
    // help comes first, so the run succeeds and writes to standard output instead.
    std::string problem;
  } cases[] = {
      {{"-x", "0,5"}, "invalid option -- 'x'"},
      {{"0,5", "-e5"}, "invalid option -- 'e'"},
      {{"-bx"}, "invalid base 'x' (it must be 2, 8 or 16)"},
      {{"-hx"}, ""},  // help ends the parse before the error
      {{"0,5", "--help", "--bogus"}, ""},
      {{"-xh"}, "invalid option -- 'x'"},
      {{"--bogus", "--help"}, "unrecognized option '--bogus'"},
      {{"--hex"}, "unrecognized option '--hex'"},
      {{"--bogus=\x1b[2J"}, "unrecognized option '--bogus=\\033[2J'"},
      {{"-\x1b"}, "invalid option -- '\\033'"},
      {{"-\xd0\xb6"}, "invalid option -- '\\320'"},
      {{"-b", "\x1b]0;x\x07"}, "invalid base '\\033]0;x\\a' (it must be 2, 8 or 16)"},
      // Abbreviated, an option is named in full, as getopt_long names it.
      {{"--hel=yes"}, "option '--help' doesn't allow an argument"},
      {{"0,5", "--ba"}, "option '--base' requires an argument"},
      // A prefix of several names is refused with each of them.
      {{"--=2"},
       "option '--=2' is ambiguous; possibilities: '--base' '--json' '--explain' '--bits' '--format' '--via' "
       "'--overflow' '--help' '--version'"},
      {{"--b", "0x3f000000"}, "option '--b' is ambiguous; possibilities: '--base' '--bits'"},
      {{"-- 0,5"}, "unrecognized option '-- 0,5'"},
      {{"-b", "3", "0,5"}, "invalid base '3' (it must be 2, 8 or 16)"},
      {{"--base=02"}, "invalid base '02' (it must be 2, 8 or 16)"},
      {{"--base="}, "invalid base '' (it must be 2, 8 or 16)"},
      {{"0,5", "-b"}, "option requires an argument -- 'b'"},
      {{"0,5", "--base"}, "option '--base' requires an argument"},
      {{"--help=yes"}, "option '--help' doesn't allow an argument"},
      {{"--version=1"}, "option '--version' doesn't allow an argument"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    // A good entry waits on standard input, so an empty output also shows that nothing was
    // converted before the error was found. kCommaNumbers keeps the messages in English while the
    // numbers take a comma.
    const Result r = RunCli(c.args, "0,5\n", kCommaNumbers);
    // For the help rows the start of the text is enough here; the content of the help is checked
    // in the test that follows.
    if (c.problem.empty()) {
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(r.out.starts_with("Usage: fracbase-cli")) << r.out;
      continue;
    }
    // Status 2 sets a wrong command line apart from status 1, which means that an entry failed or
    // that the output could not be written.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "fracbase-cli: " + c.problem + "\nTry 'fracbase-cli --help' for more information.\n");
  }
}

TEST_F(CliTest, HelpGoesToStandardOutput) {
  const Result r = RunCli({"--help"}, "", kCommaNumbers);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("Usage: fracbase-cli [OPTION]... [ENTRY]...\n")) << r.out;
  // The help names the separator in force, so this text depends on the locale of the run:
  // kCommaNumbers makes it a comma.
  EXPECT_NE(r.out.find("here it is \",\""), std::string::npos) << r.out;
  for (const char* form : {"-b BASE", "-bBASE", "--base BASE", "--base=BASE", "-h", "--help", "--version", "--"}) {
    EXPECT_NE(r.out.find(form), std::string::npos) << form;
  }
  EXPECT_EQ(r.err, "");
  // The ending is matched with its blank line, so the pointer to the manual must stand as a
  // paragraph of its own and be the last thing printed.
  EXPECT_TRUE(r.out.ends_with("\n\nFull documentation: man fracbase-cli\n")) << r.out;
}

// Help and diagnostics follow the language of messages (LC_MESSAGES, here
// also through LC_ALL), the separator that of numbers; the answers and the
// error box's texts after "error: " never change, since scripts read them.
TEST_F(CliTest, OwnTextsFollowTheLanguageAnswersNever) {
  // The rows cross two languages of messages with two separators: English with a point, English
  // with a comma, Russian with a comma, Russian with a point. A text that followed the wrong
  // locale category would fail in one of the mixed rows, the second or the fourth.
  const struct {
    const char* locale;
    std::string entries;  // 0.625, abc and 4e38 with the separator of numbers
    std::string usage;    // the first line of --help
    std::string example;  // of negative entries in --help, with that separator
    std::string problem;  // of -b 3
    std::string try_help;
  } cases[] = {
      {"C.UTF-8", "0.625\nabc\n4e38\n", "Usage: fracbase-cli [OPTION]... [ENTRY]...", "(such as -0.5 or -.5)",
       "invalid base '3' (it must be 2, 8 or 16)", "Try 'fracbase-cli --help' for more information."},
      {kCommaNumbers, "0,625\nabc\n4e38\n", "Usage: fracbase-cli [OPTION]... [ENTRY]...", "(such as -0,5 or -,5)",
       "invalid base '3' (it must be 2, 8 or 16)", "Try 'fracbase-cli --help' for more information."},
      {kCommaLocale, "0,625\nabc\n4e38\n", "Использование: fracbase-cli [ПАРАМЕТР]... [ЧИСЛО]...",
       "(например, -0,5 или -,5)", "недопустимое основание «3» (должно быть 2, 8 или 16)",
       "По команде «fracbase-cli --help» можно получить дополнительную информацию."},
      {"LC_MESSAGES=ru_RU.UTF-8", "0.625\nabc\n4e38\n", "Использование: fracbase-cli [ПАРАМЕТР]... [ЧИСЛО]...",
       "(например, -0.5 или -.5)", "недопустимое основание «3» (должно быть 2, 8 или 16)",
       "По команде «fracbase-cli --help» можно получить дополнительную информацию."},
  };
  // Built once, outside the loop, and compared in each locale, which is what proves that the
  // answers do not change. The captions are in Russian even where the messages are in English.
  std::string answers = "2 сс: 0. 101\n8 сс: 0. 5\n16 сс: 0. 10\n";
  // The answers go entry by entry, with all three bases for one entry before the next begins. So
  // the three lines for abc come together, followed by the three for 4e38.
  for (const char* caption : {"2 сс: ", "8 сс: ", "16 сс: "}) answers += caption + Refused("abc") + "\n";
  // Unlike 1e38, which still has an answer in base 2, 4e38 is beyond the largest float itself and
  // fails the same way in all three bases.
  for (const char* caption : {"2 сс: ", "8 сс: ", "16 сс: "}) answers += caption + kOverflow + "\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const Result help = RunCli({"--help"}, "", c.locale);
    EXPECT_EQ(help.status, 0);
    // Just the first line is compared, so the rest of the help can be reworded without touching
    // this table.
    EXPECT_EQ(help.out.substr(0, help.out.find('\n')), c.usage);
    EXPECT_NE(help.out.find(c.example), std::string::npos) << help.out;
    // The base is refused before any entry is looked at, so "0,5" can stand here in the locales
    // with a point too: the status is 2 for the base, not 1 for the entry.
    const Result usage = RunCli({"-b", "3", "0,5"}, "", c.locale);
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err, "fracbase-cli: " + c.problem + "\n" + c.try_help + "\n");
    // With no arguments the entries come from standard input and are answered in all bases. The
    // status is 1 because two of the three fail.
    const Result converted = RunCli({}, c.entries, c.locale);
    EXPECT_EQ(converted.status, 1);
    EXPECT_EQ(converted.out, answers);
    EXPECT_EQ(converted.err, "");
  }
}

// Lines longer than the reader's block of 1 MiB come in pieces; each is
// answered as the whole line would be, and a refused one shows its ends.
TEST_F(CliTest, LongLines) {
  // Has to match the reader's own block size. The expected answers do not depend on it, but with
  // another size the line ends below would no longer fall where two blocks meet, and the test
  // would pass without trying that case.
  constexpr std::size_t kBlock = 1 << 20;
  // A "\r" that ends one read block and the "\n" that starts the next still
  // make one line end: the reader takes 1 MiB at a time from a file.
  const std::string split = "0,5" + std::string(kBlock - 4, ' ') + "\r";
  // And a "\r" at the end of a block that no "\n" follows stays in the line.
  const std::string held = "0,5" + std::string(kBlock - 5, ' ') + "\r\r";
  // About 10 MB, so the one digit that is not zero arrives many blocks after the line began. The
  // value is above 0 but far too small for a float, so the answer is "0. " with no digits, not a
  // refusal.
  const std::string zeros = "0," + std::string(10'000'000, '0') + "1";
  // A two-byte letter at each end shows how the quoted ends are measured: 1000 bytes each, here 2
  // for the letter and 998 for the x's, with the letter kept whole.
  const std::string junk = "\xd0\xb6" + std::string(10'000'000, 'x') + "\xd0\xb6";
  // The short entry at the end shows that nothing of the long lines before it is carried over into
  // the next answer.
  const std::string input = split + "\n" + held + "\n" + zeros + "\n" + junk + "\n0,5\n";
  // The first line has 3 + (kBlock − 4) + 1 = kBlock bytes, so its "\r" is the last byte of the
  // first block and its "\n" the first byte of the second.
  ASSERT_EQ(input[kBlock - 1], '\r');
  // The second line starts at kBlock + 1 and is kBlock bytes long, so its first "\r" ends the
  // second block and its other "\r" starts the third. One belongs to the line end and is dropped;
  // the other stays and must be quoted.
  ASSERT_EQ(input.substr(2 * kBlock - 1, 3), "\r\r\n");
  const Result r = RunCli({"-b", "2"}, input, kCommaLocale);
  EXPECT_EQ(r.status, 1);
  // Answers in the order of the input. The ends are cut before quoting: the tail of the second
  // line is 999 spaces and one "\r", 1000 bytes of the entry, though the "\r" is then shown as two
  // characters.
  const std::string expected =
      "0. 1\n" + Refused(Shortened("0,5" + std::string(997, ' '), std::string(999, ' ') + "\\r")) + "\n0. \n" +
      Refused(Shortened("\xd0\xb6" + std::string(998, 'x'), std::string(998, 'x') + "\xd0\xb6")) + "\n0. 1\n";
  EXPECT_TRUE(r.out == expected) << "output of " << r.out.size() << " bytes:\n" << r.out;
  EXPECT_EQ(r.err, "");
}

// The facts need the whole entry: a line longer than a block is gathered
// for them, and its facts are those of the same entry in one piece.
TEST_F(CliTest, FactsOfALineLongerThanABlock) {
  // More than the block of 1,048,576 bytes, so the line cannot arrive in one read.
  const std::string spaces(1'500'000, ' ');
  const Result short_one = RunCli({"--json", "0,5"}, "", kCommaLocale);
  const Result long_one = RunCli({"--json"}, "0,5" + spaces + "\n", kCommaLocale);
  // Spaces after a number are allowed and change none of its facts, so the long entry's line is
  // the short one's with the spaces put into the echoed entry.
  std::string expected = short_one.out;
  // Stops before the closing quote on purpose: what is inserted at its end then falls inside the
  // JSON string.
  const std::string key = "{\"entry\":\"0,5";
  // The insertion goes by position, so it makes sense only if the line really begins with this
  // text.
  ASSERT_TRUE(expected.starts_with(key)) << expected;
  expected.insert(key.size(), spaces);
  // Compared inside EXPECT_TRUE so that a mismatch prints the first 80 bytes rather than two
  // strings of 1.5 MB.
  EXPECT_TRUE(long_one.out == expected) << long_one.out.substr(0, 80);
  EXPECT_EQ(long_one.status, 0);
}

// Someone typing at the program, or a script talking to it through pipes,
// gets each answer before sending the next entry.
TEST_F(CliTest, AnswersEachLineBeforeTheInputEnds) {
  // In each pair [0] is the end to read from and [1] the end to write to.
  int to_cli[2];
  int from_cli[2];
  ASSERT_EQ(::pipe(to_cli), 0);
  ASSERT_EQ(::pipe(from_cli), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child in the order they are added, so the copies onto 0 and 1 have to
  // come before the originals are closed.
  posix_spawn_file_actions_adddup2(&actions, to_cli[0], 0);
  posix_spawn_file_actions_adddup2(&actions, from_cli[1], 1);
  // The child must not keep to_cli[1]. While it held a writing end of its own input, closing ours
  // would not end that input, and the Wait at the end of the test would hang.
  for (const int fd : {to_cli[0], to_cli[1], from_cli[0], from_cli[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  const pid_t pid = Start({"-b", "2"}, kCommaLocale, actions);
  posix_spawn_file_actions_destroy(&actions);
  ::close(to_cli[0]);
  ::close(from_cli[1]);

  // The second entry is sent after the first answer has been read in full, and the pipe stays open
  // throughout, so a program that held its answers back until the end of input would fail on the
  // first round.
  for (const auto& [entry, answer] : {std::pair{"0,5\n", "0. 1\n"}, std::pair{"0,25\n", "0. 01\n"}}) {
    ASSERT_EQ(::write(to_cli[1], entry, std::strlen(entry)), static_cast<ssize_t>(std::strlen(entry)));
    std::string got;
    // A pipe may hand over an answer in parts, so reading goes on until the newline that ends it.
    while (!got.ends_with('\n')) {
      // Waits at most 10,000 ms. A plain read would block for good if the program were itself
      // waiting for more input.
      pollfd ready{from_cli[0], POLLIN, 0};
      ASSERT_EQ(::poll(&ready, 1, 10'000), 1) << "no answer to " << entry << " within 10 s";
      char buffer[64];
      const ssize_t n = ::read(from_cli[0], buffer, sizeof buffer);
      // A read of 0 bytes means that the program closed its output; without this check the loop
      // would go round without end.
      ASSERT_GT(n, 0);
      got.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, answer);
  }
  ::close(to_cli[1]);
  // Closing the writing end just before this is what ends the program's input; having answered
  // both entries, it exits with 0.
  EXPECT_EQ(Wait(pid), 0);
  ::close(from_cli[0]);
}

// Started with no entry at a terminal, it says what it waits for; from a pipe
// or a file (every other test) it says nothing.
TEST_F(CliTest, TellsATerminalHowToEnd) {
  // The two ends of a pseudo-terminal: this test types into "terminal", and the program gets
  // "line" as its standard input.
  int terminal = -1;
  int line = -1;
  ASSERT_EQ(::openpty(&terminal, &line, nullptr, nullptr, nullptr), 0) << std::strerror(errno);
  const std::string out_path = TempPath("tty_out");
  const std::string err_path = TempPath("tty_err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, line, 0);
  // Output and error go to files, so standard input is the one stream that is a terminal, and the
  // notice must depend on that alone.
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addclose(&actions, terminal);
  posix_spawn_file_actions_addclose(&actions, line);
  const pid_t pid = Start({"-b", "2"}, kCommaNumbers, actions);
  posix_spawn_file_actions_destroy(&actions);
  ::close(line);
  // Ctrl+D ends the input only at the start of a line, where the terminal hands the reader an
  // empty read. After "0,5" without the newline it would merely pass on the text typed so far.
  const std::string typed = "0,5\n\x04";  // an entry, then Ctrl+D
  EXPECT_EQ(::write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  // The wait comes before our end is closed, since closing it hangs up the terminal, perhaps while
  // the program is still reading. It also makes the output files complete before they are read.
  EXPECT_EQ(Wait(pid), 0);
  ::close(terminal);
  // The terminal's echo of the typed entry goes back to our end, not into this file, so the answer
  // stands alone.
  EXPECT_EQ(ReadFile(out_path), "0. 1\n");
  // The notice goes to standard error, which keeps the answers on standard output clear for
  // whatever reads them.
  EXPECT_EQ(ReadFile(err_path), "fracbase-cli: reading entries from the terminal, one per line; Ctrl+D ends\n");
  std::remove(out_path.c_str());
  std::remove(err_path.c_str());
}

// Standard error of a run whose standard output is closed.
Result RunWithoutStandardOutput(const std::vector<std::string>& args) {
  const std::string err_path = TempPath("closed_err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclose(&actions, 1);
  // The file ends up at descriptor 2 and nowhere else, so 1 remains closed when the program
  // starts, even though it was the lowest free number at the time of the open.
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Result result;
  result.status = Wait(Start(args, kCommaNumbers, actions));
  posix_spawn_file_actions_destroy(&actions);
  result.err = ReadFile(err_path);
  std::remove(err_path.c_str());
  return result;
}

// Every output: the answers, the facts, the help and the version.
TEST_F(CliTest, WriteErrorIsReported) {
  // One run for each kind of output. "abc" would give status 1 even with a working output, so for
  // that row it is the message on standard error that proves the write error was noticed.
  const std::vector<std::string> runs[] = {
      {"-b", "2", "0,5"}, {"--json", "0,5"}, {"--explain", "abc"}, {"--help"}, {"--version"}};
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args[0]);
    // Opening /dev/full works, but each write to it fails for lack of space. Because a path is
    // given, RunCli neither reads it back nor removes it afterwards.
    const Result full = RunCli(args, "", kCommaNumbers, "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "fracbase-cli: write error: No space left on device\n");
    const Result closed = RunWithoutStandardOutput(args);
    // Here the writes fail with another error, the one for a descriptor that is not open. In both
    // cases the system's error text is expected in English, which kCommaNumbers provides.
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, "fracbase-cli: write error: Bad file descriptor\n");
  }
  // Nothing to write, nothing to fail.
  const Result none = RunCli({"-b", "2"}, "", kCommaNumbers, "/dev/full");
  // The output is opened all the same, so this shows that a bad output is reported when a write
  // fails, not when the program starts.
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.err, "");
}

// The label texts of the conversion's examples, typed with "," and with ".":
// with "." both the entries and the groups use it.
TEST_F(CliTest, LabelTextsOfTheExamplesInBothSeparators) {
  // A copy, so that rows can be added for this test alone.
  std::vector<LabelExample> rows = LabelExamples();
  // Refused before the label is touched: an error line all the same.
  rows.push_back({"4e38", {kProductOverflow, kProductOverflow, kProductOverflow}});
  // The groups hold the complete error line here, which the loop below recognises by its "error: "
  // and takes over unchanged.
  rows.push_back({"", {Refused(""), Refused(""), Refused("")}});
  const struct {
    char separator;
    const char* locale;
  } separators[] = {{',', kCommaLocale}, {'.', "C"}};
  // In the same order as the groups of a row, since one index serves both.
  const char* bases[] = {"2", "8", "16"};
  for (const auto& sep : separators) {
    for (int b = 0; b < 3; ++b) {
      SCOPED_TRACE("separator "s + sep.separator + ", base " + bases[b]);
      // All rows go into one run for each base and separator. The "--" keeps an entry that begins
      // with "-" from being read as an option.
      std::vector<std::string> args{"-b", bases[b], "--"};
      std::string expected;
      for (const LabelExample& row : rows) {
        args.push_back(WithSeparator(row.entry, sep.separator));
        const std::string& groups = row.groups[b];
        // This value marks a failure and is not text the program prints, so it is replaced by the
        // real error line.
        if (groups == kProductOverflow) {
          expected += kOverflow;
        } else if (groups.starts_with("error: ")) {
          expected += groups;
        } else {
          // The "0. " is kept out of WithSeparator because its point is the same in every locale.
          // Only the groups change, as in "0. 1,99999993605714E38" under a comma.
          expected += "0. " + WithSeparator(groups, sep.separator);
        }
        expected += '\n';
      }
      // An empty input, since all the entries are arguments; the answers come back in the order of
      // the rows, one line each.
      const Result r = RunCli(args, "", sep.locale);
      EXPECT_EQ(r.out, expected);
      EXPECT_EQ(r.status, 1);  // the last rows fail
    }
  }
}

}  // namespace

// The facts: one JSON line per entry (the reference test compares them field
// by field), the same for people, exit statuses as for the labels.
TEST_F(CliTest, FactsAsJsonAndForPeople) {
  // The locale's comma shows in the echoed entry and would show in the labels; the other numbers
  // keep a point, so JSON readers need not know the locale. "kept" counts the significant bits
  // that survive a rounding, 64 for extended and 24 for float.
  const std::string json_0625 =
      R"({"entry":"0,625","extended":"0.625","float":"0.625","bits":"0x3f200000","class":"normal",)"
      R"("shortest":"0.625","error":"0","below":"0.624999940395355224609375","above":"0.625000059604644775390625",)"
      R"("direct":"0x3f200000","double_rounding":false,"hex":"0x1.4p-1",)"
      R"("binary":{"digits":"0.101","period":"","period_length":"0"},"roundings":[)"
      R"({"from":"entry","to":"extended","kept":64,"guard":0,"sticky":false,"result":"exact"},)"
      R"({"from":"extended","to":"float","kept":24,"guard":0,"sticky":false,"result":"exact"},)"
      R"({"from":"entry","to":"float","kept":24,"guard":0,"sticky":false,"result":"exact"}],)"
      R"("labels":{"2":"0. 101","8":"0. 5","16":"0. 10"},)"
      R"("failures":{}})"
      "\n";
  // A base that overflows has the bare label "0." and its message under "failures", without
  // "error: ". The other base's label is still given.
  const std::string json_1e38_failures =
      R"("labels":{"2":"0. 1,99999993605714E38","8":"0.","16":"0."},)"
      R"("failures":{"8":"Floating point overflow.","16":"Floating point overflow."}})"
      "\n";
  const Case cases[] = {
      {"json", {"--json", "0,625"}, "", kCommaLocale, json_0625, 0},
      {"json from stdin", {"--json"}, "0,625\n", kCommaLocale, json_0625, 0},
      {"json of a refused entry",
       {"--json", "abc"},
       "",
       kCommaLocale,
       R"({"entry":"abc","failure":"'abc' is not a valid floating point value."})"
       "\n",
       1},
      {"json beyond the float range",
       {"--json", "4e38"},
       "",
       kCommaLocale,
       R"({"entry":"4e38","failure":"Floating point overflow."})"
       "\n",
       1},
      // Invalid UTF-8 as U+FFFD, one for each maximal ill-formed piece;
      // control characters (C0, DEL, C1), quotes and backslashes escaped.
      {"json of any bytes",
       {"--json"},
       "a\x01\x7f\xc2\x85\xff\xe2\x82\"\\\t\xed\xa0\x80\xd0\xb6\0\n"s,
       kCommaLocale,
       R"({"entry":"a\u0001\u007f\u0085��\"\\\t���ж\u0000","failure":"'a\u0001\u007f\u0085��\"\\\t���ж\u0000' is not a valid floating point value."})"
       "\n",
       1},
  };
  ExpectEach(cases);
  // A base's overflow fails the entry without -b, and with that -b only.
  for (const auto& [args, status] : {std::pair{std::vector<std::string>{"--json", "1e38"}, 1},
                                     std::pair{std::vector<std::string>{"--json", "-b", "2", "1e38"}, 0},
                                     std::pair{std::vector<std::string>{"--explain", "-b8", "1e38"}, 1}}) {
    const Result r = RunCli(args, "", kCommaLocale);
    EXPECT_EQ(r.status, status) << args[1];
    // The JSON line ends the same with and without "-b 2": the failures of all bases are listed
    // either way, and the option changes just which of them count for the status.
    if (args[0] == "--json") {
      EXPECT_TRUE(r.out.ends_with(json_1e38_failures)) << r.out;
    }
  }
  // Neither format wins over the other; asking for both is a wrong command line, with status 2 as
  // for the other usage errors.
  const Result both = RunCli({"--json", "--explain", "0,5"}, "", kCommaNumbers);
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err,
            "fracbase-cli: options '--json' and '--explain' exclude each other\n"
            "Try 'fracbase-cli --help' for more information.\n");
}

// A float given by its bits is answered as its exact value typed; anything
// but a finite float's pattern fails, and the next entry goes on.
TEST_F(CliTest, BitsNameTheFloat) {
  // Quoted from an entry that would be a good number without --bits: with the option, decimal
  // entries are refused instead of being read as numbers.
  const std::string not_a_pattern = "error: '0,1' is not the bit pattern of a float (0x and 8 hexadecimal digits).";
  // 0x3dcccccd is the float nearest to 0.1, exactly 13421773 × 2^−27, which is why its binary
  // answer stops after 27 digits. 0x7f7fffff is the largest finite float: a valid pattern, but its
  // product by 16 overflows. 0x3f40000 has seven digits and is refused.
  const Case cases[] = {
      {"one base", {"--bits", "-b", "2", "0x3dcccccd"}, "", kCommaLocale, "0. 000110011001100110011001101\n", 0},
      {"all bases, upper case",
       {"--bits", "0X3F200000"},
       "",
       kCommaLocale,
       "2 сс: 0. 101\n8 сс: 0. 5\n16 сс: 0. 10\n",
       0},
      {"stdin, failures go on",
       {"--bits", "-b", "16"},
       "0x7f800000\n0,1\n0xffc00000\n0x3f400000\n0x7f7fffff\n0x3f40000\n",
       kCommaLocale,
       "error: '0x7f800000' is an infinity, which has no exact value.\n" + not_a_pattern +
           "\nerror: '0xffc00000' is a NaN, which has no value.\n0. 12\n" + kOverflow +
           "\nerror: '0x3f40000' is not the bit pattern of a float (0x and 8 hexadecimal digits).\n",
       1},
      {"a negative zero", {"-b", "2", "--bits", "0x80000000"}, "", "C", "0. \n", 0},
      {"json",
       {"--json", "--bits", "0x7fc00000"},
       "",
       "C",
       R"({"entry":"0x7fc00000","failure":"'0x7fc00000' is a NaN, which has no value."})"
       "\n",
       1},
      // Explained by its fields, and still failing: it converts to nothing.
      {"an infinity explained",
       {"--explain", "--bits", "0xff800000"},
       "",
       "C",
       "entry     0xff800000\n"
       "bits      0xff800000 = 1 | 11111111 | 00000000000000000000000 (sign | exponent | fraction)\n"
       "exponent  255, all ones, and the fraction 0: the pattern of −∞, not a number\n"
       "class     infinity\n"
       "why       an infinity has no exact value, so it has no digits in any base\n\n",
       1},
      {"a NaN explained in Russian, from standard input",
       {"--explain", "--bits", "-b", "2"},
       "0x7fc00001\n",
       kCommaLocale,
       "введено      0x7fc00001\n"
       "биты         0x7fc00001 = 0 | 11111111 | 10000000000000000000001 (знак | порядок | мантисса)\n"
       "порядок      255, все единицы, а мантисса не 0: это образ NaN, а не число\n"
       "класс        NaN (не число)\n"
       "тихий        1, первый бит мантиссы: тихий NaN, который арифметика передаёт дальше\n"
       "нагрузка     0x000001, остальные 22 бита мантиссы, которые NaN несёт с собой\n"
       "почему       у NaN нет значения, поэтому нет и цифр ни в одной системе\n\n",
       1},
  };
  ExpectEach(cases);
  // The facts are those of the float's exact decimal typed, the entry echoed.
  const Result bits = RunCli({"--json", "--bits", "0x3dcccccd"}, "", kCommaLocale);
  // The exact decimal value of 0x3dcccccd, typed with the comma that this locale asks for.
  const Result typed = RunCli({"--json", "0,100000001490116119384765625"}, "", kCommaLocale);
  // The facts of a failed entry have no "extended" field, and substr throws when given the
  // position of something not found, so the run must have succeeded before the comparison.
  ASSERT_EQ(bits.status, 0);
  // Compared from "extended" on, because the entry before it differs by design: the pattern in one
  // line, the decimal in the other.
  EXPECT_EQ(bits.out.substr(bits.out.find(R"(,"extended")")), typed.out.substr(typed.out.find(R"(,"extended")")));
  EXPECT_TRUE(bits.out.starts_with(R"({"entry":"0x3dcccccd",)")) << bits.out;
}

// The cut of each rounding, the entry in binary, long values by their ends,
// and a line of why where a student gets lost; the words in the language of
// messages, the numbers unchanged.
TEST_F(CliTest, ExplainsWhereTheFloatCutsTheEntry) {
  // Appended, not "1" + a temporary: GCC 12 at -O3 takes that for an
  // overlapping copy (-Wrestrict), which it is not.
  const std::string many_digits = std::string("1").append(5000, '0');
  // 16777217 is 2^24 + 1 and needs 25 bits, so the cut to 24 is exactly half and goes to the even
  // 2^24. 0.00032 is 1/5^5, whose binary digits repeat every 4 × 5^4 = 2500. 1e-45 is about 0.71
  // of the smallest float, 2^−149, so no bit is kept, the guard bit is 1 and it rounds up to that
  // float.
  const struct {
    std::string entry;
    const char* locale;
    std::vector<std::string> lines;  // each appears whole in the explanation
  } cases[] = {
      {"0.1",
       "C",
       {"binary    0.0(0011)", "          extended to float: guard 1, more bits follow: away from zero",
        "          1.10011001100110011001100|1|10011… × 2^−4"}},
      {"16777217",
       "C",
       {"exponent  151 − 127 = 24, so the float is 1.00000000000000000000000 × 2^24",
        "          extended to float: exactly half: to even, toward zero",
        "          1.00000000000000000000000|1|0 × 2^24"}},
      {"0.00032", "C", {"binary    0.(000000000001010011111000101101… repeats every 2500 bits)"}},
      {"1e-45",
       "C",
       {"float     0.00000000000000000000000000000…586060148663818836212158203125 (150 digits)",
        "exponent  0: no leading 1, and the exponent of 1, 1 − 127 = −126, so the float is "
        "0.00000000000000000000001 × 2^−126",
        "          0.|1|01101… × 2^−149"}},
      {"0,5", "C", {R"(why       the decimal separator here is ".", not ",")"}},
      {many_digits,
       "C",
       {"why       its digits, read as one number, pass the extended format's range (about 1.19e4932)"}},
      {"4e38", "C", {"why       it rounds beyond the largest float, 340282346638528859811704183484516925440"}},
      {"-1",
       "C",
       {"why       the loop runs only while the remainder is above 0, so an entry of 0 or less gives no digits"}},
      {"1e38", "C", {"why       a group of 10^15 or more is written with 15 significant digits"}},
      {"0,1",
       kCommaLocale,
       {"двоичное     0,0(0011)", "             расширенное в одинарное: защитный бит 1, дальше есть биты: от нуля"}},
  };
  for (const auto& c : cases) {
    // Cut to 20 characters for the sake of the entry with 5001 digits.
    SCOPED_TRACE(c.entry.substr(0, 20) + " under " + c.locale);
    // The "--" lets any row hold a text that starts with "-" without its being taken for an
    // option.
    const Result r = RunCli({"--explain", "--", c.entry}, "", c.locale);
    // The newlines on both sides make it a match of whole lines, so a line that merely begins or
    // ends with the text does not count. The explanation's first line has no newline before it and
    // so cannot be listed in the table.
    for (const std::string& line : c.lines) EXPECT_NE(r.out.find("\n" + line + "\n"), std::string::npos) << r.out;
  }
}

// The entry's line and a refusal's quote the entry, and say why, whether it
// came whole or, longer than a read block, in pieces; JSON keeps its own
// escapes.
TEST_F(CliTest, FactsForPeopleQuoteTheEntry) {
  // Follows each refused entry below. The separator in it is that of the locale, so it fits the
  // runs under kCommaNumbers.
  const std::string why =
      "why       a number here is digits with at most one \",\", an optional sign, an exponent after E, and "
      "spaces around\n";
  // Given as an argument, the final newline belongs to the entry and must be quoted; on standard
  // input it would have ended the line.
  const Result whole = RunCli({"--explain", "\x1b]0;x\x07\n"}, "", kCommaNumbers);
  EXPECT_EQ(whole.out,
            "entry     \\033]0;x\\a\\n\n"
            "failure   '\\033]0;x\\a\\n' is not a valid floating point value.\n" +
                why + "\n");
  EXPECT_EQ(whole.status, 1);

  const std::string spaces(1'500'000, ' ');
  // The tab in front makes this no number. The "\r\n" is the line end and must not appear in
  // either quote.
  const Result pieces = RunCli({"--explain"}, "\t\xff" + spaces + "\xd0\xb6\r\n", kCommaNumbers);
  // The entry's line shows the whole entry, the failure just 1000 bytes from each end: a tab, \xff
  // and 998 spaces, then 998 spaces and a two-byte letter. substr(7) drops "error: ", which the
  // facts leave out.
  EXPECT_TRUE(pieces.out ==
              "entry     \\t\\377" + spaces + "\xd0\xb6\n" + "failure   " +
                  Refused(Shortened("\\t\\377" + std::string(998, ' '), std::string(998, ' ') + "\xd0\xb6")).substr(7) +
                  "\n" + why + "\n")
      << pieces.out.substr(0, 80) << " … " << pieces.out.substr(pieces.out.size() - 80);
  EXPECT_EQ(pieces.status, 1);
  // In JSON the tab becomes \t and the invalid byte U+FFFD, the three bytes ef bf bd here, where
  // the text for people writes \377.
  const Result json = RunCli({"--json"}, "\t\xff" + spaces + "\r\n", kCommaLocale);
  EXPECT_TRUE(json.out.starts_with("{\"entry\":\"\\t\xef\xbf\xbd   ")) << json.out.substr(0, 80);
}

// With -b 2 the explanation still lists the labels of all three bases; the option chooses the base
// whose steps are written out.
TEST_F(CliTest, ExplainsWithTheStepsOfOneBase) {
  const Result r = RunCli({"--explain", "-b", "2", "0,625", "abc"}, "", kCommaNumbers);
  EXPECT_EQ(r.status, 1);
  // Compared in full, columns and blank lines included: one blank line ends each entry's
  // explanation, the refused one's too. The steps stop once the product leaves no fraction, here
  // at 0,5 × 2 = 1.
  EXPECT_EQ(r.out,
            "entry     0,625\n"
            "extended  0,625\n"
            "float     0,625\n"
            "bits      0x3f200000 = 0 | 01111110 | 01000000000000000000000 (sign | exponent | fraction)\n"
            "hex       0x1.4p-1\n"
            "exponent  126 − 127 = −1, so the float is 1,01000000000000000000000 × 2^−1\n"
            "class     normal\n"
            "shortest  0,625\n"
            "error     0 (exact)\n"
            "below     0,624999940395355224609375\n"
            "above     0,625000059604644775390625\n"
            "direct    0x3f200000, the same float\n"
            "binary    0,101\n"
            "rounding  entry to extended: guard 0, nothing follows: exact\n"
            "          1,010000000000000000000000000000000000000000000000000000000000000|0|0 × 2^−1\n"
            "          extended to float: guard 0, nothing follows: exact\n"
            "          1,01000000000000000000000|0|0 × 2^−1\n"
            "          entry to float: guard 0, nothing follows: exact\n"
            "          1,01000000000000000000000|0|0 × 2^−1\n"
            "base 2    0. 101\n"
            "base 8    0. 5\n"
            "base 16   0. 10\n"
            "          steps in base 2: 3 steps, each multiplies the remainder by 2, writes the integral part and "
            "keeps the fraction\n"
            "          step  remainder  product  group\n"
            "             1  0,625      1,25     1\n"
            "             2  0,25       0,5      0\n"
            "             3  0,5        1        1\n"
            "\n"
            "entry     abc\n"
            "failure   'abc' is not a valid floating point value.\n"
            "why       a number here is digits with at most one \",\", an optional sign, an exponent after E, and "
            "spaces around\n"
            "\n");

  // The error relative and in ulps, and the sentence on double rounding.
  const Result tie = RunCli({"--explain", "0,50000002980232238769531250000001"}, "", kCommaNumbers);
  // The entry is 0,5 + 2^−25 + 10^−32. Floats just above 0,5 are 2^−24 apart, so the result 0,5
  // lies half a step below the entry, and the error, float minus entry, is negative.
  EXPECT_NE(tie.out.find("error     −0,00000002980232238769531250000001 (relative −5,96e−8, −0,5 of a step, 2^−24)\n"),
            std::string::npos)
      << tie.out;
  // The extended format is too coarse for the 10^−32, so it holds 0,5 + 2^−25, an exact tie, which
  // goes to the even 0x3f000000. Rounded straight to float, the small excess is still there and
  // tips the result up to 0x3f000001.
  EXPECT_NE(tie.out.find("direct    0x3f000001 = 0,500000059604644775390625\n"
                         "          Double rounding: rounded once, straight to single precision, the entry would "
                         "give 0x3f000001. Read to the extended format first, it became 0,5000000298023223876953125, "
                         "exactly halfway between 0x3f000000 and 0x3f000001, and the tie went to the even one, "
                         "0x3f000000.\n"),
            std::string::npos)
      << tie.out;

  // 149 steps: the first eight, the count, the last four.
  const Result longest = RunCli({"--explain", "-b", "2", "1.4e-45"}, "", "C");
  const std::size_t table = longest.out.find("steps in base 2: 149 steps");
  // The position is used as a starting point below, so the test stops here if the heading is
  // missing.
  ASSERT_NE(table, std::string::npos) << longest.out;
  // Collects the first word of each row of the table: the column heading, the step numbers and the
  // mark for the steps left out.
  std::vector<std::string> numbers;
  // Starts on the line after the heading sentence and moves on one line per round.
  for (std::size_t at = longest.out.find('\n', table) + 1; at < longest.out.size();) {
    const std::size_t end = longest.out.find('\n', at);
    const std::string row = longest.out.substr(at, end - at);
    at = end + 1;
    // The blank line that closes an entry's explanation also ends the table.
    if (row.empty()) break;
    // The step numbers are aligned to the right, so the spaces in front vary with their width and
    // are skipped.
    const std::size_t first = row.find_first_not_of(' ');
    numbers.push_back(row.substr(first, row.find(' ', first) - first));
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"step", "1", "2", "3", "4", "5", "6", "7", "8", "…", "146", "147", "148",
                                               "149"}));
  // 149 steps less the 8 first and the 4 last leave 137.
  EXPECT_NE(longest.out.find("…  137 more steps\n"), std::string::npos);
}
