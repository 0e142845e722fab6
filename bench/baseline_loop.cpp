// The least a converter of typical entries must do, for cli_throughput.sh
// to measure fracbase-cli against: strtold, the float loop and the digit
// writing, with no validation, no overflow checks and no error messages.
// Reads and writes like the CLI: 1 MiB blocks in, 256 KiB pieces out.
// Lines must be shorter than a block.
//   baseline_loop BASE < entries > answers
#include <unistd.h>

#include <charconv>
#include <cmath>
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
  const float base = argc > 1 ? static_cast<float>(std::atoi(argv[1])) : 2.0f;
  constexpr std::size_t kBlock = 1 << 20;
  constexpr std::size_t kFlush = std::size_t{256} * 1024;
  // One spare byte for the NUL that ends the last line when it has no "\n".
  std::unique_ptr<char[]> buffer(new char[kBlock + 1]);
  std::string out;
  out.reserve(kFlush + kFlush / 4);
  std::size_t kept = 0;  // the start of a line left from the previous block
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer.get() + kept, kBlock - kept);
    if (n < 0) return 1;
    const std::size_t filled = kept + static_cast<std::size_t>(n);
    char* line = buffer.get();
    char* const end = line + filled;
    for (;;) {
      char* newline = static_cast<char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
      if (newline == nullptr) {
        if (n > 0 || line == end) break;
        newline = end;  // the last line, without "\n"
      }
      *newline = '\0';
      float remainder = static_cast<float>(std::strtold(line, nullptr));
      out += "0. ";
      while (remainder > 0.0f) {
        const float scaled = static_cast<float>(static_cast<long double>(remainder) * base);
        const float whole = std::trunc(scaled);
        remainder = scaled - whole;
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long long>(whole));
        out.append(digits, written.ptr);
      }
      out += '\n';
      if (out.size() >= kFlush) {
        WriteAll(out);
        out.clear();
      }
      line = newline == end ? end : newline + 1;
    }
    if (n == 0) break;
    kept = static_cast<std::size_t>(end - line);
    if (kept == kBlock) return 1;
    std::memmove(buffer.get(), line, kept);
  }
  WriteAll(out);
  return 0;
}
