#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fracbase::cli {

enum class Action { Convert, Help, Version, UsageError };

struct Options {
  Action action = Action::Convert;
  float base = 0;  // 2, 8 or 16; 0 for all three
  std::vector<std::string_view> entries;
  std::string error;  // what was wrong, for UsageError
};

// fracbase-cli [-b 2|8|16] [--] [ENTRY...]. Options end at "--" or at the
// first entry. An argument that starts with "-" is an option only when a
// letter or a second "-" follows, so negative numbers ("-0,5", "-,5") are
// entries without a "--".
Options ParseArguments(int argc, const char* const* argv);

std::string UsageText(char separator);

// Appends the answer lines for one entry: with a base, the label text or
// "error: " and the text of the error box; with none, one such line for each
// base, led by its button caption and ": ". Returns false when any failed.
// Throws nothing but std::bad_alloc.
bool AppendAnswers(std::string& out, std::string_view entry, char separator, float base);

// The whole program on the standard streams; returns the exit status.
int Run(int argc, const char* const* argv);

}  // namespace fracbase::cli
