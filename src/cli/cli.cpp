#include "cli/cli.h"

#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "cli/escaping.h"
#include "cli/explain_writer.h"
#include "cli/json_writer.h"
#include "cli/label_lines.h"
#include "cli/line_reader.h"
#include "cli/messages.h"
#include "cli/output_buffer.h"
#include "conversion/convert.h"
#include "facts/explain.h"
#include "runtime/exceptions.h"
#include "runtime/locale_settings.h"
#include "runtime/number_reader.h"

#ifndef FRACBASE_VERSION
#error "FRACBASE_VERSION must be defined by the build"
#endif

namespace fracbase::cli {

namespace {

struct Base {
  float value;
  std::string_view caption;  // as on the window's button
};

constexpr Base kBases[] = {{2.0f, "2 сс"}, {8.0f, "8 сс"}, {16.0f, "16 сс"}};

bool ParseBase(std::string_view text, float& base) {
  if (text == "2")
    base = 2.0f;
  else if (text == "8")
    base = 8.0f;
  else if (text == "16")
    base = 16.0f;
  else
    return false;
  return true;
}

Options UsageError(std::string message) {
  Options options;
  options.action = Action::UsageError;
  options.error = std::move(message);
  return options;
}

enum class OptionId : std::uint8_t { Base, Json, Explain, Bits, Help, Version };

struct OptionSpec {
  OptionId id;
  char short_name;  // '\0' for none
  std::string_view long_name;
  bool takes_value;
};

// Every option, once; a long one is also found by any prefix of its name
// that no other long name shares.
// clang-format off
constexpr OptionSpec kOptionSpecs[] = {
    {OptionId::Base,    'b',  "base",    true},
    {OptionId::Json,    '\0', "json",    false},
    {OptionId::Explain, '\0', "explain", false},
    {OptionId::Bits,    '\0', "bits",    false},
    {OptionId::Help,    'h',  "help",    false},
    {OptionId::Version, '\0', "version", false},
};
// clang-format on

const OptionSpec* FindShort(char name) {
  for (const OptionSpec& spec : kOptionSpecs) {
    if (spec.short_name != '\0' && spec.short_name == name) return &spec;
  }
  return nullptr;
}

// The long option that name is, or abbreviates. Sets ambiguous (and returns
// nullptr) when name is a prefix of several names and none of them whole.
const OptionSpec* FindLong(std::string_view name, bool& ambiguous) {
  const OptionSpec* found = nullptr;
  ambiguous = false;
  for (const OptionSpec& spec : kOptionSpecs) {
    if (spec.long_name == name) {
      ambiguous = false;
      return &spec;
    }
    if (!spec.long_name.starts_with(name)) continue;
    if (found != nullptr) ambiguous = true;
    found = &spec;
  }
  return ambiguous ? nullptr : found;
}

// getopt_long's words for an ambiguous abbreviation: "option '--e' is
// ambiguous; possibilities: '--explain' '--example'".
std::string AmbiguousMessage(std::string_view arg, std::string_view name) {
  std::string message = Formatted(Translated("option '%s' is ambiguous; possibilities:"), Quoted(arg).c_str());
  for (const OptionSpec& spec : kOptionSpecs) {
    if (spec.long_name.starts_with(name)) {
      message += " '--";
      message += spec.long_name;
      message += '\'';
    }
  }
  return message;
}

// A "-" before a digit or a separator begins a negative number, which is an
// entry; so is "-" alone, as GNU tools take it for an operand.
bool IsOption(std::string_view arg, char separator) {
  if (arg.size() < 2 || arg[0] != '-') return false;
  const char next = arg[1];
  return !((next >= '0' && next <= '9') || next == separator || next == '.' || next == ',');
}

// Applies one option; returns false when the parse ends here (help, version
// or a usage error), with the outcome in options.
bool Apply(const OptionSpec& spec, std::string_view value, Options& options) {
  switch (spec.id) {
    case OptionId::Base:
      if (!ParseBase(value, options.base)) {
        options = UsageError(Formatted(Translated("invalid base '%s' (it must be 2, 8 or 16)"), Quoted(value).c_str()));
        return false;
      }
      return true;
    case OptionId::Json:
    case OptionId::Explain: {
      const Output output = spec.id == OptionId::Json ? Output::Json : Output::Explain;
      if (options.output != Output::Labels && options.output != output) {
        options = UsageError(Translated("options '--json' and '--explain' exclude each other"));
        return false;
      }
      options.output = output;
      return true;
    }
    case OptionId::Bits:
      options.bits = true;
      return true;
    case OptionId::Help:
      options.action = Action::Help;
      return false;
    case OptionId::Version:
      options.action = Action::Version;
      return false;
  }
  return true;
}

// "error: " and the error box's text for a failure of the entry that
// shown_entry() shows; that is made only when the message holds it.
template <class ShownEntry>
void AppendFailure(std::string& out, ConvertFailure failure, const ShownEntry& shown_entry) {
  out += "error: ";
  const std::string shown = failure == ConvertFailure::NotAFloat ? shown_entry() : std::string();
  // Quoting the whole message quotes the entry in it: the rest is printable
  // ASCII, which the quoting leaves alone.
  AppendEscaped(out, DisplayedMessage(FailureMessage(failure, shown)), Escaping::C);
}

// The answer lines for an entry read already.
template <class ShownEntry>
bool AppendAnswersOf(std::string& out, const SingleResult& read, const ShownEntry& shown_entry, char separator,
                     float base) {
  const auto append = [&](float each) {
    const ConvertFailure failure = ConvertEntry(read, each, separator, out);
    if (failure != ConvertFailure::None) AppendFailure(out, failure, shown_entry);
    out += '\n';
    return failure == ConvertFailure::None;
  };
  if (base != 0) return append(base);
  bool converted = true;
  for (const Base& each : kBases) {
    out += each.caption;
    out += ": ";
    converted &= append(each.value);
  }
  return converted;
}

// AppendBitsAnswers, with what a failure shows of the entry.
bool AppendBitsAnswersOf(std::string& out, std::string_view entry, std::string_view shown, char separator, float base) {
  std::uint32_t bits = 0;
  const BitsFailure failure = ReadBitPattern(entry, bits);
  if (failure == BitsFailure::None) {
    // Read as its exact value typed; only a product can overflow then.
    const SingleResult read = ToSingle(ReadExactValue(std::bit_cast<float>(bits)));
    return AppendAnswersOf(
        out, read, [] { return std::string(); }, separator, base);
  }
  std::string line = "error: ";
  AppendEscaped(line, BitsFailureMessage(failure, shown), Escaping::C);
  line += '\n';
  if (base != 0) {
    out += line;
    return false;
  }
  for (const Base& each : kBases) {
    out += each.caption;
    out += ": ";
    out += line;
  }
  return false;
}

// An entry fails as it does for the labels: when it does not read, or when
// the first product of the base asked for (of any base, without -b) overflows.
bool FactsConverted(const EntryFacts& facts, const Options& options) {
  if (!facts.failure.empty()) return false;
  bool converted = true;
  for (const BaseFacts& base : facts.bases) {
    if (options.base == 0 || static_cast<float>(base.base) == options.base) converted &= base.failure.empty();
  }
  return converted;
}

// what_format holds one %s, for strerror's text.
void WriteError(const char* what_format, int error) {
  std::string line = "fracbase-cli: ";
  line += Formatted(what_format, std::strerror(error));
  line += '\n';
  std::fputs(line.c_str(), stderr);
}

}  // namespace

Options ParseArguments(int argc, const char* const* argv, char separator) {
  Options options;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options_ended || !IsOption(arg, separator)) {
      options.entries.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg.starts_with("--")) {
      const std::string_view body = arg.substr(2);
      const std::size_t equals = body.find('=');
      const std::string_view name = body.substr(0, equals);
      bool ambiguous = false;
      const OptionSpec* spec = FindLong(name, ambiguous);
      if (ambiguous) return UsageError(AmbiguousMessage(arg, name));
      if (spec == nullptr) {
        return UsageError(Formatted(Translated("unrecognized option '%s'"), Quoted(arg).c_str()));
      }
      // Named in full from here on, as getopt_long names them.
      const std::string full_name(spec->long_name);
      std::string_view value;
      if (equals != std::string_view::npos) {
        if (!spec->takes_value) {
          return UsageError(Formatted(Translated("option '--%s' doesn't allow an argument"), full_name.c_str()));
        }
        value = body.substr(equals + 1);
      } else if (spec->takes_value) {
        if (i + 1 >= argc) {
          return UsageError(Formatted(Translated("option '--%s' requires an argument"), full_name.c_str()));
        }
        value = argv[++i];
      }
      if (!Apply(*spec, value, options)) return options;
      continue;
    }
    // A cluster of short options; one that takes a value takes the rest of
    // the cluster, or else the next argument.
    for (std::size_t k = 1; k < arg.size(); ++k) {
      const OptionSpec* spec = FindShort(arg[k]);
      if (spec == nullptr) {
        return UsageError(Formatted(Translated("invalid option -- '%s'"), Quoted(arg.substr(k, 1)).c_str()));
      }
      std::string_view value;
      if (spec->takes_value) {
        if (k + 1 < arg.size()) {
          value = arg.substr(k + 1);
        } else if (i + 1 < argc) {
          value = argv[++i];
        } else {
          return UsageError(Formatted(Translated("option requires an argument -- '%c'"), arg[k]));
        }
        k = arg.size();
      }
      if (!Apply(*spec, value, options)) return options;
    }
  }
  return options;
}

