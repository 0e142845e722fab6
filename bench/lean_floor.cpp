// The lean I/O floor of fracbase-cli: the least any line converter does.
// It reads standard input in 1 MiB blocks, finds each newline with memchr
// and writes, for each line, an answer from a fixed buffer into a raw
// output buffer that goes out in 256 KiB pieces. The answers are q or q + 1
// bytes long (q = BYTES / LINES, spread evenly), so LINES lines give exactly
// BYTES bytes, the size of the CLI's own answers. Unlike io_floor it has no
// call per line, no std::string and no NUL put after each line.
//   lean_floor BYTES LINES < entries > answers
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kInputBlock = std::size_t{1} << 20;
constexpr std::size_t kOutputPiece = std::size_t{256} * 1024;

bool WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::uint64_t bytes = std::strtoull(argv[1], nullptr, 10);
  const std::uint64_t lines = std::strtoull(argv[2], nullptr, 10);
  if (lines == 0 || bytes < lines) return 2;
  const std::uint64_t quotient = bytes / lines;
  const std::uint64_t remainder = bytes % lines;
  if (quotient + 1 > kOutputPiece) return 2;

  // "0. 111…1" and a newline at each of the two lengths.
  std::vector<char> answer(quotient + 1, '1');
  answer[0] = '0';
  if (answer.size() > 1) answer[1] = '.';
  if (answer.size() > 2) answer[2] = ' ';
  std::vector<char> answer_short(answer.begin(), answer.end() - 1);
  answer.back() = '\n';
  answer_short.back() = '\n';

  const std::unique_ptr<char[]> in(new char[kInputBlock]);
  const std::unique_ptr<char[]> out(new char[2 * kOutputPiece]);
  char* const out_begin = out.get();
  char* put = out_begin;
  std::uint64_t error = 0;  // Bresenham's: a long answer whenever it passes lines
  bool in_line = false;
  const auto answer_line = [&] {
    error += remainder;
    const bool long_one = error >= lines;
    if (long_one) error -= lines;
    const std::vector<char>& text = long_one ? answer : answer_short;
    std::memcpy(put, text.data(), text.size());
    put += text.size();
    if (static_cast<std::size_t>(put - out_begin) >= kOutputPiece) {
      if (!WriteAll(out_begin, static_cast<std::size_t>(put - out_begin))) std::exit(1);
      put = out_begin;
    }
  };
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, in.get(), kInputBlock);
    if (n < 0) return 1;
    if (n == 0) break;
    const char* pos = in.get();
    const char* const end = pos + n;
    while (const auto* newline =
               static_cast<const char*>(std::memchr(pos, '\n', static_cast<std::size_t>(end - pos)))) {
      answer_line();
      pos = newline + 1;
    }
    in_line = pos != end;
  }
  if (in_line) answer_line();
  return WriteAll(out_begin, static_cast<std::size_t>(put - out_begin)) ? 0 : 1;
}
