#include "conversion/convert.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/convert_internal.h"
#include "conversion/groups_below_one.h"
#include "runtime/arithmetic.h"
#include "runtime/assertions.h"
#include "runtime/exceptions.h"
#include "runtime/locale_settings.h"
#include "runtime/number_reader.h"
#include "runtime/number_writer.h"

namespace fracbase {

float Remainder = 0;
float Scaled = 0;
std::string DigitText;

namespace {

// A group as the loop writes it: FloatToStr of the integral part of a
// product. Below 1 the groups come from tables (groups_below_one.h).
void AppendGroup(std::string& out, double product, char separator) {
  AppendFloatText(out, static_cast<long double>(Int(product)), separator);
}

// One turn of the loop as written: s := r * base, r := Frac(s). The product is
// exact: a float times a power of two is the same 24 bits with the exponent
// moved, so the store to single precision does not round, unless the product
// is beyond the float range (false then, r and s unchanged). Int and Frac of
// it are exact too.
bool Step(double& r, double& s, double base) {
  const double product = r * base;
  if (product >= static_cast<double>(kFloatOverflow)) return false;
  s = product;
  r = Frac(s);
  return true;
}

// The groups of 0 < r < 1 in the base asked for (proof at GroupCount),
// written after prefix in one growth of out. Returns the last product: the
// last group, whose Frac is 0.
template <int kBits>
double ExpandBits(double r, std::string& out, std::string_view prefix) {
  const auto value = static_cast<float>(r);  // exact: r is a float's value
  const std::size_t start = out.size();
  out.resize(start + prefix.size() + kGroupsBelowOneRoom);
  char* p = std::copy(prefix.begin(), prefix.end(), out.data() + start);
  p = WriteGroupsBelowOne<kBits>(p, value);
  out.resize(static_cast<std::size_t>(p - out.data()));
  return static_cast<double>(LastGroup<kBits>(BitsBelowOne(value)));
}

double ExpandBelowOne(double r, float base, std::string& out, std::string_view prefix = {}) {
  return base == 2.0f   ? ExpandBits<1>(r, out, prefix)
         : base == 8.0f ? ExpandBits<3>(r, out, prefix)
                        : ExpandBits<4>(r, out, prefix);
}

// The groups of the literal loop, joined: what the fast path must write.
std::string LoopGroups(float value, float base, char separator) {
  std::vector<ExpansionStep> steps;
  (void)ExpansionSteps(value, base, separator, steps);
  std::string groups;
  for (const ExpansionStep& step : steps) groups += step.group;
  return groups;
}

}  // namespace

// The loop in two cases, each exact (proofs at Step and GroupCount): while
// r >= 1, which is at most once, a turn as written; then, below 1, the bits.
// The common case, 0 < r < 1, writes prefix and groups in one growth of
// digit_text (bench/README.md, the converter's list).
[[gnu::hot]] bool ExpandFraction(float& remainder, float& scaled, std::string& digit_text, float base, char separator,
                                 std::string_view prefix) {
  FRACBASE_ASSERT(base == 2.0f || base == 8.0f || base == 16.0f);
  [[maybe_unused]] const float value = remainder;
  [[maybe_unused]] const std::size_t start = digit_text.size() + prefix.size();
  double r = remainder;
  double s = scaled;
  if (r > 0.0 && r < 1.0) {
    s = ExpandBelowOne(r, base, digit_text, prefix);
    r = 0;
  } else {
    digit_text += prefix;
    if (r >= 1.0) {
      if (!Step(r, s, base)) return false;
      AppendGroup(digit_text, s, separator);
    }
    if (r > 0.0) {
      s = ExpandBelowOne(r, base, digit_text);
      r = 0;
    }
  }
  FRACBASE_ASSERT(digit_text.compare(start, std::string::npos, LoopGroups(value, base, separator)) == 0);
  remainder = static_cast<float>(r);
  scaled = static_cast<float>(s);
  return true;
}

[[gnu::hot]] bool AppendLabel(std::string& out, float value, float base, char separator) {
  const std::size_t start = out.size();
  float remainder = value;
  float scaled = 0;
  if (ExpandFraction(remainder, scaled, out, base, separator, "0. ")) return true;
  // ConvertToBase has set the label to "0." before the first product.
  out.resize(start + 2);
  return false;
}

bool ExpansionSteps(float value, float base, char separator, std::vector<ExpansionStep>& steps) {
  double r = value;
  double s = 0;
  while (r > 0.0) {
    ExpansionStep step;
    step.remainder = static_cast<float>(r);
    if (!Step(r, s, base)) return false;
    step.product = static_cast<float>(s);
    AppendGroup(step.group, s, separator);
    steps.push_back(std::move(step));
  }
  return true;
}

void ConvertToBase(std::string_view source, float base, ResultLabel& label) {
  const long double value = StrToFloat(source);
  // Read to the extended format, then rounded again to single: the double
  // rounding is deliberate (entries near a float halfway point depend on it).
  if (!StoreFloat(value, Remainder)) throw EOverflow(std::string(kOverflowMessage));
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

// Marked hot, as everything a batch runs for every entry: placed together,
// their speed does not depend on where the rest of the program puts them.
[[gnu::hot]] ConvertFailure ConvertEntry(std::string_view source, float base, char separator, std::string& out) {
  return ConvertEntry(ReadFloat(source, separator), base, separator, out);
}

[[gnu::hot]] ConvertFailure ConvertEntry(const FloatResult& read, float base, char separator, std::string& out) {
  if (read.status == FloatStatus::NotAFloat) return ConvertFailure::NotAFloat;
  if (read.status == FloatStatus::Overflow) return ConvertFailure::Overflow;
  const std::size_t start = out.size();
  if (!AppendLabel(out, read.value, base, separator)) {
    out.resize(start);
    return ConvertFailure::Overflow;
  }
  return ConvertFailure::None;
}

}  // namespace fracbase
