// The I/O floor of fracbase-cli: what reading its input and writing answers
// of the same size costs, converting nothing. Reads and splits its input as
// the CLI does (line_blocks.h), and for each line writes a dummy answer
// ("0. 111...1" and "\n") so that LINES lines give exactly BYTES bytes.
// cli_throughput.sh takes BYTES and LINES from the CLI's own output.
//   io_floor BYTES LINES < entries > answers
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "line_blocks.h"

namespace {

class DummyAnswers {
 public:
  DummyAnswers(std::uint64_t bytes, std::uint64_t lines) : bytes_(bytes), lines_(lines) {}

  // Out of line, as the CLI's answer to a line is: the floor keeps the cost
  // of a call for each line.
  [[gnu::noinline]] void operator()(std::string_view /*entry*/, std::string& out) {
    ++line_;
    // Line i ends at byte i * BYTES / LINES.
    const std::uint64_t end = static_cast<std::uint64_t>((static_cast<unsigned __int128>(line_) * bytes_) / lines_);
    const std::size_t size = end > written_ ? static_cast<std::size_t>(end - written_) : 1;
    out.append(filler_, 0, std::min(size - 1, filler_.size()));
    out += '\n';
    written_ += size;
  }

 private:
  const std::uint64_t bytes_;
  const std::uint64_t lines_;
  const std::string filler_ = "0. " + std::string(1000, '1');
  std::uint64_t line_ = 0;
  std::uint64_t written_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::uint64_t bytes = std::strtoull(argv[1], nullptr, 10);
  const std::uint64_t lines = std::strtoull(argv[2], nullptr, 10);
  if (lines == 0) return 2;
  DummyAnswers answer(bytes, lines);
  return fracbase::bench::AnswerLines(answer);
}
