#include "cli/cli.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "cli/explain_writer.h"
#include "cli/json_writer.h"
#include "cli/label_lines.h"
#include "cli/line_reader.h"
#include "cli/messages.h"
#include "cli/output_buffer.h"
#include "conversion/convert.h"
#include "conversion/exceptions.h"
#include "conversion/explain.h"
#include "conversion/locale_settings.h"
#include "conversion/number_reader.h"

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

enum class OptionId : std::uint8_t { Base, Json, Explain, Help, Version };

struct OptionSpec {
  OptionId id;
  char short_name;  // '\0' for none
  std::string_view long_name;
  bool takes_value;
};

constexpr OptionSpec kOptionSpecs[] = {
    {OptionId::Base, 'b', "base", true},         {OptionId::Json, '\0', "json", false},
    {OptionId::Explain, '\0', "explain", false}, {OptionId::Help, 'h', "help", false},
    {OptionId::Version, '\0', "version", false},
};

const OptionSpec* FindShort(char name) {
  for (const OptionSpec& spec : kOptionSpecs) {
    if (spec.short_name != '\0' && spec.short_name == name) return &spec;
  }
  return nullptr;
}

const OptionSpec* FindLong(std::string_view name) {
  for (const OptionSpec& spec : kOptionSpecs) {
    if (spec.long_name == name) return &spec;
  }
  return nullptr;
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
        options =
            UsageError(Formatted(Translated("invalid base '%s' (it must be 2, 8 or 16)"), std::string(value).c_str()));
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
  out += DisplayedMessage(FailureMessage(failure, shown));
}

