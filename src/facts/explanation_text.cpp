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
#include "facts/roundings.h"
#include "runtime/shortened_text.h"
#include "runtime/utf8.h"

namespace fracbase {
namespace {

// A longer expansion shows its first and last steps only.
constexpr std::size_t kAllSteps = 16;
constexpr std::size_t kFirstSteps = 8;
constexpr std::size_t kLastSteps = 4;
constexpr std::size_t kDrainSize = std::size_t{64} * 1024;
constexpr std::string_view kGap = " … ";
// People read one minus sign; the labels, the hexadecimal form and JSON keep
// the ASCII one that scripts and compilers read.
constexpr std::string_view kMinus = "−";

// Characters, not bytes, so that columns line up in any language.
std::size_t Width(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

std::string WithSeparator(std::string text, char separator) {
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

std::int64_t PlainLength(const ExactDecimal& d) {
  const std::int64_t sign = d.negative ? 1 : 0;
  const auto digits = std::ssize(d.digits);
  if (digits == 0) return sign + 1;
  const std::int64_t point = d.scale + digits;
  if (d.scale >= 0) return sign + digits + d.scale;
  if (point <= 0) return sign + 2 - point + digits;
  return sign + digits + 1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number's "-" signs, of its value and of its exponent, as people write them.
std::string ForPeople(std::string_view number) {
  std::string text;
  text.reserve(number.size());
  for (const char c : number) {
    if (c == '-') {
      text += kMinus;
    } else {
      text += c;
    }
  }
  return text;
}

// PlainText for people.
std::string PeoplesPlain(const ExactDecimal& d, char separator) { return ForPeople(PlainText(d, separator)); }

// text past limit characters as its first and last kShownDigits digits and
// their count.
std::string ShortenedDigits(std::string text, std::size_t limit, const ExplanationWords& words) {
  if (limit == 0 || Width(text) <= limit) return text;
  const auto digits = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), IsDigit));
  if (digits <= 2 * kShownDigits) return text;
  std::size_t head = 0;
  for (std::size_t seen = 0; seen < kShownDigits; ++head) seen += IsDigit(text[head]) ? 1 : 0;
  std::size_t tail = text.size();
  for (std::size_t seen = 0; seen < kShownDigits;) seen += IsDigit(text[--tail]) ? 1 : 0;
  return Fill(words.shortened,
              {std::string_view(text).substr(0, head), std::string_view(text).substr(tail), std::to_string(digits)});
}

class Writer {
 public:
  Writer(std::string& out, const std::function<void()>& drain, const ExplanationLayout& layout, std::size_t name_width,
         const ExplanationWords& words)
      : out_(out),
        drain_(drain),
        limit_(layout.value_limit),
        digit_limit_(layout.digit_limit),
        name_width_(name_width),
        words_(words) {}

  // A text of digits as the layout shortens it.
  std::string Short(std::string text) const { return ShortenedDigits(std::move(text), digit_limit_, words_); }

  void Name(std::string_view name) {
    out_ += name;
    out_.append(name_width_ - std::min(name_width_, Width(name)), ' ');
  }

  void Text(std::string_view text) { out_ += text; }

  // A text that may be as long as the entry, shortened in the middle (at
  // character boundaries) past the limit. Only such a text, the entry's or
  // a failure that shows it, can hold line breaks of its own.
  void LongText(std::string_view text) {
    if (limit_ == 0 || text.size() <= limit_) {
      Text(text);
      CountLines(text);
      return;
    }
    // The gap holds no line break, so the lines are the two ends'.
    const std::string shown = ShortenedText(text, limit_ / 2, kGap);
    Text(shown);
    CountLines(shown);
  }

