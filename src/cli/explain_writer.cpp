#include "cli/explain_writer.h"

#include "conversion/explanation_text.h"

namespace fracbase::cli {

void AppendExplanation(OutputBuffer& out, std::string_view entry, const EntryFacts& facts, char separator,
                       int steps_base) {
  static const ExplanationWords kEnglish;
  ExplanationLayout layout;
  layout.steps_base = steps_base;
  WriteExplanation(out.text(), [&out] { out.MaybeFlush(); }, entry, facts, separator, kEnglish, layout);
}

}  // namespace fracbase::cli
