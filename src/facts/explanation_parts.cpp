/*
 * Builds the texts and rows that present the facts of a number: its digits, bit fields, roundings,
 * expansion steps, labels and errors. Wording comes from ExplanationWords and NotFiniteWords,
 * whose templates are completed with Fill, and the row functions send the result to a Writer.
 * FieldsOf takes a pattern apart for the functions that show its exponent, fraction or sign, so
 * they work for any FloatFormat it can describe. Numbers are first made with an ASCII "-" and pass
 * through ForPeople for display. Lengths meant for layout are counted with Width, in characters
 * and not bytes. Nothing is kept between calls.
 */
#include "facts/explanation_parts.h"

#include <algorithm>
#include <bit>

#include "conversion/convert.h"
#include "facts/bases.h"
#include "facts/cut_rows.h"
#include "facts/format_entry.h"

#include "runtime/utf8.h"

namespace fracbase::explanation {

std::size_t Width(std::string_view text) {
  // Each UTF-8 character has one byte that is not a continuation byte, so counting those counts
  // characters: "…" is three bytes but has width 1.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

std::string WithSeparator(std::string text, char separator) {
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

std::int64_t PlainLength(const ExactDecimal& d) {
  const std::int64_t sign = d.negative ? 1 : 0;
  const auto digits = std::ssize(d.digits);
  // Zero has no digits but is written as "0", so -0 has length 2.
  if (digits == 0) return sign + 1;
  const std::int64_t point = d.scale + digits;
  // These cases must match the branches of WritePlain. 12 * 10^2 gives 2 + 2 = 4 for "1200"; 5 *
  // 10^-3 has point -2 and gives 2 + 2 + 1 = 5 for "0.005", where the first 2 is the "0" and the
  // separator; 125 * 10^-2 gives 3 + 1 = 4 for "1.25".
  if (d.scale >= 0) return sign + digits + d.scale;
  if (point <= 0) return sign + 2 - point + digits;
  return sign + digits + 1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string ForPeople(std::string_view number) {
  std::string text;
  text.reserve(number.size());
  for (const char c : number) {
    // Every "-" is replaced, not just a leading one, so the exponent of "1.49e-8" changes too.
    if (c == '-') {
      text += kMinus;
    } else {
      text += c;
    }
  }
  return text;
}

std::string PeoplesPlain(const ExactDecimal& d, char separator) { return ForPeople(PlainText(d, separator)); }

std::string ShortenedDigits(std::string text, std::size_t limit, const ExplanationWords& words) {
  // A limit of 0 means no limit.
  if (limit == 0 || Width(text) <= limit) return text;
  const auto digits = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), IsDigit));
  // More digits than both ends show together: this keeps head and tail from overlapping and
  // ensures that the two loops below find enough digits before they run off the text.
  if (digits <= 2 * kShownDigits) return text;
  std::size_t head = 0;
  // Only digits are counted, but a sign or separator on the way is taken along, so head ends just
  // after the last digit shown at the front. The tail is found the same way from the back.
  for (std::size_t seen = 0; seen < kShownDigits; ++head) seen += IsDigit(text[head]) ? 1 : 0;
  std::size_t tail = text.size();
  for (std::size_t seen = 0; seen < kShownDigits;) seen += IsDigit(text[--tail]) ? 1 : 0;
  return Fill(words.shortened,
              {std::string_view(text).substr(0, head), std::string_view(text).substr(tail), std::to_string(digits)});
}

std::string Signed(std::int64_t n) { return n < 0 ? std::string(kMinus) + std::to_string(-n) : std::to_string(n); }

PatternFields FieldsOf(FloatBits bits, const FloatFormat& format) {
  const int fraction = format.precision - 1;
  PatternFields fields;
  fields.negative = (bits >> (format.width - 1) & 1) != 0;
  // From the top a pattern is sign, exponent, the integer bit if stored, then fraction. For 32
  // bits with 8 of exponent the shift is 32 - 1 - 8 = 23.
  fields.exponent = static_cast<std::uint32_t>(bits >> (format.width - 1 - format.exponent_bits)) &
                    ((std::uint32_t{1} << format.exponent_bits) - 1);
  // Without a stored integer bit the leading digit is implied: 1, or 0 when the exponent field is
  // 0.
  fields.integer = format.integer_bit ? (bits >> fraction & 1) != 0 : fields.exponent != 0;
  fields.fraction = bits & ((FloatBits{1} << fraction) - 1);
  return fields;
}

std::string BinaryDigits(FloatBits bits, int count) {
  std::string text;
  // Highest bit first, and always count digits, so leading zeros stay and the fields keep their
  // widths.
  for (int i = count - 1; i >= 0; --i) text += static_cast<char>('0' + static_cast<int>(bits >> i & 1));
  return text;
}

std::string FormatBitFields(FloatBits bits, const FloatFormat& format) {
  const PatternFields fields = FieldsOf(bits, format);
  std::string text = fields.negative ? "1" : "0";
  text += " | ";
  text += BinaryDigits(fields.exponent, format.exponent_bits);
  text += " | ";
  // The integer bit gets a column of its own only where the format stores it; showing an implied
  // one would add a bit that is not in the pattern.
  if (format.integer_bit) text += fields.integer ? "1 | " : "0 | ";
  text += BinaryDigits(fields.fraction, format.precision - 1);
  return text;
}

std::string ExponentText(FloatBits bits, const FloatFormat& format, char separator, const std::string& normal,
                         const std::string& subnormal) {
  const PatternFields fields = FieldsOf(bits, format);
  std::string significand(fields.negative ? kMinus : "");
  significand += fields.integer ? '1' : '0';
  significand += separator;
  significand += BinaryDigits(fields.fraction, format.precision - 1);
  // Field 0 does not mean 0 - bias: such values use the format's lowest exponent, so they have a
  // template of their own. Zero comes here too.
  if (fields.exponent == 0) {
    return Fill(subnormal, {significand, std::to_string(format.bias), Signed(format.min_exponent())});
  }
  return Fill(normal,
              {std::to_string(fields.exponent), Signed(static_cast<std::int64_t>(fields.exponent) - format.bias),
               significand, std::to_string(format.bias)});
}

std::size_t NameWidth(const ExplanationWords& words) {
  std::size_t width = 0;
  for (const std::string* name :
       {&words.entry, &words.failure, &words.extended, &words.float_value, &words.bits, &words.float_class,
        &words.shortest, &words.error, &words.below, &words.above, &words.direct, &words.hex, &words.exponent,
        &words.binary, &words.rounding, &words.why, &words.quiet_bit, &words.payload}) {
    width = std::max(width, Width(*name));
  }
  // Base names are measured with their number filled in, since one of two digits is wider than one
  // of one digit. The 2 added is the gap after the longest name.
  for (const int base : kBases) width = std::max(width, Width(Fill(words.base, {std::to_string(base)})));
  return width + 2;
}

std::string BinaryText(const std::optional<BinaryExpansion>& binary, char separator, const Writer& writer,
                       const ExplanationWords& words) {
  if (!binary) return words.binary_too_long;
  std::string before = writer.Short(ForPeople(WithSeparator(binary->digits, separator)));
  const std::optional<std::string>& period = binary->period;
  // A period that is present but empty means that the digits end, so nothing is repeated. An
  // absent period is another matter: it is not at hand as text.
  if (period && period->empty()) return before;
  // The 2 is for the parentheses; the repeating part is shown whole only if everything fits 80
  // characters.
  if (period && Width(before) + period->size() + 2 <= 80) return before + "(" + *period + ")";
  if (!binary->period_length) return Fill(words.huge_period, {before, std::to_string(binary->fives - 1)});
  // Plural rules look at a count's last digits (Russian's at its last two),
  // so a long count is its last six after a 1: in range, and not one or
  // none when the count is neither.
  const std::string& count = *binary->period_length;
  const std::size_t last = count.size() > 6 ? count.size() - 6 : 0;
  // For a count of 12345678 last is 2, so the loop starts from 1, appends 345678 and gives
  // 1345678. A count of up to six digits is taken as it is.
  unsigned long plural = last > 0 ? 1 : 0;
  for (std::size_t i = last; i < count.size(); ++i) plural = plural * 10 + static_cast<unsigned long>(count[i] - '0');
  return words.long_period(before, period ? period->substr(0, kShownDigits) : "", count, plural);
}

std::string Decision(const Rounding& cut, const ExplanationWords& words) {
  // Guard 1 with nothing after it is an exact tie, whose result is given without a reason in
  // front. Otherwise guard 0 goes toward zero, or is exact if nothing follows, and guard 1 with
  // more after it goes away from zero.
  if (cut.guard == 1 && !cut.sticky) return CutResult(cut, words);
  const std::string& why = cut.guard == 0 ? (cut.sticky ? words.cut_toward_zero : words.cut_exact) : words.cut_away;
  return Fill(why, {CutResult(cut, words)});
}

std::string CutText(const Rounding& cut, char separator) {
  // No bits at all: the value is zero and has no leading bit to place.
  if (cut.kept == 0 && cut.guard == 0 && !cut.sticky) return "0";
  const CutRow row = RowOf(cut);
  const std::string_view bits = row.digits;
  const auto kept = static_cast<std::size_t>(cut.kept);
  // With none kept, a 0 before the point and nothing after it.
  std::string text(kept > 0 ? bits.substr(0, 1) : "0");
  text += separator;
  if (kept > 0) text += bits.substr(1, kept - 1);
  text += '|';
  // The bit after the kept ones is the guard. With digits "110100", kept 3 and nothing more, the
  // parts are "1.10", "1" and a rest of "00" that shrinks to "0", giving "1.10|1|0".
  text += bits[kept];
  text += '|';
  // Trailing zeros of a rest with nothing after it say nothing; a 0 stays.
  std::string_view rest = bits.substr(kept + 1);
  if (!cut.more) rest = rest.substr(0, rest.find_last_not_of('0') + 1);  // npos + 1: all zeros
  text += rest.empty() ? "0" : rest;
  if (cut.more) text += "…";
  text += " × 2^";
  text += Signed(cut.top);
  return text;
}

std::string RefusalWhy(Refusal refusal, char separator, const ExplanationWords& words) {
  const std::string here(1, separator);
  const std::string other(1, separator == ',' ? '.' : ',');
  switch (refusal) {
    case Refusal::Form:
      return Fill(words.why_form, {here});
    case Refusal::OtherSeparator:
      return Fill(words.why_separator, {here, other});
    case Refusal::DigitsBeyondRange:
      return words.why_digits;
    case Refusal::ValueBeyondRange:
      return words.why_range;
    case Refusal::BeyondFloat:
      return words.why_float;
    case Refusal::None:
    // No reason is known here, so the text is empty.
    case Refusal::Unknown:
      break;
  }
  return {};
}

std::string ErrorMeasures(const ExactDecimal& error, const ExactDecimal& entry, std::int64_t last_place, char separator,
                          const ExplanationWords& words) {
  if (error.IsZero()) return words.exact;
  const Approximation size = Approximate(error);
  return Fill(words.error_measures,
              {"%1", ForPeople(ApproximateText(Divide(size, Approximate(entry)), separator)),
               ForPeople(ApproximateText(Divide(size, PowerOfTwo(last_place)), separator)), Signed(last_place)});
}

void DecimalLine(Writer& writer, std::string_view name, const ExactDecimal& value, std::string_view pattern,
                 char separator) {
  // The pattern is split around "%1" instead of filled, so the value goes to the writer as a
  // decimal and never becomes one string here. Without "%1" the whole pattern comes first and the
  // value after it.
  const std::size_t at = pattern.find("%1");
  writer.Name(name);
  writer.Text(pattern.substr(0, at));
  writer.Decimal(value, separator);
  if (at != std::string_view::npos) writer.Text(pattern.substr(at + 2));
  writer.End();
}

void WriteStepTable(Writer& writer, int base, std::size_t count,
                    const std::function<std::array<std::string, 3>(std::size_t)>& row, const ExplanationWords& words,
                    const ExplanationLayout& layout) {
  writer.Line("", words.steps_title(base, count));
  using Row = std::array<std::string, 4>;
  std::vector<Row> rows;
  rows.push_back(words.step_columns);
  const auto add = [&](std::size_t i) {
    std::array<std::string, 3> texts = row(i);
    rows.push_back({std::to_string(i + 1), std::move(texts[0]), std::move(texts[1]), std::move(texts[2])});
  };
  // kMostSteps holds even when the layout asks for no shortening. Both thresholds must be at least
  // kFirstSteps + kLastSteps, or the count of left-out steps below would wrap around and steps
  // would appear twice.
  const bool shortened = (layout.shorten_steps && count > kAllSteps) || count > kMostSteps;
  const std::size_t first = shortened ? kFirstSteps : count;
  for (std::size_t i = 0; i < first; ++i) add(i);
  // Row 0 is the column titles, so 0 can stand for "no gap row".
  std::size_t gap_row = 0;
  if (shortened) {
    gap_row = rows.size();
    rows.push_back({"…", words.more_steps(count - kFirstSteps - kLastSteps), "", ""});
    for (std::size_t i = count - kLastSteps; i < count; ++i) add(i);
  }
  std::array<std::size_t, 4> widths{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < 4; ++c) {
      // The gap's count may run across the columns after it.
      if (r != gap_row || gap_row == 0 || c == 0) widths[c] = std::max(widths[c], Width(rows[r][c]));
    }
  }
  for (const Row& r : rows) {
    std::string line;
    // The step number right-aligned, the rest left-aligned.
    line.append(widths[0] - Width(r[0]), ' ');
    line += r[0];
    for (std::size_t c = 1; c < 4; ++c) {
      line += "  ";
      line += r[c];
      // The gap's text was left out of widths and may be wider than its column; the min makes its
      // padding 0 instead of a wrapped, huge count.
      if (c < 3) line.append(widths[c] - std::min(widths[c], Width(r[c])), ' ');
    }
    // Empty last cells would leave trailing spaces. On a line of spaces only, npos + 1 is 0 and
    // all of it goes.
    line.erase(line.find_last_not_of(' ') + 1);
    writer.Line("", line);
  }
}

