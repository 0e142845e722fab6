#include "cli/explain_writer.h"

#include "facts/explanation_text.h"

namespace fracbase::cli {
namespace {

const ExplanationWords& English() {
  static const ExplanationWords kWords;
  return kWords;
}

void Write(OutputBuffer& out, std::string_view entry, const EntryFacts& facts, char separator, int steps_base,
           bool entry_line) {
  ExplanationLayout layout;
  layout.steps_base = steps_base;
  layout.entry_line = entry_line;
  WriteExplanation(
      out.text(), [&out] { out.MaybeFlush(); }, entry, facts, separator, English(), layout);
}

}  // namespace

void AppendExplanation(OutputBuffer& out, std::string_view entry, const EntryFacts& facts, char separator,
                       int steps_base) {
  Write(out, entry, facts, separator, steps_base, true);
}

void AppendExplanationEntryName(OutputBuffer& out) { out.text() += ExplanationEntryName(English()); }

void AppendExplanationAfterEntry(OutputBuffer& out, const EntryFacts& facts, char separator, int steps_base) {
  Write(out, {}, facts, separator, steps_base, false);
}

}  // namespace fracbase::cli
