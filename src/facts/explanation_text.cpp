#include "facts/explanation_text.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "conversion/convert.h"
#include "facts/bases.h"
#include "facts/cut_rows.h"
#include "facts/exact_decimal.h"
#include "facts/explanation_parts.h"
#include "facts/float_steps.h"
#include "facts/format_entry.h"
#include "facts/roundings.h"
#include "runtime/shortened_text.h"
#include "runtime/utf8.h"

namespace fracbase {

using namespace explanation;

// Replaces %1 to %9 by the texts in order. A number without a text stays as it is: "%1 of %3" with
// only "a" gives "a of %3". Inserted text is not scanned again, so a text may itself be "%1" and
// survive for a second Fill.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> texts) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < texts.size()) {
        out += *(texts.begin() + n);
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

namespace {

// The explanation's parts in their order: a refused entry's failure, or the
// values on the way to the float, its neighbours and the rounding once, the
// cuts, and the labels. The steps follow.
struct Sections {
  Writer& writer;
  const EntryFacts& facts;
  char separator;
  const ExplanationWords& words;
  const ExplanationLayout& layout;

  // An infinity's or a NaN's pattern: what its fields say, in place of the
  // values a number has; binary32's words name its exponent and payload.
  void NonFinite() const {
    const NotFiniteWords said{
        words.exponent_infinite, words.exponent_nan, words.exponent_nan,
        [this](const std::string& payload, unsigned long) { return Fill(words.nan_payload, {payload}); }};
    WriteNotFinitePattern(writer, facts.bits, Binary32(), words, said, layout.cut_rows);
  }

  void Failure() const {
    writer.LongLine(words.failure, facts.failure);
    if (layout.cut_rows) {
      const std::string why = RefusalWhy(facts.refusal, separator, words);
      if (!why.empty()) writer.Line(words.why, why);
    }
  }

  // The entry as read, as rounded, its bits and class, the shortest decimal
  // that reads back, the error.
  void Values() const {
    DecimalLine(writer, words.extended, facts.extended, "%1", separator);
    DecimalLine(writer, words.float_value, facts.float_value, "%1", separator);
    writer.Line(words.bits, Fill(words.fields, {BitsText(facts.bits), BitFields(facts.bits)}));
    if (layout.cut_rows) {
      writer.Line(words.hex, facts.hex);
      writer.Line(words.exponent,
                  ExponentText(facts.bits, Binary32(), separator, words.exponent_normal, words.exponent_subnormal));
    }
    writer.Line(words.float_class, words.class_names[static_cast<std::size_t>(facts.float_class)]);
    writer.Line(words.shortest, ForPeople(WithSeparator(facts.shortest, separator)));
    DecimalLine(writer, words.error, facts.error,
                ErrorMeasures(facts.error, EntryValue(facts), facts.last_place, separator, words), separator);
  }

  // The floats on either side, and the entry rounded once.
  void Neighbours() const {
    writer.Line(words.below, facts.below ? writer.Short(PeoplesPlain(*facts.below, separator)) : words.infinite);
    writer.Line(words.above, facts.above ? writer.Short(PeoplesPlain(*facts.above, separator)) : words.infinite);
    if (!facts.double_rounding) {
      writer.Line(words.direct, Fill(words.same_float, {BitsText(facts.direct)}));
      return;
    }
    writer.Line(words.direct, Fill(words.direct_value, {BitsText(facts.direct),
                                                        writer.Short(PeoplesPlain(facts.direct_value, separator))}));
    // Only a tie in the second rounding can part the two ways: the midpoint
    // of two floats is an extended value, so rounding to the extended format
    // never crosses it, but it can land on it.
    const bool lower = Compare(facts.float_value, facts.direct_value) < 0;
    const std::string low = BitsText(lower ? facts.bits : facts.direct);
    const std::string high = BitsText(lower ? facts.direct : facts.bits);
    writer.Line(
        "", Fill(words.double_rounding, {BitsText(facts.direct), writer.Short(PeoplesPlain(facts.extended, separator)),
                                         low, high, BitsText(facts.bits)}));
  }

  // The entry in binary and each rounding's cut of it.
  void Cuts() const {
    writer.Line(words.binary, BinaryText(facts.binary, separator, writer, words));
    const char* name = words.rounding.c_str();
    for (const Rounding& cut : facts.roundings) {
      writer.Line(name,
                  Fill(words.cut_title, {words.stage_names[static_cast<std::size_t>(cut.from)],
                                         words.stage_names[static_cast<std::size_t>(cut.to)], Decision(cut, words)}));
      writer.Line("", CutText(cut, separator));
      name = "";
    }
  }

  void Labels() const {
    WriteLabels(writer, facts.bases, &facts.float_value, false, separator, words, layout.cut_rows);
  }
};

}  // namespace

std::string CutResult(const Rounding& cut, const ExplanationWords& words) {
  const std::string& result = cut.result == RoundingResult::Exact        ? words.result_exact
                              : cut.result == RoundingResult::TowardZero ? words.result_toward_zero
                                                                         : words.result_away;
  if (cut.guard == 1 && !cut.sticky) return Fill(words.cut_tie, {result});
  return result;
}

// Pads the name just as the Writer does, so an entry line written elsewhere lines up with the
// rest.
std::string ExplanationEntryName(const ExplanationWords& words) {
  std::string name = words.entry;
  name.append(NameWidth(words) - Width(words.entry), ' ');
  return name;
}

std::size_t WriteExplanation(std::string& out, const std::function<void()>& drain, std::string_view entry,
                             const EntryFacts& facts, char separator, const ExplanationWords& words,
                             const ExplanationLayout& layout) {
  Writer writer(out, drain, layout, NameWidth(words), words);
  const Sections sections{writer, facts, separator, words, layout};
  if (layout.entry_line) writer.LongLine(words.entry, entry);
  if (facts.non_finite) {
    sections.NonFinite();
  } else if (!facts.failure.empty()) {
    sections.Failure();
  } else {
    sections.Values();
    sections.Neighbours();
    if (layout.cut_rows) sections.Cuts();
    sections.Labels();
  }
  const std::size_t steps_line = writer.lines();
  if (facts.failure.empty() && layout.steps_base != 0)
    WriteFloatSteps(writer, facts.bits, facts.bases[BaseIndex(layout.steps_base)].failure, separator, words, layout);
  writer.End();
  return steps_line;
}

}  // namespace fracbase
