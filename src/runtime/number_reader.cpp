#include "runtime/number_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "runtime/arithmetic.h"
#include "runtime/assertions.h"
#include "runtime/exceptions.h"
#include "runtime/float_environment.h"
#include "runtime/locale_settings.h"
#include "runtime/powers_of_ten.h"
#include "runtime/typical_entry.h"

static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
              "fracbase reads numbers into the x87 extended format: long double must have a "
              "64-bit significand and a 15-bit exponent (x86 or x86-64 with g++ or clang)");

namespace fracbase {
namespace {

constexpr auto kOverflowDigitCount = static_cast<std::int64_t>(kOverflowDigits);

bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

// The significant digits of a number: value = digits * 10^scale, and the
// integer of all its digits is digits * 10^trailing_zeros.
struct Significand {
  std::string_view integral;  // the digits, in two pieces, without leading or
  std::string_view fraction;  // trailing zeros
  std::int64_t digit_count = 0;
  std::int64_t trailing_zeros = 0;
  std::int64_t scale = 0;
};

Significand SplitSignificand(const DecimalText& number) {
  Significand s;
  // Copied a pointer and a size at a time, as the grammar has just stored
  // them: a view read whole from two fresh stores waits for both to land.
  s.integral = {number.integral.data(), number.integral.size()};
  s.fraction = {number.fraction.data(), number.fraction.size()};
  while (!s.fraction.empty() && s.fraction.back() == '0') {
    s.fraction.remove_suffix(1);
    ++s.trailing_zeros;
  }
  if (s.fraction.empty()) {
    while (!s.integral.empty() && s.integral.back() == '0') {
      s.integral.remove_suffix(1);
      ++s.trailing_zeros;
    }
  }
  std::size_t lead = s.integral.find_first_not_of('0');
  s.integral.remove_prefix(lead == std::string_view::npos ? s.integral.size() : lead);
  if (s.integral.empty()) {
    lead = s.fraction.find_first_not_of('0');
    s.fraction.remove_prefix(lead == std::string_view::npos ? s.fraction.size() : lead);
  }
  s.digit_count = static_cast<std::int64_t>(s.integral.size() + s.fraction.size());
  s.scale =
      static_cast<std::int64_t>(number.exponent) - static_cast<std::int64_t>(number.fraction.size()) + s.trailing_zeros;
  return s;
}

// The integer of the digits of both parts, at most 19 of them.
std::uint64_t DigitsValue(std::string_view integral, std::string_view fraction) {
  FRACBASE_ASSERT(integral.size() + fraction.size() <= 19);
  std::uint64_t digits = 0;
  for (char c : integral) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  for (char c : fraction) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  return digits;
}

// Correct rounding of long digit strings or large exponents is left to the
// standard library's reader; infinite beyond the extended range. The text has
// digits and an exponent only, no decimal point, so it reads alike in every
// locale.
long double ReadLongForm(const Significand& s, std::int64_t exponent) {
  FRACBASE_ASSERT(s.digit_count <= kOverflowDigitCount);
  char buffer[kOverflowDigits + 32];
  char* p = buffer;
  p = std::copy(s.integral.begin(), s.integral.end(), p);
  p = std::copy(s.fraction.begin(), s.fraction.end(), p);
  *p++ = 'e';
  const auto [end, error] = std::to_chars(p, buffer + sizeof buffer - 1, exponent);
  (void)error;  // the buffer has room for any 64-bit exponent
  *end = '\0';
  const QuietFloatEnvironment quiet;
  return std::strtold(buffer, nullptr);
}

// Clinger's fast path: with both operands exact (digits < 10^19 < 2^64, and
// the power of ten), the one rounding of the product or quotient gives the
// correctly rounded value. (On 128-bit integers it needs no guard but is
// slower: bench/README.md, the converter's list.)
[[gnu::hot]] long double ReadShortForm(const Significand& s) {
  FRACBASE_ASSERT(s.digit_count <= 19 && s.scale >= -kExactPowers && s.scale <= kExactPowers);
  const std::uint64_t digits = DigitsValue(s.integral, s.fraction);
  const QuietFloatEnvironment quiet;
  const auto m = static_cast<long double>(digits);
  return s.scale >= 0 ? m * kPowersOfTen[static_cast<std::size_t>(s.scale)]
                      : m / kPowersOfTen[static_cast<std::size_t>(-s.scale)];
}

// The float of the double rounding found in double precision (proof at
// FloatOfDigits) for a number of at most 19 digits, leading and trailing
// zeros included; false when the extended value must decide.
bool FloatOfFewDigits(const DecimalText& number, float& out) {
  const std::string_view integral(number.integral.data(), number.integral.size());
  const std::string_view fraction(number.fraction.data(), number.fraction.size());
  if (integral.size() + fraction.size() > 19) return false;
  const std::uint64_t digits = DigitsValue(integral, fraction);
  const int scale = number.exponent - static_cast<int>(fraction.size());
  const QuietFloatEnvironment quiet;
  float f = 0;
  if (!FloatOfDigits(digits, scale, f)) return false;
  out = number.negative ? -f : f;
  return true;
}

// The rounding, whichever way the digits were gathered; inlined, since the
// call costs as much as the typical entry's reading otherwise.
[[gnu::always_inline]] inline ReadResult SignificandToExtended(const Significand& s, bool negative) {
  long double value = 0;
  if (s.digit_count > 0) {
    const std::int64_t integer_digits = s.digit_count + s.trailing_zeros;
    if (integer_digits > kOverflowDigitCount) return {};
    // Right at the edge the integer itself decides, even when its significant
    // digits are few enough for the short form.
    if (integer_digits == kOverflowDigitCount && std::isinf(ReadLongForm(s, s.trailing_zeros))) return {};
    const bool short_form = s.digit_count <= 19 && s.scale >= -kExactPowers && s.scale <= kExactPowers;
    value = short_form ? ReadShortForm(s) : ReadLongForm(s, s.scale);
    if (std::isinf(value)) return {};
  }
  return {ReadStatus::Ok, negative ? -value : value};
}

}  // namespace

[[gnu::hot]] ReadResult DecimalToExtended(const DecimalText& number) {
  FRACBASE_ASSERT(AllDigits(number.integral) && AllDigits(number.fraction));
  FRACBASE_ASSERT(number.exponent > -5000 && number.exponent < 5000);
  return SignificandToExtended(SplitSignificand(number), number.negative);
}

void IncrementalReader::Add(std::string_view piece) {
  // Past a refusal the answer is settled; past too many digits only whether
  // the text is of the form is left to tell, for why it is refused.
  if (scanner_.Refused()) return;
  const std::int64_t start = scanner_.position();
  scanner_.Feed(piece);
  if (too_many_) return;
  KeepDigits(piece, start, scanner_.integral_begin(), scanner_.integral_end());
  KeepDigits(piece, start, scanner_.fraction_begin(), scanner_.fraction_end());
}

// Keeps what of the digits [begin, end) of the text lies in the piece that
// starts at start, less leading zeros, which only the scanner's positions
// need to count.
void IncrementalReader::KeepDigits(std::string_view piece, std::int64_t start, std::int64_t begin, std::int64_t end) {
  if (too_many_) return;
  const std::int64_t from = std::max(begin, start);
  const std::int64_t to = std::min(end, start + static_cast<std::int64_t>(piece.size()));
  if (from >= to) return;
  std::string_view run = piece.substr(static_cast<std::size_t>(from - start), static_cast<std::size_t>(to - from));
  if (kept_ == 0) {
    const std::size_t first = run.find_first_not_of('0');
    if (first == std::string_view::npos) return;
    run.remove_prefix(first);
  }
  if (run.size() > digits_.size() - kept_) {
    too_many_ = true;
    return;
  }
  std::copy(run.begin(), run.end(), digits_.begin() + static_cast<std::ptrdiff_t>(kept_));
  kept_ += run.size();
}

IncrementalReader::Kept IncrementalReader::Significant() const {
  return {scanner_.negative(), std::string_view(digits_.data(), kept_),
          static_cast<std::int64_t>(scanner_.exponent()) - (scanner_.fraction_end() - scanner_.fraction_begin())};
}

ReadResult IncrementalReader::Finish() const {
  if (too_many_ || !scanner_.Accepted()) return {};
  const std::string_view digits(digits_.data(), kept_);
  const std::size_t last = digits.find_last_not_of('0');
  Significand s;
  if (last != std::string_view::npos) {
    s.integral = digits.substr(0, last + 1);
    s.digit_count = static_cast<std::int64_t>(last + 1);
    s.trailing_zeros = static_cast<std::int64_t>(kept_ - (last + 1));
  }
  s.scale = static_cast<std::int64_t>(scanner_.exponent()) - (scanner_.fraction_end() - scanner_.fraction_begin()) +
            s.trailing_zeros;
  return SignificandToExtended(s, scanner_.negative());
}

void IncrementalReader::Reset() {
  scanner_ = DecimalScanner(separator_);
  kept_ = 0;
  too_many_ = false;
}

[[gnu::hot]] ReadResult ReadNumber(std::string_view text, char separator) {
  DecimalText number;
  if (!ParseDecimal(text, separator, number)) return {};
  return DecimalToExtended(number);
}

FloatResult ToFloat(const ReadResult& read) {
  if (read.status != ReadStatus::Ok) return {};
  FloatResult float_value{FloatStatus::Overflow};
  const QuietFloatEnvironment quiet;  // an underflow raises its flag
  if (StoreFloat(read.value, float_value.value)) float_value.status = FloatStatus::Ok;
  return float_value;
}

[[gnu::hot]] FloatResult ReadFloat(std::string_view text, char separator) {
  DecimalText number;
  if (!ParseDecimal(text, separator, number)) return {};
  if (float value = 0; FloatOfFewDigits(number, value)) return {FloatStatus::Ok, value};
  return ToFloat(DecimalToExtended(number));
}

long double StrToFloat(std::string_view text) {
  const ReadResult result = ReadNumber(text, DecimalSeparator);
  if (result.status != ReadStatus::Ok) throw NotAFloatError(text);
  return result.value;
}

}  // namespace fracbase
