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

// The digit loop. A float times a float has at most 48 significant bits, so
// the double product is exact, as the extended one would be, and the store to
// single precision is its only rounding; Int and Frac of it are exact too. The
// loop runs in double, where every float is normal: float subnormals would cost
// a microcode assist per operation. Returns false when a product is beyond the
// float range, with remainder and scaled as that step found them.
bool ExpandFraction(float& remainder, float& scaled, std::string& digitText, float base,
                    char separator) {
  double r = remainder;
  double s = scaled;
  const double b = base;
  int baseExponent = 0;
  const bool exactProducts = std::frexp(b, &baseExponent) == 0.5;  // a power of two
  bool inRange = true;

  // Groups of one or two digits, every group after the first of an entry
  // below 1, are gathered here rather than appended one by one.
  char buffer[256];
  std::size_t used = 0;
  while (r > 0.0) {
    const double product = r * b;
    if (std::fabs(product) >= static_cast<double>(kSingleOverflow)) {
      inRange = false;
      break;
    }
    s = exactProducts ? product : static_cast<double>(static_cast<float>(product));
    if (s < 100.0) {
      const auto whole = static_cast<unsigned>(s);
      r = s - whole;
      if (whole >= 10) buffer[used++] = static_cast<char>('0' + whole / 10);
      buffer[used++] = static_cast<char>('0' + whole % 10);
      if (used + 2 > sizeof buffer) {
        digitText.append(buffer, used);
        used = 0;
      }
    } else {
      digitText.append(buffer, used);
      used = 0;
      r = Frac(s);
      AppendFloatText(digitText, static_cast<long double>(Int(s)), separator);
    }
  }
  digitText.append(buffer, used);
  remainder = static_cast<float>(r);
  scaled = static_cast<float>(s);
  return inRange;
}

void ConvertToBase(std::string_view source, float base, ResultLabel& label) {
  const long double value = StrToFloat(source);
  // Read to the extended format, then rounded again to single: the double
  // rounding is deliberate (entries near a float halfway point depend on it).
  if (!StoreSingle(value, Remainder)) throw EOverflow(std::string(kOverflowMessage));
  label.SetCaption("0.");
  DigitText.clear();  // keeps the capacity of earlier runs
  DigitText += ' ';
  if (!ExpandFraction(Remainder, Scaled, DigitText, base, DecimalSeparator)) {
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
  if (!ExpandFraction(remainder, scaled, out, base, separator)) {
    out.resize(start);
    return ConvertFailure::Overflow;
  }
  return ConvertFailure::None;
}

}  // namespace fracbase
