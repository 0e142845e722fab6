#pragma once

#include <string>
#include <string_view>

#include "cli/output_buffer.h"
#include "facts/explain.h"

namespace fracbase::cli {

// text as a JSON string: quoted and escaped (Escaping::Json).
void AppendJsonString(std::string& out, std::string_view text);

// One JSON object and "\n" for the entry (JSON Lines): entry and failure for
// an entry that does not read, else entry, extended, float, bits, class,
// shortest, error, below, above, direct, double_rounding, labels, failures.
// Values are written with ".", the labels as the window shows them. A long
// value goes out in pieces as it is written.
void AppendJsonFacts(OutputBuffer& out, std::string_view entry, const EntryFacts& facts);

// The same after {"entry":"…" has been written, the entry escaped by
// Escaping::Json: the rest of the object.
void AppendJsonFactsAfterEntry(OutputBuffer& out, const EntryFacts& facts);

}  // namespace fracbase::cli
