// Standard input read a few bytes at a time (short_reads.cpp, preloaded)
// must give the same answers, byte for byte and with the same status, as
// the same input read whole: a line's pieces never change its answer.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/cli_runner.h"

namespace {

using namespace fracbase::cli_test;

// One of each kind of line, in both locales: typical and long entries, each
// reason of refusal, patterns and what only looks like one.
std::vector<std::string> Lines() {
  const std::string ones(3000, '1');
  // clang-format off
  return {
      "0.1", "0,625", "-0.75", "0", "1.5", "1e-45", "4e38",                   // typical, over the float
      "0." + ones, "0," + ones,                                              // long, either separator
      "abc", "", " ", "1 000", "0x1", "+",                                   // not of the form
      "0." + ones + "x",                                                     // long, refused at its end
      std::string(5000, '9'), "1e5000", "1" + std::string(4500, '0') + "e499",  // digits, value beyond
      "\x1b]0;title\x07", "\xc3\xa9", "\xff\xfe", "0.5\rx",                  // bytes that are quoted
      "0x3f000000", "0X3DCCCCCD", "0x00000001", "0x7f800000", "0xffc00001",  // patterns
      "0x3f00000", "0x3f0000000", "0x3f00000g", " 0x3f000000", "0x" + ones,  // and not
      "1e6", "464.0000001", "0x7e", "0x3c00", "0x3ffe8000000000000000",      // past a small format,
      "0x3ffe0000000000000000", "0x7fff",                                   // patterns of others
  };
  // clang-format on
}

// The lines joined; some end in "\r\n", and the input's end is one of
// "\n", nothing, or a lone "\r".
std::string Input(const std::string& end) {
  std::string input;
  const std::vector<std::string> lines = Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    input += lines[i];
    if (i + 1 == lines.size()) break;
    input += i % 3 == 0 ? "\r\n" : "\n";
  }
  return input + end;
}

std::vector<std::string> PiecesEnvironment(const std::string& reads) {
  // The sanitizers' runtime would refuse to come after the preloaded library.
  const char* asan = std::getenv("ASAN_OPTIONS");
  return {"LD_PRELOAD=" FRACBASE_SHORT_READS_PATH, "FRACBASE_TEST_READS=" + reads,
          std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":verify_asan_link_order=0"};
}

const std::vector<std::vector<std::string>> kModes = {
    {},
    {"-b", "2"},
    {"-b", "16"},
    {"--json"},
    {"--explain"},
    {"--explain", "-b", "8"},
    {"--bits"},
    {"--bits", "-b", "2"},
    {"--bits", "--json"},
    {"--bits", "--explain", "-b", "2"},
    {"--format", "binary16"},
    {"--format", "x87", "--json"},
    {"--format", "bfloat16", "--via", "binary32", "-b", "2"},
    {"--overflow", "saturate", "-f", "e4m3", "--explain"},
    {"-f", "binary64", "--via", "binary128", "--explain", "-b", "16"},
    {"--bits", "--format", "e4m3"},
    {"--bits", "-f", "x87", "--json"},
};

TEST(LinesInPieces, AnswerAsWholeInEveryMode) {
  for (const char* locale : {"C", kCommaNumbers}) {
    for (const std::string end : {"\n", "", "\r"}) {
      const std::string input = Input(end);
      for (const std::vector<std::string>& mode : kModes) {
        std::string name = std::string(locale) + " end " + std::to_string(end.size());
        for (const std::string& arg : mode) name += " " + arg;
        SCOPED_TRACE(name);
        const Result whole = RunCli(mode, input, locale);
        ASSERT_EQ(whole.err, "");
        std::vector<std::string> reads = {"random:" + std::to_string(end.size())};
        for (int n = 1; n <= 9; ++n) reads.push_back(std::to_string(n));
        for (const std::string& each : reads) {
          SCOPED_TRACE("reads of " + each);
          const Result pieces = RunCli(mode, input, locale, "", PiecesEnvironment(each));
          EXPECT_EQ(pieces.status, whole.status);
          EXPECT_EQ(pieces.err, "");
          if (pieces.out != whole.out) {
            // Only the first line that differs, for a readable failure.
            std::size_t at = 0;
            while (at < whole.out.size() && at < pieces.out.size() && whole.out[at] == pieces.out[at]) ++at;
            const std::size_t line = whole.out.rfind('\n', at) == std::string::npos ? 0 : whole.out.rfind('\n', at) + 1;
            ADD_FAILURE() << "whole:  " << whole.out.substr(line, 200) << "\npieces: " << pieces.out.substr(line, 200);
          }
        }
      }
    }
  }
}

}  // namespace
