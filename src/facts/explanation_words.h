#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// An English text of the explanation, marked for translation where it is
// written; each stands for its text, or its two forms. The translators' tools
// know them by name without Qt or gettext here: lupdate as QT_TR_NOOP and
// QT_TR_N_NOOP, the context being the class around them (FracbaseTranslations),
// xgettext as keywords (cli_po.cmake).
#define FRACBASE_WORD(english) english
#define FRACBASE_PLURAL(one, many) one, many
// Names lupdate's context for the words of the class it stands in.
#define FRACBASE_WORDS_CONTEXT(name)

namespace fracbase {

// pattern with "%1" .. "%9" replaced by the texts given.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> texts);

// How a face puts the explanation's words into the reader's language, as
// UTF-8: text translates an English text, plural a text with a count given
// its English forms for one and for more. By default both stay English.
struct WordTranslation {
  std::function<std::string(const char* english)> text = [](const char* english) { return std::string(english); };
  std::function<std::string(const char* one, const char* many, unsigned long count)> plural =
      [](const char* one, const char* many, unsigned long count) { return std::string(count == 1 ? one : many); };
};

// The words of an explanation in the reader's language: the names of its
// lines and its sentences, "%1", "%2", ... standing for what goes in (Fill).
// Each is written here once, in English and marked for translation, and
// goes through the translation the face gives; by default it stays English.
struct ExplanationWords {
  FRACBASE_WORDS_CONTEXT(fracbase::ExplanationWords)

  explicit ExplanationWords(WordTranslation words_translation = {}) : translation(std::move(words_translation)) {}

  // lupdate would read "std::string name =" as a definition in std.
  using Text = std::string;
  Text Word(const char* english) const { return translation.text(english); }

  // First: the words below are made through it.
  WordTranslation translation;
  Text entry = Word(FRACBASE_WORD("entry"));
  Text failure = Word(FRACBASE_WORD("failure"));
  Text extended = Word(FRACBASE_WORD("extended"));
  Text float_value = Word(FRACBASE_WORD("float"));
  Text bits = Word(FRACBASE_WORD("bits"));
  Text float_class = Word(FRACBASE_WORD("class"));
  Text shortest = Word(FRACBASE_WORD("shortest"));
  Text error = Word(FRACBASE_WORD("error"));
  Text below = Word(FRACBASE_WORD("below"));
  Text above = Word(FRACBASE_WORD("above"));
  Text direct = Word(FRACBASE_WORD("direct"));
  Text base = Word(FRACBASE_WORD("base %1"));
  std::array<Text, 3> class_names = {Word(FRACBASE_WORD("zero")), Word(FRACBASE_WORD("subnormal")),
                                     Word(FRACBASE_WORD("normal"))};
  Text fields = Word(FRACBASE_WORD("%1 = %2 (sign | exponent | fraction)"));
  Text exact = Word(FRACBASE_WORD("%1 (exact)"));
  // %3 the error in steps (units in the last place), %4 the step's exponent.
  Text error_measures = Word(FRACBASE_WORD("%1 (relative %2, %3 of a step, 2^%4)"));
  Text infinite = Word(FRACBASE_WORD("none (infinity)"));
  Text same_float = Word(FRACBASE_WORD("%1, the same float"));
  Text direct_value = Word(FRACBASE_WORD("%1 = %2"));
  // What a screen reader says of a float just touched: %1 its bit pattern,
  // %2 its shortest decimal.
  Text spoken_float = Word(FRACBASE_WORD("%1, %2"));
  // %1 the float of one rounding, %2 the extended value, %3 and %4 the two
  // floats it lies between, %5 the float it became.
  Text double_rounding = Word(FRACBASE_WORD(
      "Double rounding: rounded once, straight to single precision, the entry would give %1. Read to the "
      "extended format first, it became %2, exactly halfway between %3 and %4, and the tie went to the even "
      "one, %5."));
  // %1 the label, %2 the error box's text, %3 the base, %4 the float.
  Text label_failure =
      Word(FRACBASE_WORD("%1  (the first product, %3 × %4, is beyond the largest float; the error box says \"%2\")"));
  Text steps_overflow = Word(FRACBASE_WORD(
      "steps in base %1: the first product is beyond the single-precision range; the label keeps \"0.\" (%2)"));
  Text steps_none = Word(FRACBASE_WORD("steps in base %1: none, the loop runs only while the remainder is above 0"));
  // Sentences whose words follow a count: %1 the base, %2 the count; %1 the count.
  std::function<std::string(int, std::size_t)> steps_title = [t = translation](int in_base, std::size_t steps) {
    return Fill(t.plural(FRACBASE_PLURAL("steps in base %1: %2 step, each multiplies the remainder by %1, writes the "
                                         "integral part and keeps the fraction",
                                         "steps in base %1: %2 steps, each multiplies the remainder by %1, writes the "
                                         "integral part and keeps the fraction"),
                         steps),
                {std::to_string(in_base), std::to_string(steps)});
  };
  std::function<std::string(std::size_t)> more_steps = [t = translation](std::size_t steps) {
    return Fill(t.plural(FRACBASE_PLURAL("%1 more step", "%1 more steps"), steps), {std::to_string(steps)});
  };
  std::array<Text, 4> step_columns = {Word(FRACBASE_WORD("step")), Word(FRACBASE_WORD("remainder")),
                                      Word(FRACBASE_WORD("product")), Word(FRACBASE_WORD("group"))};

