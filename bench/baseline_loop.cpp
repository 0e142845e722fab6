// The least a converter of typical entries must do, for cli_throughput.sh
// to measure fracbase-cli against: strtold, the float loop and the digit
// writing, with no validation, no overflow checks and no error messages.
// Reads and writes as the CLI does (line_blocks.h).
//   baseline_loop BASE < entries > answers
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "line_blocks.h"

int main(int argc, char** argv) {
  const float base = argc > 1 ? static_cast<float>(std::atoi(argv[1])) : 2.0f;
  return fracbase::bench::AnswerLines([base](std::string_view entry, std::string& out) {
    float remainder = static_cast<float>(std::strtold(entry.data(), nullptr));
    out += "0. ";
    while (remainder > 0.0f) {
      const float scaled = static_cast<float>(static_cast<long double>(remainder) * base);
      const float whole = std::trunc(scaled);
      remainder = scaled - whole;
      char digits[24];
      const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long long>(whole));
      out.append(digits, written.ptr);
    }
    out += '\n';
  });
}
