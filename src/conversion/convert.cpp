#include "conversion/convert.h"

#include <cmath>

#include "conversion/arithmetic.h"
#include "conversion/exceptions.h"
#include "conversion/locale_settings.h"
#include "conversion/number_reader.h"
#include "conversion/number_writer.h"

namespace fracbase {

float Remainder = 0;
float Scaled = 0;
std::string DigitText;

namespace {

void AppendGroup(std::string& out, float whole, char separator) {
  if (whole >= 0 && whole < 100) {
    const auto n = static_cast<int>(whole);
    if (n >= 10) out += static_cast<char>('0' + n / 10);
    out += static_cast<char>('0' + n % 10);
    return;
  }
  AppendFloatText(out, whole, separator);
}

// The digit loop. A float times a float has at most 48 significant bits, so
// the double product is exact, as the extended one would be; the store to
// single precision is then its only rounding, and Int and Frac of a float are
// exact in float. Returns false when a product is beyond the float range.
bool ExpandDigits(float& remainder, float& scaled, std::string& digitText, float base,
                  char separator) {
  while (remainder > 0.0f) {
    const double product = static_cast<double>(remainder) * static_cast<double>(base);
    if (std::fabs(product) >= static_cast<double>(kSingleOverflow)) return false;
    scaled = static_cast<float>(product);
    remainder = Frac(scaled);
    AppendGroup(digitText, Int(scaled), separator);
  }
  return true;
}

}  // namespace

void ConvertToBase(std::string_view source, float base, ResultLabel& label) {
  const long double value = StrToFloat(source);
  // Read to the extended format, then rounded again to single: the double
  // rounding is deliberate (entries near a float halfway point depend on it).
  if (!StoreSingle(value, Remainder)) throw EOverflow(std::string(kOverflowMessage));
  label.SetCaption("0.");
  DigitText.clear();  // keeps the capacity of earlier runs
  DigitText += ' ';
  if (!ExpandDigits(Remainder, Scaled, DigitText, base, DecimalSeparator)) {
    throw EOverflow(std::string(kOverflowMessage));
  }
  label.SetCaption(label.Caption() + DigitText);
}

std::string FailureMessage(ConvertFailure failure, std::string_view source) {
  switch (failure) {
    case ConvertFailure::NotAFloat:
      return NotAFloatMessage(source);
    case ConvertFailure::Overflow:
      return std::string(kOverflowMessage);
    case ConvertFailure::None:
      break;
  }
  return {};
}

ConvertFailure ConvertEntry(std::string_view source, char separator, float base, std::string& out) {
  const ReadResult read = ReadNumber(source, separator);
  if (read.status != ReadStatus::Ok) return ConvertFailure::NotAFloat;
  float remainder = 0;
  float scaled = 0;
  if (!StoreSingle(read.value, remainder)) return ConvertFailure::Overflow;
  const std::size_t start = out.size();
  out += "0. ";
  if (!ExpandDigits(remainder, scaled, out, base, separator)) {
    out.resize(start);
    return ConvertFailure::Overflow;
  }
  return ConvertFailure::None;
}

}  // namespace fracbase
