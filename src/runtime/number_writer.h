#pragma once

#include <string>

namespace fracbase {

// Appends x in the general format with 15 significant digits.
// The digits come in two stages: |x| is scaled by a power of ten in extended
// precision and rounded (ties to even) to an 18-digit integer; of those digits
// the first 15 are kept, rounding half up on the 16th; trailing zeros go.
// Fixed form when the number of digits before the point is between -3 and 15
// (UseFixed), scientific otherwise:
//   0 -> "0"   7 -> "7"   0.05 -> "0,05"   123456789012345 -> "123456789012345"
//   1e15 -> "1E15"   0.00001 -> "1E-5"   -2.5e-7 -> "-2,5E-7"
//   1130779979251344998400 -> "1,13077997925135E21" (the first stage rounds
//   ...134499.84 up to ...134500, the second then carries)
void AppendFloatText(std::string& out, long double x, char separator);

// AppendFloatText into a new string with DecimalSeparator.
std::string FloatToStr(long double x);

}  // namespace fracbase
