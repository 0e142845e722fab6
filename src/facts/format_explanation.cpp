#include <string>

#include "facts/explanation_text.h"

namespace fracbase {

// A first form: the entry, the format and the bits.
std::size_t WriteExplanation(std::string& out, const std::function<void()>& drain, std::string_view entry,
                             const FormatFacts& facts, char separator, const ExplanationWords& words,
                             const ExplanationLayout& layout) {
  (void)drain;
  (void)separator;
  (void)words;
  if (layout.entry_line) out += "entry     " + std::string(entry) + "\n";
  if (!facts.failure.empty()) {
    out += "error     " + facts.failure + "\n\n";
    return 2;
  }
  out += "format    " + std::string(facts.path.format->name) + "\n";
  out += "bits      " + FormatBitsText(facts.rounded.bits, *facts.path.format) + "\n\n";
  return 3;
}

}  // namespace fracbase
