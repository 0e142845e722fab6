/*
 * Turns an entry, whether given whole, in pieces or as 32 bits, into the exact values it passes
 * through on its way to single precision and to the labels of kBases. Each route first makes an
 * EntryReading, which holds the extended value and the exact decimal or else a failure, and
 * ExplainReading derives the facts from it. A finite bit pattern takes the same path, with the
 * float's own exact decimal in place of the typed one; an infinity or a NaN returns before it.
 * Failures travel as the message text together with a Refusal, and the first one ends the work.
 * RelativeError and ErrorInUlps need only the finished facts.
 */
#include "facts/explain.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "conversion/convert.h"
#include "facts/explanation_parts.h"
#include "facts/format_entry.h"
#include "facts/hex_float.h"
#include "runtime/arithmetic.h"
#include "runtime/exceptions.h"
#include "runtime/number_reader.h"
#include "runtime/shortened_text.h"

namespace fracbase {
namespace {

// The decimal rounded once, straight to single precision. std::from_chars is
// correctly rounded; it leaves out-of-range results to the caller.
float RoundOnce(const ExactDecimal& d) {
  // Spelt as digits, "e" and scale, so 1 * 10^-1 becomes "1e-1" and a large scale costs no run of
  // zeros. Zero has no digits, so its "0" is added by hand, after the sign, which keeps -0
  // negative.
  std::string text = d.negative ? "-" : "";
  if (d.IsZero()) {
    text += '0';
  } else {
    text += d.digits;
    text += 'e';
    text += std::to_string(d.scale);
  }
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Too large only from 10^38 on, too small only below 10^-44.
    const bool large = d.scale + std::ssize(d.digits) > 0;
    // from_chars leaves value unmodified on a range error, so result and sign are both set here.
    // For 4 * 10^38 the test gives 38 + 1 > 0, hence infinity; for 10^-50 it gives -50 + 1 < 0,
    // hence zero.
    value = large ? std::numeric_limits<float>::infinity() : 0.0f;
    if (d.negative) value = -value;
  }
  return value;
}

// Why bits of the float format name no value to explain, if they do not.
BitsFailure FailureOfBits(std::uint32_t bits) {
  // The exponent is the 8 bits above the 23 of the fraction; all ones marks a pattern without a
  // finite value. 0x7f800000 has fraction 0 and is infinite, 0x7fc00000 is a NaN.
  if ((bits >> 23 & 0xff) != 0xff) return BitsFailure::None;
  return (bits & 0x7fffff) == 0 ? BitsFailure::Infinite : BitsFailure::NotANumber;
}

char OtherSeparator(char separator) { return separator == ',' ? '.' : ','; }

// Why a number of the accepted form did not read: the reader takes the
// integer of all its digits first, then the value.
Refusal BeyondRange(std::string_view digits) {
  DecimalText integer;
  // Only the digits are tried, without the exponent: for 1e5000 the integer is 1, which reads, so
  // it is the value that is out of range.
  integer.integral = digits;
  return DecimalToExtended(integer).status == ReadStatus::Ok ? Refusal::ValueBeyondRange : Refusal::DigitsBeyondRange;
}

std::optional<ExactDecimal> Neighbour(float f, float toward) {
  const float next = std::nextafter(f, toward);
  // The largest finite float has no finite neighbour above, nor the lowest one below; they get
  // nullopt, not a value for ExactValue, which takes finite input only.
  if (std::isinf(next)) return std::nullopt;
  return ExactValue(next);
}

// The failure of an entry the reader refuses.
std::string NotAFloat(std::string_view shown_entry) {
  return DisplayedMessage(FailureMessage(ConvertFailure::NotAFloat, shown_entry));
}

// The facts from the entry's reading and its exact decimal value.
EntryFacts ExplainReading(const EntryReading& reading, std::string_view shown_entry, char separator) {
  EntryFacts facts;
  // A refused reading carries no usable value, so its text and reason are copied and all later
  // fields keep their defaults.
  if (reading.refusal != Refusal::None) {
    facts.failure = reading.failure;
    facts.refusal = reading.refusal;
    return facts;
  }
  const ReadResult& read = reading.read;
  const ExactDecimal& typed = reading.typed;
  // Read to the extended format, then rounded again to single, as the
  // conversion does; direct below is the one rounding it is compared with.
  float float_value = 0;
  if (!StoreFloat(read.value, float_value)) {
    facts.failure = DisplayedMessage(FailureMessage(ConvertFailure::Overflow, shown_entry));
    facts.refusal = Refusal::BeyondFloat;
    return facts;
  }

  facts.extended = ExactValue(read.value);
  facts.float_value = ExactValue(float_value);
  facts.bits = std::bit_cast<std::uint32_t>(float_value);
  const std::uint32_t exponent_field = facts.bits >> 23 & 0xff;
  facts.float_class = exponent_field != 0            ? FloatClass::Normal
                      : (facts.bits & 0x7fffff) != 0 ? FloatClass::Subnormal
                                                     : FloatClass::Zero;
  char shortest[32];
  const auto written = std::to_chars(shortest, shortest + sizeof shortest, float_value);
  facts.shortest.assign(shortest, written.ptr);
  // Measured against the typed decimal, not the extended value, so it includes the errors of both
  // roundings.
  facts.error = Subtract(facts.float_value, typed);
  facts.below = Neighbour(float_value, -std::numeric_limits<float>::infinity());
  facts.above = Neighbour(float_value, std::numeric_limits<float>::infinity());
  const float direct = RoundOnce(typed);
  facts.direct = std::bit_cast<std::uint32_t>(direct);
  // Compared as bits, because == on floats would take 0 and -0 as the same.
  facts.double_rounding = facts.direct != facts.bits;
  // Never infinite: the entry is below 2^128 - 2^103.
  facts.direct_value = facts.double_rounding ? ExactValue(direct) : facts.float_value;
  // 127 is the exponent bias and 23 the number of fraction bits. For 0.1 the field is 123, so the
  // last place is 2^-27. Subnormals and zero have field 0 but the spacing of field 1, hence the
  // max: 1 - 127 - 23 = -149.
  facts.last_place = static_cast<std::int64_t>(std::max<std::uint32_t>(exponent_field, 1)) - 127 - 23;
  facts.hex = HexText(float_value);
  facts.binary = ExpandInBinary(typed);
  facts.roundings = EntryRoundings(typed, facts.extended);

  for (std::size_t i = 0; i < kBases.size(); ++i) {
    BaseFacts& base = facts.bases[i];
    base.base = kBases[i];
    // An overflow in one base does not fail the entry: the label keeps what was appended, only
    // this base gets a failure, and the loop goes on to the others.
    if (!AppendLabel(base.label, float_value, static_cast<float>(kBases[i]), separator)) {
      base.failure = DisplayedMessage(FailureMessage(ConvertFailure::Overflow, shown_entry));
    }
  }
  return facts;
}

}  // namespace

