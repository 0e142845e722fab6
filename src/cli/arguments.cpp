#include "cli/arguments.h"

#include <cstdint>
#include <string>
#include <utility>

#include "cli/escaping.h"
#include "cli/messages.h"
#include "facts/bases.h"

namespace fracbase::cli {

namespace {

bool ParseBase(std::string_view text, float& base) {
  for (const int each : kBases) {
    if (text == std::to_string(each)) {
      base = static_cast<float>(each);
      return true;
    }
  }
  return false;
}

// What --format, --via and --overflow said, made a path once all are read:
// the default via depends on the format.
struct PathChoice {
  std::string_view format;  // "" for binary32
  std::string_view via;     // "" for the format's default
  OverflowMode overflow = OverflowMode::Ieee;
};

Options UsageError(std::string message) {
  Options options;
  options.action = Action::UsageError;
  options.error = std::move(message);
  return options;
}

enum class OptionId : std::uint8_t { Base, Json, Explain, Bits, Format, Via, Overflow, Help, Version };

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
    {OptionId::Base,     'b',  "base",     true},
    {OptionId::Json,     '\0', "json",     false},
    {OptionId::Explain,  '\0', "explain",  false},
    {OptionId::Bits,     '\0', "bits",     false},
    {OptionId::Format,   'f',  "format",   true},
    {OptionId::Via,      '\0', "via",      true},
    {OptionId::Overflow, '\0', "overflow", true},
    {OptionId::Help,     'h',  "help",     false},
    {OptionId::Version,  '\0', "version",  false},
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
bool Apply(const OptionSpec& spec, std::string_view value, Options& options, PathChoice& choice) {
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
    case OptionId::Format:
      if (FindFormat(value) == nullptr) {
        options = UsageError(Formatted(Translated("invalid format '%s'; the formats are %s"), Quoted(value).c_str(),
                                       FormatNamesText().c_str()));
        return false;
      }
      options.formatted = true;
      choice.format = value;
      return true;
    case OptionId::Via:
      if (value != "none" && FindFormat(value) == nullptr) {
        options = UsageError(Formatted(Translated("invalid path '%s'; --via takes none or one of the formats, %s"),
                                       Quoted(value).c_str(), FormatNamesText().c_str()));
        return false;
      }
      options.formatted = true;
      choice.via = value;
      return true;
    case OptionId::Overflow:
      if (value != "ieee" && value != "saturate") {
        options = UsageError(
            Formatted(Translated("invalid overflow '%s' (it must be ieee or saturate)"), Quoted(value).c_str()));
        return false;
      }
      options.formatted = true;
      choice.overflow = value == "ieee" ? OverflowMode::Ieee : OverflowMode::Saturate;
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

// A long option, "--name" or "--name=value", at argv[i]; a value in the next
// argument moves i on. Returns false when the parse ends here.
bool ParseLongOption(int argc, const char* const* argv, int& i, Options& options, PathChoice& choice) {
  const std::string_view arg = argv[i];
  const std::string_view body = arg.substr(2);
  const std::size_t equals = body.find('=');
  const std::string_view name = body.substr(0, equals);
  bool ambiguous = false;
  const OptionSpec* spec = FindLong(name, ambiguous);
  if (ambiguous) {
    options = UsageError(AmbiguousMessage(arg, name));
    return false;
  }
  if (spec == nullptr) {
    options = UsageError(Formatted(Translated("unrecognized option '%s'"), Quoted(arg).c_str()));
    return false;
  }
  // Named in full from here on, as getopt_long names them.
  const std::string full_name(spec->long_name);
  std::string_view value;
  if (equals != std::string_view::npos) {
    if (!spec->takes_value) {
      options = UsageError(Formatted(Translated("option '--%s' doesn't allow an argument"), full_name.c_str()));
      return false;
    }
    value = body.substr(equals + 1);
  } else if (spec->takes_value) {
    if (i + 1 >= argc) {
      options = UsageError(Formatted(Translated("option '--%s' requires an argument"), full_name.c_str()));
      return false;
    }
    value = argv[++i];
  }
  return Apply(*spec, value, options, choice);
}

// A cluster of short options at argv[i]; one that takes a value takes the
// rest of the cluster, or else the next argument, which moves i on. Returns
// false when the parse ends here.
bool ParseShortOptions(int argc, const char* const* argv, int& i, Options& options, PathChoice& choice) {
  const std::string_view arg = argv[i];
  for (std::size_t k = 1; k < arg.size(); ++k) {
    const OptionSpec* spec = FindShort(arg[k]);
    if (spec == nullptr) {
      options = UsageError(Formatted(Translated("invalid option -- '%s'"), Quoted(arg.substr(k, 1)).c_str()));
      return false;
    }
    std::string_view value;
    if (spec->takes_value) {
      if (k + 1 < arg.size()) {
        value = arg.substr(k + 1);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        options = UsageError(Formatted(Translated("option requires an argument -- '%c'"), arg[k]));
        return false;
      }
      k = arg.size();
    }
    if (!Apply(*spec, value, options, choice)) return false;
  }
  return true;
}

// The path the choice names, or the usage error of a via no wider than the
// format.
void MakePathOf(const PathChoice& choice, Options& options) {
  if (MakePath(choice.format, choice.via, choice.overflow, options.path) != PathError::ViaNotWider) return;
  const FloatFormat& format = choice.format.empty() ? Binary32() : *FindFormat(choice.format);
  const FloatFormat& via = *FindFormat(choice.via);
  options = UsageError(Formatted(Translated("the path through %s (%d significand bits) is not wider than %s (%d); "
                                            "--via takes none or a format with more bits, of %s"),
                                 std::string(via.name).c_str(), via.precision, std::string(format.name).c_str(),
                                 format.precision, FormatNamesText().c_str()));
}

}  // namespace

Options ParseArguments(int argc, const char* const* argv, char separator) {
  Options options;
  PathChoice choice;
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
    const bool goes_on = arg.starts_with("--") ? ParseLongOption(argc, argv, i, options, choice)
                                               : ParseShortOptions(argc, argv, i, options, choice);
    if (!goes_on) return options;
  }
  if (options.formatted) MakePathOf(choice, options);
  return options;
}

}  // namespace fracbase::cli
