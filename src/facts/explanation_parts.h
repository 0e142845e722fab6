#pragma once

// What the explanations for people share, whatever the format: the writer of
// their lines and the texts of their values, bits and cuts. Internal to the
// facts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "facts/bases.h"
#include "facts/binary_expansion.h"
#include "facts/exact_decimal.h"
#include "facts/explain.h"
#include "facts/explanation_text.h"
#include "facts/explanation_words.h"
#include "facts/formats.h"
#include "facts/roundings.h"
#include "runtime/shortened_text.h"

namespace fracbase::explanation {

// A longer expansion shows its first and last steps only.
inline constexpr std::size_t kAllSteps = 16;
inline constexpr std::size_t kFirstSteps = 8;
inline constexpr std::size_t kLastSteps = 4;
// Past this many, even a table that scrolls shows only its ends: every
// binary64 value's steps fit, but x87's and binary128's smallest take some
// sixteen thousand steps of as many digits each.
inline constexpr std::size_t kMostSteps = 1100;
inline constexpr std::size_t kDrainSize = std::size_t{64} * 1024;
inline constexpr std::string_view kGap = " … ";
// People read one minus sign; the labels, the hexadecimal form and JSON keep
// the ASCII one that scripts and compilers read.
inline constexpr std::string_view kMinus = "−";

// Characters, not bytes, so that columns line up in any language.
std::size_t Width(std::string_view text);
std::string WithSeparator(std::string text, char separator);
std::int64_t PlainLength(const ExactDecimal& d);
bool IsDigit(char c);
// A number's "-" signs, of its value and of its exponent, as people write them.
std::string ForPeople(std::string_view number);
// PlainText for people.
std::string PeoplesPlain(const ExactDecimal& d, char separator);
// text past limit characters as its first and last kShownDigits digits and
// their count.
std::string ShortenedDigits(std::string text, std::size_t limit, const ExplanationWords& words);
// "−4" with a minus sign, as the exponent is written for people.
std::string Signed(std::int64_t n);

// A pattern's fields: the fraction is the bits after the point, p - 1 of
// them; integer the bit before it, stored (x87) or implied.
struct PatternFields {
  bool negative = false;
  std::uint32_t exponent = 0;
  bool integer = false;
  FloatBits fraction = 0;
};
PatternFields FieldsOf(FloatBits bits, const FloatFormat& format);

// count bits, most significant first.
std::string BinaryDigits(FloatBits bits, int count);

// The bits as sign | exponent | fraction, x87's integer bit a field of its
// own before the fraction: "0 | 01011 | 1001100110" (0x2e66 in binary16).
std::string FormatBitFields(FloatBits bits, const FloatFormat& format);

// What the exponent field says of a finite pattern, in the words given:
// normal with the field (%1), the exponent (%2), the significand (%3) and the
// bias (%4); subnormal with the significand (%1), the bias (%2) and the
// smallest normal's exponent (%3).
std::string ExponentText(FloatBits bits, const FloatFormat& format, char separator, const std::string& normal,
                         const std::string& subnormal);

// What names no number, as people write it: "+∞", "−∞", "NaN".
std::string NotFiniteText(FloatBits bits, const FloatFormat& format);

// The width of the names' column of a binary32 entry's explanation.
std::size_t NameWidth(const ExplanationWords& words);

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

// The bits line's value: the pattern and its fields, named.
std::string BitsRow(FloatBits bits, const FloatFormat& format, const ExplanationWords& words);

// The words that read an infinity's or a NaN's fields: the exponent's (%1
// the infinity, %2 the field; %1 the field of a NaN), and the payload's (its
// hexadecimal digits and the count of its bits).
struct NotFiniteWords {
  const std::string& exponent_infinite;
  const std::string& exponent_nan;
  const std::string& exponent_one_nan;  // E4M3's
  std::function<std::string(const std::string&, unsigned long)> payload;
};

// What an all-ones exponent says, in those words.
std::string NotFiniteExponent(FloatBits bits, const FloatFormat& format, const NotFiniteWords& said);

// An infinity's or a NaN's pattern: its bits and what they say, in place of
// the values a number has.
void WriteNotFinitePattern(Writer& writer, FloatBits bits, const FloatFormat& format, const ExplanationWords& words,
                           const NotFiniteWords& said, bool cut_rows);

// Each base's label, or why it has none, then why a label has no digits or
// a group is short. value is the float's; none when it is not finite, nan
// then saying which it is.
void WriteLabels(Writer& writer, const std::array<BaseFacts, kBases.size()>& bases, const ExactDecimal* value, bool nan,
                 char separator, const ExplanationWords& words, bool cut_rows);

// The entry's expansion in binary, its period shown or counted.
std::string BinaryText(const std::optional<BinaryExpansion>& binary, char separator, const Writer& writer,
                       const ExplanationWords& words);

// The result of a cut and why: its guard bit and what follows it.
std::string Decision(const Rounding& cut, const ExplanationWords& words);

// 1.10011001100110011001100|1|10011… × 2^−4: the kept bits, the guard, the
// next bits and "…" when more follow.
std::string CutText(const Rounding& cut, char separator);

// Why an entry was refused, for people; empty where not worked out.
std::string RefusalWhy(Refusal refusal, char separator, const ExplanationWords& words);

// An error's line: exact, or with its size relative to the entry and in
// steps of 2^last_place.
std::string ErrorMeasures(const ExactDecimal& error, const ExactDecimal& entry, std::int64_t last_place, char separator,
                          const ExplanationWords& words);

// A value in its pattern, at the pattern's %1. The value may be as long as
// the entry, so it goes to the writer, which shortens or drains it, not
// through Fill.
void DecimalLine(Writer& writer, std::string_view name, const ExactDecimal& value, std::string_view pattern,
                 char separator);

// The steps of a base's loop as a table: its title, then a row a step
// (remainder, product, group), the middle left out past kAllSteps when the
// layout shortens, or past kMostSteps; row gives step i's three texts.
void WriteStepTable(Writer& writer, int base, std::size_t count,
                    const std::function<std::array<std::string, 3>(std::size_t)>& row, const ExplanationWords& words,
                    const ExplanationLayout& layout);

// The steps of the window's loop for a binary32 float: its table, or why
// there is none; overflow_failure is the base's text where the first
// product passes the float range.
void WriteFloatSteps(Writer& writer, std::uint32_t bits, const std::string& overflow_failure, char separator,
                     const ExplanationWords& words, const ExplanationLayout& layout);

}  // namespace fracbase::explanation
