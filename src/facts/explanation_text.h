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

  // The rows of the cut (ExplanationLayout::cut_rows).
  std::string hex = "hex";
  std::string exponent = "exponent";
  std::string binary = "binary";
  std::string rounding = "rounding";
  std::string why = "why";
  // %1 the exponent field, %2 the exponent, %3 the significand in binary.
  std::string exponent_normal = "%1 − 127 = %2, so the float is %3 × 2^%2";
  std::string exponent_subnormal =
      "0: no leading 1, and the exponent of 1, 1 − 127 = −126, so the float is %1 × 2^−126";
  // A period too long to show whole: the bits before it, its first bits (none
  // when it was not worked out), its length in decimal, and a number whose
  // plural form the length takes.
  std::function<std::string(const std::string&, const std::string&, const std::string&, unsigned long)> long_period =
      [](const std::string& before, const std::string& first_bits, const std::string& count, unsigned long) {
        return before + "(" + first_bits + "… repeats every " + count + " bits)";
      };
  // %1 the bits before the period, %2 b - 1 where 4 * 5^(b-1) bits repeat.
  std::string huge_period = "%1(… repeats every 4 × 5^%2 bits, a number of more than 1,000 digits)";
  std::string binary_too_long = "more than 20,000 binary digits before the period";
  std::array<std::string, 3> stage_names = {"entry", "extended", "float"};
  std::string cut_title = "%1 to %2: %3";
  std::string cut_exact = "guard 0, nothing follows: exact";
  std::string cut_toward_zero = "guard 0: toward zero";
  std::string cut_away = "guard 1, more bits follow: away from zero";
  std::string cut_tie_down = "exactly half: to even, toward zero";
  std::string cut_tie_up = "exactly half: to even, away from zero";
  std::string why_form =
      "a number here is digits with at most one \"%1\", an optional sign, an exponent after E, and spaces around";
  std::string why_separator = "the decimal separator here is \"%1\", not \"%2\"";
  std::string why_digits = "its digits, read as one number, pass the extended format's range (about 1.19e4932)";
  std::string why_range = "its value passes the extended format's range (about 1.19e4932)";
  std::string why_float = "it rounds beyond the largest float, 340282346638528859811704183484516925440";
  std::string why_no_digits =
      "the loop runs only while the remainder is above 0, so an entry of 0 or less gives no digits";
  std::string why_15_digits = "a group of 10^15 or more is written with 15 significant digits";
  // A value shortened: %1 its first digits, %2 its last, %3 the count.
  std::string shortened = "%1…%2 (%3 digits)";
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