// Each paragraph is one text for the translators, the separator its
// placeholder.
std::string UsageText(char separator) {
  std::string text = Translated("Usage: fracbase-cli [OPTION]... [ENTRY]...\n");
  text += Formatted(Translated("Writes the fraction of each decimal ENTRY, held as a 32-bit float, in base\n"
                               "2, 8 or 16, exactly as the window's result label shows it: \"0.\", a space\n"
                               "and the digit groups (0%c625 in base 2 gives \"0. 101\"). With no ENTRY,\n"
                               "each line of standard input is an entry, less its \"\\n\" or \"\\r\\n\"; spaces\n"
                               "and every other byte count as typed.\n"),
                    separator);
  text += '\n';
  text += Formatted(Translated("Options may come anywhere before \"--\":\n"
                               "  -b BASE, -bBASE, --base BASE, --base=BASE\n"
                               "                   convert to BASE (2, 8 or 16) only: one line per entry\n"
                               "      --json       write the facts of each entry as one line of JSON (below)\n"
                               "      --explain    write the facts of each entry for people; with -b, also\n"
                               "                   the steps of that base's expansion\n"
                               "      --bits       each ENTRY is the bit pattern of a float, \"0x\" and 8\n"
                               "                   hexadecimal digits (0x3dcccccd), answered as the float's\n"
                               "                   exact value typed; an infinity or a NaN fails\n"
                               "  -h, --help       show this text and exit\n"
                               "      --version    show the version and exit\n"
                               "  --               end of the options: every argument after it is an entry\n"
                               "An argument of \"-\" and a digit, \".\" or \",\" (such as -0%1$c5 or -%1$c5) is an\n"
                               "entry, not an option, and so is \"-\" alone.\n"),
                    separator);
  text += '\n';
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

[[gnu::hot]] bool AppendAnswers(std::string& out, std::string_view entry, char separator, float base) {
  const auto shown_entry = [entry] { return ShortenedText(entry); };
  if (base == 0) return AppendAnswersOf(out, ReadSingle(entry, separator), shown_entry, separator, base);
  // One base: the batch's own step, the reading and the expansion together.
  const ConvertFailure failure = ConvertEntry(entry, base, separator, out);
  if (failure != ConvertFailure::None) AppendFailure(out, failure, shown_entry);
  out += '\n';
  return failure == ConvertFailure::None;
}

bool AppendAnswers(std::string& out, const IncrementalReader& entry, const TextEnds& ends, char separator, float base) {
  return AppendAnswersOf(
      out, ToSingle(entry.Finish()), [&ends] { return ends.Shortened(); }, separator, base);
}

bool AppendBitsAnswers(std::string& out, std::string_view entry, char separator, float base) {
  return AppendBitsAnswersOf(out, entry, ShortenedText(entry), separator, base);
}

namespace {

// What is written for the entries, given whole (an argument, a line within
// one read block) or in pieces (a longer line). The pieces go to a reader
// that keeps a bounded part of the digits and to the text's ends.
class LabelWriter {
 public:
  LabelWriter(OutputBuffer& out, char separator, float base, bool bits)
      : out_(out), separator_(separator), base_(base), bits_(bits), reader_(separator) {
    if (base != 0 && !bits && LabelLines::Takes(separator)) batch_.emplace(separator, base);
  }

  // With one base, the lines that lie whole in a block go in one batch.
  bool TakesWholeLines() const { return batch_.has_value(); }
  bool WholeLines(std::string_view lines) { return batch_->Answer(lines, out_); }

  // Each returns whether the entry converted.
  bool Whole(std::string_view entry) {
    return bits_ ? AppendBitsAnswers(out_.text(), entry, separator_, base_)
                 : AppendAnswers(out_.text(), entry, separator_, base_);
  }
  void Add(std::string_view piece) {
    reader_.Add(piece);
    ends_.Add(piece);
  }
  bool Finish() {
    // A line too long to be shown whole is no bit pattern either.
    const bool converted =
        bits_ ? AppendBitsAnswersOf(out_.text(), ends_.Whole().value_or(""), ends_.Shortened(), separator_, base_)
              : AppendAnswers(out_.text(), reader_, ends_, separator_, base_);
    reader_.Reset();
    ends_.Reset();
    return converted;
  }

 private:
  OutputBuffer& out_;
  char separator_;
  float base_;
  bool bits_;
  IncrementalReader reader_;
  TextEnds ends_;
  std::optional<LabelLines> batch_;
};

// The same shape for the facts, as JSON or for people. Of an entry in
// pieces, the entry is written as it comes and the rest once it ends.
class FactsWriter {
 public:
  FactsWriter(OutputBuffer& out, char separator, const Options& options)
      : out_(out), separator_(separator), options_(options), pieces_(separator) {}

  bool Whole(std::string_view entry) {
    const EntryFacts facts =
        options_.bits ? ExplainBitPattern(entry, ShortenedText(entry), separator_) : ExplainEntry(entry, separator_);
    if (Json()) {
      AppendJsonFacts(out_, entry, facts);
    } else {
      AppendExplanation(out_, entry, facts, separator_, StepsBase());
    }
    return FactsConverted(facts, options_);
  }

  void Add(std::string_view piece) {
    if (!entry_) {
      if (Json()) {
        out_.text() += R"({"entry":")";
      } else {
        AppendExplanationEntryName(out_);
      }
      entry_.emplace(out_.text(), Json() ? Escaping::Json : Escaping::C);
    }
    pieces_.Add(piece);
    entry_->Add(piece);
    out_.MaybeFlush();
  }

  bool Finish() {
    const TextEnds& ends = pieces_.ends();
    const EntryFacts facts = options_.bits ? ExplainBitPattern(ends.Whole().value_or(""), ends.Shortened(), separator_)
                                           : ExplainEntry(pieces_);
    entry_->Finish();
    entry_.reset();
    if (Json()) {
      out_.text() += '"';
      AppendJsonFactsAfterEntry(out_, facts);
    } else {
      out_.text() += '\n';
      AppendExplanationAfterEntry(out_, facts, separator_, StepsBase());
    }
    pieces_.Reset();
    return FactsConverted(facts, options_);
  }

 private:
  bool Json() const { return options_.output == Output::Json; }
  int StepsBase() const { return static_cast<int>(options_.base); }

  OutputBuffer& out_;
  char separator_;
  const Options& options_;
  EntryInPieces pieces_;
  std::optional<EscapingWriter> entry_;  // while an entry comes in pieces
};

// Each line of standard input through writer; returns whether every entry
// converted.
template <class Writer>
bool AnswerLines(LineReader& lines, OutputBuffer& out, Writer& writer) {
  bool converted = true;
  bool in_pieces = false;
  std::string_view piece;
  bool line_ends = false;
  while (out.error() == 0) {
    if constexpr (requires { writer.WholeLines(piece); }) {
      if (writer.TakesWholeLines()) {
        if (const std::string_view whole = lines.TakeWholeLines(); !whole.empty()) {
          converted &= writer.WholeLines(whole);
          continue;
        }
      }
    }
    if (!lines.Next(piece, line_ends)) break;
    if (line_ends && !in_pieces) {
      converted &= writer.Whole(piece);
    } else {
      in_pieces = !line_ends;
      writer.Add(piece);
      if (line_ends) converted &= writer.Finish();
    }
    if (line_ends && !out.MaybeFlush()) break;
  }
  return converted;
}

// The entries of the arguments, or else the lines of standard input; returns
// whether every entry converted, and says so when the input cannot be read.
template <class Writer>
bool ConvertEntries(const Options& options, OutputBuffer& out, Writer& writer) {
  if (!options.entries.empty()) {
    bool converted = true;
    for (const std::string_view entry : options.entries) {
      converted &= writer.Whole(entry);
      if (!out.MaybeFlush()) break;
    }
    return converted;
  }
  // Someone at a terminal would otherwise wait for an answer in silence.
  if (::isatty(STDIN_FILENO) == 1) {
    const std::string hint =
        "fracbase-cli: " + std::string(Translated("reading entries from the terminal, one per line; Ctrl+D ends")) +
        '\n';
    std::fputs(hint.c_str(), stderr);
  }
  LineReader lines(STDIN_FILENO, [&out] { out.Flush(); });
  const bool converted = AnswerLines(lines, out, writer);
  if (lines.error() != 0) {
    out.Flush();
    WriteError(Translated("cannot read standard input: %s"), lines.error());
    return false;
  }
  return converted;
}

// The exit status of a run that converts.
int Convert(const Options& options, char separator, OutputBuffer& out) {
  // Every entry is read in one guard of the floating-point environment.
  const FloatEnvironmentBatch batch;
  bool converted = false;
  if (options.output == Output::Labels) {
    LabelWriter writer(out, separator, options.base, options.bits);
    converted = ConvertEntries(options, out, writer);
  } else {
    FactsWriter writer(out, separator, options);
    converted = ConvertEntries(options, out, writer);
  }
  return converted ? 0 : 1;
}

}  // namespace

std::string VersionText() {
  std::string text = "fracbase-cli " FRACBASE_VERSION "\n";
  text += "Copyright (C) 2026 fracbase developers.\n";  // as in LICENSE
  text += Translated(
      "License MIT: <https://opensource.org/licenses/MIT>.\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n");
  return text;
}

int Run(int argc, const char* const* argv) {
  RefreshFormatSettings();
  ReadPrintableCharacters();
  const char separator = DecimalSeparator;
  const Options options = ParseArguments(argc, argv, separator);
  OutputBuffer out(STDOUT_FILENO);
  int status = 0;
  switch (options.action) {
    case Action::Help:
      out.text() += UsageText(separator);
      break;
    case Action::Version:
      out.text() += VersionText();
      break;
    case Action::UsageError: {
      const std::string text = "fracbase-cli: " + options.error + '\n' +
                               Translated("Try 'fracbase-cli --help' for more information.") + '\n';
      std::fputs(text.c_str(), stderr);
      return 2;
    }
    case Action::Convert:
      status = Convert(options, separator, out);
      break;
  }
  if (!out.Flush()) {
    WriteError(Translated("write error: %s"), out.error());
    return 1;
  }
  return status;
}

}  // namespace fracbase::cli