  void Decimal(const ExactDecimal& d, char separator) {
    const std::int64_t length = PlainLength(d);
    if (digit_limit_ != 0 && length > static_cast<std::int64_t>(digit_limit_)) {
      ShortenedDecimal(d, separator, length);
      return;
    }
    const auto keep = static_cast<std::int64_t>(limit_ / 2);
    const bool shorten = limit_ != 0 && length > static_cast<std::int64_t>(limit_);
    std::int64_t at = 0;  // characters of the value written or skipped so far
    WritePlain(d, separator, [&](std::string_view piece) {
      const std::int64_t start = at;
      at += std::ssize(piece);
      if (piece == "-") {
        Append(kMinus);
        return;
      }
      if (!shorten) {
        Append(piece);
        return;
      }
      // Only the first and the last keep characters.
      const std::int64_t head_end = std::min(at, keep);
      if (start < head_end) Append(piece.substr(0, static_cast<std::size_t>(head_end - start)));
      if (start <= keep && at > keep) out_ += kGap;
      const std::int64_t tail_start = std::max(start, length - keep);
      if (tail_start < at) Append(piece.substr(static_cast<std::size_t>(tail_start - start)));
    });
  }

  void End() {
    out_ += '\n';
    ++lines_;
    if (drain_ && out_.size() >= kDrainSize) drain_();
  }

  void Line(std::string_view name, std::string_view value) {
    Name(name);
    Text(value);
    End();
  }

  void LongLine(std::string_view name, std::string_view value) {
    Name(name);
    LongText(value);
    End();
  }

  std::string& out() { return out_; }
  // The lines written so far, as a reader splits the text: an entry's own
  // line breaks count.
  std::size_t lines() const { return lines_; }

 private:
  // The first and last kShownDigits digits of a value of any length, as it
  // is written out.
  void ShortenedDecimal(const ExactDecimal& d, char separator, std::int64_t length) {
    const std::int64_t digits = length - (d.negative ? 1 : 0) - (d.scale < 0 && !d.digits.empty() ? 1 : 0);
    const auto keep = static_cast<std::int64_t>(kShownDigits);
    std::string head;
    std::string tail;
    std::int64_t seen = 0;  // digits so far
    WritePlain(d, separator, [&](std::string_view piece) {
      for (const char c : piece) {
        const bool digit = IsDigit(c);
        if (c == '-') {
          head += kMinus;
        } else if (seen < keep) {
          head += c;
        } else if (seen >= digits - keep) {
          tail += c;
        }
        seen += digit ? 1 : 0;
      }
    });
    out_ += Fill(words_.shortened, {head, tail, std::to_string(digits)});
  }

  void CountLines(std::string_view text) {
    lines_ += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }

  void Append(std::string_view piece) {
    out_ += piece;
    if (drain_ && out_.size() >= kDrainSize) drain_();
  }

  std::string& out_;
  const std::function<void()>& drain_;
  std::size_t limit_;
  std::size_t digit_limit_;
  std::size_t name_width_;
  const ExplanationWords& words_;
  std::size_t lines_ = 0;
};

void WriteSteps(Writer& writer, const EntryFacts& facts, char separator, const ExplanationWords& words,
                const ExplanationLayout& layout) {
  const int base = layout.steps_base;
  std::vector<ExpansionStep> steps;
  const bool in_range = ExpansionSteps(std::bit_cast<float>(facts.bits), static_cast<float>(base), separator, steps);
  const std::string base_text = std::to_string(base);
  if (!in_range) {
    // The base's failure is the error box's text.
    const auto& failure = facts.bases[BaseIndex(base)].failure;
    writer.Line("", Fill(words.steps_overflow, {base_text, failure}));
    return;
  }
  if (steps.empty()) {
    writer.Line("", Fill(words.steps_none, {base_text}));
    return;
  }
  writer.Line("", words.steps_title(base, steps.size()));
  using Row = std::array<std::string, 4>;
  std::vector<Row> rows;
  rows.push_back(words.step_columns);
  const auto add = [&](std::size_t i) {
    rows.push_back({std::to_string(i + 1), writer.Short(PeoplesPlain(ExactValue(steps[i].remainder), separator)),
                    writer.Short(PeoplesPlain(ExactValue(steps[i].product), separator)), steps[i].group});
  };
  const bool shortened = layout.shorten_steps && steps.size() > kAllSteps;
  const std::size_t first = shortened ? kFirstSteps : steps.size();
  for (std::size_t i = 0; i < first; ++i) add(i);
  std::size_t gap_row = 0;
  if (shortened) {
    gap_row = rows.size();
    rows.push_back({"…", words.more_steps(steps.size() - kFirstSteps - kLastSteps), "", ""});
    for (std::size_t i = steps.size() - kLastSteps; i < steps.size(); ++i) add(i);
  }
  std::array<std::size_t, 4> widths{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < 4; ++c) {
      // The gap's count may run across the columns after it.
      if (r != gap_row || gap_row == 0 || c == 0) widths[c] = std::max(widths[c], Width(rows[r][c]));
    }
  }
  for (const Row& row : rows) {
    std::string line;
    // The step number right-aligned, the rest left-aligned.
    line.append(widths[0] - Width(row[0]), ' ');
    line += row[0];
    for (std::size_t c = 1; c < 4; ++c) {
      line += "  ";
      line += row[c];
      if (c < 3) line.append(widths[c] - std::min(widths[c], Width(row[c])), ' ');
    }
    line.erase(line.find_last_not_of(' ') + 1);
    writer.Line("", line);
  }
}

}  // namespace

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

