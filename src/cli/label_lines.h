#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "cli/output_buffer.h"

namespace fracbase::cli {

// The answers of fracbase-cli -b BASE to lines of standard input, a block
// at a time: the typical entry ("0" and the separator, or the separator
// alone, then 1 to 8 digits; ReadTypicalEntry) read and written without
// the grammar, the string appends or a call per line, every other line as
// AppendAnswers answers it. The same bytes either way.
class LabelLines {
 public:
  // separator is the reader's; base 2, 8 or 16.
  LabelLines(char separator, float base);

  // Appends the answers to lines: whole lines, each ending in "\n" (less one
  // "\r" before it, as LineReader reads them), followed by
  // LineReader::kPadding readable bytes. Returns false when any entry
  // failed; a write error stops it early, and out.error() tells.
  bool Answer(std::string_view lines, OutputBuffer& out);

 private:
  // Out of line, so that the loop's state has the registers to itself.
  template <int kBits>
  [[gnu::hot, gnu::noinline]] bool AnswerIn(std::string_view lines, OutputBuffer& out);

  char separator_;
  float base_;
  bool fast_;  // the typical entry reads alike by the grammar with this separator
  std::unique_ptr<char[]> answers_;
  std::string other_;  // the answer to a line off the fast path
};

}  // namespace fracbase::cli
