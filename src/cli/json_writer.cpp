/*
 * Turns the facts of one entry into one JSON object on a line of its own, appended to an output
 * buffer. The object is built by plain appends from left to right: the entry opens it, a refusal
 * closes it at once with its message, and otherwise the members follow in a fixed order until the
 * labels and failures close it. Nothing checks the syntax on the way, so the commas rest on a
 * convention between the helpers: most end their member with one, and the others leave it to the
 * caller. Both kinds of facts share these helpers and differ in which members can be null.
 */
#include "cli/json_writer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/escaping.h"

namespace fracbase::cli {
namespace {

// key is the quoted name and the colon: "\"bits\":".
void AppendKey(std::string& out, std::string_view key) { out += key; }

// The value is a JSON string, not a number, so a parser that reads numbers as doubles loses none
// of its digits.
void AppendDecimal(OutputBuffer& out, std::string_view key, const ExactDecimal& value) {
  AppendKey(out.text(), key);
  out.text() += '"';
  // The point is "." whatever separator the entry was read with. Flushing after each piece keeps a
  // long value from piling up in the buffer.
  WritePlain(value, '.', [&out](std::string_view piece) {
    out.text() += piece;
    out.MaybeFlush();
  });
  out.text() += "\",";
}

void AppendOptionalDecimal(OutputBuffer& out, std::string_view key, const std::optional<ExactDecimal>& value) {
  if (value) {
    AppendDecimal(out, key, *value);
  } else {
    AppendKey(out.text(), key);
    out.text() += "null,";
  }
}

// Any base other than 2 and 8 gets the key "16".
std::string_view BaseKey(int base) { return base == 2 ? R"("2":)" : base == 8 ? R"("8":)" : R"("16":)"; }

void AppendText(std::string& out, std::string_view key, std::string_view text) {
  AppendKey(out, key);
  AppendJsonString(out, text);
  out += ',';
}

// Writes no comma after the member, unlike AppendText, so that it can also stand last in an
// object, as "period_length" does in AppendBinary.
void AppendOptionalText(std::string& out, std::string_view key, const std::optional<std::string>& text) {
  AppendKey(out, key);
  if (text) {
    AppendJsonString(out, *text);
  } else {
    out += "null";
  }
}

void AppendBinary(std::string& out, const std::optional<BinaryExpansion>& binary) {
  AppendKey(out, R"("binary":)");
  if (!binary) {
    out += "null,";
    return;
  }
  AppendKey(out, R"({"digits":)");
  AppendJsonString(out, binary->digits);
  out += ',';
  AppendOptionalText(out, R"("period":)", binary->period);
  out += ',';
  AppendOptionalText(out, R"("period_length":)", binary->period_length);
  out += "},";
}

// One rounding of the list, its ends by name; its cut null where the value
// rounded is not finite.
void AppendRounding(std::string& out, std::string_view from, std::string_view to, const Rounding* cut) {
  // The stage names go in unescaped, so they must hold nothing that JSON escapes.
  out += R"({"from":")";
  out += from;
  out += R"(","to":")";
  out += to;
  out += '"';
  // The four keys stay, each null, so a reader finds the same members in every rounding.
  if (cut == nullptr) {
    out += R"(,"kept":null,"guard":null,"sticky":null,"result":null})";
    return;
  }
  out += R"(,"kept":)";
  out += std::to_string(cut->kept);
  out += R"(,"guard":)";
  // guard is written as the digit 1 or 0, sticky as true or false.
  out += cut->guard != 0 ? '1' : '0';
  out += R"(,"sticky":)";
  out += cut->sticky ? "true" : "false";
  out += R"(,"result":")";
  out += RoundingResultName(cut->result);
  out += R"("})";
}

void AppendRoundings(std::string& out, const std::array<Rounding, 3>& roundings) {
  AppendKey(out, R"("roundings":)");
  // The first pass writes the opening bracket in the comma's place, later ones a comma: three
  // roundings give [a,b,c].
  char comma = '[';
  for (const Rounding& cut : roundings) {
    out += comma;
    comma = ',';
    AppendRounding(out, StageName(cut.from), StageName(cut.to), &cut);
  }
  out += "],";
}

void AppendNull(std::string& out, std::string_view key) {
  AppendKey(out, key);
  out += "null,";
}

void AppendPathRoundings(std::string& out, const std::vector<PathRounding>& roundings) {
  AppendKey(out, R"("roundings":)");
  // The bracket comes with the first element, so the list must hold at least one.
  char comma = '[';
  for (const PathRounding& rounding : roundings) {
    out += comma;
    comma = ',';
    AppendRounding(out, StageNameOf(rounding.from), StageNameOf(rounding.to), rounding.cut ? &*rounding.cut : nullptr);
  }
  out += "],";
}

