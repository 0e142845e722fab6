#include "facts/explain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "conversion/convert.h"
#include "facts/exact_decimal.h"
#include "facts/explanation_text.h"
#include "label_examples.h"
#include "runtime/number_reader.h"
#include "typed_decimal.h"

namespace fracbase {
namespace {

// Adds by subtracting twice: an empty ExactDecimal is zero, so the inner call gives -b and the
// outer one a - (-b).
ExactDecimal Sum(const ExactDecimal& a, const ExactDecimal& b) { return Subtract(a, Subtract(ExactDecimal{}, b)); }

// "null" stands for a missing neighbour, so the tables can tell it from a neighbour of 0.
std::string Plain(const std::optional<ExactDecimal>& d) { return d ? PlainText(*d) : "null"; }

struct FactsCase {
  const char* entry;  // values written with ","; nullptr: not checked
  const char* extended;
  const char* float_value;
  const char* bits;
  const char* float_class;
  const char* shortest;
  const char* error;
  const char* below;
  const char* above;
  const char* direct;
  // In the order of bases 2, 8 and 16.
  std::array<const char*, 3> labels;
};

// The parameter is the decimal separator, so each test runs once with a comma and once with a
// point.
class ExplainEntryTest : public ::testing::TestWithParam<char> {
 protected:
  std::string Typed(const std::string& text) const { return WithSeparator(text, GetParam()); }
};

TEST_P(ExplainEntryTest, GivesTheExactValuesOnTheWay) {
  const std::string tiny =
      "0,"
      "0000000000000000000000000000000000000000000014012984643248170709237295832899161312802619418765157717570682838897"
      "9108268586060148663818836212158203125";
  const std::string minus_tiny = "-" + tiny;  // the rows point into it
  const FactsCase cases[] = {
      {"0,1",
       "0,1000000000000000000013552527156068805425093160010874271392822265625",
       "0,100000001490116119384765625",
       "0x3dcccccd",
       "normal",
       "0.1",
       "0,000000001490116119384765625",
       "0,0999999940395355224609375",
       "0,10000000894069671630859375",
       "0x3dcccccd",
       {"0. 000110011001100110011001101", "0. 063146315", "0. 19999910"}},
      // Rounded once the entry would go up; through the extended format it
      // lands on the halfway point and ties to even.
      {"0,50000002980232238769531250000001",
       "0,5000000298023223876953125",
       "0,5",
       "0x3f000000",
       "normal",
       "0.5",
       "-0,00000002980232238769531250000001",
       "0,4999999701976776123046875",
       "0,500000059604644775390625",
       "0x3f000001",
       {"0. 1", "0. 4", "0. 8"}},
      {"-0",
       "-0",
       "-0",
       "0x80000000",
       "zero",
       "-0",
       "0",
       minus_tiny.c_str(),
       tiny.c_str(),
       "0x80000000",
       {"0. ", "0. ", "0. "}},
      {"  -1e-50 ",
       nullptr,
       "-0",
       "0x80000000",
       "zero",
       "-0",
       "0,00000000000000000000000000000000000000000000000001",
       nullptr,
       nullptr,
       "0x80000000",
       {"0. ", "0. ", "0. "}},
      {"340282346638528859811704183484516925440",
       "340282346638528859811704183484516925440",
       "340282346638528859811704183484516925440",
       "0x7f7fffff",
       "normal",
       "3.4028235e+38",
       "0",
       "340282326356119256160033759537265639424",
       "null",
       "0x7f7fffff",
       {"0.", "0.", "0."}},
      {"1e20",
       "100000000000000000000",
       "100000002004087734272",
       "0x60ad78ec",
       "normal",
       "1e+20",
       "2004087734272",
       "99999993207994712064",
       "100000010800180756480",
       "0x60ad78ec",
       {"0. 2,00000004008175E20", "0. 8,00000016032702E20", "0. 1,6000000320654E21"}},
      {"1,4e-45",
       nullptr,
       tiny.c_str(),
       "0x00000001",
       "subnormal",
       "1e-45",
       nullptr,
       "0",
       nullptr,
       "0x00000001",
       {nullptr, nullptr, nullptr}},
  };
  for (const auto& c : cases) {
    const std::string entry = Typed(c.entry);
    SCOPED_TRACE(entry);
    const EntryFacts facts = ExplainEntry(entry, GetParam());
    ASSERT_EQ(facts.failure, "");
    // Exact values are written with ".", labels with the separator.
    const auto check = [](const char* want, const std::string& got) {
      if (want != nullptr) {
        EXPECT_EQ(got, WithSeparator(want, '.'));
      }
    };
    check(c.extended, PlainText(facts.extended));
    check(c.float_value, PlainText(facts.float_value));
    EXPECT_EQ(BitsText(facts.bits), c.bits);
    EXPECT_EQ(FloatClassName(facts.float_class), c.float_class);
    EXPECT_EQ(facts.shortest, c.shortest);
    check(c.error, PlainText(facts.error));
    check(c.below, Plain(facts.below));
    check(c.above, Plain(facts.above));
    EXPECT_EQ(BitsText(facts.direct), c.direct);
    EXPECT_EQ(facts.double_rounding, std::string(c.bits) != c.direct);
    for (std::size_t i = 0; i < 3; ++i) {
      if (c.labels[i] != nullptr) {
        EXPECT_EQ(facts.bases[i].label, Typed(c.labels[i]));
      }
    }
    // The error is the float less the entry.
    EXPECT_EQ(Compare(Sum(TypedDecimal(WithSeparator(entry, '.')), facts.error), facts.float_value), 0);
  }
}

TEST_P(ExplainEntryTest, LabelsAreTheConversionsOwn) {
  for (const auto& example : LabelExamples()) {
    const std::string entry = Typed(example.entry);
    SCOPED_TRACE(entry);
    const EntryFacts facts = ExplainEntry(entry, GetParam());
    for (std::size_t i = 0; i < 3; ++i) {
      std::string label;
      // Failure is judged for each base on its own, since one float can be expanded in a small
      // base and overflow in a larger one: 1e38 * 2 fits in a float, 1e38 * 8 does not.
      const ConvertFailure failure = ConvertEntry(entry, static_cast<float>(facts.bases[i].base), GetParam(), label);
      if (failure == ConvertFailure::None) {
        EXPECT_EQ(facts.bases[i].label, label);
        EXPECT_EQ(facts.bases[i].failure, "");
      } else {
        EXPECT_EQ(facts.bases[i].label, "0.");
        EXPECT_EQ(facts.bases[i].failure, "Floating point overflow.");
      }
    }
  }
}

TEST_P(ExplainEntryTest, RefusedOrTooLargeEntriesHaveOnlyTheirFailure) {
  // Two kinds of refusal: text that cannot be read, which includes 1e4999 because it is beyond
  // even the extended format, and numbers that are read but do not fit a float. The last entry is
  // halfway between the largest float and 2^128. The tie goes to the even side, which is 2^128, so
  // it overflows.
  const std::pair<std::string, std::string> cases[] = {
      {"abc", "'abc' is not a valid floating point value."},
      {"", "'' is not a valid floating point value."},
      {Typed("1e4999"), "'" + Typed("1e4999") + "' is not a valid floating point value."},
      {Typed("4e38"), "Floating point overflow."},
      {Typed("-340282356779733661637539395458142568448"), "Floating point overflow."},  // 2^128 - 2^103
  };
  for (const auto& [entry, failure] : cases) {
    const EntryFacts facts = ExplainEntry(entry, GetParam());
    EXPECT_EQ(facts.failure, failure);
    // Samples of the other facts, which must still have their initial values after a failure.
    EXPECT_TRUE(facts.extended.IsZero() && facts.shortest.empty() && facts.bases[0].label.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, ExplainEntryTest, ::testing::Values(',', '.'));

// The floats to probe: every power of two (where the gap below is half the
// gap above), the ends of the subnormal and normal ranges, and a spread of
// others from a fixed seed.
std::vector<float> ProbeFloats() {
  // 0x007fffff is the largest subnormal, so it and the smallest normal float stand on the two
  // sides of that border.
  std::vector<float> floats = {0.0f,
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::min(),
                               std::bit_cast<float>(0x007fffffu),
                               std::numeric_limits<float>::max(),
                               std::nextafter(std::numeric_limits<float>::max(), 0.0f)};
  for (int e = -149; e <= 127; ++e) floats.push_back(std::ldexp(1.0f, e));
  // The sequence of std::mt19937 is fixed by the standard, so a failure comes back with the same
  // floats on every run.
  std::mt19937 random(20240229);
  // 0x7f800000 is infinity, so the remainder is always the pattern of a finite float that is zero
  // or positive.
  for (int i = 0; i < 1500; ++i)
    floats.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random() % 0x7f800000u)));
  return floats;
}

// The point halfway between f and the next float up. For f = 1 that is 1 + 2^-24. The largest
// float must not be passed, because its next float is infinity.
ExactDecimal Midpoint(float f) {
  const double next = std::nextafter(f, std::numeric_limits<float>::infinity());
  // f + (next - f) / 2 is exact in a double.
  return ExactValue(static_cast<long double>(f) + (static_cast<long double>(next) - f) / 2);
}

ExactDecimal Hair(const ExactDecimal& d, bool up) {
  // A one a thousand places past the last digit: far past the 768 digits a
  // fast reader may look at.
  const ExactDecimal hair{up, "1", d.scale - 1000};
  return Subtract(d, hair);
}

// The bits reached when the decimal is rounded to a float once, without the extended format in
// between.
std::uint32_t Direct(const ExactDecimal& d) { return ExplainEntry(PlainText(d), '.').direct; }

// std::from_chars gives `direct`: rounding once, to nearest with ties to even.
TEST(SingleRoundingTest, IsCorrectAtHalfwayPoints) {
  for (const float f : ProbeFloats()) {
    if (f == std::numeric_limits<float>::max()) continue;  // its midpoint overflows
    const std::uint32_t low = std::bit_cast<std::uint32_t>(f);
    SCOPED_TRACE(BitsText(low));
    const ExactDecimal mid = Midpoint(f);
    // The next float up has the pattern low + 1, also across a power of two or the end of the
    // subnormals. Of two adjacent patterns one is even and wins the tie: 0x3f800000 stays,
    // 0x3f800001 goes up to 0x3f800002.
    EXPECT_EQ(Direct(mid), low % 2 == 0 ? low : low + 1);
    // The smallest step off the midpoint decides the direction, whichever pattern is even. A
    // reader that dropped digits far to the right would see a tie and fail one of these checks.
    EXPECT_EQ(Direct(Hair(mid, false)), low);
    EXPECT_EQ(Direct(Hair(mid, true)), low + 1);
    ExactDecimal negative = Hair(mid, true);
    // Rounding to nearest is symmetric, so the same magnitude with a minus must give the same
    // pattern with the sign bit set.
    negative.negative = true;
    EXPECT_EQ(Direct(negative), (low + 1) | 0x80000000u);
  }
}

// std::to_chars gives `shortest`: it reads back, no decimal of fewer
// significant digits does, and no other of as many digits that reads back is
// nearer.
TEST(ShortestTest, IsShortestAndNearest) {
  for (const float f : ProbeFloats()) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    const EntryFacts facts = ExplainEntry(PlainText(ExactValue(f)), '.');
    SCOPED_TRACE(BitsText(bits) + " " + facts.shortest);
    ASSERT_EQ(facts.bits, bits);
    const ExactDecimal shortest = TypedDecimal(facts.shortest);
    EXPECT_EQ(Direct(shortest), bits);
    if (shortest.IsZero()) continue;
    if (facts.shortest.find_first_of(".e") == std::string::npos) {
      // Written without a point or an exponent, an integer is its exact value
      // (printf's %.0f), when that is the fewer characters.
      EXPECT_EQ(shortest, facts.float_value);
      continue;
    }
    const ExactDecimal unit{false, "1", shortest.scale};
    if (shortest.digits.size() > 1) {
      const ExactDecimal shorter{false, shortest.digits.substr(0, shortest.digits.size() - 1), shortest.scale + 1};
      const ExactDecimal shorter_unit{false, "1", shortest.scale + 1};
      EXPECT_NE(Direct(shorter), bits);
      EXPECT_NE(Direct(Sum(shorter, shorter_unit)), bits);
    }
    const ExactDecimal distance = Subtract(shortest, facts.float_value);
    for (const ExactDecimal& other : {Subtract(shortest, unit), Sum(shortest, unit)}) {
      if (Direct(other) != bits) continue;
      ExactDecimal other_distance = Subtract(other, facts.float_value);
      ExactDecimal this_distance = distance;
      other_distance.negative = this_distance.negative = false;
      EXPECT_LE(Compare(this_distance, other_distance), 0) << PlainText(other);
    }
  }
}