std::size_t NameWidth(const ExplanationWords& words) {
  std::size_t width = 0;
  for (const std::string* name :
       {&words.entry, &words.failure, &words.extended, &words.float_value, &words.bits, &words.float_class,
        &words.shortest, &words.error, &words.below, &words.above, &words.direct, &words.hex, &words.exponent,
        &words.binary, &words.rounding, &words.why, &words.quiet_bit, &words.payload}) {
    width = std::max(width, Width(*name));
  }
  for (const int base : kBases) width = std::max(width, Width(Fill(words.base, {std::to_string(base)})));
  return width + 2;
}

// "−4" with a minus sign, as the exponent is written for people.
std::string Signed(std::int64_t n) { return n < 0 ? std::string(kMinus) + std::to_string(-n) : std::to_string(n); }

std::string ExponentText(std::uint32_t bits, char separator, const ExplanationWords& words) {
  const std::uint32_t field = bits >> 23 & 0xff;
  std::string significand((bits >> 31) != 0 ? kMinus : "");
  significand += field != 0 ? '1' : '0';
  significand += separator;
  for (int i = 22; i >= 0; --i) significand += static_cast<char>('0' + (bits >> i & 1));
  if (field == 0) return Fill(words.exponent_subnormal, {significand});
  return Fill(words.exponent_normal,
              {std::to_string(field), Signed(static_cast<std::int64_t>(field) - 127), significand});
}

std::string BinaryText(const std::optional<BinaryExpansion>& binary, char separator, const Writer& writer,
                       const ExplanationWords& words) {
  if (!binary) return words.binary_too_long;
  std::string before = writer.Short(ForPeople(WithSeparator(binary->digits, separator)));
  const std::optional<std::string>& period = binary->period;
  if (period && period->empty()) return before;
  if (period && Width(before) + period->size() + 2 <= 80) return before + "(" + *period + ")";
  if (!binary->period_length) return Fill(words.huge_period, {before, std::to_string(binary->fives - 1)});
  // Plural rules look at a count's last digits (Russian's at its last two),
  // so a long count is its last six after a 1: in range, and not one or
  // none when the count is neither.
  const std::string& count = *binary->period_length;
  const std::size_t last = count.size() > 6 ? count.size() - 6 : 0;
  unsigned long plural = last > 0 ? 1 : 0;
  for (std::size_t i = last; i < count.size(); ++i) plural = plural * 10 + static_cast<unsigned long>(count[i] - '0');
  return words.long_period(before, period ? period->substr(0, kShownDigits) : "", count, plural);
}

// The result of a cut and why: its guard bit and what follows it.
std::string Decision(const Rounding& cut, const ExplanationWords& words) {
  if (cut.guard == 1 && !cut.sticky) return CutResult(cut, words);
  const std::string& why = cut.guard == 0 ? (cut.sticky ? words.cut_toward_zero : words.cut_exact) : words.cut_away;
  return Fill(why, {CutResult(cut, words)});
}