// Ends the object, so it must be called last. Without labels their key is null, while the failures
// are written either way.
template <class Facts>
void AppendLabelsAndFailures(std::string& out, const Facts& facts, bool labels) {
  AppendKey(out, R"("labels":)");
  if (labels) {
    char comma = '{';
    for (const BaseFacts& base : facts.bases) {
      out += comma;
      comma = ',';
      AppendKey(out, BaseKey(base.base));
      AppendJsonString(out, base.label);
    }
    out += "},";
  } else {
    out += "null,";
  }
  AppendKey(out, R"("failures":)");
  // Unlike the labels, the brace is written ahead of the loop: where no base failed, the member is
  // an empty object.
  out += '{';
  bool first = true;
  for (const BaseFacts& base : facts.bases) {
    // Bases without a failure are skipped, so the comma depends on what was written, not on the
    // position: if only base 16 failed, its key follows the brace directly.
    if (base.failure.empty()) continue;
    if (!first) out += ',';
    first = false;
    AppendKey(out, BaseKey(base.base));
    AppendJsonString(out, base.failure);
  }
  // The first brace closes the failures, the second the entry's object.
  out += "}}\n";
}

void AppendEntry(std::string& out, std::string_view entry) {
  out += R"({"entry":)";
  AppendJsonString(out, entry);
}

// After the entry: a refused entry's failure and the object's end, if it
// has one.
bool AppendedFailure(std::string& out, const std::string& failure) {
  // The comma after the entry is needed on both paths, so the caller's next member starts without
  // one. True means the line is complete and nothing more may be added.
  out += ',';
  if (failure.empty()) return false;
  AppendKey(out, R"("failure":)");
  AppendJsonString(out, failure);
  out += "}\n";
  return true;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  AppendEscaped(out, text, Escaping::Json);
  out += '"';
}

void AppendJsonFacts(OutputBuffer& buffer, std::string_view entry, const EntryFacts& facts) {
  AppendEntry(buffer.text(), entry);
  AppendJsonFactsAfterEntry(buffer, facts);
}

void AppendJsonFactsAfterEntry(OutputBuffer& buffer, const EntryFacts& facts) {
  // Shares one string with the calls that take buffer, so members land in call order; this relies
  // on text() giving the same string after a flush.
  std::string& out = buffer.text();
  if (AppendedFailure(out, facts.failure)) return;
  AppendDecimal(buffer, R"("extended":)", facts.extended);
  AppendDecimal(buffer, R"("float":)", facts.float_value);
  AppendText(out, R"("bits":)", BitsText(facts.bits));
  AppendText(out, R"("class":)", FloatClassName(facts.float_class));
  AppendText(out, R"("shortest":)", facts.shortest);
  AppendDecimal(buffer, R"("error":)", facts.error);
  AppendOptionalDecimal(buffer, R"("below":)", facts.below);
  AppendOptionalDecimal(buffer, R"("above":)", facts.above);
  AppendText(out, R"("direct":)", BitsText(facts.direct));
  AppendKey(out, R"("double_rounding":)");
  out += facts.double_rounding ? "true," : "false,";
  AppendText(out, R"("hex":)", facts.hex);
  AppendBinary(out, facts.binary);
  AppendRoundings(out, facts.roundings);
  AppendLabelsAndFailures(out, facts, true);
}

void AppendJsonFacts(OutputBuffer& buffer, std::string_view entry, const FormatFacts& facts) {
  AppendEntry(buffer.text(), entry);
  AppendJsonFactsAfterEntry(buffer, facts);
}

void AppendJsonFactsAfterEntry(OutputBuffer& buffer, const FormatFacts& facts) {
  std::string& out = buffer.text();
  if (AppendedFailure(out, facts.failure)) return;
  // Read only once a refusal has returned; from here on the path must have a format.
  const FloatFormat& format = *facts.path.format;
  AppendText(out, R"("format":)", format.name);
  if (facts.path.via != nullptr) {
    AppendText(out, R"("via":)", facts.path.via->name);
  } else {
    AppendNull(out, R"("via":)");
  }
  AppendOptionalDecimal(buffer, R"("intermediate":)", facts.intermediate);
  // Null where there is no value; the bits and the class below come from the rounded pattern and
  // are written regardless.
  AppendOptionalDecimal(buffer, R"("float":)", facts.value);
  AppendText(out, R"("bits":)", FormatBitsText(facts.rounded.bits, format));
  AppendText(out, R"("class":)", FloatClassName(facts.rounded.kind));
  AppendOptionalText(out, R"("shortest":)", facts.shortest);
  out += ',';
  AppendOptionalDecimal(buffer, R"("error":)", facts.error);
  AppendOptionalDecimal(buffer, R"("below":)", facts.below);
  AppendOptionalDecimal(buffer, R"("above":)", facts.above);
  AppendText(out, R"("direct":)", FormatBitsText(facts.direct, format));
  AppendKey(out, R"("double_rounding":)");
  out += facts.double_rounding ? "true," : "false,";
  if (facts.overflow.empty()) {
    AppendNull(out, R"("overflow":)");
  } else {
    AppendText(out, R"("overflow":)", facts.overflow);
  }
  AppendOptionalText(out, R"("hex":)", facts.hex);
  out += ',';
  AppendBinary(out, facts.binary);
  AppendPathRoundings(out, facts.roundings);
  // The labels are null exactly where "float" is.
  AppendLabelsAndFailures(out, facts, facts.value.has_value());
}

}  // namespace fracbase::cli
