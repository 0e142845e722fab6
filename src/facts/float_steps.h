#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "facts/exact_decimal.h"
#include "facts/explain.h"
#include "facts/explanation_words.h"
#include "facts/formats.h"
#include "facts/picture_facts.h"

namespace fracbase {

// The float one step up or down from the one with these bits, in the order
// of the bit patterns: ... -2^-149, -0, +0, 2^-149 ... (both zeros are
// visited, as they are two floats). None past the largest float either way,
// and from a NaN; an infinity steps back to the largest float.
//   0x00000000 -> next 0x00000001, previous 0x80000000
//   0x7f7fffff -> next none        0x7f800000 -> previous 0x7f7fffff
std::optional<std::uint32_t> NextFloatBits(std::uint32_t bits);
std::optional<std::uint32_t> PreviousFloatBits(std::uint32_t bits);

// The same steps in any format: through both zeros, an infinity back to the
// largest finite value, none from a NaN or past the largest; E4M3's NaNs are
// never reached, its largest finite value being 448.
//   binary16: next 0x7bff none, previous 0x7c00 0x7bff, previous 0x0000 0x8000
//   e4m3: next 0x7d 0x7e, next 0x7e none
std::optional<FloatBits> NextPattern(FloatBits bits, const FloatFormat& format);
std::optional<FloatBits> PreviousPattern(FloatBits bits, const FloatFormat& format);

// A value's distance from the float of the facts, in the float's steps
// (units in its last place, 2^last_place): to three significant digits, and
// whether those are the exact distance.
//   0.1 typed: the entry -0.2 (exact), the extended value -0.2 (not exact)
struct StepDistance {
  Approximation steps;
  std::string text;  // of the magnitude, with the separator: "0.2"
  bool exact = true;
  int sign = 0;  // -1 below the float, 0 on it, 1 above
};
StepDistance DistanceInSteps(const ExactDecimal& value, const EntryFacts& facts, char separator);
StepDistance DistanceInSteps(const ExactDecimal& value, const PictureFacts& facts, char separator);
// The distance as a number with its sign, to draw to scale: -0.2 as above.
double StepsAsNumber(const StepDistance& distance);

// The entry's exact value: the float less the error.
ExactDecimal EntryValue(const EntryFacts& facts);

// 2^exponent and its value, exact where three significant digits hold it,
// else to three of them; minus signs U+2212, the separator given:
//   -27 -> "2^−27 ≈ 7.45 × 10^−9"   -1 -> "2^−1 = 0.5"   104 -> "2^104 ≈ 2.03 × 10^31"
std::string PowerOfTwoValue(std::int64_t exponent, char separator);

// What the number line shows of the facts of a float (no failure): the
// float and its finite neighbours as ticks, each named and given its
// shortest decimal; the entry and the extended value as marks labelled with
// their distance in steps; the size of a step.
//   0.1: ticks at -1, 0, 1: "previous float" "0.099999994", "float" "0.1",
//        "next float" "0.10000001"; marks "entry −0.2", "extended ≈ −0.2";
//        "1 step = 2^−27 ≈ 7.45 × 10^−9"
//   0.5: ticks at -0.5, 0, 1; marks "entry = float", "extended = float"
struct NumberLineTick {
  double at = 0;  // in steps from the float
  std::string name;
  std::string value;
};
struct NumberLineMark {
  StepDistance distance;
  std::string label;
};
struct NumberLine {
  std::vector<NumberLineTick> ticks;  // left to right
  NumberLineMark entry;
  // The value on the way, named after its format ("binary64 +0.3"); none
  // shown for one rounding.
  NumberLineMark extended;
  bool extended_shown = true;
  std::string step;
};
NumberLine NumberLineOf(const EntryFacts& facts, char separator, const ExplanationWords& words);
NumberLine NumberLineOf(const PictureFacts& facts, char separator, const ExplanationWords& words);

}  // namespace fracbase
