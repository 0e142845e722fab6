#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/number_reader.h"
#include "runtime/result_label.h"

namespace fracbase {

// Shared by every conversion of the run; only the UI thread touches them.
extern float Remainder;        // the part of the number not yet expanded
extern float Scaled;           // Remainder times the base, in the current step
extern std::string DigitText;  // " " and the digit groups produced so far

// Reads source with DecimalSeparator and sets label to "0. " followed by the
// digit groups of its fraction in base, each integral part written in decimal.
// Throws EConvertError when source is refused (label unchanged), EOverflow
// when the entry is beyond the single-precision range (label unchanged) or
// the first product is (label "0.").
//   0,625 in base 2 -> "0. 101"      0,75 in base 16 -> "0. 12"
//   1,5 in base 2   -> "0. 3"        -0,5 or 0 in any base -> "0. "
void ConvertToBase(std::string_view source, float base, ResultLabel& label);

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

// The label text that ConvertToBase leaves for an entry whose value in
// single precision is value, appended to out: "0. " and the digit groups, or
// "0." when the first product is beyond the float range (returns false then).
// Every face writes its labels through it.
bool AppendLabel(std::string& out, float value, float base, char separator);

// One turn of the digit loop: the remainder multiplied, the product as stored
// in single precision, and the group appended, FloatToStr(Int(product)).
struct ExpansionStep {
  float remainder = 0;
  float product = 0;
  std::string group;
};

// The digit loop for value as written, one turn at a time: the
// explanation's steps; the groups joined are the label's. Returns false where
// a product is beyond the float range (steps hold those before it).
bool ExpansionSteps(float value, float base, char separator, std::vector<ExpansionStep>& steps);

enum class ConvertFailure : std::uint8_t { None, NotAFloat, Overflow };

// The message of the exception a failure raises.
std::string FailureMessage(ConvertFailure failure, std::string_view source);

// The same steps without exceptions, label or module state, for batches:
// on success appends the label text ("0. " and the groups) to out; on failure
// appends nothing. Never throws.
ConvertFailure ConvertEntry(std::string_view source, float base, char separator, std::string& out);

// ConvertEntry of an entry read already: read is what ReadSingle, or
// ToSingle of an IncrementalReader, gave for it.
ConvertFailure ConvertEntry(const SingleResult& read, float base, char separator, std::string& out);

}  // namespace fracbase
