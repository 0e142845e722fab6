#pragma once

#include <cstdint>
#include <string_view>

namespace fracbase {

// An ASCII decimal digit, the only digits the grammar takes.
constexpr bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// A decimal number as the grammar found it, before any rounding.
// Value: (-1)^negative * <integral digits><fraction digits> * 10^(exponent - fraction.size()).
struct DecimalText {
  bool negative = false;
  std::string_view integral;  // digits before the separator, possibly empty
  std::string_view fraction;  // digits after the separator, possibly empty
  int exponent = 0;           // |exponent| <= 4999 by the 500 rule
};

// The accepted form, read a piece at a time, so that a text of any length
// can be judged without holding it. Keeps only the grammar's state: where the
// digits lie, as byte positions in the whole text, is for the caller to use
// while it still has the piece. In this order:
//   spaces (byte 32 only) | optional + or - | digits | optional separator and
//   digits (digits and separator together at least one byte) | optional E or e,
//   optional sign, digits (taken only while the exponent read so far is below
//   500; none at all reads as 0) | spaces | end.
class DecimalScanner {
 public:
  explicit DecimalScanner(char separator) : separator_(separator) {}

  // Reads the next bytes of the text.
  void Feed(std::string_view piece) {
    if (state_ != State::Refused) state_ = Scan(piece);
    position_ += static_cast<std::int64_t>(piece.size());
  }

  // Whether the text read so far is of the accepted form, were it to end here.
  bool Accepted() const;
  // Whether nothing that follows can make it so.
  bool Refused() const { return state_ == State::Refused; }

  bool negative() const { return negative_; }
  int exponent() const { return negative_exponent_ ? -exponent_ : exponent_; }
  std::int64_t position() const { return position_; }  // bytes read so far
  // The digits before and after the separator: [begin, end) in the text.
  std::int64_t integral_begin() const { return integral_begin_; }
  std::int64_t integral_end() const { return integral_end_; }
  std::int64_t fraction_begin() const { return fraction_begin_; }
  std::int64_t fraction_end() const { return fraction_end_; }

 private:
  enum class State : std::uint8_t { Lead, Signed, Integral, Fraction, Mark, Exponent, Trail, Refused };

  // Reads a piece from state_; returns the state it ends in.
  State Scan(std::string_view piece);

  char separator_;
  State state_ = State::Lead;
  bool negative_ = false;
  bool negative_exponent_ = false;
  int exponent_ = 0;
  std::int64_t position_ = 0;
  std::int64_t integral_begin_ = 0;
  std::int64_t integral_end_ = 0;
  std::int64_t fraction_begin_ = 0;
  std::int64_t fraction_end_ = 0;
};

// Splits text into its parts (DecimalScanner's form, the text in one piece),
// or returns false when the text is not of the accepted form.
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

}  // namespace fracbase
