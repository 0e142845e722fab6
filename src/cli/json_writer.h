#pragma once

#include <string>
#include <string_view>

#include "cli/output_buffer.h"
#include "facts/explain.h"
#include "facts/format_entry.h"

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

// The object of an entry in a format on a path (--format, --via,
// --overflow): entry and failure for an entry refused, else entry, format,
// via, intermediate, float, bits, class, shortest, error, below, above,
// direct, double_rounding, overflow, hex, binary, roundings, labels,
// failures; null where a value is not (no path, a value not finite).
void AppendJsonFacts(OutputBuffer& out, std::string_view entry, const FormatFacts& facts);
void AppendJsonFactsAfterEntry(OutputBuffer& out, const FormatFacts& facts);

}  // namespace fracbase::cli
