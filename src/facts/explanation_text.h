#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "facts/explain.h"
#include "facts/explanation_words.h"
#include "facts/format_entry.h"

namespace fracbase {

struct ExplanationLayout {
  int steps_base = 0;         // 2, 8 or 16: the steps of that base's expansion; 0: none
  bool shorten_steps = true;  // past 16 steps, only the first 8 and the last 4
  // Values and texts longer than this show their first and last halves of
  // it around " … "; 0 for no limit.
  std::size_t value_limit = 0;
  // Whether the entry's line is written; a caller that streams an entry of
  // any length writes it itself, after ExplanationEntryName.
  bool entry_line = true;
  // The rows of the cut: the hexadecimal form, the exponent decoded, the
  // entry in binary, each rounding's cut, and a line of why where a student
  // gets lost.
  bool cut_rows = false;
  // Values longer than this many characters show their first and last
  // kShownDigits digits and their count (ExplanationWords::shortened); 0
  // for no limit.
  std::size_t digit_limit = 0;
};

inline constexpr std::size_t kShownDigits = 30;

// What a cut gives, in the words the text's decision ends with: "exact",
// "toward zero", "away from zero", "exactly half: to even, toward zero".
std::string CutResult(const Rounding& cut, const ExplanationWords& words);

// The name of the entry's line, padded as WriteExplanation pads it: of a
// binary32 entry's facts, or of an entry's facts on path.
std::string ExplanationEntryName(const ExplanationWords& words);
std::string ExplanationEntryName(const ExplanationWords& words, const FormatPath& path);

// The facts for people: a few lines, each a name and the value, the names in
// a column as wide as the longest, values with the separator, then an empty
// line; with a base, the steps as a table (step, remainder, product, group).
// A long value goes into out in pieces, and drain (if set) runs whenever out
// has grown past 64 KiB, so that a caller can write it away. Returns the
// line the steps begin on, counted from the first line written (the steps'
// first line is a sentence, the rest their table); without steps, the line
// of the empty one at the end.
//   entry     0,625
//   extended  0,625
//   float     0,625
//   bits      0x3f200000 = 0 | 01111110 | 01000000000000000000000 (sign | exponent | fraction)
//   ...
//   base 2    0. 101
std::size_t WriteExplanation(std::string& out, const std::function<void()>& drain, std::string_view entry,
                             const EntryFacts& facts, char separator, const ExplanationWords& words,
                             const ExplanationLayout& layout);

// The same for an entry in any format, on its path: the format and its
// parameters, the path, the bits by field, each rounding's cut and decision
// (format_explanation.cpp).
std::size_t WriteExplanation(std::string& out, const std::function<void()>& drain, std::string_view entry,
                             const FormatFacts& facts, char separator, const ExplanationWords& words,
                             const ExplanationLayout& layout);

}  // namespace fracbase
