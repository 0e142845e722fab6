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

}  // namespace fracbase::cli
