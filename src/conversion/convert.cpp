#include "conversion/convert.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "conversion/arithmetic.h"
#include "conversion/assertions.h"
#include "conversion/exceptions.h"
#include "conversion/locale_settings.h"
#include "conversion/number_reader.h"
#include "conversion/number_writer.h"

namespace fracbase {

float Remainder = 0;
float Scaled = 0;
std::string DigitText;

namespace {

// Gathers groups of one or two digits (all but perhaps the first) in a local
// buffer, rather than appending to the string one by one.
class GroupWriter {
 public:
  explicit GroupWriter(std::string& out) : out_(out) {}
  GroupWriter(const GroupWriter&) = delete;
  GroupWriter& operator=(const GroupWriter&) = delete;
  ~GroupWriter() { Flush(); }

  void Small(unsigned group) {
    FRACBASE_ASSERT(group < 100);
    if (used_ + 2 > sizeof buffer_) Flush();
    if (group >= 10) buffer_[used_++] = static_cast<char>('0' + group / 10);
    buffer_[used_++] = static_cast<char>('0' + group % 10);
  }

  void Text(const char* text, std::size_t size) {
    Flush();
    out_.append(text, size);
  }

  void Large(double group, char separator) {
    Flush();
    AppendFloatText(out_, static_cast<long double>(group), separator);
  }

 private:
  void Flush() {
    out_.append(buffer_, used_);
    used_ = 0;
  }

  std::string& out_;
  std::size_t used_ = 0;
  char buffer_[256];
};

// With a base of 2^bits and 0 < r < 1 every step only moves bits: r is
// m / 2^k with m < 2^24, and each step's digit is the next bits of m. Done on
// the integers, the steps are exact as before and skip the float-integer
// conversions that bound the speed of the float loop. Returns the last product.
double ExpandBits(double r, int bits, GroupWriter& groups) {
  FRACBASE_ASSERT(r > 0 && r < 1 && bits >= 1 && bits <= 4);
  const auto pattern = std::bit_cast<std::uint64_t>(r);
  std::uint64_t m = (pattern & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  int k = 1075 - static_cast<int>(pattern >> 52) - zeros;  // r = m / 2^k, k <= 149
  FRACBASE_ASSERT(m < (std::uint64_t{1} << 24) && k > 0 && k <= 149);

  // At most 149 groups of one digit, or 38 of two in base 16.
  char text[160];
  char* p = text;
  unsigned digit = 0;
  while (m != 0) {
    k -= bits;
    if (k > 0) {
      digit = k < 24 ? static_cast<unsigned>(m >> k) : 0;
      m &= (std::uint64_t{1} << std::min(k, 63)) - 1;
    } else {
      digit = static_cast<unsigned>(m << -k);
      m = 0;
    }
    const bool twoDigits = digit >= 10;
    p[0] = static_cast<char>(twoDigits ? '1' : '0' + digit);
    p[1] = static_cast<char>('0' + digit - 10);
    p += 1 + twoDigits;
  }
  FRACBASE_ASSERT(p <= text + sizeof text);
  groups.Text(text, static_cast<std::size_t>(p - text));
  return digit;
}

// One step of the digit loop on r (a float held in a double): s := r * b
// stored in single precision, r := Frac(s). False, with both unchanged, when
// the product is beyond the float range.
bool Step(double& r, double& s, double b, bool powerOfTwo) {
  const double product = r * b;
  if (std::fabs(product) >= static_cast<double>(kSingleOverflow)) return false;
  // A float times a power of two is a float already.
  s = powerOfTwo ? product : static_cast<double>(static_cast<float>(product));
  r = Frac(s);
  return true;
}

// FloatToStr(Int(s)); groups below 100 need no writer.
void AppendGroup(GroupWriter& groups, double s, char separator) {
  if (s < 100.0) {
    groups.Small(static_cast<unsigned>(s));
  } else {
    groups.Large(Int(s), separator);
  }
}

}  // namespace

// The digit loop. A float times a float has at most 48 significant bits, so
// the double product is exact, as the extended one would be, and the store to
// single precision is its only rounding; Int and Frac of it are exact too. The
// loop runs in double, where every float is normal: float subnormals would cost
// a microcode assist per operation.
bool ExpandFraction(float& remainder, float& scaled, std::string& digitText, float base,
                    char separator) {
  FRACBASE_ASSERT(base == 2.0f || base == 8.0f || base == 16.0f);
  double r = remainder;
  double s = scaled;
  const double b = base;
  int exponent = 0;
  const bool powerOfTwo = std::frexp(b, &exponent) == 0.5;
  const int bits = exponent - 1;
  bool inRange = true;
  GroupWriter groups(digitText);
  while (r > 0.0) {
    if (powerOfTwo && bits >= 1 && bits <= 4 && r < 1.0) {
      s = ExpandBits(r, bits, groups);
      r = 0;
      break;
    }
    if (!Step(r, s, b, powerOfTwo)) {
      inRange = false;
      break;
    }
    AppendGroup(groups, s, separator);
  }
  remainder = static_cast<float>(r);
  scaled = static_cast<float>(s);
  return inRange;
}

bool AppendLabel(std::string& out, float value, float base, char separator) {
  const std::size_t start = out.size();
  out += "0. ";
  float remainder = value;
  float scaled = 0;
  if (ExpandFraction(remainder, scaled, out, base, separator)) return true;
  // ConvertToBase has set the label to "0." before the first product.
  out.resize(start + 2);
  return false;
}

bool ExpansionSteps(float value, float base, char separator, std::vector<ExpansionStep>& steps) {
  double r = value;
  double s = 0;
  const double b = base;
  int exponent = 0;
  const bool power_of_two = std::frexp(b, &exponent) == 0.5;
  while (r > 0.0) {
    ExpansionStep step;
    step.remainder = static_cast<float>(r);
    if (!Step(r, s, b, power_of_two)) return false;
    step.product = static_cast<float>(s);
    {
      GroupWriter group(step.group);
      AppendGroup(group, s, separator);
    }
    steps.push_back(std::move(step));
  }
  return true;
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
  return ConvertNumber(ReadNumber(source, separator), separator, base, out);
}

ConvertFailure ConvertNumber(const ReadResult& read, char separator, float base, std::string& out) {
  if (read.status != ReadStatus::Ok) return ConvertFailure::NotAFloat;
  float remainder = 0;
  if (!StoreSingle(read.value, remainder)) return ConvertFailure::Overflow;
  const std::size_t start = out.size();
  if (!AppendLabel(out, remainder, base, separator)) {
    out.resize(start);
    return ConvertFailure::Overflow;
  }
  return ConvertFailure::None;
}

}  // namespace fracbase
