#pragma once

#include <string>
#include <string_view>

#include "cli/output_buffer.h"
#include "facts/explain.h"
#include "facts/format_entry.h"
#include "runtime/shortened_text.h"

namespace fracbase::cli {

// The facts for people in English (WriteExplanation), with the steps of
// steps_base (2, 8 or 16; 0 for none), a long expansion shortened to its
// first and last steps, the entry quoted (Escaping::C) in its line and in a
// refusal's. A long value goes out in pieces as it is written.
void AppendExplanation(OutputBuffer& out, std::string_view entry, const EntryFacts& facts, char separator,
                       int steps_base);

// The same in two parts, for an entry written as it comes: the name of the
// entry's line, and after the entry (quoted) and its "\n", the rest; entry
// is what a refusal's message shows of it.
void AppendExplanationEntryName(OutputBuffer& out);
void AppendExplanationAfterEntry(OutputBuffer& out, const EntryFacts& facts, const KeptEnds& entry, char separator,
                                 int steps_base);

// The same for an entry in any format, on its path; the entry's name is
// padded as the path's rows are.
void AppendExplanationEntryName(OutputBuffer& out, const FormatPath& path);
void AppendExplanation(OutputBuffer& out, std::string_view entry, const FormatFacts& facts, char separator,
                       int steps_base);
void AppendExplanationAfterEntry(OutputBuffer& out, const FormatFacts& facts, const KeptEnds& entry, char separator,
                                 int steps_base);

}  // namespace fracbase::cli
