#include "cli/cli.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "cli/arguments.h"
#include "cli/escaping.h"
#include "cli/line_loop.h"
#include "cli/line_reader.h"
#include "cli/messages.h"
#include "cli/output_buffer.h"
#include "cli/usage.h"
#include "runtime/locale_settings.h"

namespace fracbase::cli {

namespace {

// what_format holds one %s, for strerror's text.
void WriteError(const char* what_format, int error) {
  std::string line = "fracbase-cli: ";
  line += Formatted(what_format, std::strerror(error));
  line += '\n';
  std::fputs(line.c_str(), stderr);
}

// The entries of the arguments, or else the lines of standard input; returns
// the exit status, and says so when the input cannot be read.
int Convert(const Options& options, char separator, OutputBuffer& out) {
  if (!options.entries.empty()) return AnswerArguments(options, separator, out) ? 0 : 1;
  // Someone at a terminal would otherwise wait for an answer in silence.
  if (::isatty(STDIN_FILENO) == 1) {
    const std::string hint =
        "fracbase-cli: " + std::string(Translated("reading entries from the terminal, one per line; Ctrl+D ends")) +
        '\n';
    std::fputs(hint.c_str(), stderr);
  }
  LineReader lines(STDIN_FILENO, [&out] { out.Flush(); });
  const bool converted = AnswerLines(lines, options, separator, out);
  if (lines.error() != 0) {
    out.Flush();
    WriteError(Translated("cannot read standard input: %s"), lines.error());
    return 1;
  }
  return converted ? 0 : 1;
}

}  // namespace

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
