#pragma once

#include <cstdint>
#include <string>

#include "facts/explain.h"
#include "facts/explanation_words.h"

namespace fracbase {

// What a screen reader is told of a float just touched (a bit toggled, a
// step to its neighbour): its pattern and its shortest decimal with the
// separator; for an infinity or a NaN, why it has no value.
//   0x3dcccccc, ',' -> "0x3dcccccc, 0,099999994"
//   0x7f800000      -> "'0x7f800000' is an infinity, which has no exact value."
std::string SpokenFloat(std::uint32_t bits, const EntryFacts& facts, char separator, const ExplanationWords& words);

}  // namespace fracbase
