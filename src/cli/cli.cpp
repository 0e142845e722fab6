#include "cli/cli.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "cli/line_reader.h"
#include "cli/output_buffer.h"
#include "conversion/convert.h"
#include "conversion/exceptions.h"
#include "conversion/locale_settings.h"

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
  if (text == "2") base = 2.0f;
  else if (text == "8") base = 8.0f;
  else if (text == "16") base = 16.0f;
  else return false;
  return true;
}

Options UsageError(std::string message) {
  Options options;
  options.action = Action::UsageError;
  options.error = std::move(message);
  return options;
}

bool IsOption(std::string_view arg) {
  return arg.size() >= 2 && arg[0] == '-' &&
         (arg[1] == '-' || std::isalpha(static_cast<unsigned char>(arg[1])) != 0);
}

bool AppendAnswer(std::string& out, std::string_view entry, char separator, float base) {
  const ConvertFailure failure = ConvertEntry(entry, separator, base, out);
  if (failure != ConvertFailure::None) {
    out += "error: ";
    out += DisplayedMessage(FailureMessage(failure, entry));
  }
  out += '\n';
  return failure == ConvertFailure::None;
}

void WriteError(std::string_view what, int error) {
  std::string line = "fracbase-cli: ";
  line += what;
  line += ": ";
  line += std::strerror(error);
  line += '\n';
  std::fputs(line.c_str(), stderr);
}

}  // namespace

Options ParseArguments(int argc, const char* const* argv) {
  Options options;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (!IsOption(arg)) break;
    if (arg == "-h" || arg == "--help") {
      options.action = Action::Help;
      return options;
    }
    if (arg == "--version") {
      options.action = Action::Version;
      return options;
    }
    std::string_view value;
    if (arg == "-b" || arg == "--base") {
      if (i + 1 >= argc) return UsageError("option " + std::string(arg) + " needs a base");
      value = argv[++i];
    } else if (arg.starts_with("--base=")) {
      value = arg.substr(7);
    } else if (arg.starts_with("-b") && !arg.starts_with("--")) {
      value = arg.substr(2);
    } else {
      return UsageError("unknown option " + std::string(arg));
    }
    if (!ParseBase(value, options.base)) {
      return UsageError("the base must be 2, 8 or 16, not '" + std::string(value) + "'");
    }
  }
  for (; i < argc; ++i) options.entries.emplace_back(argv[i]);
  return options;
}

std::string UsageText(char separator) {
  const std::string sep(1, separator);
  return "Usage: fracbase-cli [-b 2|8|16] [--] [ENTRY...]\n"
         "Writes the fraction of each decimal ENTRY, held as a 32-bit float, in base\n"
         "2, 8 or 16, exactly as the window's result label shows it: \"0.\", a space\n"
         "and the digit groups (0" + sep + "625 in base 2 gives \"0. 101\"). With no ENTRY,\n"
         "each line of standard input is an entry, less its \"\\n\" or \"\\r\\n\"; spaces\n"
         "and every other byte count as typed.\n"
         "\n"
         "  -b, --base BASE  convert to BASE (2, 8 or 16) only: one line per entry\n"
         "  -h, --help       show this text\n"
         "      --version    show the version\n"
         "  --               end of options (an argument such as -0" + sep + "5 is an entry\n"
         "                   even without it)\n"
         "\n"
         "Without -b, each entry gives three lines, one per base, each led by the\n"
         "caption of its button:\n"
         "  2 сс: 0. 101\n"
         "  8 сс: 0. 5\n"
         "  16 сс: 0. 10\n"
         "An entry that fails gives \"error: \" and the text of the error box instead,\n"
         "e.g. \"error: Floating point overflow.\", and the next entry goes on.\n"
         "\n"
         "Numbers are read and written with the decimal separator of the locale\n"
         "(LC_ALL, LC_NUMERIC, LANG); here it is \"" + sep + "\".\n"
         "\n"
         "Exit status: 0 when every entry converted, 1 when any failed or on a read\n"
         "or write error, 2 on a usage error.\n";
}

bool AppendAnswers(std::string& out, std::string_view entry, char separator, float base) {
  if (base != 0) return AppendAnswer(out, entry, separator, base);
  bool converted = true;
  for (const Base& each : kBases) {
    out += each.caption;
    out += ": ";
    converted &= AppendAnswer(out, entry, separator, each.value);
  }
  return converted;
}

int Run(int argc, const char* const* argv) {
  RefreshFormatSettings();
  const char separator = DecimalSeparator;
  const Options options = ParseArguments(argc, argv);
  switch (options.action) {
    case Action::Help:
      std::fputs(UsageText(separator).c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case Action::Version:
      std::fputs("fracbase-cli " FRACBASE_VERSION "\n", stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case Action::UsageError:
      std::fputs(("fracbase-cli: " + options.error + "\n" + UsageText(separator)).c_str(), stderr);
      return 2;
    case Action::Convert:
      break;
  }

  OutputBuffer out(STDOUT_FILENO);
  bool converted = true;
  const auto answer = [&](std::string_view entry) {
    converted &= AppendAnswers(out.text(), entry, separator, options.base);
    return out.MaybeFlush();
  };
  int read_error = 0;
  if (!options.entries.empty()) {
    for (const std::string_view entry : options.entries) {
      if (!answer(entry)) break;
    }
  } else {
    LineReader lines(STDIN_FILENO, [&out] { out.Flush(); });
    std::string_view line;
    while (out.error() == 0 && lines.Next(line)) {
      if (!answer(line)) break;
    }
    read_error = lines.error();
  }
  out.Flush();
  if (read_error != 0) WriteError("cannot read standard input", read_error);
  if (out.error() != 0) WriteError("cannot write the answers", out.error());
  return converted && read_error == 0 && out.error() == 0 ? 0 : 1;
}

}  // namespace fracbase::cli