TEST(ExplainEntryLongTest, LongEntriesAreExact) {
  // The value of the entry itself, when the float is zero: a million places.
  const std::string tiny = "0." + std::string(1'000'000, '0') + "7";
  EXPECT_EQ(PlainText(ExplainEntry(tiny, '.').error), "-" + tiny);
  // 4,900 significant digits between floats, and leading zeros.
  std::string digits;
  std::mt19937 random(7);
  for (int i = 0; i < 4900; ++i) digits += static_cast<char>('0' + random() % 10);
  const std::string entry = std::string(100'000, '0') + "0." + digits;
  const EntryFacts facts = ExplainEntry(entry, '.');
  EXPECT_EQ(PlainText(Subtract(facts.float_value, facts.error)),
            "0." + digits.substr(0, digits.find_last_not_of('0') + 1));
  EXPECT_EQ(facts.direct, facts.bits);
}

TEST(ExpansionStepsTest, AreTheLabelsStepByStep) {
  for (const auto& example : LabelExamples()) {
    const std::string entry = WithSeparator(example.entry, '.');
    const EntryFacts facts = ExplainEntry(entry, '.');
    if (!facts.failure.empty()) continue;
    const float value = std::bit_cast<float>(facts.bits);
    for (const BaseFacts& base : facts.bases) {
      SCOPED_TRACE(entry + " in base " + std::to_string(base.base));
      std::vector<ExpansionStep> steps;
      // The steps and the label come from separate calls, so they must agree on overflow as well
      // as on the digits. After an overflow only the result is compared, as the label then holds
      // no groups.
      const bool in_range = ExpansionSteps(value, static_cast<float>(base.base), '.', steps);
      EXPECT_EQ(in_range, base.failure.empty());
      std::string groups;
      for (const ExpansionStep& step : steps) groups += step.group;
      if (in_range) {
        EXPECT_EQ("0. " + groups, base.label);
      }
    }
  }
}

TEST(ExpansionStepsTest, MultiplyTheRemainderByTheBase) {
  struct Case {
    float value;
    float base;
    bool in_range;
    std::vector<ExpansionStep> steps;
  };
  // Each turn multiplies the remainder by the base, writes the whole part as a group and keeps the
  // rest: 2.75 * 2 = 5.5 gives "5" and leaves 0.5. Only the first remainder can be 1 or more. Zero
  // and negative values take no turn at all.
  const Case cases[] = {
      {0.1875f, 2, true, {{0.1875f, 0.375f, "0"}, {0.375f, 0.75f, "0"}, {0.75f, 1.5f, "1"}, {0.5f, 1, "1"}}},
      {0.625f, 16, true, {{0.625f, 10, "10"}}},
      {1.5f, 8, true, {{1.5f, 12, "12"}}},  // the one turn at or above 1
      {2.75f, 2, true, {{2.75f, 5.5f, "5"}, {0.5f, 1, "1"}}},
      // 0x1p-149, the smallest float: its one bit is the 149th after the point.
      {0x1p-149f, 16, true, {}},  // filled in below
      {0, 2, true, {}},
      {-0.5f, 2, true, {}},
      {3e38f, 2, false, {}},  // 6e38 is beyond the float range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " in base " + std::to_string(c.base));
    std::vector<ExpansionStep> steps;
    EXPECT_EQ(ExpansionSteps(c.value, c.base, '.', steps), c.in_range);
    if (c.value == 0x1p-149f) {
      // 38 groups: 37 zeros and the last, 2^(4 * 38 - 149) = 8, each product
      // 2^-145, 2^-141, ... 2^3.
      ASSERT_EQ(steps.size(), 38u);
      for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].product, std::ldexp(1.0f, 4 * static_cast<int>(i + 1) - 149));
        EXPECT_EQ(steps[i].group, i + 1 < steps.size() ? "0" : "8");
      }
      continue;
    }
    // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(steps.size(), c.steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
      // Plain equality is right for these floats: multiplying by a power of two and taking off the
      // whole part lose no bits here.
      EXPECT_EQ(steps[i].remainder, c.steps[i].remainder);
      EXPECT_EQ(steps[i].product, c.steps[i].product);
      EXPECT_EQ(steps[i].group, c.steps[i].group);
    }
  }
}

}  // namespace
}  // namespace fracbase

