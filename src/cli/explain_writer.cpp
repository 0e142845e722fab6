#include "cli/explain_writer.h"

#include <string>
#include <utility>

#include "cli/escaping.h"
#include "cli/messages.h"
#include "facts/explanation_text.h"

namespace fracbase::cli {
namespace {

// A value longer than this shows its ends and its digit count; --json keeps
// every digit.
constexpr std::size_t kValueLimit = 80;

// The core's words (facts/explanation_words.h) by gettext; their
// placeholders are "%1" .. "%9", not printf's.
ExplanationWords TranslatedWords() {
  WordTranslation translation;
  translation.text = [](const char* english) { return std::string(Translated(english)); };
  translation.plural = [](const char* one, const char* many, unsigned long count) {
    return std::string(TranslatedPlural(one, many, count));
  };
  return ExplanationWords(std::move(translation));
}

const ExplanationWords& Words() {
  static const ExplanationWords kWords = TranslatedWords();
  return kWords;
}

// All but the entry's line, which the callers write quoted.
template <class Facts>
void Write(OutputBuffer& out, const Facts& facts, char separator, int steps_base) {
  ExplanationLayout layout;
  layout.steps_base = steps_base;
  layout.entry_line = false;
  layout.cut_rows = true;
  layout.digit_limit = kValueLimit;
  WriteExplanation(
      out.text(), [&out] { out.MaybeFlush(); }, {}, facts, separator, Words(), layout);
}

}  // namespace

void AppendExplanation(OutputBuffer& out, std::string_view entry, const EntryFacts& facts, char separator,
                       int steps_base) {
  AppendExplanationEntryName(out);
  AppendEscaped(out.text(), entry, Escaping::C);
  out.text() += '\n';
  AppendExplanationAfterEntry(out, facts, KeptEndsOf(entry), separator, steps_base);
}

void AppendExplanationEntryName(OutputBuffer& out) { out.text() += ExplanationEntryName(Words()); }

void AppendExplanationAfterEntry(OutputBuffer& out, const EntryFacts& facts, const KeptEnds& entry, char separator,
                                 int steps_base) {
  // An infinity's or a NaN's pattern is explained by its bits, not its message.
  if (facts.failure.empty() || facts.non_finite) {
    Write(out, facts, separator, steps_base);
    return;
  }
  // A refusal's message holds the entry; nothing else of the facts is set.
  EntryFacts refused;
  refused.failure = QuotedMessage(facts.failure, entry);
  refused.refusal = facts.refusal;
  Write(out, refused, separator, steps_base);
}

void AppendExplanation(OutputBuffer& out, std::string_view entry, const FormatFacts& facts, char separator,
                       int steps_base) {
  AppendExplanationEntryName(out, facts.path);
  AppendEscaped(out.text(), entry, Escaping::C);
  out.text() += '\n';
  AppendExplanationAfterEntry(out, facts, KeptEndsOf(entry), separator, steps_base);
}

void AppendExplanationEntryName(OutputBuffer& out, const FormatPath& path) {
  out.text() += ExplanationEntryName(Words(), path);
}

void AppendExplanationAfterEntry(OutputBuffer& out, const FormatFacts& facts, const KeptEnds& entry, char separator,
                                 int steps_base) {
  // An infinity's or a NaN's pattern is explained by its bits, not its
  // message; a refusal's message holds the entry, quoted, and a refused x87
  // pattern keeps its bits.
  if (facts.failure.empty() || facts.rounded.kind == FloatClass::Infinity || facts.rounded.kind == FloatClass::Nan) {
    Write(out, facts, separator, steps_base);
    return;
  }
  FormatFacts refused;
  refused.path = facts.path;
  refused.failure = QuotedMessage(facts.failure, entry);
  refused.refusal = facts.refusal;
  refused.x87_refusal = facts.x87_refusal;
  refused.rounded = facts.rounded;
  Write(out, refused, separator, steps_base);
}

}  // namespace fracbase::cli