  // The rows of the cut (ExplanationLayout::cut_rows).
  Text hex = Word(FRACBASE_WORD("hex"));
  Text exponent = Word(FRACBASE_WORD("exponent"));
  Text binary = Word(FRACBASE_WORD("binary"));
  Text rounding = Word(FRACBASE_WORD("rounding"));
  Text why = Word(FRACBASE_WORD("why"));
  // %1 the exponent field, %2 the exponent, %3 the significand in binary.
  Text exponent_normal = Word(FRACBASE_WORD("%1 − 127 = %2, so the float is %3 × 2^%2"));
  Text exponent_subnormal =
      Word(FRACBASE_WORD("0: no leading 1, and the exponent of 1, 1 − 127 = −126, so the float is %1 × 2^−126"));
  // A period too long to show whole: the bits before it, its first bits (none
  // when it was not worked out), its length in decimal, and a number whose
  // plural form the length takes.
  std::function<std::string(const std::string&, const std::string&, const std::string&, unsigned long)> long_period =
      [t = translation](const std::string& before, const std::string& first_bits, const std::string& count,
                        unsigned long plural) {
        return Fill(t.plural(FRACBASE_PLURAL("%1(%2… repeats every %3 bit)", "%1(%2… repeats every %3 bits)"), plural),
                    {before, first_bits, count});
      };
  // %1 the bits before the period, %2 b - 1 where 4 * 5^(b-1) bits repeat.
  Text huge_period = Word(FRACBASE_WORD("%1(… repeats every 4 × 5^%2 bits, a number of more than 1,000 digits)"));
  Text binary_too_long = Word(FRACBASE_WORD("more than 20,000 binary digits before the period"));
  std::array<Text, 3> stage_names = {Word(FRACBASE_WORD("entry")), Word(FRACBASE_WORD("extended")),
                                     Word(FRACBASE_WORD("float"))};
  Text cut_title = Word(FRACBASE_WORD("%1 to %2: %3"));
  // What a cut gives, the same words in the text and the drawing; the
  // decisions put it after why (%1).
  Text result_exact = Word(FRACBASE_WORD("exact"));
  Text result_toward_zero = Word(FRACBASE_WORD("toward zero"));
  Text result_away = Word(FRACBASE_WORD("away from zero"));
  Text cut_tie = Word(FRACBASE_WORD("exactly half: to even, %1"));
  Text cut_exact = Word(FRACBASE_WORD("guard 0, nothing follows: %1"));
  Text cut_toward_zero = Word(FRACBASE_WORD("guard 0: %1"));
  Text cut_away = Word(FRACBASE_WORD("guard 1, more bits follow: %1"));
  Text why_form = Word(FRACBASE_WORD(
      "a number here is digits with at most one \"%1\", an optional sign, an exponent after E, and spaces around"));
  Text why_separator = Word(FRACBASE_WORD("the decimal separator here is \"%1\", not \"%2\""));
  Text why_digits =
      Word(FRACBASE_WORD("its digits, read as one number, pass the extended format's range (about 1.19e4932)"));
  Text why_range = Word(FRACBASE_WORD("its value passes the extended format's range (about 1.19e4932)"));
  Text why_float = Word(FRACBASE_WORD("it rounds beyond the largest float, 340282346638528859811704183484516925440"));
  Text why_no_digits = Word(
      FRACBASE_WORD("the loop runs only while the remainder is above 0, so an entry of 0 or less gives no digits"));
  Text why_15_digits = Word(FRACBASE_WORD("a group of 10^15 or more is written with 15 significant digits"));
  // The number line (NumberLineOf): its ticks, its marks, %1 a distance in
  // steps ("−0.2", "≈ +0.5"), and %1 a step's size ("2^−27 ≈ 7.45 × 10^−9").
  Text previous_float = Word(FRACBASE_WORD("previous float"));
  Text next_float = Word(FRACBASE_WORD("next float"));
  Text entry_mark = Word(FRACBASE_WORD("entry %1"));
  Text extended_mark = Word(FRACBASE_WORD("extended %1"));
  Text entry_on_float = Word(FRACBASE_WORD("entry = float"));
  Text extended_on_float = Word(FRACBASE_WORD("extended = float"));
  Text one_step = Word(FRACBASE_WORD("1 step = %1"));
  // The same ticks and mark in any format but binary32, whose words name
  // single precision in some languages; "value" is format_value.
  Text previous_value = Word(FRACBASE_WORD("previous value"));
  Text next_value = Word(FRACBASE_WORD("next value"));
  Text entry_on_value = Word(FRACBASE_WORD("entry = value"));
  // An infinity's or a NaN's pattern, which names no number.
  Text class_infinite = Word(FRACBASE_WORD("infinity"));
  Text class_nan = Word(FRACBASE_WORD("NaN"));
  Text quiet_bit = Word(FRACBASE_WORD("quiet"));
  Text payload = Word(FRACBASE_WORD("payload"));
  // %1 the infinity, "+∞" or "−∞".
  Text exponent_infinite = Word(FRACBASE_WORD("255, all ones, and the fraction 0: the pattern of %1, not a number"));
  Text exponent_nan = Word(FRACBASE_WORD("255, all ones, and the fraction not 0: the pattern of a NaN, not a number"));
  Text quiet_nan = Word(FRACBASE_WORD("1, the fraction's first bit: a quiet NaN, which arithmetic passes on"));
  Text signalling_nan = Word(FRACBASE_WORD(
      "0, the fraction's first bit: a signalling NaN, which signals an invalid operation where arithmetic uses it"));
  // %1 the fraction's other 22 bits in hexadecimal.
  Text nan_payload = Word(FRACBASE_WORD("%1, the fraction's other 22 bits, which the NaN carries along"));
  Text why_infinite = Word(FRACBASE_WORD("an infinity has no exact value, so it has no digits in any base"));
  Text why_nan = Word(FRACBASE_WORD("a NaN has no value, so it has no digits in any base"));
  // A value shortened: %1 its first digits, %2 its last, %3 the count.
  Text shortened = Word(FRACBASE_WORD("%1…%2 (%3 digits)"));

