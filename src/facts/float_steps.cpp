/*
 * Finds the floats next to a given one and measures how far an exact value lies from a float,
 * counted in steps of 2^last_place. NumberLineOf puts this together: it reduces the facts to a
 * PictureFacts, has DistanceInSteps measure the neighbours, the entry and the intermediate value,
 * and words the results as ticks and marks. Differences are taken in exact decimals and only the
 * displayed digits are approximated, so a distance can say whether it is exact. The pattern
 * functions stand apart and work on the bits. The functions keep no state between calls.
 */
#include "facts/float_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "facts/format_facts.h"

namespace fracbase {
namespace {

// With the sign bit cleared, binary32 patterns sort as their magnitudes do, which is why plain
// comparison and adding or subtracting 1 are enough below.
constexpr std::uint32_t kSign = 0x80000000U;
constexpr std::uint32_t kLargest = 0x7f7fffffU;  // of the magnitudes
constexpr std::uint32_t kInfinity = 0x7f800000U;

bool IsNaN(std::uint32_t bits) { return (bits & ~kSign) > kInfinity; }

// Up in value: the magnitude grows on the positive side and shrinks on the
// negative one.
std::optional<std::uint32_t> Up(std::uint32_t bits) {
  if (IsNaN(bits)) return std::nullopt;
  if ((bits & kSign) == 0) {
    // Also catches +infinity, which lies above kLargest; adding 1 to 0x7f7fffff would produce
    // infinity.
    if (bits >= kLargest) return std::nullopt;
    return bits + 1;
  }
  if (bits == kSign) return 0U;  // -0 to +0
  // For a negative float a smaller pattern is a smaller magnitude: 0xbf800000 (-1) becomes
  // 0xbf7fffff, just above -1.
  return bits - 1;
}

std::optional<std::uint32_t> Down(std::uint32_t bits) {
  if (IsNaN(bits)) return std::nullopt;
  if ((bits & kSign) != 0) {
    if ((bits & ~kSign) >= kLargest) return std::nullopt;
    // Moves away from zero on the negative side, so -0 (0x80000000) gives 0x80000001, which is
    // -2^-149.
    return bits + 1;
  }
  if (bits == 0) return kSign;  // +0 to -0
  return bits - 1;
}

constexpr std::string_view kMinus = "\u2212";

std::string SignedInteger(std::int64_t n) {
  return n < 0 ? std::string(kMinus) + std::to_string(-n) : std::to_string(n);
}

std::string WithSeparator(std::string text, char separator) {
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

// "−0.2", "≈ +0.5", "0": a distance in steps with its sign, and whether it
// is only near.
std::string SignedSteps(const StepDistance& distance) {
  std::string text = distance.sign < 0 ? std::string(kMinus) : distance.sign > 0 ? "+" : "";
  text += distance.text;
  return distance.exact ? text : "≈ " + text;
}

NumberLineMark MarkOf(const ExactDecimal& value, const PictureFacts& facts, char separator, const std::string& pattern,
                      const std::string& on_float) {
  NumberLineMark mark{DistanceInSteps(value, facts, separator), {}};
  // The sign is 0 only when the exact difference is zero, so on_float never labels a value that is
  // merely very close.
  mark.label = mark.distance.sign == 0 ? on_float : Fill(pattern, {SignedSteps(mark.distance)});
  return mark;
}

}  // namespace

std::string PowerOfTwoValue(std::int64_t exponent, char separator) {
  std::string text = "2^" + SignedInteger(exponent);
  // Exact in three digits: 2^-4 = 0.0625 up to 2^9 = 512.
  constexpr std::int64_t kLowestExact = -4;
  constexpr std::int64_t kHighestExact = 9;
  // Just outside this range the powers need a fourth digit: 2^-5 = 0.03125 and 2^10 = 1024.
  if (exponent >= kLowestExact && exponent <= kHighestExact) {
    return text + " = " + PlainText(BinaryToDecimal(false, 1, exponent), separator);
  }
  // Rounded from the exact digits, half up: 2^-5 = 0.03125 is 3.13 × 10^-2,
  // which an approximation of 2^-5 could miss.
  const ExactDecimal exact = BinaryToDecimal(false, 1, exponent);
  // The power of ten of the leading digit. 2^-27 has 19 digits at scale -27, so the power is -27 +
  // 19 - 1 = -9.
  std::int64_t power = exact.scale + std::ssize(exact.digits) - 1;
  // Three digits are there to take, as powers outside the exact range have at least four. They
  // count hundredths of the leading digit: 745 stands for 7.45.
  int hundredths = std::stoi(exact.digits.substr(0, 3));
  if (exact.digits.size() > 3 && exact.digits[3] >= '5') ++hundredths;
  if (hundredths >= 1000) {  // rounded up to 10
    hundredths /= 10;
    ++power;
  }
  std::string digits = std::to_string(hundredths);
  // Drops trailing zeros, so 100 becomes "1" and gets no separator. The leading digit is not zero,
  // so the string cannot become empty.
  digits.erase(digits.find_last_not_of('0') + 1);
  text += " ≈ ";
  text += digits[0];
  if (digits.size() > 1) {
    text += separator;
    text.append(digits, 1);
  }
  return text + " × 10^" + SignedInteger(power);
}

NumberLine NumberLineOf(const EntryFacts& facts, char separator, const ExplanationWords& words) {
  return NumberLineOf(PictureOf(facts, words), separator, words);
}

NumberLine NumberLineOf(const PictureFacts& facts, char separator, const ExplanationWords& words) {
  NumberLine line;
  // Adds a tick for a neighbour that exists; past the largest finite value there is none. The
  // position is measured, not taken to be -1 or 1, because the spacing halves below a power of
  // two: the float under 0.5 sits at -0.5.
  const auto neighbour = [&](const std::optional<ExactDecimal>& exact, const std::string& shortest,
                             const std::string& name) {
    if (!exact) return;
    line.ticks.push_back(
        {StepsAsNumber(DistanceInSteps(*exact, facts, separator)), name, WithSeparator(shortest, separator)});
  };
  const bool binary32 = facts.IsBinary32();
  const std::string& value = binary32 ? words.float_value : words.format_value;
  neighbour(facts.below, facts.below_shortest, binary32 ? words.previous_float : words.previous_value);
  // The float goes in between its neighbours because the ticks are kept from left to right.
  line.ticks.push_back({0, value, WithSeparator(facts.shortest, separator)});
  neighbour(facts.above, facts.above_shortest, binary32 ? words.next_float : words.next_value);
  line.entry =
      MarkOf(facts.entry, facts, separator, words.entry_mark, binary32 ? words.entry_on_float : words.entry_on_value);
  // Without an intermediate value the extended mark keeps an empty label, so this flag has to be
  // read before the mark is used.
  line.extended_shown = facts.intermediate.has_value();
  if (facts.intermediate) {
    // The window's own path keeps its words; any other names its format.
    const bool extended = facts.intermediate_name == words.extended;
    line.extended =
        MarkOf(*facts.intermediate, facts, separator, extended ? words.extended_mark : facts.intermediate_name + " %1",
               extended ? words.extended_on_float : facts.intermediate_name + " = " + value);
  }
  line.step = Fill(words.one_step, {PowerOfTwoValue(facts.last_place, separator)});
  return line;
}

std::optional<std::uint32_t> NextFloatBits(std::uint32_t bits) {
  // Only -infinity is handled here; +infinity goes on to Up, which returns nothing for it.
  if (bits == (kSign | kInfinity)) return kSign | kLargest;
  return Up(bits);
}

std::optional<std::uint32_t> PreviousFloatBits(std::uint32_t bits) {
  if (bits == kInfinity) return kLargest;
  return Down(bits);
}

std::optional<FloatBits> NextPattern(FloatBits bits, const FloatFormat& format) {
  const FloatBits sign = FloatBits{1} << (format.width - 1);
  switch (ClassOf(bits, format)) {
    case FloatClass::Nan:
      return std::nullopt;
    case FloatClass::Infinity:
      if ((bits & sign) == 0) return std::nullopt;
      // Rounding the largest finite value into its own format yields its pattern, and the sign bit
      // then makes it the lowest finite value.
      return RoundToFormat(LargestFinite(format), format).bits | sign;
    case FloatClass::Zero:
      if ((bits & sign) != 0) return FloatBits{0};  // -0 to +0
      break;
    default:
      break;
  }
  return Above(bits, format);
}

std::optional<FloatBits> PreviousPattern(FloatBits bits, const FloatFormat& format) {
  const FloatBits sign = FloatBits{1} << (format.width - 1);
  switch (ClassOf(bits, format)) {
    case FloatClass::Nan:
      return std::nullopt;
    case FloatClass::Infinity:
      if ((bits & sign) != 0) return std::nullopt;
      return RoundToFormat(LargestFinite(format), format).bits;
    case FloatClass::Zero:
      if ((bits & sign) == 0) return sign;  // +0 to -0
      break;
    default:
      break;
  }
  return Below(bits, format);
}

double StepsAsNumber(const StepDistance& distance) {
  // The mantissa carries the sign: -2 with exponent -1 gives -0.2.
  return static_cast<double>(distance.steps.mantissa) * std::pow(10.0, static_cast<double>(distance.steps.exponent));
}

ExactDecimal EntryValue(const EntryFacts& facts) { return Subtract(facts.float_value, facts.error); }

// Copies only the two fields the other overload reads. If that one comes to use more of
// PictureFacts, they must be filled in here too.
StepDistance DistanceInSteps(const ExactDecimal& value, const EntryFacts& facts, char separator) {
  PictureFacts picture;
  picture.value = facts.float_value;
  picture.last_place = facts.last_place;
  return DistanceInSteps(value, picture, separator);
}

StepDistance DistanceInSteps(const ExactDecimal& value, const PictureFacts& facts, char separator) {
  StepDistance distance;
  const ExactDecimal difference = Subtract(value, facts.value);
  // Must return before the digits are worked out: with n = 0 the loop that strips zeros would
  // never end.
  if (difference.IsZero()) {
    distance.text.push_back('0');
    return distance;
  }
  distance.sign = difference.negative ? -1 : 1;
  distance.steps = Divide(Approximate(difference), PowerOfTwo(facts.last_place));
  // Three significant digits, n * 10^scale, written out without an exponent.
  constexpr long double kHundredths = 100;
  // A mantissa of 2 with exponent -1 gives n = 200 and scale -3; stripping the zeros leaves 2 and
  // -1, shown as "0.2".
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
