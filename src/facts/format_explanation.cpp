/*
 * Turns the facts of one entry into the rows a reader sees. WriteExplanation puts one Writer and
 * one FormatSections over the same facts, words and layout, and the sections then write through
 * that writer in a fixed order. A refused entry gets its failure or the fields of its pattern; any
 * other gets the format, value, neighbours, overflow, cuts and labels, then the step table if one
 * is asked for. Both public functions take the width of the name column from FormatNameWidth, so
 * an entry name padded apart lines up with the rows written here.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "facts/bases.h"
#include "facts/explanation_parts.h"
#include "facts/explanation_text.h"
#include "facts/format_facts.h"
#include "facts/format_labels.h"

namespace fracbase {

using namespace explanation;

namespace {

// Plain digits up to this many characters; past them, three significant
// digits: 65504, but ≈ 3.39e+38.
constexpr std::int64_t kPlainLargest = 12;

// Asked of a refused entry, this tells an infinity's or a NaN's pattern, whose fields can be
// shown, from other failures.
bool IsFinite(FloatClass kind) { return kind != FloatClass::Infinity && kind != FloatClass::Nan; }

// A null format stands for the entry itself, which takes the first stage name; a format goes by
// its own name.
std::string StageText(const FloatFormat* format, const ExplanationWords& words) {
  return format == nullptr ? words.stage_names[0] : std::string(format->name);
}

// The name column must hold the widest name that may appear, with two columns of space after it.
std::size_t FormatNameWidth(const ExplanationWords& words, const FormatPath& path) {
  std::size_t width = NameWidth(words);
  for (const std::string* name : {&words.format, &words.path, &words.format_value, &words.overflow}) {
    width = std::max(width, Width(*name) + 2);
  }
  // The value on the way is named by its format.
  if (path.via != nullptr) width = std::max(width, Width(path.via->name) + 2);
  return width;
}

// Holds only references, so the facts, words, layout and writer must outlive it. The methods are
// const yet still write, since the writer is reached by reference.
struct FormatSections {
  Writer& writer;
  const FormatFacts& facts;
  char separator;
  const ExplanationWords& words;
  const ExplanationLayout& layout;

  // The path's format must be set: it is dereferenced here without a test.
  const FloatFormat& format() const { return *facts.path.format; }
  FloatBits bits() const { return facts.rounded.bits; }

  std::string BitsLine() const { return BitsRow(bits(), format(), words); }

  // The words are matched by position, so their order must stay that of the fields of
  // NotFiniteWords.
  NotFiniteWords Said() const {
    return {words.format_exponent_infinite, words.format_exponent_nan, words.format_exponent_one_nan,
            words.format_nan_payload};
  }

  // The two classes without a finite value are taken out first; the rest index class_names by
  // their enumerator, so that table must keep the order of FloatClass.
  std::string ClassText(FloatClass kind) const {
    if (kind == FloatClass::Infinity) return words.class_infinite;
    if (kind == FloatClass::Nan) return words.class_nan;
    return words.class_names[static_cast<std::size_t>(kind)];
  }

  // A value that is none: an infinity, or E4M3's NaN past its largest.
  const std::string& NoValue(bool nan) const { return nan ? words.no_value_nan : words.infinite; }

  std::string LargestText(const FloatFormat& of) const {
    const ExactDecimal largest = LargestFinite(of);
    // The length is tested before any text is made, so x87's largest value, of 4933 digits, is
    // never written out in full.
    if (PlainLength(largest) <= kPlainLargest) return PeoplesPlain(largest, separator);
    return "≈ " + ForPeople(ApproximateText(Approximate(largest), separator));
  }

  // The format, its parameters and range, and the way to it.
  void FormatAndPath() const {
    const FloatFormat& f = format();
    std::string parameters =
        Fill(words.format_parameters, {f.name, std::to_string(f.precision), std::to_string(f.exponent_bits),
                                       std::to_string(f.bias), std::to_string(f.width)});
    // Each note takes the text so far as its argument and wraps it, so a format with neither trait
    // keeps the plain parameters.
    if (f.integer_bit) parameters = Fill(words.format_integer_bit, {parameters});
    if (f.top == TopExponent::OneNan) parameters = Fill(words.format_one_nan, {parameters});
    writer.Line(words.format, parameters);
    writer.Line("", Fill(words.format_range, {"2^" + Signed(f.min_exponent()), LargestText(f)}));
    const FloatFormat* via = facts.path.via;
    if (via == nullptr) {
      writer.Line(words.path, words.path_direct);
      return;
    }
    writer.Line(words.path, Fill(words.path_via, {via->name, f.name}));
    if (facts.intermediate) {
      DecimalLine(writer, via->name, *facts.intermediate, "%1", separator);
    } else {
      // Without a finite value on the way the row says infinity, or NaN when the first rounding
      // gave one.
      writer.Line(via->name, NoValue(facts.via_rounded && facts.via_rounded->kind == FloatClass::Nan));
    }
  }

  // The float: its value, bits, class, the shortest decimal that reads
  // back, the error.
  void Values() const {
    if (facts.value) {
      DecimalLine(writer, words.format_value, *facts.value, "%1", separator);
    } else {
      writer.Line(words.format_value, NoValue(facts.rounded.kind == FloatClass::Nan));
    }
    writer.Line(words.bits, BitsLine());
    if (layout.cut_rows) {
      if (facts.hex) writer.Line(words.hex, *facts.hex);
      // ExponentText serves finite values alone; a pattern without one has its exponent field
      // explained instead.
      writer.Line(words.exponent, facts.value ? ExponentText(bits(), format(), separator, words.format_exponent_normal,
                                                             words.format_exponent_subnormal)
                                              : NotFiniteExponent(bits(), format(), Said()));
    }
    writer.Line(words.float_class, ClassText(facts.rounded.kind));
    // The rows after this need a finite value: an infinity or a NaN has no shortest decimal and no
    // error.
    if (!facts.value) return;
    if (facts.shortest) writer.Line(words.shortest, ForPeople(WithSeparator(*facts.shortest, separator)));
    if (facts.error) {
      // A finite value is certain here, so the result can be dereferenced. Its exponent is the
      // weight of the last significand bit: 0x2e67 in binary16 is 0x667 * 2^-14, so the error is
      // measured against 2^-14.
      const std::int64_t last_place = BinaryValueOf(bits(), format())->exponent;
      DecimalLine(writer, words.error, *facts.error,
                  ErrorMeasures(*facts.error, facts.entry, last_place, separator, words), separator);
    }
  }

  // The finite neighbours, the entry rounded once and why the path gave
  // another float.
  void Neighbours() const {
    // A neighbour is absent only past the largest finite value. What lies there is a NaN in a
    // format with one NaN and no infinity, and an infinity in the others.
    const bool nan_above = format().top == TopExponent::OneNan;
    if (facts.value) {
      writer.Line(words.below, facts.below ? writer.Short(PeoplesPlain(*facts.below, separator)) : NoValue(nan_above));
      writer.Line(words.above, facts.above ? writer.Short(PeoplesPlain(*facts.above, separator)) : NoValue(nan_above));
    }
    const std::string direct = FormatBitsText(facts.direct, format());
    // Most of what follows dereferences the via and its rounding, which a double rounding needs; a
    // direct path must leave here.
    if (!facts.double_rounding) {
      writer.Line(words.direct, Fill(words.same_float, {direct}));
      return;
    }
    const std::optional<ExactDecimal> direct_value = ValueOf(facts.direct, format());
    writer.Line(words.direct,
                Fill(words.direct_value, {direct, direct_value ? writer.Short(PeoplesPlain(*direct_value, separator))
                                                               : NotFiniteText(facts.direct, format())}));
    const FloatFormat& via = *facts.path.via;
    const std::string rounded = FormatBitsText(bits(), format());
    // The first rounding already left the finite range, so there is no value on the way to show,
    // only the via's pattern.
    if (!facts.intermediate) {
      writer.Line("", Fill(words.double_rounding_beyond,
                           {format().name, direct, via.name, NotFiniteText(facts.via_rounded->bits, via)}));
      return;
    }
    const std::string intermediate = writer.Short(PeoplesPlain(*facts.intermediate, separator));
    // The order of roundings matters: index 1 is the one from the via to the format.
    const std::optional<Rounding>& second = facts.roundings[1].cut;
    // A guard bit of 1 with nothing after it means exactly half a unit was dropped. For 0.1010437
    // in binary16 via binary32, the first rounding lands on the midpoint of 0x2e77 and 0x2e78, and
    // the tie goes to the even 0x2e78.
    if (second && second->guard == 1 && !second->sticky) {
      // The value on the way landed on the midpoint of two floats; the tie
      // went to the even one, not the one nearer the entry.
      const bool lower = facts.direct > bits() ? !facts.entry.negative : facts.entry.negative;
      const std::string& low = lower ? rounded : direct;
      const std::string& high = lower ? direct : rounded;
      writer.Line("",
                  Fill(words.double_rounding_tie, {format().name, direct, via.name, intermediate, low, high, rounded}));
      return;
    }
    writer.Line("", Fill(words.double_rounding_other, {format().name, direct, via.name, intermediate, rounded}));
  }

  // What the end of the range did, and of which format.
  void Overflow() const {
    if (facts.overflow.empty()) return;
    const FloatFormat* via = facts.path.via;
    // Finds which rounding went past its range. 1e6 fits binary32, so on the way to binary16 the
    // limit named is binary16's 65504, not the via's.
    const bool at_via = via != nullptr && facts.via_rounded &&
                        (facts.overflow == "saturated" ? facts.via_rounded->saturated : facts.via_rounded->overflowed);
    const FloatFormat& passed = at_via ? *via : format();
    const std::string& pattern = facts.overflow == "saturated" ? words.overflow_saturated
                                 : facts.overflow == "nan"     ? words.overflow_nan
                                                               : words.overflow_infinity;
    writer.Line(
        words.overflow,
        Fill(pattern, {passed.name, writer.Short(PeoplesPlain(LargestFinite(passed), separator)), format().name}));
  }

  // The entry in binary and each rounding's cut of it.
  void Cuts() const {
    writer.Line(words.binary, BinaryText(facts.binary, separator, writer, words));
    // Only the first rounding carries the row's name; the later ones leave it blank and read as
    // its continuation.
    const char* name = words.rounding.c_str();
    for (const PathRounding& rounding : facts.roundings) {
      const std::string from = StageText(rounding.from, words);
      const std::string to = StageText(rounding.to, words);
      // The entry is finite, so a rounding without a cut starts from the via, and both from and
      // via_rounded are set.
      if (!rounding.cut) {
        writer.Line(name,
                    Fill(words.cut_not_finite, {from, to, NotFiniteText(facts.via_rounded->bits, *rounding.from)}));
      } else {
        writer.Line(name, Fill(words.cut_title, {from, to, Decision(*rounding.cut, words)}));
        writer.Line("", CutText(*rounding.cut, separator));
      }
      name = "";
    }
  }

  void Labels() const {
    // A null value tells WriteLabels that there is nothing finite to expand, and the flag then
    // tells a NaN from an infinity.
    WriteLabels(writer, facts.bases, facts.value ? &*facts.value : nullptr, facts.rounded.kind == FloatClass::Nan,
                separator, words, layout.cut_rows);
  }

  // An infinity's or a NaN's pattern: what its fields say.
  void NotFinitePattern() const { WriteNotFinitePattern(writer, bits(), format(), words, Said(), layout.cut_rows); }

  void Failure() const {
    writer.LongLine(words.failure, facts.failure);
    // A refused x87 pattern still has bits to show. The reason lies in two fields read together,
    // such as an integer bit of 0 under a nonzero exponent.
    if (facts.x87_refusal != X87Refusal::None) {
      writer.Line(words.bits, BitsLine());
      if (layout.cut_rows) {
        const PatternFields fields = FieldsOf(bits(), format());
        writer.Line(words.why, Fill(words.why_x87, {fields.integer ? "1" : "0", std::to_string(fields.exponent)}));
      }
      return;
    }
    if (layout.cut_rows) {
      const std::string why = RefusalWhy(facts.refusal, separator, words);
      // Not every refusal has a reason to add; an empty one gets no row.
      if (!why.empty()) writer.Line(words.why, why);
    }
  }

  // The steps of the base's loop: the window's for binary32, else the same
  // loop done exactly.
  void Steps() const {
    const int base = layout.steps_base;
    const BaseFacts& facts_of_base = facts.bases[BaseIndex(base)];
    // A finite binary32 takes the float loop, as its labels do. One that is not finite falls
    // through to ExactSteps, which turns it down.
    if (format().name == "binary32" && facts.value) {
      WriteFloatSteps(writer, static_cast<std::uint32_t>(bits()), facts_of_base.failure, separator, words, layout);
      return;
    }
    const std::string base_text = std::to_string(base);
    std::vector<ExactStep> steps;
    if (!ExactSteps(bits(), format(), base, steps)) {
      writer.Line("", Fill(words.steps_not_finite, {base_text, facts_of_base.failure}));
      return;
    }
    // Zero and negative values are finite but take no turn of the loop.
    if (steps.empty()) {
      writer.Line("", Fill(words.steps_none, {base_text}));
      return;
    }
    // The base is a power of two, so multiplying by it only adds to the exponent: 4 for base 16.
    const int shift = std::countr_zero(static_cast<unsigned>(base));
    // Each row shows the remainder before the turn, its product with the base, and the group
    // taken: 0.5 in base 16 gives 0.5, 8 and "8".
    WriteStepTable(
        writer, base, steps.size(),
        [&](std::size_t i) -> std::array<std::string, 3> {
          const ExactStep& step = steps[i];
          return {writer.Short(PeoplesPlain(WideToDecimal(false, step.significand, step.exponent), separator)),
                  writer.Short(PeoplesPlain(WideToDecimal(false, step.significand, step.exponent + shift), separator)),
                  writer.Short(step.group)};
        },
        words, layout);
  }
};

}  // namespace

std::string ExplanationEntryName(const ExplanationWords& words, const FormatPath& path) {
  std::string name = words.entry;
  // Padding is counted in columns, not bytes. The column must not be narrower than the name, as
  // the subtraction is unsigned and would wrap.
  name.append(FormatNameWidth(words, path) - Width(words.entry), ' ');
  return name;
}

// Returns the count of lines written before the steps, so a caller can find where the table
// starts.
std::size_t WriteExplanation(std::string& out, const std::function<void()>& drain, std::string_view entry,
                             const FormatFacts& facts, char separator, const ExplanationWords& words,
                             const ExplanationLayout& layout) {
  Writer writer(out, drain, layout, FormatNameWidth(words, facts.path), words);
  const FormatSections sections{writer, facts, separator, words, layout};
  if (layout.entry_line) writer.LongLine(words.entry, entry);
  const bool refused = !facts.failure.empty();
  if (refused && !IsFinite(facts.rounded.kind)) {
    sections.NotFinitePattern();
  } else if (refused) {
    sections.Failure();
  } else {
    sections.FormatAndPath();
    sections.Values();
    sections.Neighbours();
    sections.Overflow();
    if (layout.cut_rows) sections.Cuts();
    sections.Labels();
  }
  const std::size_t steps_line = writer.lines();
  // A base of 0 asks for no table, and a refused entry has no value to take steps from.
  if (!refused && layout.steps_base != 0) sections.Steps();
  writer.End();
  return steps_line;
}

}  // namespace fracbase