void WriteFloatSteps(Writer& writer, std::uint32_t bits, const std::string& overflow_failure, char separator,
                     const ExplanationWords& words, const ExplanationLayout& layout) {
  const int base = layout.steps_base;
  std::vector<ExpansionStep> steps;
  const bool in_range = ExpansionSteps(std::bit_cast<float>(bits), static_cast<float>(base), separator, steps);
  const std::string base_text = std::to_string(base);
  if (!in_range) {
    // The base's failure is the error box's text.
    writer.Line("", Fill(words.steps_overflow, {base_text, overflow_failure}));
    return;
  }
  if (steps.empty()) {
    writer.Line("", Fill(words.steps_none, {base_text}));
    return;
  }
  WriteStepTable(
      writer, base, steps.size(),
      [&](std::size_t i) -> std::array<std::string, 3> {
        return {writer.Short(PeoplesPlain(ExactValue(steps[i].remainder), separator)),
                writer.Short(PeoplesPlain(ExactValue(steps[i].product), separator)), steps[i].group};
      },
      words, layout);
}

std::string NotFiniteText(FloatBits bits, const FloatFormat& format) {
  // Everything but a NaN is written as an infinity, so the pattern must be known to be non-finite.
  if (ClassOf(bits, format) == FloatClass::Nan) return "NaN";
  return std::string(FieldsOf(bits, format).negative ? kMinus : "+") + "∞";
}