namespace fracbase {
namespace {

// Splits text in which every line ends with a newline. The newline is dropped, and an empty line
// becomes an empty string.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// The window's explanation: other words, every step, long values shortened.
TEST(WriteExplanationTest, TakesTheReadersWordsAndLayout) {
  ExplanationWords words;
  words.extended = "расширенное";  // 11 characters, 22 bytes
  words.steps_title = [](int base, std::size_t steps) { return std::to_string(steps) + " × " + std::to_string(base); };
  ExplanationLayout layout;
  layout.steps_base = 2;
  layout.shorten_steps = false;
  std::string out;
  WriteExplanation(out, {}, "0,1", ExplainEntry("0,1", ','), ',', words, layout);
  const std::vector<std::string> lines = Lines(out);
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[0], "entry        0,1");  // the names' column: the longest and two spaces
  EXPECT_EQ(lines[1], "расширенное  0,1000000000000000000013552527156068805425093160010874271392822265625");
  EXPECT_EQ(lines[13], std::string(13, ' ') + "27 × 2");
  EXPECT_EQ(lines.size(), 14u + 1 + 27 + 1);  // the header, every step, the empty line

  // A value of a million places shows its first and last characters.
  layout = ExplanationLayout{};
  layout.value_limit = 40;
  const std::string tiny = "0." + std::string(1'000'000, '0') + "7";
  out.clear();
  int drained = 0;
  WriteExplanation(
      out, [&] { ++drained, out.clear(); }, tiny, ExplainEntry(tiny, '.'), '.', ExplanationWords{}, layout);
  const std::string zeros(18, '0');
  EXPECT_NE(out.find("entry     0." + zeros + " … " + zeros + "07\n"), std::string::npos) << out;
  EXPECT_NE(out.find("error     −0." + zeros.substr(1) + " … " + zeros + "07 (relative −1, "), std::string::npos)
      << out;
  EXPECT_EQ(drained, 0);
  // Without a limit it goes out in pieces.
  out.clear();
  WriteExplanation(out, [&] { ++drained, out.clear(); }, "x", ExplainEntry(tiny, '.'), '.', ExplanationWords{}, {});
  EXPECT_GT(drained, 10);

