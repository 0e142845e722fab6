// The whole conversion of arbitrary bytes, with either separator, in all
// three bases, through both faces (ConvertToBase with a label, ConvertEntry
// for batches). The expected label is built from the float's own bits: below
// 1 the groups are the base-2, base-8 or base-16 digits of its fraction; from
// 1 on, the first group is the writer's text of the first product's integral
// part and the rest are the digits of its fraction.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "conversion/convert.h"
#include "conversion/convert_internal.h"
#include "plain_label.h"
#include "runtime/exceptions.h"
#include "runtime/locale_settings.h"
#include "runtime/number_reader.h"
#include "runtime/number_writer.h"

namespace fracbase::fuzz {
namespace {

// The digits of f, in [0, 1), in base 2^bits_per_digit, each in decimal.
std::string FractionDigits(float f, int bits_per_digit) {
  if (f == 0) return {};
  int e = 0;
  const float fraction = std::frexp(f, &e);
  const auto significand = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
  const int places = 24 - e;  // f = significand * 2^-places, places <= 149 + 24
  std::string bits;
  for (int i = 1; i <= places; ++i) {
    const int shift = places - i;
    bits += shift < 24 && ((significand >> shift) & 1) != 0 ? '1' : '0';
  }
  while (!bits.empty() && bits.back() == '0') bits.pop_back();
  while (bits.size() % static_cast<std::size_t>(bits_per_digit) != 0) bits += '0';
  std::string digits;
  for (std::size_t i = 0; i < bits.size(); i += static_cast<std::size_t>(bits_per_digit)) {
    int digit = 0;
    for (int j = 0; j < bits_per_digit; ++j) digit = digit * 2 + (bits[i + static_cast<std::size_t>(j)] - '0');
    digits += std::to_string(digit);
  }
  return digits;
}

enum class Outcome { Converted, Refused, Overflow, FirstProductOverflow };

struct Expected {
  Outcome outcome = Outcome::Converted;
  std::string label;
};

Expected Expect(std::string_view text, char separator, int bits_per_digit) {
  const ReadResult read = ReadNumber(text, separator);
  if (read.status != ReadStatus::Ok) return {Outcome::Refused, {}};
  // Past the largest float by half its last place, a value rounds to infinity.
  if (std::fabs(read.value) >= 0x1.fffffep127L + 0x1p103L) return {Outcome::Overflow, {}};
  const auto f = static_cast<float>(read.value);
  if (!(f > 0)) return {Outcome::Converted, "0. "};
  if (f < 1) return {Outcome::Converted, "0. " + FractionDigits(f, bits_per_digit)};
  const long double product = std::ldexp(static_cast<long double>(f), bits_per_digit);
  if (product >= 0x1p128L) return {Outcome::FirstProductOverflow, {}};
  const long double whole = std::trunc(product);
  std::string label = "0. ";
  AppendFloatText(label, whole, separator);
  label += FractionDigits(static_cast<float>(product - whole), bits_per_digit);
  return {Outcome::Converted, label};
}

void CheckBase(std::string_view text, char separator, int bits_per_digit) {
  const float base = static_cast<float>(1 << bits_per_digit);
  const Expected expected = Expect(text, separator, bits_per_digit);
  const std::string where = std::string("separator ") + separator + ", base " + std::to_string(1 << bits_per_digit);

  std::string batch = "before";
  const ConvertFailure failure = ConvertEntry(text, base, separator, batch);

  DecimalSeparator = separator;
  PlainLabel label;
  label.caption = "previous";
  Remainder = 0.25f;
  DigitText = " 01";
  Outcome outcome = Outcome::Converted;
  try {
    ConvertToBase(text, base, label);
  } catch (const EConvertError& e) {
    outcome = Outcome::Refused;
    Check(e.Message() == "'" + std::string(text) + "' is not a valid floating point value", "wrong message", text,
          where);
  } catch (const EOverflow& e) {
    outcome = label.caption == "previous" ? Outcome::Overflow : Outcome::FirstProductOverflow;
    Check(e.Message() == "Floating point overflow", "wrong message", text, where);
  }
  DecimalSeparator = '.';

  Check(outcome == expected.outcome, "wrong outcome", text, where);
  switch (outcome) {
    case Outcome::Converted:
      Check(label.caption == expected.label, "wrong label", text,
            where + "\n  label:    \"" + Printable(label.caption) + "\"\n  expected: \"" + Printable(expected.label) +
                "\"");
      Check(failure == ConvertFailure::None && batch == "before" + expected.label, "batch differs", text, where);
      Check(DigitText == expected.label.substr(2) && !(Remainder > 0), "module state differs", text, where);
      break;
    case Outcome::Refused:
    case Outcome::Overflow:
      Check(label.caption == "previous", "refused entry changed the label", text, where);
      Check(Remainder == 0.25f && DigitText == " 01", "refused entry changed the state", text, where);
      Check(failure == (outcome == Outcome::Refused ? ConvertFailure::NotAFloat : ConvertFailure::Overflow) &&
                batch == "before",
            "batch differs", text, where);
      break;
    case Outcome::FirstProductOverflow:
      Check(label.caption == "0.", "label after the first product overflowed", text, where);
      Check(failure == ConvertFailure::Overflow && batch == "before", "batch differs", text, where);
      break;
  }
}

}  // namespace
}  // namespace fracbase::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char separator : {'.', ','}) {
    for (const int bits_per_digit : {1, 3, 4}) fracbase::fuzz::CheckBase(text, separator, bits_per_digit);
  }
  return 0;
}
