#pragma once

// The reading and writing of the programs fracbase-cli is measured against,
// done as the CLI does them, so that they differ from it, and from each
// other, only in what they do for each line.

#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace fracbase::bench {

inline constexpr std::size_t kInputBlock = std::size_t{1} << 20;
inline constexpr std::size_t kOutputPiece = std::size_t{256} * 1024;

inline bool WriteAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads standard input in 1 MiB blocks, splits it into lines at "\n" (a
// line that runs past a block joined; bytes after the last "\n" form a last
// line) and calls answer(line, out) for each, where line is followed by a
// NUL in place, for readers such as strtold. out goes to standard output in
// pieces of at least 256 KiB, and the rest at the end. Returns main's
// status: 0, or 1 on a read or write error.
template <typename Answer>
int AnswerLines(Answer&& answer) {
  std::size_t capacity = 0;
  std::unique_ptr<char[]> buffer;
  std::string out;
  out.reserve(kOutputPiece + kOutputPiece / 4);
  std::size_t kept = 0;  // the start of a line, moved to the front of the buffer
  for (;;) {
    // Room for a block after the kept start, and a NUL.
    if (kept + kInputBlock + 1 > capacity) {
      capacity = 2 * kept + kInputBlock + 1;
      std::unique_ptr<char[]> larger(new char[capacity]);
      if (kept > 0) std::memcpy(larger.get(), buffer.get(), kept);
      buffer = std::move(larger);
    }
    const ssize_t n = ::read(STDIN_FILENO, buffer.get() + kept, kInputBlock);
    if (n < 0) return 1;
    char* line = buffer.get();
    char* end = line + kept + n;
    if (n == 0) {
      if (kept == 0) break;
      *end++ = '\n';  // ends the last line, so that one call answers every line
    }
    char* search = line + kept;  // the kept start holds no "\n"
    while (auto* newline = static_cast<char*>(std::memchr(search, '\n', static_cast<std::size_t>(end - search)))) {
      *newline = '\0';
      answer(std::string_view(line, static_cast<std::size_t>(newline - line)), out);
      if (out.size() >= kOutputPiece) {
        if (!WriteAll(out)) return 1;
        out.clear();
      }
      line = newline + 1;
      search = line;
    }
    if (n == 0) break;
    kept = static_cast<std::size_t>(end - line);
    std::memmove(buffer.get(), line, kept);
  }
  return WriteAll(out) ? 0 : 1;
}

}  // namespace fracbase::bench
