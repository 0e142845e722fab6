// The I/O floor of fracbase-cli: what reading its input and writing answers
// of the same size costs, converting nothing. Reads standard input in 1 MiB
// blocks and splits it into lines as the CLI does, and for each line writes a
// dummy answer ("0. 111...1" and "\n") so that LINES lines give exactly BYTES
// bytes, in 256 KiB pieces. cli_throughput.sh takes BYTES and LINES from the
// CLI's own output.
//   io_floor BYTES LINES < entries > answers
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

void WriteAll(const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, data, left);
    if (n <= 0) std::exit(1);
    data += n;
    left -= static_cast<std::size_t>(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::uint64_t bytes = std::strtoull(argv[1], nullptr, 10);
  const std::uint64_t lines = std::strtoull(argv[2], nullptr, 10);
  if (lines == 0) return 2;
  constexpr std::size_t kBlock = 1 << 20;
  constexpr std::size_t kFlush = std::size_t{256} * 1024;
  std::unique_ptr<char[]> block(new char[kBlock]);
  const std::string filler = "0. " + std::string(1000, '1');
  std::string out;
  out.reserve(kFlush + kFlush / 4);
  std::string pending;  // the start of a line that runs past a block
  std::uint64_t line = 0;
  std::uint64_t written = 0;
  const auto answer = [&] {
    ++line;
    // Line i ends at byte i * BYTES / LINES.
    const std::uint64_t end = static_cast<std::uint64_t>((static_cast<unsigned __int128>(line) * bytes) / lines);
    const std::size_t size = end > written ? static_cast<std::size_t>(end - written) : 1;
    out.append(filler, 0, std::min(size - 1, filler.size()));
    out += '\n';
    written += size;
    if (out.size() >= kFlush) {
      WriteAll(out);
      out.clear();
    }
  };
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, block.get(), kBlock);
    if (n < 0) return 1;
    if (n == 0) break;
    const char* pos = block.get();
    const char* const end = pos + n;
    while (const auto* newline =
               static_cast<const char*>(std::memchr(pos, '\n', static_cast<std::size_t>(end - pos)))) {
      if (!pending.empty()) {
        pending.append(pos, newline);  // as the CLI joins a line across blocks
        pending.clear();
      }
      answer();
      pos = newline + 1;
    }
    pending.append(pos, end);
  }
  if (!pending.empty()) answer();
  WriteAll(out);
  return 0;
}
