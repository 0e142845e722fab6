#pragma once

// What convert.cpp keeps to itself: the loop's state and the loop, reached
// only through convert.h by the window, the converter and the facts; here
// for the tests that look inside.

#include <string>
#include <string_view>

namespace fracbase {

// Shared by every conversion of the run, with DigitText; only the UI thread
// touches them.
extern float Remainder;  // the part of the number not yet expanded
extern float Scaled;     // Remainder times the base, in the current step

// The digit loop alone: while remainder > 0, scaled := remainder * base
// (rounded to single precision), remainder := Frac(scaled), and Int(scaled)
// is appended to digit_text in decimal, after prefix. base is 2, 8 or 16.
// Returns false, with remainder and scaled as that step found them, when a
// product is beyond the float range. What runs gives the same groups in two
// cases, each with its proof in convert.cpp: one turn while remainder >= 1,
// then the bits of a remainder below 1 read a group at a time; the literal
// loop, ExpansionSteps, checks it where assertions are active.
bool ExpandFraction(float& remainder, float& scaled, std::string& digit_text, float base, char separator,
                    std::string_view prefix = {});

}  // namespace fracbase
