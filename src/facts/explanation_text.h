#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "facts/explain.h"

namespace fracbase {

// The words of an explanation in the reader's language: the names of its
// lines and its sentences, "%1", "%2", ... standing for what goes in. The
// defaults are English; a window passes its translations.
struct ExplanationWords {
  std::string entry = "entry";
  std::string failure = "failure";
  std::string extended = "extended";
  std::string single = "float";
  std::string bits = "bits";
  std::string float_class = "class";
  std::string shortest = "shortest";
  std::string error = "error";
  std::string below = "below";
  std::string above = "above";
  std::string direct = "direct";
  std::string base = "base %1";
  std::array<std::string, 3> class_names = {"zero", "subnormal", "normal"};
  std::string fields = "%1 = %2 (sign | exponent | fraction)";
  std::string exact = "%1 (exact)";
  std::string error_measures = "%1 (relative %2, %3 ulp of 2^%4)";
  std::string infinite = "none (infinity)";
  std::string same_float = "%1, the same float";
  std::string direct_value = "%1 = %2";
  // %1 the float of one rounding, %2 the extended value, %3 and %4 the two
  // floats it lies between, %5 the float it became.
  std::string double_rounding =
      "Double rounding: rounded once, straight to single precision, the entry would give %1. Read to the "
      "extended format first, it became %2, exactly halfway between %3 and %4, and the tie went to the even "
      "one, %5.";
  std::string label_failure = "%1  error: %2";
  std::string steps_overflow =
      "steps in base %1: the first product is beyond the single-precision range; the label keeps \"0.\" (%2)";
  std::string steps_none = "steps in base %1: none, the loop runs only while the remainder is above 0";
  // Sentences whose words follow a count.
  std::function<std::string(int, std::size_t)> steps_title = [](int in_base, std::size_t steps) {
    return "steps in base " + std::to_string(in_base) + ": " + std::to_string(steps) +
           (steps == 1 ? " step" : " steps") + ", each multiplies the remainder by " + std::to_string(in_base) +
           ", writes the integral part and keeps the fraction";
  };
  std::function<std::string(std::size_t)> more_steps = [](std::size_t steps) {
    return std::to_string(steps) + (steps == 1 ? " more step" : " more steps");
  };
  std::array<std::string, 4> step_columns = {"step", "remainder", "product", "group"};
};

struct ExplanationLayout {
  int steps_base = 0;         // 2, 8 or 16: the steps of that base's expansion; 0: none
  bool shorten_steps = true;  // past 16 steps, only the first 8 and the last 4
  // Values and texts longer than this show their first and last halves of
  // it around " … "; 0 for no limit.
  std::size_t value_limit = 0;
  // Whether the entry's line is written; a caller that streams an entry of
  // any length writes it itself, after ExplanationEntryName.
  bool entry_line = true;
};

// The name of the entry's line, padded as WriteExplanation pads it.
std::string ExplanationEntryName(const ExplanationWords& words);

// pattern with "%1" .. "%9" replaced by the texts given.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> texts);

// The facts for people: a few lines, each a name and the value, the names in
// a column as wide as the longest, values with the separator, then an empty
// line; with a base, the steps as a table (step, remainder, product, group).
// A long value goes into out in pieces, and drain (if set) runs whenever out
// has grown past 64 KiB, so that a caller can write it away.
//   entry     0,625
//   extended  0,625
//   float     0,625
//   bits      0x3f200000 = 0 | 01111110 | 01000000000000000000000 (sign | exponent | fraction)
//   ...
//   base 2    0. 101
void WriteExplanation(std::string& out, const std::function<void()>& drain, std::string_view entry,
                      const EntryFacts& facts, char separator, const ExplanationWords& words,
                      const ExplanationLayout& layout);

}  // namespace fracbase
