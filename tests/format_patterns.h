// What the tests of the float formats share: a format by its name, and a
// pattern written in hexadecimal for a readable failure.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "facts/formats.h"

namespace fracbase {

inline const FloatFormat& Named(std::string_view name) {
  const FloatFormat* format = FindFormat(name);
  EXPECT_NE(format, nullptr) << name;
  return format != nullptr ? *format : Formats().front();
}

inline std::string Hex(FloatBits bits) {
  std::string text;
  do {
    text.insert(text.begin(), "0123456789abcdef"[static_cast<unsigned>(bits & 0xf)]);
    bits >>= 4;
  } while (bits != 0);
  return "0x" + text;
}

}  // namespace fracbase