// The answer lines for an entry read already.
template <class ShownEntry>
bool AppendAnswersOf(std::string& out, const SingleResult& read, const ShownEntry& shown_entry, char separator,
                     float base) {
  const auto append = [&](float each) {
    const ConvertFailure failure = ConvertNumber(read, separator, each, out);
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

// The facts of one entry, as JSON or for people.
bool AppendFacts(OutputBuffer& out, std::string_view entry, char separator, const Options& options) {
  const EntryFacts facts = ExplainEntry(entry, separator);
  if (options.output == Output::Json) {
    AppendJsonFacts(out, entry, facts);
  } else {
    AppendExplanation(out, entry, facts, separator, static_cast<int>(options.base));
  }
  return FactsConverted(facts, options);
}

// The facts of a line that comes in pieces: the entry is written as it
// comes, the rest once the line ends, from a reader that holds a bounded part
// of it.
class PieceFacts {
 public:
  PieceFacts(OutputBuffer& out, char separator, const Options& options)
      : out_(out), separator_(separator), options_(options), reader_(separator) {}

  void Add(std::string_view piece) {
    if (!started_) {
      started_ = true;
      if (options_.output == Output::Json) {
        out_.text() += R"({"entry":)";
        json_.emplace(out_.text());
      } else {
        AppendExplanationEntryName(out_);
      }
    }
    reader_.Add(piece);
    ends_.Add(piece);
    if (json_) {
      json_->Add(piece);
    } else {
      out_.text() += piece;
    }
    out_.MaybeFlush();
  }

  // Writes the rest; returns whether the entry converted.
  bool Finish() {
    const EntryFacts facts = ExplainEntry(reader_, ends_.Shortened(), separator_);
    if (json_) {
      json_->Finish();
      json_.reset();
      AppendJsonFactsAfterEntry(out_, facts);
    } else {
      out_.text() += '\n';
      AppendExplanationAfterEntry(out_, facts, separator_, static_cast<int>(options_.base));
    }
    started_ = false;
    reader_.Reset();
    ends_.Reset();
    return FactsConverted(facts, options_);
  }

 private:
  OutputBuffer& out_;
  char separator_;
  const Options& options_;
  IncrementalReader reader_;
  TextEnds ends_;
  std::optional<JsonStringWriter> json_;
  bool started_ = false;
};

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
      const OptionSpec* spec = FindLong(name);
      if (spec == nullptr) {
        return UsageError(Formatted(Translated("unrecognized option '%s'"), std::string(arg).c_str()));
      }
      std::string_view value;
      if (equals != std::string_view::npos) {
        if (!spec->takes_value) {
          return UsageError(
              Formatted(Translated("option '--%s' doesn't allow an argument"), std::string(name).c_str()));
        }
        value = body.substr(equals + 1);
      } else if (spec->takes_value) {
        if (i + 1 >= argc) {
          return UsageError(Formatted(Translated("option '%s' requires an argument"), std::string(arg).c_str()));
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
      if (spec == nullptr) return UsageError(Formatted(Translated("invalid option -- '%c'"), arg[k]));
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
      "shortest decimal that reads back as it, the error (the entry's value less\n"
      "the float), the neighbouring floats, the float a single rounding would\n"
      "give and whether the double rounding changed it, and the labels. --json\n"
      "writes one object per entry with the keys entry, extended, float, bits,\n"
      "class, shortest, error, below, above, direct, double_rounding, labels and\n"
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
  return text;
}

[[gnu::hot]] bool AppendAnswers(std::string& out, std::string_view entry, char separator, float base) {
  const auto shown_entry = [entry] { return ShortenedText(entry); };
  if (base == 0) return AppendAnswersOf(out, ReadSingle(entry, separator), shown_entry, separator, base);
  // One base: the batch's own step, the reading and the expansion together.
  const ConvertFailure failure = ConvertEntry(entry, separator, base, out);
  if (failure != ConvertFailure::None) AppendFailure(out, failure, shown_entry);
  out += '\n';
  return failure == ConvertFailure::None;
}

bool AppendAnswers(std::string& out, const IncrementalReader& entry, const TextEnds& ends, char separator, float base) {
  return AppendAnswersOf(
      out, ToSingle(entry.Finish()), [&ends] { return ends.Shortened(); }, separator, base);
}

int Run(int argc, const char* const* argv) {
  RefreshFormatSettings();
  const char separator = DecimalSeparator;
  const Options options = ParseArguments(argc, argv, separator);
  switch (options.action) {
    case Action::Help:
      std::fputs(UsageText(separator).c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case Action::Version:
      std::fputs("fracbase-cli " FRACBASE_VERSION "\n", stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case Action::UsageError: {
      const std::string text = "fracbase-cli: " + options.error + '\n' +
                               Translated("Try 'fracbase-cli --help' for more information.") + '\n';
      std::fputs(text.c_str(), stderr);
      return 2;
    }
    case Action::Convert:
      break;
  }

  // Every entry is read in one guard of the floating-point environment.
  const FloatEnvironmentBatch batch;
  OutputBuffer out(STDOUT_FILENO);
  bool converted = true;
  const auto answer_whole = [&](std::string_view entry) {
    converted &= options.output == Output::Labels ? AppendAnswers(out.text(), entry, separator, options.base)
                                                  : AppendFacts(out, entry, separator, options);
    return out.MaybeFlush();
  };
  int read_error = 0;
  if (!options.entries.empty()) {
    for (const std::string_view entry : options.entries) {
      if (!answer_whole(entry)) break;
    }
  } else {
    // Someone at a terminal would otherwise wait for an answer in silence.
    if (::isatty(STDIN_FILENO) == 1) {
      const std::string hint =
          "fracbase-cli: " + std::string(Translated("reading entries from the terminal, one per line; Ctrl+D ends")) +
          '\n';
      std::fputs(hint.c_str(), stderr);
    }
    LineReader lines(STDIN_FILENO, [&out] { out.Flush(); });
    // A line longer than a block is never held whole: its pieces go to a
    // reader that keeps a bounded part of its digits, and to its ends.
    IncrementalReader reader(separator);
    TextEnds ends;
    PieceFacts facts(out, separator, options);
    bool in_pieces = false;
    std::string_view piece;
    bool line_ends = false;
    // With one base, the lines that lie whole in a block are answered in one
    // batch; a line across blocks comes below.
    std::optional<LabelLines> batch_of_lines;
    if (options.output == Output::Labels && options.base != 0 && LabelLines::Takes(separator)) {
      batch_of_lines.emplace(separator, options.base);
    }
    while (out.error() == 0) {
      if (batch_of_lines) {
        if (const std::string_view whole = lines.TakeWholeLines(); !whole.empty()) {
          converted &= batch_of_lines->Answer(whole, out);
          continue;
        }
      }
      if (!lines.Next(piece, line_ends)) break;
      if (line_ends && !in_pieces) {
        if (!answer_whole(piece)) break;
        continue;
      }
      in_pieces = !line_ends;
      if (options.output != Output::Labels) {
        facts.Add(piece);
        if (line_ends) {
          converted &= facts.Finish();
          if (!out.MaybeFlush()) break;
        }
        continue;
      }
      reader.Add(piece);
      ends.Add(piece);
      if (line_ends) {
        converted &= AppendAnswers(out.text(), reader, ends, separator, options.base);
        reader.Reset();
        ends.Reset();
        if (!out.MaybeFlush()) break;
      }
    }
    read_error = lines.error();
  }
  out.Flush();
  if (read_error != 0) WriteError(Translated("cannot read standard input: %s"), read_error);
  if (out.error() != 0) WriteError(Translated("cannot write the answers: %s"), out.error());
  return converted && read_error == 0 && out.error() == 0 ? 0 : 1;
}

}  // namespace fracbase::cli