  EXPECT_EQ(Fill("%2 and %1, %3%", {"a", "b"}), "b and a, %3%");
}

// The lines of an infinity's or a NaN's pattern: its fields read, in place
// of a failure, and nothing of a number's.
TEST(WriteExplanationTest, ReadsTheFieldsOfAnInfinityOrANaN) {
  const std::string signalling =
      "quiet     0, the fraction's first bit: a signalling NaN, which signals an invalid operation where arithmetic "
      "uses it";
  const struct {
    std::uint32_t bits;
    std::vector<std::string> lines;  // after the entry's
  } cases[] = {
      {0x7f800000,
       {"bits      0x7f800000 = 0 | 11111111 | 00000000000000000000000 (sign | exponent | fraction)",
        "exponent  255, all ones, and the fraction 0: the pattern of +∞, not a number", "class     infinity",
        "why       an infinity has no exact value, so it has no digits in any base"}},
      {0xff800000,
       {"bits      0xff800000 = 1 | 11111111 | 00000000000000000000000 (sign | exponent | fraction)",
        "exponent  255, all ones, and the fraction 0: the pattern of −∞, not a number", "class     infinity",
        "why       an infinity has no exact value, so it has no digits in any base"}},
      {0x7fc00000,
       {"bits      0x7fc00000 = 0 | 11111111 | 10000000000000000000000 (sign | exponent | fraction)",
        "exponent  255, all ones, and the fraction not 0: the pattern of a NaN, not a number", "class     NaN",
        "quiet     1, the fraction's first bit: a quiet NaN, which arithmetic passes on",
        "payload   0x000000, the fraction's other 22 bits, which the NaN carries along",
        "why       a NaN has no value, so it has no digits in any base"}},
      {0xffbfffff,
       {"bits      0xffbfffff = 1 | 11111111 | 01111111111111111111111 (sign | exponent | fraction)",
        "exponent  255, all ones, and the fraction not 0: the pattern of a NaN, not a number", "class     NaN",
        signalling, "payload   0x3fffff, the fraction's other 22 bits, which the NaN carries along",
        "why       a NaN has no value, so it has no digits in any base"}},
  };
  ExplanationLayout layout;
  layout.cut_rows = true;
  layout.steps_base = 2;  // a pattern that names no number has no steps
  for (const auto& c : cases) {
    SCOPED_TRACE(BitsText(c.bits));
    std::string out;
    WriteExplanation(out, {}, BitsText(c.bits), ExplainBits(c.bits, BitsText(c.bits), '.'), '.', ExplanationWords{},
                     layout);
    std::vector<std::string> lines = Lines(out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "entry     " + BitsText(c.bits));
    lines.erase(lines.begin());
    std::vector<std::string> expected = c.lines;
    expected.emplace_back();  // the empty line at the end
    EXPECT_EQ(lines, expected);
  }
}

// People read one minus sign, U+2212, in every number of the explanation but
// the labels and the hexadecimal form, which are scripts' own; a step is
// named, not abbreviated.
TEST(WriteExplanationTest, WritesOneMinusSignForPeople) {
  ExplanationLayout layout;
  layout.cut_rows = true;
  layout.digit_limit = 80;
  std::string out;
  WriteExplanation(out, {}, "-0.1", ExplainEntry("-0.1", '.'), '.', ExplanationWords{}, layout);
  const std::vector<std::string> lines = Lines(out);
  const auto line = [&](std::string_view name) {
    const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(name); });
    return at == lines.end() ? std::string() : *at;
  };
  const struct {
    const char* name;
    const char* line;
  } cases[] = {
      {"extended", "extended  −0.1000000000000000000013552527156068805425093160010874271392822265625"},
      {"float ", "float     −0.100000001490116119384765625"},
      {"shortest", "shortest  −0.1"},
      {"error", "error     −0.000000001490116119384765625 (relative 1.49e−8, −0.2 of a step, 2^−27)"},
      {"below", "below     −0.10000000894069671630859375"},
      {"binary", "binary    −0.0(0011)"},
      {"hex", "hex       -0x1.99999ap-4"},
      {"base 2", "base 2    0. "},
  };
  for (const auto& c : cases) EXPECT_EQ(line(c.name), c.line);
  // A value past the digit limit keeps its sign too.
  out.clear();
  const std::string tiny = "-1e-40";
  WriteExplanation(out, {}, tiny, ExplainEntry(tiny, '.'), '.', ExplanationWords{}, layout);
  EXPECT_NE(out.find("\nfloat     −0.00000000000000000000000000000…"), std::string::npos) << out;
  EXPECT_EQ(out.find("-0."), std::string::npos) << out;
}