EntryReading ReadEntry(std::string_view entry, char separator) {
  EntryReading reading;
  DecimalText number;
  if (!ParseDecimal(entry, separator, number)) {
    reading.failure = NotAFloat(ShortenedText(entry));
    // The second parse only picks the reason; what it leaves in number is not used. With "." as
    // separator, "1,5" fails first and is then accepted with ",".
    reading.refusal = ParseDecimal(entry, OtherSeparator(separator), number) ? Refusal::OtherSeparator : Refusal::Form;
    return reading;
  }
  reading.read = DecimalToExtended(number);
  if (reading.read.status != ReadStatus::Ok) {
    reading.failure = NotAFloat(ShortenedText(entry));
    // Integral and fractional digits are joined without the separator, so 12.5 is tried as the
    // integer 125.
    const std::string digits = std::string(number.integral) + std::string(number.fraction);
    reading.refusal = BeyondRange(digits);
    return reading;
  }
  reading.typed = DigitsToDecimal(number.negative, number.integral, number.fraction, number.exponent);
  return reading;
}

EntryFacts ExplainEntry(std::string_view entry, char separator) {
  return ExplainReading(ReadEntry(entry, separator), ShortenedText(entry), separator);
}

EntryInPieces::EntryInPieces(char separator)
    : separator_(separator), reader_(separator), other_(OtherSeparator(separator)) {}

// All three consumers must see the same pieces in the same order: the reader gives the value,
// other_ tests the other separator, and ends_ keeps what an error message shows.
void EntryInPieces::Add(std::string_view piece) {
  reader_.Add(piece);
  other_.Feed(piece);
  ends_.Add(piece);
}

void EntryInPieces::Reset() {
  reader_.Reset();
  other_ = DecimalScanner(OtherSeparator(separator_));
  ends_.Reset();
}

EntryReading ReadEntry(const EntryInPieces& entry) {
  EntryReading reading;
  const IncrementalReader& reader = entry.reader();
  reading.read = reader.Finish();
  if (reading.read.status == ReadStatus::Ok) {
    // The kept digits already form one integer with its scale, so they go in as the integral part,
    // with an empty fraction and the scale as exponent.
    const IncrementalReader::Kept kept = reader.Significant();
    reading.typed = DigitsToDecimal(kept.negative, kept.digits, {}, kept.scale);
    return reading;
  }
  reading.failure = NotAFloat(entry.ends().Shortened());
  if (!reader.OfTheForm()) {
    reading.refusal = entry.OfTheOtherForm() ? Refusal::OtherSeparator : Refusal::Form;
  } else {
    // Too many digits overflow as an integer whatever they are.
    reading.refusal = reader.TooManyDigits() ? Refusal::DigitsBeyondRange : BeyondRange(reader.Significant().digits);
  }
  return reading;
}

