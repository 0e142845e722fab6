#include "facts/hex_float.h"

#include <charconv>

namespace fracbase {

std::string HexText(float f) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, static_cast<double>(f), std::chars_format::hex);
  (void)error;  // a double's shortest hexadecimal form has at most 24 characters
  std::string out(text, end);
  out.insert(out.front() == '-' ? 1 : 0, "0x");
  return out;
}

}  // namespace fracbase
