#pragma once

#include <string>
#include <string_view>

#include "cli/output_buffer.h"
#include "facts/explain.h"

namespace fracbase::cli {

// text as a JSON string: quoted, valid UTF-8 whatever the bytes (each
// maximal ill-formed subsequence becomes one U+FFFD), '"' and '\' escaped,
// and so are the control characters (C0, DEL, C1): "\n", "\u007f".
void AppendJsonString(std::string& out, std::string_view text);

// A JSON string written as AppendJsonString does, its text given in pieces
// (a line of any length): a UTF-8 character split between two pieces is
// judged whole. The opening quote at once, the closing one by Finish.
class JsonStringWriter {
 public:
  explicit JsonStringWriter(std::string& out);
  void Add(std::string_view piece);
  void Finish();

 private:
  std::string& out_;
  std::string held_;  // the start of a character cut by the end of a piece
};

// One JSON object and "\n" for the entry (JSON Lines): entry and failure for
// an entry that does not read, else entry, extended, float, bits, class,
// shortest, error, below, above, direct, double_rounding, labels, failures.
// Values are written with ".", the labels as the window shows them. A long
// value goes out in pieces as it is written.
void AppendJsonFacts(OutputBuffer& out, std::string_view entry, const EntryFacts& facts);

// The same after {"entry":"…" has been written: the rest of the object.
void AppendJsonFactsAfterEntry(OutputBuffer& out, const EntryFacts& facts);

}  // namespace fracbase::cli
