#include "facts/float_steps.h"

#include <cmath>
#include <cstdlib>

namespace fracbase {
namespace {

constexpr std::uint32_t kSign = 0x80000000U;
constexpr std::uint32_t kLargest = 0x7f7fffffU;  // of the magnitudes
constexpr std::uint32_t kInfinity = 0x7f800000U;

bool IsNaN(std::uint32_t bits) { return (bits & ~kSign) > kInfinity; }

// Up in value: the magnitude grows on the positive side and shrinks on the
// negative one.
std::optional<std::uint32_t> Up(std::uint32_t bits) {
  if (IsNaN(bits)) return std::nullopt;
  if ((bits & kSign) == 0) {
    if (bits >= kLargest) return std::nullopt;
    return bits + 1;
  }
  if (bits == kSign) return 0U;  // -0 to +0
  return bits - 1;
}

std::optional<std::uint32_t> Down(std::uint32_t bits) {
  if (IsNaN(bits)) return std::nullopt;
  if ((bits & kSign) != 0) {
    if ((bits & ~kSign) >= kLargest) return std::nullopt;
    return bits + 1;
  }
  if (bits == 0) return kSign;  // +0 to -0
  return bits - 1;
}

}  // namespace

std::optional<std::uint32_t> NextFloatBits(std::uint32_t bits) {
  if (bits == (kSign | kInfinity)) return kSign | kLargest;
  return Up(bits);
}

std::optional<std::uint32_t> PreviousFloatBits(std::uint32_t bits) {
  if (bits == kInfinity) return kLargest;
  return Down(bits);
}

double StepsAsNumber(const StepDistance& distance) {
  return static_cast<double>(distance.steps.mantissa) * std::pow(10.0, static_cast<double>(distance.steps.exponent));
}

ExactDecimal EntryValue(const EntryFacts& facts) { return Subtract(facts.float_value, facts.error); }

StepDistance DistanceInSteps(const ExactDecimal& value, const EntryFacts& facts, char separator) {
  StepDistance distance;
  const ExactDecimal difference = Subtract(value, facts.float_value);
  if (difference.IsZero()) {
    distance.text.push_back('0');
    return distance;
  }
  distance.sign = difference.negative ? -1 : 1;
  distance.steps = Divide(Approximate(difference), PowerOfTwo(facts.last_place));
  // Three significant digits, n * 10^scale, written out without an exponent.
  constexpr long double kHundredths = 100;
  auto n = static_cast<std::uint64_t>(std::llround(std::fabs(distance.steps.mantissa) * kHundredths));
  std::int64_t scale = distance.steps.exponent - 2;
  if (n >= 1000) {  // rounded up to 10
    n /= 10;
    ++scale;
  }
  while (n % 10 == 0) {
    n /= 10;
    ++scale;
  }
  ExactDecimal shown{false, std::to_string(n), scale};
  distance.text = PlainText(shown, separator);
  // Exact when n * 10^scale steps of 2^last_place are the difference itself.
  ExactDecimal back = BinaryToDecimal(difference.negative, n, facts.last_place);
  back.scale += scale;
  distance.exact = Compare(back, difference) == 0;
  return distance;
}

}  // namespace fracbase
