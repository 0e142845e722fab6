#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/number_reader.h"
#include "runtime/result_label.h"

namespace fracbase {

// " " and the digit groups produced so far, shared by every conversion of
// the run (with Remainder and Scaled, convert_internal.h); only the UI thread
// touches it, and the window releases it at the end of the run.
extern std::string DigitText;

// Reads source with DecimalSeparator and sets label to "0. " followed by the
// digit groups of its fraction in base, each integral part written in decimal.
// Throws EConvertError when source is refused (label unchanged), EOverflow
// when the entry is beyond the single-precision range (label unchanged) or
// the first product is (label "0.").
//   0,625 in base 2 -> "0. 101"      0,75 in base 16 -> "0. 12"
//   1,5 in base 2   -> "0. 3"        -0,5 or 0 in any base -> "0. "
void ConvertToBase(std::string_view source, float base, ResultLabel& label);

// The label text that ConvertToBase leaves for an entry whose value in
// single precision is value, appended to out: "0. " and the digit groups, or
// "0." when the first product is beyond the float range (returns false then).
// Every face writes its labels through it, but for the converter's batch,
// which writes a typical entry's groups itself (groups_below_one.h).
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

// ConvertEntry of an entry read already: read is what ReadFloat, or
// ToFloat of an IncrementalReader, gave for it.
ConvertFailure ConvertEntry(const FloatResult& read, float base, char separator, std::string& out);

}  // namespace fracbase
