#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "cli/output_buffer.h"
#include "facts/format_entry.h"

namespace fracbase::cli {

// The answers of fracbase-cli -b BASE to lines of standard input, a block
// at a time: the typical entry ("0" and the separator, or the separator
// alone, then 1 to 8 digits; ReadTypicalEntry) read and written without
// the grammar, the string appends or a call per line, every other line as
// AppendAnswers answers it. The same bytes either way.
class LabelBatch {
 public:
  // Whether the typical entry reads alike by the grammar with separator:
  // the locales' own two are used by no other part of it.
  static bool Takes(char separator) { return separator == '.' || separator == ','; }

  // separator, one that Takes, is the reader's; base 2, 8 or 16.
  LabelBatch(char separator, float base);
  // The same in a format on a path (--format, --via): every other line as
  // AppendFormatAnswers answers it. path must outlive the batch.
  LabelBatch(char separator, float base, const FormatPath& path);

  // Appends the answers to lines: whole lines, each ending in "\n" (less one
  // "\r" before it, as LineReader reads them), followed by
  // LineReader::kPadding readable bytes. Returns false when any entry
  // failed; a write error stops it early, and out.error() tells. Leaves the
  // floating-point environment as it found it.
  bool Answer(std::string_view lines, OutputBuffer& out);

 private:
  // Out of line, so that the loop's state has the registers to itself.
  template <int kBits>
  [[gnu::hot, gnu::noinline]] bool AnswerIn(std::string_view lines, OutputBuffer& out);

  // The loop for a format's labels, the format's fields constants.
  template <int kBits, int kPrecision, int kExponentBits, bool kIntegerBit>
  [[gnu::hot, gnu::noinline]] bool AnswerInFormat(std::string_view lines, OutputBuffer& out);
  template <int kBits>
  bool AnswerInFormat(std::string_view lines, OutputBuffer& out);

  // A line off the fast path: its answer put at p, or written before the
  // answers up to p when there is no room. Returns the new end of the
  // answers, or nullptr after a write error.
  [[gnu::noinline]] char* AnswerOther(std::string_view line, char* p, OutputBuffer& out, bool& converted);

  char separator_;
  float base_;
  const FormatPath* path_ = nullptr;
  std::unique_ptr<char[]> answers_;
  std::string other_;
};

}  // namespace fracbase::cli