std::string BitsRow(FloatBits bits, const FloatFormat& format, const ExplanationWords& words) {
  return Fill(format.integer_bit ? words.fields_integer : words.fields,
              {FormatBitsText(bits, format), FormatBitFields(bits, format)});
}

std::string NotFiniteExponent(FloatBits bits, const FloatFormat& format, const NotFiniteWords& said) {
  const std::string field = std::to_string(FieldsOf(bits, format).exponent);
  if (ClassOf(bits, format) == FloatClass::Infinity) {
    return Fill(said.exponent_infinite, {NotFiniteText(bits, format), field});
  }
  // A format whose top is OneNan gets its own wording; the other NaNs share one.
  return Fill(format.top == TopExponent::OneNan ? said.exponent_one_nan : said.exponent_nan, {field});
}

void WriteLabels(Writer& writer, const std::array<BaseFacts, kBases.size()>& bases, const ExactDecimal* value, bool nan,
                 char separator, const ExplanationWords& words, bool cut_rows) {
  bool long_group = false;
  for (const BaseFacts& base : bases) {
    const std::string name = Fill(words.base, {std::to_string(base.base)});
    const std::string label = writer.Short(base.label);
    if (base.failure.empty()) {
      // Three outcomes: a label; a label cut off by overflow, explained with the base and the
      // value; or, with a null value, a pattern that is no number, where only the failure is
      // shown.
      writer.Line(name, label);
    } else if (value != nullptr) {
      // binary32's loop: the first product passes the largest float.
      writer.Line(name, Fill(words.label_failure, {label, base.failure, std::to_string(base.base),
                                                   writer.Short(PeoplesPlain(*value, separator))}));
    } else {
      writer.Line(name, Fill(words.label_not_finite, {base.failure}));
    }
    // Looks in the full label, since the shortened one may have lost its "E". The flag is gathered
    // over all bases so that the explanation appears once, after the last label.
    long_group |= base.label.find('E') != std::string::npos;
  }
  if (!cut_rows) return;
  if (value == nullptr) {
    writer.Line(words.why, nan ? words.why_nan : words.why_infinite);
    return;
  }
  if (value->negative || value->IsZero()) writer.Line(words.why, words.why_no_digits);
  if (long_group) writer.Line(words.why, words.why_15_digits);
}