// A cut's result is said in the same words by the text and the drawing; the
// text gives the guard and what follows first.
TEST(WriteExplanationTest, SaysACutsResultInOneWording) {
  const struct {
    const char* entry;
    int cut;  // to extended, extended to float, entry to float
    const char* result;
    const char* decision;
  } cases[] = {
      {"0.625", 2, "exact", "guard 0, nothing follows: exact"},
      {"0.1", 1, "away from zero", "guard 1, more bits follow: away from zero"},
      {"1e38", 1, "toward zero", "guard 0: toward zero"},
      {"16777217", 1, "exactly half: to even, toward zero", "exactly half: to even, toward zero"},
      {"16777219", 1, "exactly half: to even, away from zero", "exactly half: to even, away from zero"},
  };
  ExplanationLayout layout;
  layout.cut_rows = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    const EntryFacts facts = ExplainEntry(c.entry, '.');
    EXPECT_EQ(CutResult(facts.roundings[static_cast<std::size_t>(c.cut)], ExplanationWords{}), c.result);
    std::string out;
    WriteExplanation(out, {}, c.entry, facts, '.', ExplanationWords{}, layout);
    EXPECT_NE(out.find(std::string(": ") + c.decision + "\n"), std::string::npos) << out;
  }
}

// A base whose first product passes the largest float says so beside its
// label, and quotes the error box.
TEST(WriteExplanationTest, SaysWhyALabelKeepsOnlyItsPoint) {
  std::string out;
  WriteExplanation(out, {}, "1e38", ExplainEntry("1e38", '.'), '.', ExplanationWords{}, ExplanationLayout{});
  EXPECT_NE(out.find("\nbase 8    0.  (the first product, 8 × 99999996802856924650656260769173209088, is beyond the "
                     "largest float; the error box says \"Floating point overflow.\")\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("error: "), std::string::npos) << out;
}

// A translation that drops a value's %1 still has the value, and its words
// once.
TEST(WriteExplanationTest, WritesAValueOnceWhenItsPatternLacksItsPlace) {
  ExplanationWords words;
  words.exact = "(exact)";
  std::string out;
  WriteExplanation(out, {}, "0.5", ExplainEntry("0.5", '.'), '.', words, ExplanationLayout{});
  const std::size_t at = out.find("(exact)");
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.find("(exact)", at + 1), std::string::npos) << out;
  EXPECT_EQ(out.compare(at, 9, "(exact)0\n"), 0) << out;
}

// A period's count picks its plural form by its last digits; a count of more
// than six keeps six after a 1.
TEST(WriteExplanationTest, CountsAPeriodForItsPluralByItsLastDigits) {
  const struct {
    const char* entry;
    const char* count;
    unsigned long plural;
  } cases[] = {
      {"0.00032", "2500", 2500},                                // 1 / 5^5
      {"0.0000001024", "7812500", 1'812'500},                   // 1 / 5^10
      {"0.00000000000001048576", "76293945312500", 1'312'500},  // 1 / 5^20
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    ExplanationWords words;
    std::string count;
    unsigned long plural = 0;
    words.long_period = [&](const std::string&, const std::string&, const std::string& n, unsigned long form) {
      count = n;
      plural = form;
      return std::string();
    };
    ExplanationLayout layout;
    layout.cut_rows = true;
    std::string out;
    WriteExplanation(out, {}, c.entry, ExplainEntry(c.entry, '.'), '.', words, layout);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(plural, c.plural);
  }
}

// The window wraps the steps' first line as a sentence and keeps the
// table's, by the line this gives: the one after the explanation without
// steps, the empty line at its end.
TEST(WriteExplanationTest, SaysWhereTheStepsBegin) {
  struct Case {
    const char* name;
    std::string entry;  // as shown on the entry's line
    std::string typed;  // what the facts are of
    int steps_base;
    bool cut_rows;
  };
  const Case cases[] = {
      {"steps", "0,1", "0,1", 8, true},
      {"steps, no cut rows", "0,1", "0,1", 16, false},
      {"steps of none, after a why", "0", "0", 2, true},
      {"an entry's own line break", "0,1\n0,2", "0,1", 2, true},
      {"no steps", "0,1", "0,1", 0, true},
      {"a refused entry, its line break quoted", "x\ny", "x\ny", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EntryFacts facts = ExplainEntry(c.typed, ',');
    ExplanationLayout layout;
    layout.cut_rows = c.cut_rows;
    std::string without;
    const std::size_t end = WriteExplanation(without, {}, c.entry, facts, ',', ExplanationWords{}, layout);
    EXPECT_EQ(end, Lines(without).size() - 1);
    layout.steps_base = c.steps_base;
    std::string out;
    const std::size_t at = WriteExplanation(out, {}, c.entry, facts, ',', ExplanationWords{}, layout);
    const std::vector<std::string> lines = Lines(out);
    ASSERT_EQ(at, end);
    ASSERT_LT(at, lines.size());
    if (c.steps_base != 0 && facts.failure.empty()) {
      EXPECT_EQ(out.substr(0, without.size() - 1), without.substr(0, without.size() - 1));
      EXPECT_EQ(lines[at].find("steps in base " + std::to_string(c.steps_base) + ": "), 10u) << lines[at];
    } else {
      EXPECT_EQ(out, without);
    }
  }
}

}  // namespace
}  // namespace fracbase
