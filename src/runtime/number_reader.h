#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/decimal_grammar.h"
#include "runtime/float_environment.h"

namespace fracbase {

enum class ReadStatus : std::uint8_t { Ok, NotAFloat };

struct ReadResult {
  ReadStatus status = ReadStatus::NotAFloat;
  long double value = 0;
};

// The value of a parsed number (digits only in integral and fraction,
// |exponent| <= 4999, as ParseDecimal gives it), correctly rounded (to
// nearest, ties to even, whatever the caller's rounding mode) to the
// 64-bit-significand extended format. NotAFloat when the integer formed
// by all its digits, or the value itself, is beyond the extended range;
// values too small for it round to a subnormal or zero. Leaves the caller's
// floating-point environment (modes and flags) as it was.
ReadResult DecimalToExtended(const DecimalText& number);

// ParseDecimal then DecimalToExtended. Never throws.
ReadResult ReadNumber(std::string_view text, char separator);

// An entry as the labels expand it: its extended value rounded again to
// single precision, as StoreFloat rounds it (the double rounding is
// deliberate). Overflow when that value is beyond the float range.
enum class FloatStatus : std::uint8_t { Ok, NotAFloat, Overflow };
struct FloatResult {
  FloatStatus status = FloatStatus::NotAFloat;
  float value = 0;
};

// StoreFloat of a read.
FloatResult ToFloat(const ReadResult& read);

// ToFloat(ReadNumber(text, separator)), bit for bit; the typical entry's
// float comes without the extended format (proof at FloatOfDigits), the
// converter's way (bench/README.md, its list). Both leave the caller's
// floating-point environment as it was, and never throw.
FloatResult ReadFloat(std::string_view text, char separator);

// The integer of all its digits overflows the extended range from this many
// digits on (LDBL_MAX is about 1.19e4932); with one digit fewer it never does.
// So no valid number has more digits from its first nonzero one on.
inline constexpr std::size_t kOverflowDigits = 4933;

// ReadNumber for a text that comes in pieces, such as a line of any length,
// with the same answers, holding only the grammar's state, the digits from
// the first nonzero one on (at most kOverflowDigits of them) and counts.
//   IncrementalReader reader(',');
//   reader.Add("0,00");  reader.Add("0625");  reader.Finish()   -> 0.000625
class IncrementalReader {
 public:
  explicit IncrementalReader(char separator) : separator_(separator), scanner_(separator) {}

  void Add(std::string_view piece);
  // ReadNumber of the pieces added since the start or the last Reset.
  ReadResult Finish() const;
  // For an accepted text: its exact value is digits * 10^scale, negated when
  // negative (digits from the first nonzero one on, trailing zeros included).
  struct Kept {
    bool negative = false;
    std::string_view digits;
    std::int64_t scale = 0;
  };
  Kept Significant() const;
  // Why Finish refuses, when it does: the text is not of the accepted form,
  // or it is and has more digits from its first nonzero one on than any
  // valid number (kOverflowDigits).
  bool OfTheForm() const { return scanner_.Accepted(); }
  bool TooManyDigits() const { return too_many_; }
  void Reset();

 private:
  void KeepDigits(std::string_view piece, std::int64_t start, std::int64_t begin, std::int64_t end);

  char separator_;
  DecimalScanner scanner_;
  std::size_t kept_ = 0;
  bool too_many_ = false;  // more digits than any valid number has
  std::array<char, kOverflowDigits> digits_{};
};

// ReadNumber with DecimalSeparator; throws EConvertError with
// NotAFloatMessage(text) for a refused text.
long double StrToFloat(std::string_view text);

}  // namespace fracbase