void WriteNotFinitePattern(Writer& writer, FloatBits bits, const FloatFormat& format, const ExplanationWords& words,
                           const NotFiniteWords& said, bool cut_rows) {
  writer.Line(words.bits, BitsRow(bits, format, words));
  if (cut_rows) writer.Line(words.exponent, NotFiniteExponent(bits, format, said));
  const bool nan = ClassOf(bits, format) == FloatClass::Nan;
  writer.Line(words.float_class, nan ? words.class_nan : words.class_infinite);
  if (nan && format.top != TopExponent::OneNan) {
    // The fraction's first bit tells a quiet NaN; the rest is its payload.
    const int payload_bits = format.precision - 2;
    // With a precision of 24 there are 23 fraction bits: bit 22 tells quiet from signalling and
    // the lower 22 are the payload.
    const FloatBits fraction = FieldsOf(bits, format).fraction;
    const bool quiet = (fraction >> payload_bits & 1) != 0;
    writer.Line(words.quiet_bit, quiet ? words.quiet_nan : words.signalling_nan);
    FloatFormat digits{};
    // Only the width is set, so that the payload is written as a pattern of its own length and not
    // of the whole format's.
    digits.width = payload_bits;
    const std::string payload = FormatBitsText(fraction & ((FloatBits{1} << payload_bits) - 1), digits);
    writer.Line(words.payload, said.payload(payload, static_cast<unsigned long>(payload_bits)));
  }
  if (cut_rows) writer.Line(words.why, nan ? words.why_nan : words.why_infinite);
}

}  // namespace fracbase::explanation
