#pragma once

#include "cli/arguments.h"
#include "cli/line_reader.h"
#include "cli/output_buffer.h"

namespace fracbase::cli {

// The answers to the entries, as options ask (labels, JSON or the facts for
// people; one base or three; bit patterns or decimals), written to out.
// Each returns whether every entry converted; a read or write error ends it
// early, and lines.error() or out.error() tells.

// Each line of lines: the same bytes whether a line comes whole or in pieces.
bool AnswerLines(LineReader& lines, const Options& options, char separator, OutputBuffer& out);

// Each of options.entries.
bool AnswerArguments(const Options& options, char separator, OutputBuffer& out);

}  // namespace fracbase::cli
