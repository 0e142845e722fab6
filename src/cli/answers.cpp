#include "cli/answers.h"

#include <bit>
#include <cstdint>

#include "cli/escaping.h"
#include "conversion/convert.h"
#include "facts/bases.h"
#include "facts/explain.h"
#include "facts/format_labels.h"

namespace fracbase::cli {

namespace {

// "2 сс: " for base 2, as the window's button is captioned; written digit by
// digit, since it starts every line of the three.
void AppendCaption(std::string& out, int base) {
  if (base >= 10) out += static_cast<char>('0' + base / 10);
  out += static_cast<char>('0' + base % 10);
  out += " сс: ";
}

// "error: " and the error box's text for a failure of the entry whose ends
// shown_entry() gives; they are found only when the message holds them.
template <class ShownEntry>
void AppendFailure(std::string& out, ConvertFailure failure, const ShownEntry& shown_entry) {
  out += "error: ";
  if (failure != ConvertFailure::NotAFloat) {
    AppendEscaped(out, DisplayedMessage(FailureMessage(failure, {})), Escaping::C);
    return;
  }
  const KeptEnds ends = shown_entry();
  out += QuotedMessage(DisplayedMessage(FailureMessage(failure, Joined(ends))), ends);
}

// The answer lines for an entry read already.
template <class ShownEntry>
bool AppendAnswersOf(std::string& out, const FloatResult& read, const ShownEntry& shown_entry, char separator,
                     float base) {
  const auto append = [&](float each) {
    const ConvertFailure failure = ConvertEntry(read, each, separator, out);
    if (failure != ConvertFailure::None) AppendFailure(out, failure, shown_entry);
    out += '\n';
    return failure == ConvertFailure::None;
  };
  if (base != 0) return append(base);
  bool converted = true;
  for (const int each : kBases) {
    AppendCaption(out, each);
    converted &= append(static_cast<float>(each));
  }
  return converted;
}

// One line for base, or a line for each base led by its caption; line(out,
// base) appends the answer and says whether it converted.
template <class Line>
bool AppendLines(std::string& out, float base, const Line& line) {
  const auto append = [&](int each) {
    const bool converted = line(out, each);
    out += '\n';
    return converted;
  };
  if (base != 0) return append(static_cast<int>(base));
  bool converted = true;
  for (const int each : kBases) {
    AppendCaption(out, each);
    converted &= append(each);
  }
  return converted;
}

// "error: " and a refusal's message, the entry in it quoted.
bool AppendRefusal(std::string& out, const std::string& failure, const KeptEnds& shown, float base) {
  const std::string line = "error: " + QuotedMessage(failure, shown);
  return AppendLines(out, base, [&line](std::string& text, int) {
    text += line;
    return false;
  });
}

void AppendOverflow(std::string& out) {
  out += "error: ";
  AppendEscaped(out, DisplayedMessage(FailureMessage(ConvertFailure::Overflow, {})), Escaping::C);
}

}  // namespace

[[gnu::hot]] bool AppendAnswers(std::string& out, std::string_view entry, char separator, float base) {
  const auto shown_entry = [entry] { return KeptEndsOf(entry); };
  if (base == 0) return AppendAnswersOf(out, ReadFloat(entry, separator), shown_entry, separator, base);
  // One base: the batch's own step, the reading and the expansion together.
  const ConvertFailure failure = ConvertEntry(entry, base, separator, out);
  if (failure != ConvertFailure::None) AppendFailure(out, failure, shown_entry);
  out += '\n';
  return failure == ConvertFailure::None;
}

bool AppendAnswers(std::string& out, const IncrementalReader& entry, const ShortenedTextEnds& ends, char separator,
                   float base) {
  return AppendAnswersOf(
      out, ToFloat(entry.Finish()), [&ends] { return ends.Kept(); }, separator, base);
}

bool AppendBitsAnswers(std::string& out, std::string_view entry, char separator, float base) {
  return AppendBitsAnswers(out, entry, KeptEndsOf(entry), separator, base);
}

bool AppendBitsAnswers(std::string& out, std::string_view entry, const KeptEnds& shown, char separator, float base) {
  std::uint32_t bits = 0;
  const BitsFailure failure = ReadBitPattern(entry, bits);
  if (failure == BitsFailure::None) {
    // Read as its exact value typed; only a product can overflow then.
    const FloatResult read = ToFloat(ReadExactValue(std::bit_cast<float>(bits)));
    return AppendAnswersOf(
        out, read, [] { return KeptEnds{}; }, separator, base);
  }
  std::string line = "error: ";
  line += QuotedMessage(BitsFailureMessage(failure, Joined(shown)), shown);
  line += '\n';
  if (base != 0) {
    out += line;
    return false;
  }
  for (const int each : kBases) {
    AppendCaption(out, each);
    out += line;
  }
  return false;
}

bool AppendFormatAnswers(std::string& out, const EntryReading& reading, const KeptEnds& shown, const FormatPath& path,
                         char separator, float base) {
  if (reading.refusal != Refusal::None) return AppendRefusal(out, reading.failure, shown, base);
  const RoundedFloat rounded = RoundOnPath(reading.typed, path);
  const bool finite = rounded.kind != FloatClass::Infinity && rounded.kind != FloatClass::Nan;
  return AppendLines(out, base, [&](std::string& text, int each) {
    const std::size_t start = text.size();
    if (finite && AppendFormatLabel(text, rounded.bits, *path.format, each, separator)) return true;
    text.resize(start);
    AppendOverflow(text);
    return false;
  });
}

bool AppendFormatAnswers(std::string& out, const FormatFacts& facts, const KeptEnds& shown, float base) {
  if (!facts.failure.empty()) return AppendRefusal(out, facts.failure, shown, base);
  return AppendLines(out, base, [&facts](std::string& text, int each) {
    const BaseFacts& of_base = facts.bases[BaseIndex(each)];
    if (of_base.failure.empty()) {
      text += of_base.label;
      return true;
    }
    text += "error: ";
    AppendEscaped(text, of_base.failure, Escaping::C);
    return false;
  });
}

}  // namespace fracbase::cli
