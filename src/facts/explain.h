#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "facts/bases.h"
#include "facts/binary_expansion.h"
#include "facts/exact_decimal.h"
#include "facts/formats.h"
#include "facts/roundings.h"
#include "runtime/exceptions.h"
#include "runtime/number_reader.h"
#include "runtime/shortened_text.h"

namespace fracbase {

// What one base's button shows for the entry.
struct BaseFacts {
  int base = 0;         // one of kBases
  std::string label;    // the label's text, "0." where the first product overflows
  std::string failure;  // the error box's text then, else empty
};

// Why an entry failed, for people: not of the accepted form, or of it with
// the other separator; its digits read as one integer, or its value, beyond
// the extended range; beyond the float range. Unknown where not worked out.
enum class Refusal : std::uint8_t {
  None,
  Form,
  OtherSeparator,
  DigitsBeyondRange,
  ValueBeyondRange,
  BeyondFloat,
  Unknown
};

// A bit pattern whose exponent is all ones, which names no number: an
// infinity when its fraction is 0, else a NaN.
struct NonFinitePattern {
  bool negative = false;
  bool not_a_number = false;
  bool quiet = false;         // a NaN's first fraction bit
  std::uint32_t payload = 0;  // a NaN's other 22 fraction bits
};

// Everything about an entry: why it failed, or the values on the way from
// the typed decimal to the labels, all exact.
struct EntryFacts {
  // The error box's text for an entry that is refused or beyond the
  // single-precision range; when set, refusal says why and nothing after it
  // is set but, for an infinity's or a NaN's pattern, bits and non_finite.
  std::string failure;
  Refusal refusal = Refusal::None;
  std::optional<NonFinitePattern> non_finite;

  ExactDecimal extended;     // the entry read to the 64-bit-significand format
  ExactDecimal float_value;  // that rounded to single precision: what the labels expand
  std::uint32_t bits = 0;    // of float_value
  FloatClass float_class = FloatClass::Zero;
  std::string shortest;               // the shortest decimal that reads back as float_value, "." as separator
  ExactDecimal error;                 // float_value minus the entry's decimal value, fl(x) - x
  std::optional<ExactDecimal> below;  // the neighbouring floats; none where infinite
  std::optional<ExactDecimal> above;
  std::uint32_t direct = 0;  // the entry's decimal value rounded once to single precision
  ExactDecimal direct_value;
  bool double_rounding = false;           // direct != bits
  std::int64_t last_place = 0;            // the unit in the last place of float_value is 2^last_place
  std::string hex;                        // float_value as printf("%a") writes it (HexText)
  std::optional<BinaryExpansion> binary;  // the entry's decimal value in base 2
  std::array<Rounding, 3> roundings;      // to extended, extended to float, entry to float

  std::array<BaseFacts, kBases.size()> bases;  // in the order of kBases
};

// The facts of entry read with separator. Reads the entry once and uses the
// conversion's own steps for the labels; time and memory linear in the entry.
//   "0.1" -> extended 0.1000000000000000000013552527156068805425093160010874271392822265625
//            float_value 0.100000001490116119384765625, bits 0x3dcccccd, shortest "0.1",
//            error 0.000000001490116119384765625, labels "0. 000110011001100110011001101", ...
//   "abc" -> failure "'abc' is not a valid floating point value." (a long
//            entry shortened in it as the error box shows it, ShortenedText)
//   "4e38" -> failure "Floating point overflow."
EntryFacts ExplainEntry(std::string_view entry, char separator);

// An entry as the facts read it: the reader's own reading to the extended
// format and the entry's exact decimal value, or why it is refused (the
// error box's text, and the reason).
struct EntryReading {
  ReadResult read;
  ExactDecimal typed;
  std::string failure;
  Refusal refusal = Refusal::None;
};
EntryReading ReadEntry(std::string_view entry, char separator);

// An entry that comes in pieces, such as a line of any length: what its
// facts need of it, in bounded memory.
class EntryInPieces {
 public:
  explicit EntryInPieces(char separator);
  void Add(std::string_view piece);
  void Reset();

  char separator() const { return separator_; }
  const IncrementalReader& reader() const { return reader_; }
  const ShortenedTextEnds& ends() const { return ends_; }
  // Whether the text is of the accepted form with the other separator.
  bool OfTheOtherForm() const { return other_.Accepted(); }

 private:
  char separator_;
  IncrementalReader reader_;
  DecimalScanner other_;
  ShortenedTextEnds ends_;
};

// ExplainEntry of the pieces added, the same facts and the same refusal as
// for the text whole.
EntryFacts ExplainEntry(const EntryInPieces& entry);
EntryReading ReadEntry(const EntryInPieces& entry);

// The facts of the float with these bits, as if its exact decimal value had
// been typed: its roundings exact, direct the bits themselves. An infinity or
// a NaN has a failure instead (BitsFailureMessage), its bits and what they
// say (non_finite).
EntryFacts ExplainBits(std::uint32_t bits, std::string_view shown_entry, char separator);

// The reading of a finite float's exact decimal value, as ExplainBits reads
// it: ToFloat gives the float back.
ReadResult ReadExactValue(float f);

// A float given by its bits: "0x" and exactly eight hexadecimal digits, in
// either case ("0X3DCCCCCD" too). False for any other text.
bool ParseBitPattern(std::string_view text, std::uint32_t& bits);

// Why a pattern names no float; shown_entry is what the message shows of it.
enum class BitsFailure : std::uint8_t { None, NotAPattern, Infinite, NotANumber };
std::string BitsFailureMessage(BitsFailure failure, std::string_view shown_entry);

// ParseBitPattern, and whether the float it names is finite.
BitsFailure ReadBitPattern(std::string_view text, std::uint32_t& bits);

// The facts of a bit pattern as typed: ExplainBits, or its failure.
EntryFacts ExplainBitPattern(std::string_view text, std::string_view shown_entry, char separator);

// The error relative to the entry's value, and in units of the last place
// of the float; 0 when the entry is exact.
Approximation RelativeError(const EntryFacts& facts);
Approximation ErrorInUlps(const EntryFacts& facts);

// "0x" and eight lower-case hexadecimal digits.
std::string BitsText(std::uint32_t bits);

// The bits as sign | exponent | fraction: "0 | 01111011 | 10011001100110011001101".
std::string BitFields(std::uint32_t bits);

}  // namespace fracbase
