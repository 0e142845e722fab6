// The number reader on arbitrary bytes, with "." and with "," as separator.
// Checks that it accepts exactly the accepted form, that what it accepts is
// correctly rounded to the extended format (against exact integers), that it
// refuses only what leaves the extended range, and that it leaves the
// floating-point environment as it found it.

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "check.h"
#include "exact.h"
#include "runtime/number_reader.h"
#include "runtime/typical_entry.h"

namespace fracbase::fuzz {
namespace {

// The accepted form again, as a state machine written apart from the reader.
struct Grammar {
  bool accepted = false;
  bool negative = false;
  std::string digits;  // every digit before the exponent, in order
  std::int64_t fraction_digits = 0;
  int exponent = 0;
};

Grammar Match(std::string_view text, char separator) {
  enum class State { Lead, Signed, Whole, Fraction, Mark, MarkSigned, Exponent, Trail };
  Grammar g;
  State state = State::Lead;
  bool negative_exponent = false;
  for (const char c : text) {
    const bool digit = c >= '0' && c <= '9';
    const bool sign = c == '+' || c == '-';
    const bool mark = c == 'e' || c == 'E';
    switch (state) {
      case State::Lead:
      case State::Signed:
        if (c == ' ' && state == State::Lead) break;
        if (sign && state == State::Lead) {
          g.negative = c == '-';
          state = State::Signed;
        } else if (digit) {
          g.digits += c;
          state = State::Whole;
        } else if (c == separator) {
          state = State::Fraction;
        } else {
          return {};
        }
        break;
      case State::Whole:
      case State::Fraction:
        if (digit) {
          g.digits += c;
          if (state == State::Fraction) ++g.fraction_digits;
        } else if (c == separator && state == State::Whole) {
          state = State::Fraction;
        } else if (mark) {
          state = State::Mark;
        } else if (c == ' ') {
          state = State::Trail;
        } else {
          return {};
        }
        break;
      case State::Mark:
      case State::MarkSigned:
      case State::Exponent:
        if (sign && state == State::Mark) {
          negative_exponent = c == '-';
          state = State::MarkSigned;
        } else if (digit && g.exponent < 500) {  // a digit after 500 is left over
          g.exponent = g.exponent * 10 + (c - '0');
          state = State::Exponent;
        } else if (c == ' ') {
          state = State::Trail;
        } else {
          return {};
        }
        break;
      case State::Trail:
        if (c != ' ') return {};
        break;
    }
  }
  g.accepted = state != State::Lead && state != State::Signed;
  if (negative_exponent) g.exponent = -g.exponent;
  return g;
}

// Rounding beyond the largest extended value, (2^64 - 1) * 2^16320, starts
// halfway to 2^16384.
Dyadic ExtendedOverflow() { return {BigInt((static_cast<unsigned __int128>(1) << 65) - 1), 16319}; }

bool IsEvenSignificand(long double v) {
  const int quantum = v < std::numeric_limits<long double>::min() ? -16445 : std::ilogb(v) - 63;
  return (static_cast<std::uint64_t>(std::ldexp(v, -quantum)) & 1) == 0;
}

// Is v (not negative) the nearest extended value to digits * 10^scale, with
// ties to even?
void CheckRounding(const BigInt& digits, std::int64_t scale, long double v, std::string_view input) {
  const long double pred = v == 0 ? 0 : std::nextafter(v, 0.0L);
  const long double succ = std::nextafter(v, std::numeric_limits<long double>::infinity());
  const Dyadic exact = ToDyadic(v);
  const Dyadic low = v == 0 ? Dyadic{} : Midpoint(ToDyadic(pred), exact);
  const Dyadic high = std::isinf(succ) ? ExtendedOverflow() : Midpoint(exact, ToDyadic(succ));
  const int below_low = v == 0 ? 1 : CompareDecimal(digits, scale, low);
  const int above_high = CompareDecimal(digits, scale, high);
  const bool even = v == 0 || IsEvenSignificand(v);
  Check(below_low > 0 || (below_low == 0 && even), "rounded up too far", input);
  Check(above_high < 0 || (above_high == 0 && even && !std::isinf(succ)), "rounded down too far", input);
}

bool TooManyDigits(std::string_view digits) {
  // 10^4935 > 2^16384: no need to build the integer to know.
  const std::size_t lead = digits.find_first_not_of('0');
  return lead != std::string_view::npos && digits.size() - lead > 4935;
}

struct Environment {
  int flags;
  int rounding;
  std::uint16_t control;
  std::uint32_t mxcsr;
};

Environment Capture() {
  Environment e{std::fetestexcept(FE_ALL_EXCEPT), std::fegetround(), 0, 0};
  asm volatile("fnstcw %0" : "=m"(e.control));
  asm volatile("stmxcsr %0" : "=m"(e.mxcsr));
  return e;
}

bool operator==(const Environment& a, const Environment& b) {
  return a.flags == b.flags && a.rounding == b.rounding && a.control == b.control && a.mxcsr == b.mxcsr;
}

// How the caller's environment looks when it calls the reader: the reader
// takes other ways when a flag is raised already or a trap is enabled.
enum class Caller { Clear, FlagsRaised, TrapsEnabled };

ReadResult ReadObserved(std::string_view text, char separator, Caller caller) {
  std::feclearexcept(FE_ALL_EXCEPT);
  if (caller == Caller::FlagsRaised) std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW);
  // The traps of the window's original platform: invalid, divide by zero, overflow.
  if (caller == Caller::TrapsEnabled) feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  const Environment before = Capture();
  const ReadResult result = ReadNumber(text, separator);
  const FloatResult float_value = ReadFloat(text, separator);
  const Environment after = Capture();
  fedisableexcept(FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
  Check(after == before, "floating-point environment changed", text);
  const FloatResult rounded = ToFloat(result);
  Check(float_value.status == rounded.status &&
            std::bit_cast<std::uint32_t>(float_value.value) == std::bit_cast<std::uint32_t>(rounded.value),
        "the float read directly is not the extended value rounded again", text);
  // The batch's reader of the typical entry takes a text only as ReadFloat
  // reads it; it may read 8 bytes past the text.
  std::string padded(text);
  padded.append(kTypicalDigits, '5');
  if (float typical = 0; ReadTypicalEntry(padded.data(), text.size(), separator, typical)) {
    Check(float_value.status == FloatStatus::Ok &&
              std::bit_cast<std::uint32_t>(typical) == std::bit_cast<std::uint32_t>(float_value.value),
          "the typical entry's float differs", text);
  }
  return result;
}

void CheckSeparator(std::string_view text, char separator, Caller caller) {
  const ReadResult result = ReadObserved(text, separator, caller);
  const Grammar g = Match(text, separator);

  DecimalText parsed;
  const bool parsed_ok = ParseDecimal(text, separator, parsed);
  Check(parsed_ok == g.accepted, parsed_ok ? "accepted outside the form" : "refused within the form", text);
  if (!g.accepted) {
    Check(result.status == ReadStatus::NotAFloat, "read a text outside the form", text);
    return;
  }
  Check(parsed.negative == g.negative && std::string(parsed.integral) + std::string(parsed.fraction) == g.digits &&
            static_cast<std::int64_t>(parsed.fraction.size()) == g.fraction_digits && parsed.exponent == g.exponent,
        "parts differ from the form", text);

  const std::int64_t scale = g.exponent - g.fraction_digits;
  if (TooManyDigits(g.digits)) {
    Check(result.status == ReadStatus::NotAFloat, "accepted an integer beyond the extended range", text);
    return;
  }
  const BigInt digits = BigInt::FromDigits(g.digits);
  const bool integer_overflows = CompareDecimal(digits, 0, ExtendedOverflow()) >= 0;
  if (result.status == ReadStatus::NotAFloat) {
    Check(integer_overflows || CompareDecimal(digits, scale, ExtendedOverflow()) >= 0,
          "refused a value within the extended range", text);
    return;
  }
  Check(!integer_overflows, "accepted an integer beyond the extended range", text);
  Check(std::isfinite(result.value), "value not finite", text);
  Check(std::signbit(result.value) == g.negative, "wrong sign", text);
  CheckRounding(digits, scale, std::fabs(result.value), text);
}

}  // namespace
}  // namespace fracbase::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fracbase;
  using namespace fracbase::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckSeparator(text, '.', static_cast<Caller>(size % 3));
  CheckSeparator(text, ',', static_cast<Caller>((size + 1) % 3));

  // The separator is only a parameter: swapping it in the text changes nothing.
  std::string swapped(text);
  for (char& c : swapped) {
    if (c == '.')
      c = ',';
    else if (c == ',')
      c = '.';
  }
  const ReadResult point = ReadNumber(text, '.');
  const ReadResult comma = ReadNumber(swapped, ',');
  Check(point.status == comma.status &&
            (point.status != ReadStatus::Ok ||
             (point.value == comma.value && std::signbit(point.value) == std::signbit(comma.value))),
        "the separator changes the reading", text);
  return 0;
}
