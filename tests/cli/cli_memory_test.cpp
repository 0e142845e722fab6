// Peak resident memory of the real fracbase-cli on huge lines, made on the
// fly and sent through a pipe: about 1 GB in all, so it stands apart from the
// quick tier (label "memory"; it is in the default run).
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "cli/cli_runner.h"

namespace {

using namespace fracbase::cli_test;

// The high-water mark of a running process's resident memory. (The rusage
// of a child is no good here: a child spawned by vfork starts its count
// from the mark of this process.)
long ResidentHighWaterKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string field;
  while (status >> field) {
    if (field == "VmHWM:") {
      long kb = -1;
      status >> kb;
      return kb;
    }
  }
  return -1;
}

// Peak resident memory of the program on one huge line, made on the fly and
// sent through a pipe: taken once the whole line is in, and when it ends
// with "\n", once its answer is out too; then the input ends.
struct HugeLine {
  std::string head;
  char fill;
  std::size_t count;
  std::string tail;
};

long PeakResidentKb(const std::vector<std::string>& args, const HugeLine& line, std::string& out, int& status) {
  int to_cli[2];
  if (::pipe(to_cli) != 0) return -1;
  const std::string out_path = TempPath("huge_out");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_cli[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addclose(&actions, to_cli[0]);
  posix_spawn_file_actions_addclose(&actions, to_cli[1]);
  const pid_t pid = Start(args, "C", actions);
  posix_spawn_file_actions_destroy(&actions);
  ::close(to_cli[0]);
  const auto send = [&](std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(to_cli[1], bytes.data(), bytes.size());
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  };
  const std::string block(1 << 20, line.fill);
  bool sent = send(line.head);
  for (std::size_t left = line.count; sent && left > 0; left -= std::min(left, block.size())) {
    sent = sent && send(std::string_view(block).substr(0, std::min(left, block.size())));
  }
  sent = sent && send(line.tail);
  if (line.tail.ends_with('\n')) {
    // It writes its answers out before it waits for more input.
    for (int wait = 0; wait < 1000 && ReadFile(out_path).empty(); ++wait) ::usleep(10'000);
  }
  const long peak_kb = ResidentHighWaterKb(pid);
  ::close(to_cli[1]);
  EXPECT_TRUE(sent);
  status = Wait(pid);
  out = ReadFile(out_path);
  std::remove(out_path.c_str());
  return peak_kb;
}

// Memory stays bounded whatever the length of a line, in both forms of the
// answer; each answer is the one the whole line gets.
TEST(CliMemory, HugeLinesKeepMemoryBounded) {
  constexpr long kLimitKb = 64L * 1024;
  constexpr std::size_t kMB = 1'000'000;
  const std::string nul(1, '\0');
  // Under C no byte beyond ASCII is printable: an é comes out as escapes;
  // the mark between the ends is ours, "..." where the locale has no "…".
  const auto refused_line = [](const std::string& head, const std::string& tail) {
    return Refused(head + "..." + tail) + "\n";
  };
  const auto all_bases = [](const std::string& answer) {
    return "2 сс: " + answer + "8 сс: " + answer + "16 сс: " + answer;
  };
  std::string nuls;  // 1000 of them, quoted
  for (int i = 0; i < 1000; ++i) nuls += "\\000";
  const std::string nul_answer = refused_line(nuls, nuls);
  const std::string digits_answer = refused_line(std::string(1000, '7'), std::string(1000, '7'));
  const std::string junk_answer = refused_line(std::string(1000, 'x'), std::string(998, 'x') + "\\303\\251");
  const struct {
    const char* name;
    std::vector<std::string> args;
    HugeLine line;
    std::string out;
  } cases[] = {
      {"300 MB of NUL bytes, no newline", {"-b", "2"}, {"", '\0', 300 * kMB, ""}, nul_answer},
      {"300 MB of NUL bytes, all bases", {}, {"", '\0', 300 * kMB, ""}, all_bases(nul_answer)},
      {"100 MB of digits", {"-b", "2"}, {"", '7', 100 * kMB, "\n"}, digits_answer},
      {"100 MB of digits, all bases", {}, {"", '7', 100 * kMB, "\n"}, all_bases(digits_answer)},
      {"100 MB of junk", {"-b", "16"}, {"", 'x', 100 * kMB, "\xc3\xa9\n"}, junk_answer},
      {"100 MB of junk, all bases", {}, {"", 'x', 100 * kMB, "\xc3\xa9\n"}, all_bases(junk_answer)},
      {"100 MB of zeros after the point", {"-b", "2"}, {"0.", '0', 100 * kMB, "1\n"}, "0. \n"},
      {"100 MB of spaces after the number", {"-b", "8"}, {"0.5", ' ', 100 * kMB, "\n"}, "0. 4\n"},
      {"100 MB of zeros after the point, x87", {"-f", "x87", "-b", "2"}, {"0.", '0', 100 * kMB, "1\n"}, "0. \n"},
      {"100 MB of digits, binary16", {"-f", "half"}, {"", '7', 100 * kMB, "\n"}, all_bases(digits_answer)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    int status = -1;
    const long peak_kb = PeakResidentKb(c.args, c.line, out, status);
    EXPECT_EQ(status, c.out.find("error") == std::string::npos ? 0 : 1);
    std::printf("%-36s peak resident memory %6.1f MB\n", c.name, static_cast<double>(peak_kb) / 1024);
    EXPECT_TRUE(out == c.out) << "output of " << out.size() << " bytes begins " << out.substr(0, 80);
    EXPECT_LT(peak_kb, kLimitKb);
  }
}

// The facts too, though they echo the entry whole and may hold a value as
// long as it: both go out as they are written.
TEST(CliMemory, FactsOfHugeLinesKeepMemoryBounded) {
  constexpr long kLimitKb = 64L * 1024;
  constexpr std::size_t kMB = 1'000'000;
  const std::string smallest =
      "0.00000000000000000000000000000000000000000000140129846432481707092372958328991613128026194187651577175706828"
      "388979108268586060148663818836212158203125";
  const std::string tiny = "0." + std::string(100 * kMB, '0') + "1";
  const std::string digits(100 * kMB, '7');
  const struct {
    const char* name;
    std::vector<std::string> args;
    HugeLine line;
    std::string out;
    int status;
  } cases[] = {
      {"--json, 100 MB of zeros after the point",
       {"--json"},
       {"0.", '0', 100 * kMB, "1\n"},
       R"({"entry":")" + tiny +
           R"(","extended":"0","float":"0","bits":"0x00000000","class":"zero","shortest":"0",)"
           R"("error":"-)" +
           tiny + R"(","below":"-)" + smallest + R"(","above":")" + smallest +
           R"(","direct":"0x00000000","double_rounding":false,"hex":"0x0p+0","binary":null,"roundings":[)"
           R"({"from":"entry","to":"extended","kept":0,"guard":0,"sticky":true,"result":"toward_zero"},)"
           R"({"from":"extended","to":"float","kept":0,"guard":0,"sticky":false,"result":"exact"},)"
           R"({"from":"entry","to":"float","kept":0,"guard":0,"sticky":true,"result":"toward_zero"}],)"
           R"("labels":{"2":"0. ","8":"0. ","16":"0. "},"failures":{}})"
           "\n",
       0},
      {"--json, 100 MB of digits",
       {"--json"},
       {"", '7', 100 * kMB, "\n"},
       R"({"entry":")" + digits + R"(","failure":")" +
           Refused(Shortened(digits.substr(0, 1000), digits.substr(0, 1000))).substr(7) + "\"}\n",
       1},
      {"--explain, 100 MB of spaces after the number",
       {"--explain", "-b", "2"},
       {"0.5", ' ', 100 * kMB, "\n"},
       "entry     0.5" + std::string(100 * kMB, ' ') +
           "\n"
           "extended  0.5\nfloat     0.5\n"
           "bits      0x3f000000 = 0 | 01111110 | 00000000000000000000000 (sign | exponent | fraction)\n"
           "hex       0x1p-1\nexponent  126 − 127 = −1, so the float is 1.00000000000000000000000 × 2^−1\n"
           "class     normal\nshortest  0.5\nerror     0 (exact)\nbelow     0.4999999701976776123046875\n"
           "above     0.500000059604644775390625\ndirect    0x3f000000, the same float\nbinary    0.1\n"
           "rounding  entry to extended: guard 0, nothing follows: exact\n"
           "          1.000000000000000000000000000000000000000000000000000000000000000|0|0 × 2^−1\n"
           "          extended to float: guard 0, nothing follows: exact\n"
           "          1.00000000000000000000000|0|0 × 2^−1\n"
           "          entry to float: guard 0, nothing follows: exact\n"
           "          1.00000000000000000000000|0|0 × 2^−1\n"
           "base 2    0. 1\nbase 8    0. 4\nbase 16   0. 8\n"
           "          steps in base 2: 1 step, each multiplies the remainder by 2, writes the integral part and keeps "
           "the fraction\n"
           "          step  remainder  product  group\n"
           "             1  0.5        1        1\n\n",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    int status = -1;
    const long peak_kb = PeakResidentKb(c.args, c.line, out, status);
    EXPECT_EQ(status, c.status);
    std::printf("%-44s peak resident memory %6.1f MB\n", c.name, static_cast<double>(peak_kb) / 1024);
    EXPECT_TRUE(out == c.out) << "output of " << out.size() << " bytes begins " << out.substr(0, 80) << " and ends "
                              << out.substr(out.size() - std::min<std::size_t>(out.size(), 300));
    EXPECT_LT(peak_kb, kLimitKb);
  }
}

}  // namespace
