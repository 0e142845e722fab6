#pragma once

// A failed property aborts, so that libFuzzer keeps the input as a crash.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fracbase::fuzz {

// The bytes with the unprintable ones escaped, a long text cut in the middle
// (the crash file holds it whole).
inline std::string Printable(std::string_view bytes) {
  if (bytes.size() > 300) {
    return Printable(bytes.substr(0, 120)) + " ... (" + std::to_string(bytes.size()) + " bytes) ... " +
           Printable(bytes.substr(bytes.size() - 60));
  }
  std::string text;
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f && c != '\\') {
      text += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", u);
      text += escape;
    }
  }
  return text;
}

[[noreturn]] inline void Fail(std::string_view what, std::string_view input, std::string_view detail) {
  std::fprintf(stderr, "property failed: %.*s\n  input: \"%s\"\n  %.*s\n", static_cast<int>(what.size()), what.data(),
               Printable(input).c_str(), static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void Check(bool holds, std::string_view what, std::string_view input, std::string_view detail = {}) {
  if (!holds) Fail(what, input, detail);
}

}  // namespace fracbase::fuzz
