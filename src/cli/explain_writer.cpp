#include "cli/explain_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "conversion/convert.h"

namespace fracbase::cli {
namespace {

constexpr std::size_t kNameWidth = 10;
// A longer expansion shows its first and last steps only.
constexpr std::size_t kAllSteps = 16;
constexpr std::size_t kFirstSteps = 8;
constexpr std::size_t kLastSteps = 4;

void Line(std::string& out, std::string_view name, std::string_view value) {
  out += name;
  out.append(kNameWidth - std::min(kNameWidth - 1, name.size()), ' ');
  out += value;
  out += '\n';
}

std::string Decimal(const ExactDecimal& d, char separator) { return PlainText(d, separator); }

std::string WithSeparator(std::string text, char separator) {
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

// A line whose value is an exact decimal and a note: the decimal may be as
// long as the entry, so it goes out in pieces.
void DecimalLine(OutputBuffer& out, std::string_view name, const ExactDecimal& value, char separator,
                 std::string_view note = {}) {
  Line(out.text(), name, "");
  out.text().pop_back();
  WritePlain(value, separator, [&out](std::string_view piece) {
    out.text() += piece;
    out.MaybeFlush();
  });
  out.text() += note;
  out.text() += '\n';
}

std::string ErrorNote(const EntryFacts& facts, char separator) {
  if (facts.error.IsZero()) return " (exact)";
  return " (relative " + ApproximateText(RelativeError(facts), separator) + ", " +
         ApproximateText(ErrorInUlps(facts), separator) + " ulp of 2^" + std::to_string(facts.last_place) + ")";
}

// Pads each cell of a column to the widest (counting UTF-8 characters).
std::size_t Width(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(),
                                                [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

void AppendSteps(std::string& out, const EntryFacts& facts, char separator, int base) {
  std::vector<ExpansionStep> steps;
  const float value = std::bit_cast<float>(facts.bits);
  const bool in_range = ExpansionSteps(value, static_cast<float>(base), separator, steps);
  const std::string title = "steps in base " + std::to_string(base);
  if (!in_range) {
    Line(out, "", title + ": the first product is beyond the single-precision range; "
                          "the label keeps \"0.\" (Floating point overflow.)");
    return;
  }
  if (steps.empty()) {
    Line(out, "", title + ": none, the loop runs only while the remainder is above 0");
    return;
  }
  Line(out, "", title + ": " + std::to_string(steps.size()) + (steps.size() == 1 ? " step" : " steps") +
                    ", each multiplies the remainder by " + std::to_string(base) +
                    ", writes the integral part and keeps the fraction");
  using Row = std::array<std::string, 4>;
  std::vector<Row> rows;
  rows.push_back({"step", "remainder", "product", "group"});
  const auto add = [&](std::size_t i) {
    rows.push_back({std::to_string(i + 1), Decimal(ExactValue(steps[i].remainder), separator),
                    Decimal(ExactValue(steps[i].product), separator), steps[i].group});
  };
  const bool shortened = steps.size() > kAllSteps;
  const std::size_t first = shortened ? kFirstSteps : steps.size();
  for (std::size_t i = 0; i < first; ++i) add(i);
  const std::size_t gap_row = rows.size();
  if (shortened) {
    rows.push_back({"…", std::to_string(steps.size() - kFirstSteps - kLastSteps) + " more steps", "", ""});
    for (std::size_t i = steps.size() - kLastSteps; i < steps.size(); ++i) add(i);
  }
  std::array<std::size_t, 4> widths{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < 4; ++c) {
      if (r != gap_row || !shortened || c == 0) widths[c] = std::max(widths[c], Width(rows[r][c]));
    }
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string line(kNameWidth, ' ');
    // The step number right-aligned, the rest left-aligned.
    line.append(widths[0] - Width(rows[r][0]), ' ');
    line += rows[r][0];
    for (std::size_t c = 1; c < 4; ++c) {
      line += "  ";
      line += rows[r][c];
      if (c < 3) line.append(widths[c] - std::min(widths[c], Width(rows[r][c])), ' ');
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
}

}  // namespace

void AppendExplanation(OutputBuffer& buffer, std::string_view entry, const EntryFacts& facts, char separator,
                       int steps_base) {
  std::string& out = buffer.text();
  Line(out, "entry", entry);
  if (!facts.failure.empty()) {
    Line(out, "failure", facts.failure);
    out += '\n';
    return;
  }
  DecimalLine(buffer, "extended", facts.extended, separator);
  DecimalLine(buffer, "float", facts.single, separator);
  Line(out, "bits", BitsText(facts.bits) + " = " + BitFields(facts.bits) + " (sign | exponent | fraction)");
  Line(out, "class", FloatClassName(facts.float_class));
  Line(out, "shortest", WithSeparator(facts.shortest, separator));
  DecimalLine(buffer, "error", facts.error, separator, ErrorNote(facts, separator));
  Line(out, "below", facts.below ? Decimal(*facts.below, separator) : "none (infinity)");
  Line(out, "above", facts.above ? Decimal(*facts.above, separator) : "none (infinity)");
  if (facts.double_rounding) {
    Line(out, "direct", BitsText(facts.direct) + " = " + Decimal(facts.direct_value, separator));
    // Only a tie in the second rounding can part the two ways: the midpoint
    // of two floats is an extended value, so rounding to the extended format
    // never crosses it, but it can land on it.
    const bool lower = Compare(facts.single, facts.direct_value) < 0;
    Line(out, "", "Double rounding: rounded once, straight to single precision, the entry would give " +
                      BitsText(facts.direct) + ". Read to the extended format first, it became " +
                      Decimal(facts.extended, separator) + ", exactly halfway between " +
                      BitsText(lower ? facts.bits : facts.direct) + " and " +
                      BitsText(lower ? facts.direct : facts.bits) + ", and the tie went to the even one, " +
                      BitsText(facts.bits) + ".");
  } else {
    Line(out, "direct", BitsText(facts.direct) + ", the same float");
  }
  for (const BaseFacts& base : facts.bases) {
    std::string label = base.label;
    if (!base.failure.empty()) label += "  error: " + base.failure;
    Line(out, "base " + std::to_string(base.base), label);
  }
  if (steps_base != 0) AppendSteps(out, facts, separator, steps_base);
  out += '\n';
}

}  // namespace fracbase::cli
