#pragma once

#include <string>
#include <string_view>

#include "cli/output_buffer.h"
#include "conversion/explain.h"

namespace fracbase::cli {

// The facts for people: a few lines, each a name and the value, values with
// the separator, then an empty line. With steps_base (2, 8 or 16; 0 for none)
// also the steps of that base's expansion as a table, a long one shortened to
// its first and last steps. A long value goes out in pieces as it is written.
//   entry     0,625
//   extended  0,625
//   float     0,625
//   bits      0x3f200000 = 0 | 01111110 | 01000000000000000000000
//   ...
void AppendExplanation(OutputBuffer& out, std::string_view entry, const EntryFacts& facts, char separator,
                       int steps_base);

}  // namespace fracbase::cli
