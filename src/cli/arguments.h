#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "facts/format_entry.h"

namespace fracbase::cli {

enum class Action { Convert, Help, Version, UsageError };

// What is written for an entry: the labels, the facts as JSON Lines, or the
// facts for people.
enum class Output { Labels, Json, Explain };

struct Options {
  Action action = Action::Convert;
  float base = 0;  // 2, 8 or 16; 0 for all three
  Output output = Output::Labels;
  bool bits = false;  // entries are float bit patterns (--bits)
  // Set by any of --format, --via and --overflow: the answers are then those
  // of path, the JSON its own object. Without them, binary32 through x87 as
  // the window reads, and every output as it always was.
  bool formatted = false;
  FormatPath path = WindowPath();
  std::vector<std::string_view> entries;
  std::string error;  // what was wrong, for UsageError
};

// fracbase-cli [OPTION]... [ENTRY]..., by the conventions of GNU tools:
// options anywhere before "--", short ones clustered ("-b16"), long ones
// with "=" or the next argument for their value and by any prefix that no
// other long name shares ("--bas=2"); the first of --help, --version or a
// usage error ends the parse. Before "--", an argument that starts with "-"
// is an option unless it is "-" alone or a digit, the separator, "." or ","
// follows, so negative numbers ("-0,5", "-,5") are entries without a "--".
//   -b 2 0,5   0,5 -b2   --base=2 0,5   --base 2 -- 0,5   entry 0,5, base 2
//   -x         usage error "invalid option -- 'x'"
//   --=2       usage error "option '--=2' is ambiguous; possibilities: '--base' ..."
//   --json --explain   usage error: one output at a time
//   -f half --via binary32   binary16 through binary32
//   --format binary32 --via half   usage error: a path must be wider
Options ParseArguments(int argc, const char* const* argv, char separator);

}  // namespace fracbase::cli
