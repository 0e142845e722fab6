#include "cli/explain_writer.h"

#include "cli/escaping.h"
#include "facts/explanation_text.h"

namespace fracbase::cli {
namespace {

const ExplanationWords& English() {
  static const ExplanationWords kWords;
  return kWords;
}

// All but the entry's line, which the callers write quoted.
void Write(OutputBuffer& out, const EntryFacts& facts, char separator, int steps_base) {
  ExplanationLayout layout;
  layout.steps_base = steps_base;
  layout.entry_line = false;
  WriteExplanation(
      out.text(), [&out] { out.MaybeFlush(); }, {}, facts, separator, English(), layout);
}

}  // namespace

void AppendExplanation(OutputBuffer& out, std::string_view entry, const EntryFacts& facts, char separator,
                       int steps_base) {
  AppendExplanationEntryName(out);
  AppendEscaped(out.text(), entry, Escaping::C);
  out.text() += '\n';
  AppendExplanationAfterEntry(out, facts, separator, steps_base);
}

void AppendExplanationEntryName(OutputBuffer& out) { out.text() += ExplanationEntryName(English()); }

void AppendExplanationAfterEntry(OutputBuffer& out, const EntryFacts& facts, char separator, int steps_base) {
  if (facts.failure.empty()) {
    Write(out, facts, separator, steps_base);
    return;
  }
  // A refusal's message holds the entry; nothing else of the facts is set.
  EntryFacts refused;
  refused.failure = Quoted(facts.failure);
  Write(out, refused, separator, steps_base);
}

}  // namespace fracbase::cli
