#pragma once

#include <cstdint>
#include <string_view>

namespace fracbase {

// A decimal number as the grammar found it, before any rounding.
// Value: (-1)^negative * <integral digits><fraction digits> * 10^(exponent - fraction.size()).
struct DecimalText {
  bool negative = false;
  std::string_view integral;  // digits before the separator, possibly empty
  std::string_view fraction;  // digits after the separator, possibly empty
  int exponent = 0;           // |exponent| <= 4999 by the 500 rule
};

// Splits text into its parts, or returns false when the text is not of the
// accepted form (in this order):
//   spaces (byte 32 only) | optional + or - | digits | optional separator and
//   digits (digits and separator together at least one byte) | optional E or e,
//   optional sign, digits (taken only while the exponent read so far is below
//   500; none at all reads as 0) | spaces | end.
//
//   text (separator ",")   result
//   "0,625"               0.625
//   "  -1,5e3  "          -1500
//   ","                   0
//   "1e"                  1
//   "1e0499"              1e499
//   "1e5000"              refused: the last 0 is left over
//   "\t1", "0.5", "", "+", "1 000", "0x1", "INF"   refused
bool ParseDecimal(std::string_view text, char separator, DecimalText& out);

enum class ReadStatus : std::uint8_t { Ok, Invalid };

struct ReadResult {
  ReadStatus status = ReadStatus::Invalid;
  long double value = 0;
};

// The value of a parsed number (digits only in integral and fraction,
// |exponent| <= 4999, as ParseDecimal gives it), correctly rounded (to nearest, ties to even)
// to the 64-bit-significand extended format. Invalid when the integer formed
// by all its digits, or the value itself, is beyond the extended range;
// values too small for it round to a subnormal or zero. Leaves the caller's
// floating-point environment (modes and flags) as it was.
ReadResult DecimalToExtended(const DecimalText& number);

// ParseDecimal then DecimalToExtended. Never throws.
ReadResult ReadNumber(std::string_view text, char separator);

// ReadNumber with DecimalSeparator; throws EConvertError with
// NotAFloatMessage(text) for a refused text.
long double StrToFloat(std::string_view text);

}  // namespace fracbase
