#include "cli/explain_writer.h"

#include <string>

#include "cli/escaping.h"
#include "cli/messages.h"
#include "facts/explanation_text.h"

namespace fracbase::cli {
namespace {

// A value longer than this shows its ends and its digit count; --json keeps
// every digit.
constexpr std::size_t kValueLimit = 80;

// "%1" .. "%9" are the placeholders of these texts, not printf's.
ExplanationWords TranslatedWords() {
  ExplanationWords words;
  words.entry = Translated("entry");
  words.failure = Translated("failure");
  words.extended = Translated("extended");
  words.single = Translated("float");
  words.bits = Translated("bits");
  words.float_class = Translated("class");
  words.shortest = Translated("shortest");
  words.error = Translated("error");
  words.below = Translated("below");
  words.above = Translated("above");
  words.direct = Translated("direct");
  words.base = Translated("base %1");
  words.class_names = {Translated("zero"), Translated("subnormal"), Translated("normal")};
  words.fields = Translated("%1 = %2 (sign | exponent | fraction)");
  words.exact = Translated("%1 (exact)");
  words.error_measures = Translated("%1 (relative %2, %3 ulp of 2^%4)");
  words.infinite = Translated("none (infinity)");
  words.same_float = Translated("%1, the same float");
  words.direct_value = Translated("%1 = %2");
  words.double_rounding = Translated(
      "Double rounding: rounded once, straight to single precision, the entry would give %1. Read to the "
      "extended format first, it became %2, exactly halfway between %3 and %4, and the tie went to the even "
      "one, %5.");
  words.label_failure = Translated("%1  error: %2");
  words.steps_overflow = Translated(
      "steps in base %1: the first product is beyond the single-precision range; the label keeps \"0.\" (%2)");
  words.steps_none = Translated("steps in base %1: none, the loop runs only while the remainder is above 0");
  words.steps_title = [](int base, std::size_t steps) {
    return Fill(TranslatedPlural("steps in base %1: %2 step, each multiplies the remainder by %1, writes the "
                                 "integral part and keeps the fraction",
                                 "steps in base %1: %2 steps, each multiplies the remainder by %1, writes the "
                                 "integral part and keeps the fraction",
                                 steps),
                {std::to_string(base), std::to_string(steps)});
  };
  words.more_steps = [](std::size_t steps) {
    return Fill(TranslatedPlural("%1 more step", "%1 more steps", steps), {std::to_string(steps)});
  };
  words.step_columns = {Translated("step"), Translated("remainder"), Translated("product"), Translated("group")};
  words.hex = Translated("hex");
  words.exponent = Translated("exponent");
  words.binary = Translated("binary");
  words.rounding = Translated("rounding");
  words.why = Translated("why");
  words.exponent_normal = Translated("%1 − 127 = %2, so the float is %3 × 2^%2");
  words.exponent_subnormal =
      Translated("0: no leading 1, and the exponent of 1, 1 − 127 = −126, so the float is %1 × 2^−126");
  words.long_period = [](const std::string& before, const std::string& first_bits, const std::string& count,
                         unsigned long plural) {
    return Fill(TranslatedPlural("%1(%2… repeats every %3 bit)", "%1(%2… repeats every %3 bits)", plural),
                {before, first_bits, count});
  };
  words.huge_period = Translated("%1(… repeats every 4 × 5^%2 bits, a number of more than 1,000 digits)");
  words.binary_too_long = Translated("more than 20,000 binary digits before the period");
  words.stage_names = {Translated("entry"), Translated("extended"), Translated("float")};
  words.cut_title = Translated("%1 to %2: %3");
  words.cut_exact = Translated("guard 0, nothing follows: exact");
  words.cut_toward_zero = Translated("guard 0: toward zero");
  words.cut_away = Translated("guard 1, more bits follow: away from zero");
  words.cut_tie_down = Translated("exactly half: to even, toward zero");
  words.cut_tie_up = Translated("exactly half: to even, away from zero");
  words.why_form = Translated(
      "a number here is digits with at most one \"%1\", an optional sign, an exponent after E, and spaces around");
  words.why_separator = Translated("the decimal separator here is \"%1\", not \"%2\"");
  words.why_digits = Translated("its digits, read as one number, pass the extended format's range (about 1.19e4932)");
  words.why_range = Translated("its value passes the extended format's range (about 1.19e4932)");
  words.why_float = Translated("it rounds beyond the largest float, 340282346638528859811704183484516925440");
  words.why_no_digits =
      Translated("the loop runs only while the remainder is above 0, so an entry of 0 or less gives no digits");
  words.why_15_digits = Translated("a group of 10^15 or more is written with 15 significant digits");
  words.shortened = Translated("%1…%2 (%3 digits)");
  return words;
}

const ExplanationWords& Words() {
  static const ExplanationWords kWords = TranslatedWords();
  return kWords;
}

// All but the entry's line, which the callers write quoted.
void Write(OutputBuffer& out, const EntryFacts& facts, char separator, int steps_base) {
  ExplanationLayout layout;
  layout.steps_base = steps_base;
  layout.entry_line = false;
  layout.cut_rows = true;
  layout.digit_limit = kValueLimit;
  WriteExplanation(
      out.text(), [&out] { out.MaybeFlush(); }, {}, facts, separator, Words(), layout);
}

}  // namespace

void AppendExplanation(OutputBuffer& out, std::string_view entry, const EntryFacts& facts, char separator,
                       int steps_base) {
  AppendExplanationEntryName(out);
  AppendEscaped(out.text(), entry, Escaping::C);
  out.text() += '\n';
  AppendExplanationAfterEntry(out, facts, separator, steps_base);
}

void AppendExplanationEntryName(OutputBuffer& out) { out.text() += ExplanationEntryName(Words()); }

void AppendExplanationAfterEntry(OutputBuffer& out, const EntryFacts& facts, char separator, int steps_base) {
  if (facts.failure.empty()) {
    Write(out, facts, separator, steps_base);
    return;
  }
  // A refusal's message holds the entry; nothing else of the facts is set.
  EntryFacts refused;
  refused.failure = Quoted(facts.failure);
  refused.refusal = facts.refusal;
  Write(out, refused, separator, steps_base);
}

}  // namespace fracbase::cli
