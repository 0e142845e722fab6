#pragma once

#include <cstddef>

namespace fracbase {

// Whether c is a byte inside a UTF-8 sequence rather than its first.
constexpr bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

// The bytes of the UTF-8 sequence that c leads; 1 for any other byte.
constexpr std::size_t SequenceLength(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 0xf0 && b < 0xf8) return 4;
  if (b >= 0xe0 && b < 0xf0) return 3;
  if (b >= 0xc0 && b < 0xe0) return 2;
  return 1;
}

}  // namespace fracbase