// 1.10011001100110011001100|1|10011… × 2^−4: the kept bits, the guard, the
// next bits and "…" when more follow.
std::string CutText(const Rounding& cut, char separator) {
  if (cut.kept == 0 && cut.guard == 0 && !cut.sticky) return "0";
  const CutRow row = RowOf(cut);
  const std::string_view bits = row.digits;
  const auto kept = static_cast<std::size_t>(cut.kept);
  // With none kept, a 0 before the point and nothing after it.
  std::string text(kept > 0 ? bits.substr(0, 1) : "0");
  text += separator;
  if (kept > 0) text += bits.substr(1, kept - 1);
  text += '|';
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
    case Refusal::Unknown:
      break;
  }
  return {};
}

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
  // values a number has.
  void NonFinite() const {
    const NonFinitePattern& pattern = *facts.non_finite;
    writer.Line(words.bits, Fill(words.fields, {BitsText(facts.bits), BitFields(facts.bits)}));
    if (!pattern.not_a_number) {
      const std::string infinity = std::string(pattern.negative ? kMinus : "+") + "∞";
      if (layout.cut_rows) writer.Line(words.exponent, Fill(words.exponent_infinite, {infinity}));
      writer.Line(words.float_class, words.class_infinite);
      if (layout.cut_rows) writer.Line(words.why, words.why_infinite);
      return;
    }
    if (layout.cut_rows) writer.Line(words.exponent, words.exponent_nan);
    writer.Line(words.float_class, words.class_nan);
    writer.Line(words.quiet_bit, pattern.quiet ? words.quiet_nan : words.signalling_nan);
    // Six hexadecimal digits hold the 22 bits.
    std::string payload = BitsText(pattern.payload);
    payload.erase(2, 2);
    writer.Line(words.payload, Fill(words.nan_payload, {payload}));
    if (layout.cut_rows) writer.Line(words.why, words.why_nan);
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
    DecimalLine(words.extended, facts.extended, "%1");
    DecimalLine(words.float_value, facts.float_value, "%1");
    writer.Line(words.bits, Fill(words.fields, {BitsText(facts.bits), BitFields(facts.bits)}));
    if (layout.cut_rows) {
      writer.Line(words.hex, facts.hex);
      writer.Line(words.exponent, ExponentText(facts.bits, separator, words));
    }
    writer.Line(words.float_class, words.class_names[static_cast<std::size_t>(facts.float_class)]);
    writer.Line(words.shortest, ForPeople(WithSeparator(facts.shortest, separator)));
    if (facts.error.IsZero()) {
      DecimalLine(words.error, facts.error, words.exact);
    } else {
      DecimalLine(words.error, facts.error,
                  Fill(words.error_measures,
                       {"%1", ForPeople(ApproximateText(RelativeError(facts), separator)),
                        ForPeople(ApproximateText(ErrorInUlps(facts), separator)), Signed(facts.last_place)}));
    }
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

  // Each base's label, and why a label has no digits or a group is short.
  void Labels() const {
    bool long_group = false;
    for (const BaseFacts& base : facts.bases) {
      const std::string name = Fill(words.base, {std::to_string(base.base)});
      const std::string label = writer.Short(base.label);
      if (base.failure.empty()) {
        writer.Line(name, label);
      } else {
        writer.Line(name, Fill(words.label_failure, {label, base.failure, std::to_string(base.base),
                                                     writer.Short(PeoplesPlain(facts.float_value, separator))}));
      }
      long_group |= base.label.find('E') != std::string::npos;
    }
    if (layout.cut_rows) {
      if (facts.float_value.negative || facts.float_value.IsZero()) writer.Line(words.why, words.why_no_digits);
      if (long_group) writer.Line(words.why, words.why_15_digits);
    }
  }

  // A value in its pattern, at the pattern's %1. The value may be as long as
  // the entry, so it goes to the writer, which shortens or drains it, not
  // through Fill.
  void DecimalLine(std::string_view name, const ExactDecimal& value, std::string_view pattern) const {
    const std::size_t at = pattern.find("%1");
    writer.Name(name);
    writer.Text(pattern.substr(0, at));
    writer.Decimal(value, separator);
    if (at != std::string_view::npos) writer.Text(pattern.substr(at + 2));
    writer.End();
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
  if (facts.failure.empty() && layout.steps_base != 0) WriteSteps(writer, facts, separator, words, layout);
  writer.End();
  return steps_line;
}

}  // namespace fracbase
