#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "facts/formats.h"

namespace fracbase {

// The label a base's button would show for the pattern's value: "0. " and
// the digit groups. binary32 goes through the window's own loop (AppendLabel);
// every other format through the same loop done exactly: multiply by the
// base, write the integral part in decimal, keep the fraction. So below 1 the
// groups are the value's exact expansion, and nothing overflows. A value of
// zero or below gives "0. ", as the loop does. False, and nothing appended,
// when the value is not finite or (binary32) the first product overflows,
// which leaves "0." as the window does.
//   0x2e66 in binary16, base 2 -> "0. 0001100110011"
//   0x3e00 in binary16 (1.5), base 2 -> "0. 3"
bool AppendFormatLabel(std::string& out, FloatBits bits, const FloatFormat& format, int base, char separator);

// The exact loop for a format other than binary32, turn by turn even below
// 1, where AppendFormatLabel reads the groups straight from the bits: what
// that is checked against.
bool AppendFormatLabelLongHand(std::string& out, FloatBits bits, const FloatFormat& format, int base);

// The turns of that exact loop, for the explanation: each remainder as
// significand * 2^exponent, its product the same times the base, and the
// group written. None for a value of zero or below; false when the value is
// not finite. Not for binary32, whose loop is the window's (ExpansionSteps).
//   0x3e00 in binary16 (1.5), base 2: one step, 3 * 2^-1, group "3"
struct ExactStep {
  FloatBits significand = 0;
  std::int64_t exponent = 0;
  std::string group;
};
bool ExactSteps(FloatBits bits, const FloatFormat& format, int base, std::vector<ExactStep>& steps);

}  // namespace fracbase
