/*
 * Puts the explanation's pictures into words: the table of cuts as one text, and the float with
 * its neighbours on the number line as another. The overloads for EntryFacts or a bare Rounding
 * convert their argument to the picture types and hand it on, so each text is composed in one
 * place. The phrases come from ExplanationWords through Fill, and parts are joined by "; ".
 */
#include "facts/picture_words.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "facts/float_steps.h"

namespace fracbase {
namespace {

// The sign shown is the typographic minus, not the hyphen to_string would write, so a negative
// exponent is negated first and the sign put in front.
std::string Power(std::int64_t exponent, const ExplanationWords& words) {
  const std::string shown = exponent < 0 ? "−" + std::to_string(-exponent) : std::to_string(exponent);
  return Fill(words.spoken_power, {shown});
}

// digits, the point after the one in the column worth 2^units (none after
// the last).
std::string WithPoint(std::string_view digits, std::int64_t top, std::int64_t units, char separator) {
  // The count of digits before the point: digits 1101 with top 2 and units 0 give 3, hence 110.1.
  const auto whole = static_cast<std::size_t>(top - units + 1);
  std::string text(digits);
  if (whole < text.size()) text.insert(whole, 1, separator);
  return text;
}

// Guard and sticky tell the cases apart: neither is exact, sticky alone is below half, both are
// above half. A guard alone is a tie, and only then is the recorded result needed to tell which
// way it went.
std::string Decision(const Rounding& cut, const ExplanationWords& words) {
  if (cut.guard == 0) return cut.sticky ? words.spoken_toward_zero : words.spoken_exact;
  if (cut.sticky) return words.spoken_away;
  return cut.result == RoundingResult::AwayFromZero ? words.spoken_tie_up : words.spoken_tie_down;
}

std::string WithSeparator(std::string text, char separator) {
  for (char& c : text) {
    if (c == '.') c = separator;
  }
  return text;
}

}  // namespace

std::string CutWords(const Rounding& cut, char separator, const ExplanationWords& words) {
  const bool extended = cut.to == Stage::Extended;
  // The two names are left empty because the overload called here does not read them.
  return CutWords(PictureCut{{}, {}, cut, extended ? kExtendedFormat : kFloatFormat, extended, true}, separator, words);
}

std::string CutWords(const PictureCut& picture_cut, char separator, const ExplanationWords& words) {
  const Rounding& cut = picture_cut.cut;
  const CutRow row = RowOf(cut);
  // With no digit kept, the value lies wholly below the last place, and it is spoken as 0.
  const std::string kept = cut.kept > 0
                               ? WithPoint(std::string_view(row.digits).substr(0, static_cast<std::size_t>(cut.kept)),
                                           cut.top, cut.top, separator)
                               : std::string("0");
  // Both numbers are written in units of cut.top so that they can be compared: if rounding carried
  // and rounded.top is one higher, digits 1000 read 10.00 beside a kept 1.11.
  const RoundedRow rounded = RoundedOf(cut, picture_cut.format, picture_cut.stored_lead);
  return Fill(Decision(cut, words), {kept, WithPoint(rounded.digits, rounded.top, cut.top, separator)});
}

std::string CutDrawingWords(const EntryFacts& facts, const CutRows& rows, char separator,
                            const ExplanationWords& words) {
  return CutDrawingWords(PictureOf(facts, words), rows, separator, words);
}

std::string CutDrawingWords(const PictureFacts& facts, const CutRows& rows, char separator,
                            const ExplanationWords& words) {
  std::string text = Fill(words.spoken_first_column, {Power(rows.top, words)});
  // A period_length of 0 means no period to speak of, and the part is left out.
  if (rows.period_length > 0) {
    text += "; ";
    text += Fill(words.spoken_period, {std::to_string(rows.period_length), Power(rows.period_top, words)});
  }
  // The cuts are spoken in the order the facts list them, each as its two names, a colon and its
  // decision.
  for (const PictureCut& cut : facts.cuts) {
    text += "; ";
    text += Fill(words.spoken_cut, {cut.from, cut.to});
    text += ": ";
    text += CutWords(cut, separator, words);
  }
  return text;
}

std::string TickWords(const EntryFacts& facts, char separator, const ExplanationWords& words) {
  return TickWords(PictureOf(facts, words), separator, words);
}

std::string TickWords(const PictureFacts& facts, char separator, const ExplanationWords& words) {
  std::string text;
  // A neighbour as the facts have it, by value; none past the largest.
  const auto tick = [&](const std::optional<ExactDecimal>& neighbour, const std::string& shortest,
                        const std::string& one, const std::string& half) {
    if (!neighbour) return;
    // The sign only tells the side, so it is dropped. Just below a power of two the floats lie
    // twice as close: for 1 in binary32 a step is 2^-23 but the previous float is 2^-24 away, half
    // a step.
    const double steps = std::fabs(StepsAsNumber(DistanceInSteps(*neighbour, facts, separator)));
    if (!text.empty()) text += "; ";
    text += Fill(steps == 0.5 ? half : one, {WithSeparator(shortest, separator)});
  };
  // The two branches differ only in their phrases, and both go from the lower neighbour to the
  // upper. A missing neighbour adds nothing, so the separator is written only after earlier text.
  if (facts.IsBinary32()) {
    tick(facts.below, facts.below_shortest, words.spoken_previous_tick, words.spoken_previous_half_tick);
    if (!text.empty()) text += "; ";
    text += Fill(words.spoken_float_tick, {WithSeparator(facts.shortest, separator)});
    tick(facts.above, facts.above_shortest, words.spoken_next_tick, words.spoken_next_half_tick);
    return text;
  }
  tick(facts.below, facts.below_shortest, words.spoken_previous_value_tick, words.spoken_previous_value_half_tick);
  if (!text.empty()) text += "; ";
  text += Fill(words.spoken_value_tick, {WithSeparator(facts.shortest, separator)});
  tick(facts.above, facts.above_shortest, words.spoken_next_value_tick, words.spoken_next_value_half_tick);
  return text;
}

}  // namespace fracbase