  // An entry in any format, on its path. %1 the format's name, %2 its
  // significand bits (the leading 1 counted), %3 its exponent bits, %4 the
  // bias, %5 the pattern's width.
  Text format = Word(FRACBASE_WORD("format"));
  Text format_parameters = Word(FRACBASE_WORD("%1: %2 significand bits, %3 exponent bits, bias %4, %5 bits"));
  // After the parameters (%1): x87's leading bit, E4M3's top exponent.
  Text format_integer_bit = Word(FRACBASE_WORD("%1, the leading 1 stored as the integer bit"));
  Text format_one_nan = Word(FRACBASE_WORD("%1, no infinity, and NaN only S.1111.111"));
  // %1 the smallest normal value, %2 the largest finite one.
  Text format_range = Word(FRACBASE_WORD("smallest normal %1, largest finite %2"));
  Text path = Word(FRACBASE_WORD("path"));
  Text path_direct = Word(FRACBASE_WORD("straight from the entry"));
  // %1 the format rounded to first, %2 the format.
  Text path_via = Word(FRACBASE_WORD("through %1: rounded to %1 first, then to %2"));
  Text format_value = Word(FRACBASE_WORD("value"));
  Text no_value_nan = Word(FRACBASE_WORD("none (NaN)"));
  Text fields_integer = Word(FRACBASE_WORD("%1 = %2 (sign | exponent | integer bit | fraction)"));
  // %1 the exponent field, %2 the exponent, %3 the significand in binary, %4 the bias.
  Text format_exponent_normal = Word(FRACBASE_WORD("%1 − %4 = %2, so the value is %3 × 2^%2"));
  // %1 the significand in binary, %2 the bias, %3 the smallest normal's exponent.
  Text format_exponent_subnormal =
      Word(FRACBASE_WORD("0: no leading 1, and the exponent of 1, 1 − %2 = %3, so the value is %1 × 2^%3"));
  // %1 the infinity, "+∞" or "−∞", %2 the exponent field.
  Text format_exponent_infinite =
      Word(FRACBASE_WORD("%2, all ones, and the fraction 0: the pattern of %1, not a number"));
  Text format_exponent_nan =
      Word(FRACBASE_WORD("%1, all ones, and the fraction not 0: the pattern of a NaN, not a number"));
  Text format_exponent_one_nan =
      Word(FRACBASE_WORD("%1, all ones, and the fraction all ones: the pattern of the format's one NaN, not a number"));
  // %1 the payload in hexadecimal, %2 the count of its bits.
  std::function<std::string(const std::string&, unsigned long)> format_nan_payload =
      [t = translation](const std::string& carried, unsigned long count) {
        return Fill(t.plural(FRACBASE_PLURAL("%1, the fraction's other %2 bit, which the NaN carries along",
                                             "%1, the fraction's other %2 bits, which the NaN carries along"),
                             count),
                    {carried, std::to_string(count)});
      };
  // %1 the format, %2 the pattern one rounding gives, %3 the format of the
  // path, %4 the value there, %5 and %6 the patterns it lies between, %7 the
  // pattern it became.
  Text double_rounding_tie = Word(FRACBASE_WORD(
      "Double rounding: rounded once, straight to %1, the entry would give %2. Rounded to %3 first, it became %4, "
      "exactly halfway between %5 and %6, and the tie went to the even one, %7."));
  // %5 the pattern the value of %3 rounds to.
  Text double_rounding_other = Word(FRACBASE_WORD(
      "Double rounding: rounded once, straight to %1, the entry would give %2. Rounded to %3 first, it became %4, "
      "which rounds to %5."));
  // %4 what the value became there: "+∞", "−∞" or "NaN".
  Text double_rounding_beyond = Word(FRACBASE_WORD(
      "Double rounding: rounded once, straight to %1, the entry would give %2. Rounded to %3 first, it went past "
      "the largest finite %3 and became %4."));
  // What the end of the range did: %1 the format whose range the value
  // passed, %2 its largest finite value, %3 the format.
  Text overflow = Word(FRACBASE_WORD("overflow"));
  Text overflow_infinity = Word(FRACBASE_WORD("infinity: the value rounds past %2, the largest finite %1"));
  Text overflow_nan =
      Word(FRACBASE_WORD("NaN: the value rounds past %2, the largest finite %1, and %3 has no infinity"));
  Text overflow_saturated =
      Word(FRACBASE_WORD("saturated: the value rounds past %2, the largest finite %1, and is held to it"));
  // A rounding of a value that is not finite: %1 and %2 its ends, %3 "+∞",
  // "−∞" or "NaN".
  Text cut_not_finite = Word(FRACBASE_WORD("%1 to %2: none, the value is %3"));
  // %1 the text -b gives.
  Text label_not_finite = Word(FRACBASE_WORD("none, the value is not finite (\"%1\")"));
  Text steps_not_finite = Word(FRACBASE_WORD("steps in base %1: none, the value is not finite (%2)"));
  // An x87 pattern the processor refuses: %1 its integer bit, %2 its exponent field.
  Text why_x87 = Word(FRACBASE_WORD(
      "x87 stores the leading bit, which must be 1 where the exponent field is not 0 and 0 where it is; here it is "
      "%1, with the exponent field %2"));