EntryFacts ExplainEntry(const EntryInPieces& entry) {
  return ExplainReading(ReadEntry(entry), entry.ends().Shortened(), entry.separator());
}

EntryFacts ExplainBits(std::uint32_t bits, std::string_view shown_entry, char separator) {
  const BitsFailure failure = FailureOfBits(bits);
  if (failure != BitsFailure::None) {
    EntryFacts facts;
    facts.failure = BitsFailureMessage(failure, shown_entry);
    facts.refusal = Refusal::Unknown;
    facts.bits = bits;
    const std::uint32_t fraction = bits & 0x7fffff;
    // The top fraction bit becomes quiet and the other 22 the payload: 0x7fc00001 has fraction
    // 0x400001, so quiet is true and the payload is 1.
    facts.non_finite = NonFinitePattern{(bits >> 31) != 0, fraction != 0, (fraction >> 22) != 0, fraction & 0x3fffff};
    return facts;
  }
  const float f = std::bit_cast<float>(bits);
  EntryReading reading;
  reading.read = ReadExactValue(f);
  reading.typed = ExactValue(f);
  return ExplainReading(reading, shown_entry, separator);
}

ReadResult ReadExactValue(float f) {
  // Read as any entry, from the float's exact decimal: the reading is exact.
  const ExactDecimal typed = ExactValue(f);
  DecimalText number;
  number.negative = typed.negative;
  number.integral = typed.digits;
  number.exponent = static_cast<int>(typed.scale);  // -149 .. 0
  return DecimalToExtended(number);
}

bool ParseBitPattern(std::string_view text, std::uint32_t& bits) {
  if (text.size() != 10 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return false;
  const char* end = text.data() + text.size();
  for (const char* c = text.data() + 2; c != end; ++c) {
    // The cast matters: isxdigit is undefined for a negative char, which a byte above 0x7f can be.
    if (!std::isxdigit(static_cast<unsigned char>(*c))) return false;
  }
  // from_chars takes no "0x" in base 16, so it starts after the prefix. Eight digits fit 32 bits
  // exactly, so it cannot overflow.
  return std::from_chars(text.data() + 2, end, bits, 16).ptr == end;
}

std::string BitsFailureMessage(BitsFailure failure, std::string_view shown_entry) {
  std::string message = "'";
  message += shown_entry;
  switch (failure) {
    case BitsFailure::None:
    // None shares this text, so callers should pass a real failure. Each case supplies the closing
    // quote.
    case BitsFailure::NotAPattern:
      message += "' is not the bit pattern of a float (0x and 8 hexadecimal digits).";
      break;
    case BitsFailure::Infinite:
      message += "' is an infinity, which has no exact value.";
      break;
    case BitsFailure::NotANumber:
      message += "' is a NaN, which has no value.";
      break;
  }
  return message;
}

BitsFailure ReadBitPattern(std::string_view text, std::uint32_t& bits) {
  if (!ParseBitPattern(text, bits)) return BitsFailure::NotAPattern;
  return FailureOfBits(bits);
}

EntryFacts ExplainBitPattern(std::string_view text, std::string_view shown_entry, char separator) {
  std::uint32_t bits = 0;
  if (!ParseBitPattern(text, bits)) {
    EntryFacts facts;
    facts.failure = BitsFailureMessage(BitsFailure::NotAPattern, shown_entry);
    facts.refusal = Refusal::Unknown;
    return facts;
  }
  return ExplainBits(bits, shown_entry, separator);
}

Approximation RelativeError(const EntryFacts& facts) {
  if (facts.error.IsZero()) return {};
  // The entry's value is the float less the error.
  return Divide(Approximate(facts.error), Approximate(Subtract(facts.float_value, facts.error)));
}

Approximation ErrorInUlps(const EntryFacts& facts) {
  if (facts.error.IsZero()) return {};
  // For 0.1 the error of about 1.49e-9 over 2^-27, about 7.45e-9, gives 0.2.
  return Divide(Approximate(facts.error), PowerOfTwo(facts.last_place));
}

std::string BitsText(std::uint32_t bits) {
  std::string text = "0x00000000";
  // Filled from the right, the lowest four bits first; indexes 0 and 1 hold "0x" and stay.
  for (int i = 9; i >= 2; --i, bits >>= 4) text[static_cast<std::size_t>(i)] = "0123456789abcdef"[bits & 0xf];
  return text;
}

std::string BitFields(std::uint32_t bits) { return explanation::FormatBitFields(bits, Binary32()); }

}  // namespace fracbase
