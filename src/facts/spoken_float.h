#pragma once

#include <cstdint>
#include <string>

#include "facts/explain.h"
#include "facts/explanation_words.h"
#include "facts/format_entry.h"

namespace fracbase {

// What a screen reader is told of a float just touched (a bit toggled, a
// step to its neighbour): its pattern and its shortest decimal with the
// separator; for an infinity or a NaN, why it has no value.
//   0x3dcccccc, ',' -> "0x3dcccccc, 0,099999994"
//   0x7f800000      -> "'0x7f800000' is an infinity, which has no exact value."
std::string SpokenFloat(std::uint32_t bits, const EntryFacts& facts, char separator, const ExplanationWords& words);

// The same in any format: the pattern in its own digits; a value that is
// not finite, its class.
//   0x2e66 in binary16, ',' -> "0x2e66, 0,1"   0x7c00 -> "0x7c00, infinity"
std::string SpokenFloat(const FormatFacts& facts, char separator, const ExplanationWords& words);

}  // namespace fracbase