  // What the pictures show, to a screen reader: in words where the drawing
  // has arrows and columns. %1 a stage, %2 the stage it is rounded to.
  Text spoken_cut = Word(FRACBASE_WORD("%1 to %2"));
  Text spoken_power = Word(FRACBASE_WORD("2 to the power %1"));
  Text spoken_first_column = Word(FRACBASE_WORD("the first column is worth %1"));
  // %1 the period's length in bits, %2 the weight of its first column.
  Text spoken_period = Word(FRACBASE_WORD("the period, %1 bits long, begins in the column worth %2"));
  // A cut: %1 its kept bits, %2 what it rounds to.
  Text spoken_exact = Word(FRACBASE_WORD("kept %1, guard 0, nothing follows: exact"));
  Text spoken_toward_zero = Word(FRACBASE_WORD("kept %1, guard 0, more bits follow: rounded toward zero to %2"));
  Text spoken_away = Word(FRACBASE_WORD("kept %1, guard 1, more bits follow: rounded away from zero to %2"));
  Text spoken_tie_down =
      Word(FRACBASE_WORD("kept %1, guard 1, nothing follows, exactly half: to even, rounded toward zero to %2"));
  Text spoken_tie_up =
      Word(FRACBASE_WORD("kept %1, guard 1, nothing follows, exactly half: to even, rounded away from zero to %2"));
  // The number line's ticks: %1 a float's shortest decimal.
  Text spoken_float_tick = Word(FRACBASE_WORD("the float %1"));
  Text spoken_previous_tick = Word(FRACBASE_WORD("previous float %1, one step below"));
  Text spoken_previous_half_tick = Word(FRACBASE_WORD("previous float %1, half a step below"));
  Text spoken_next_tick = Word(FRACBASE_WORD("next float %1, one step above"));
  Text spoken_next_half_tick = Word(FRACBASE_WORD("next float %1, half a step above"));
  // The same in any format but binary32.
  Text spoken_value_tick = Word(FRACBASE_WORD("the value %1"));
  Text spoken_previous_value_tick = Word(FRACBASE_WORD("previous value %1, one step below"));
  Text spoken_previous_value_half_tick = Word(FRACBASE_WORD("previous value %1, half a step below"));
  Text spoken_next_value_tick = Word(FRACBASE_WORD("next value %1, one step above"));
  Text spoken_next_value_half_tick = Word(FRACBASE_WORD("next value %1, half a step above"));
};

}  // namespace fracbase
