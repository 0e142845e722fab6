#include "cli/answers.h"

#include <bit>
#include <cstdint>

#include "cli/escaping.h"
#include "conversion/convert.h"
#include "facts/bases.h"
#include "facts/explain.h"

namespace fracbase::cli {

namespace {

// "2 сс: " for base 2, as the window's button is captioned; written digit by
// digit, since it starts every line of the three.
void AppendCaption(std::string& out, int base) {
  if (base >= 10) out += static_cast<char>('0' + base / 10);
  out += static_cast<char>('0' + base % 10);
  out += " сс: ";
}

// "error: " and the error box's text for a failure of the entry that
// shown_entry() shows; that is made only when the message holds it.
template <class ShownEntry>
void AppendFailure(std::string& out, ConvertFailure failure, const ShownEntry& shown_entry) {
  out += "error: ";
  const std::string shown = failure == ConvertFailure::NotAFloat ? shown_entry() : std::string();
  // Quoting the whole message quotes the entry in it: the rest is printable
  // ASCII, which the quoting leaves alone.
  AppendEscaped(out, DisplayedMessage(FailureMessage(failure, shown)), Escaping::C);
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

}  // namespace

[[gnu::hot]] bool AppendAnswers(std::string& out, std::string_view entry, char separator, float base) {
  const auto shown_entry = [entry] { return ShortenedText(entry); };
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
      out, ToFloat(entry.Finish()), [&ends] { return ends.Shortened(); }, separator, base);
}

bool AppendBitsAnswers(std::string& out, std::string_view entry, char separator, float base) {
  return AppendBitsAnswers(out, entry, ShortenedText(entry), separator, base);
}

bool AppendBitsAnswers(std::string& out, std::string_view entry, std::string_view shown, char separator, float base) {
  std::uint32_t bits = 0;
  const BitsFailure failure = ReadBitPattern(entry, bits);
  if (failure == BitsFailure::None) {
    // Read as its exact value typed; only a product can overflow then.
    const FloatResult read = ToFloat(ReadExactValue(std::bit_cast<float>(bits)));
    return AppendAnswersOf(
        out, read, [] { return std::string(); }, separator, base);
  }
  std::string line = "error: ";
  AppendEscaped(line, BitsFailureMessage(failure, shown), Escaping::C);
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

}  // namespace fracbase::cli
