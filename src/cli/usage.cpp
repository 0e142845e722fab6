/*
 * Builds the help and version texts as whole strings and leaves the writing to the caller. The
 * help is put together paragraph by paragraph: each is looked up in the user's language, and those
 * that show a decimal separator then pass through Formatted, which puts the caller's character in.
 * The lookup follows the locale in force at the call, so the program's locale must be set before
 * it. The English text is itself the lookup key, so changing one byte of it loses that paragraph's
 * translation until the catalogues follow.
 */
#include "cli/usage.h"

#include "cli/messages.h"

#ifndef FRACBASE_VERSION
#error "FRACBASE_VERSION must be defined by the build"
#endif

namespace fracbase::cli {

// Each paragraph is one text for the translators, the separator its
// placeholder.
std::string UsageText(char separator) {
  std::string text = Translated("Usage: fracbase-cli [OPTION]... [ENTRY]...\n");
  // The lookup comes before the formatting, because the catalogues hold the text with "%c" still
  // in it. With a separator of "," the example reads 0,625, which is 1/2 + 1/8 and so "101" in
  // base 2. A literal percent sign in this paragraph would have to be written "%%".
  text += Formatted(Translated("Writes the fraction of each decimal ENTRY, held as a 32-bit float, in base\n"
                               "2, 8 or 16, exactly as the window's result label shows it: \"0.\", a space\n"
                               "and the digit groups (0%c625 in base 2 gives \"0. 101\"). With no ENTRY,\n"
                               "each line of standard input is an entry, less its \"\\n\" or \"\\r\\n\"; spaces\n"
                               "and every other byte count as typed.\n"),
                    separator);
  // The blank lines between paragraphs are added here, outside the looked-up texts, so the layout
  // does not depend on a translation.
  text += '\n';
  // The separator stands twice in the last sentence but is passed once: "%1$c" names the first
  // argument both times, giving -0,5 and -,5 for ",". Numbered and plain placeholders must not be
  // mixed in one format, so a further one here has to be numbered too.
  text += Formatted(Translated("Options may come anywhere before \"--\":\n"
                               "  -b BASE, -bBASE, --base BASE, --base=BASE\n"
                               "                   convert to BASE (2, 8 or 16) only: one line per entry\n"
                               "      --json       write the facts of each entry as one line of JSON (below)\n"
                               "      --explain    write the facts of each entry for people; with -b, also\n"
                               "                   the steps of that base's expansion\n"
                               "      --bits       each ENTRY is the bit pattern of a float, \"0x\" and 8\n"
                               "                   hexadecimal digits (0x3dcccccd), answered as the float's\n"
                               "                   exact value typed; an infinity or a NaN fails, and\n"
                               "                   --explain tells what its bits say; with --format, a\n"
                               "                   pattern of that format, \"0x\" and 2, 4, 5, 8, 16, 20 or\n"
                               "                   32 digits\n"
                               "  -f NAME, --format NAME, --format=NAME\n"
                               "                   answer in the float format NAME, not binary32 (below)\n"
                               "      --via NAME   round the entry to the format NAME first, then to the\n"
                               "                   answer's format; none rounds once, straight to it\n"
                               "      --overflow ieee|saturate\n"
                               "                   past the largest finite value, infinity (ieee, the\n"
                               "                   default) or that largest value (saturate)\n"
                               "  -h, --help       show this text and exit\n"
                               "      --version    show the version and exit\n"
                               "  --               end of the options: every argument after it is an entry\n"
                               "An argument of \"-\" and a digit, \".\" or \",\" (such as -0%1$c5 or -%1$c5) is an\n"
                               "entry, not an option, and so is \"-\" alone.\n"),
                    separator);
  text += '\n';
  // This text skips Formatted, so a percent sign in it would be printed as it stands. The three
  // sample lines are one entry, 0.625: 101 in base 2, 5/8 in base 8 and 10/16 in base 16, where
  // the digit ten is written as the decimal number 10.
  text += Translated(
      "Without -b, each entry gives three lines, one per base, each led by the\n"
      "caption of its button:\n"
      "  2 сс: 0. 101\n"
      "  8 сс: 0. 5\n"
      "  16 сс: 0. 10\n"
      "An entry that fails gives \"error: \" and the text of the error box instead,\n"
      "e.g. \"error: Floating point overflow.\", and the next entry goes on. Of an\n"
      "entry longer than 2000 bytes the message shows the first and the last 1000\n"
      "bytes, joined by \"…\"; a line of any length is read in bounded memory.\n");
  text += '\n';
  // The "." named for the JSON values is part of the text and not a placeholder, since it stays a
  // point whatever separator the entries use.
  text += Translated(
      "The facts of an entry, all exact: its value in the extended format the\n"
      "entry is read to, the float the labels expand, its bits, its class, the\n"
      "shortest decimal that reads back as it, the error (the float less the\n"
      "entry's value), the neighbouring floats, the float a single rounding would\n"
      "give and whether the double rounding changed it, the float's hexadecimal\n"
      "form, the entry in binary with its repeating part, the three roundings as\n"
      "cuts of those bits, and the labels. --json writes one object per entry\n"
      "with the keys entry, extended, float, bits, class, shortest, error, below,\n"
      "above, direct, double_rounding, hex, binary, roundings, labels and\n"
      "failures, values with \".\" and the labels as the window shows them; an\n"
      "entry that fails to read has only entry and failure.\n");
  text += '\n';
  // The sample can be checked by hand: the binary16 float nearest to 0.1 is 819/8192, and 819 in
  // 13 binary digits is 0001100110011. The one placeholder is the separator of that 0.1; the
  // format names and bit counts are plain text, to be kept in step with the formats the program
  // accepts.
  text += Formatted(Translated("The formats, by name or by the names in brackets, and their significand\n"
                               "bits: binary16 (half) 11, bfloat16 (bf16) 8, e4m3 4, e5m2 3, tf32 11,\n"
                               "binary32 (single, float) 24, binary64 (double) 53, x87 (extended) 64 and\n"
                               "binary128 (quad) 113. The entry is rounded exactly, to nearest, ties to\n"
                               "even, with subnormals. The path is through x87 for binary32, as the window\n"
                               "reads, and none for the others, unless --via names one with more\n"
                               "significand bits. Past the largest finite value the float is infinity (NaN\n"
                               "in e4m3, which has no infinity), or with --overflow saturate that largest\n"
                               "value; binary32 fails then as the window does. The labels of binary32 are\n"
                               "the window's; of every other format the same loop done exactly, so below 1\n"
                               "they are the float's exact expansion: 0%c1 as binary16 in base 2 gives\n"
                               "\"0. 0001100110011\". A float that is not finite fails with the error box's\n"
                               "text of an overflow. With --format, --via or --overflow, --json writes the\n"
                               "keys entry, format, via, intermediate, float, bits, class, shortest, error,\n"
                               "below, above, direct, double_rounding, overflow, hex, binary, roundings,\n"
                               "labels and failures, null where there is no value.\n"),
                    separator);
  text += '\n';
  // What is shown is the character the caller passed, not one looked up here, so the caller must
  // pass the separator that entries are read with for this sentence to be true.
  text += Formatted(Translated("Numbers are read and written with the decimal separator of the locale\n"
                               "(LC_ALL, LC_NUMERIC, LANG); here it is \"%c\".\n"),
                    separator);
  text += '\n';
  text += Translated(
      "Exit status: 0 when every entry converted, 1 when any failed or on a read\n"
      "or write error, 2 on a usage error.\n");
  text += '\n';
  text += Translated("Full documentation: man fracbase-cli\n");
  return text;
}

// The first two lines are the same in every language; the licence paragraph alone is looked up in
// the catalogues.
std::string VersionText() {
  // The literals are joined at compile time, so FRACBASE_VERSION must be defined as a quoted
  // string, not as a bare number.
  std::string text = "fracbase-cli " FRACBASE_VERSION "\n";
  text += "Copyright (C) 2026 fracbase developers.\n";  // as in LICENSE
  text += Translated(
      "License MIT: <https://opensource.org/licenses/MIT>.\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n");
  return text;
}

}  // namespace fracbase::cli
