#pragma once

#include <string>

namespace fracbase::cli {

// Our own texts in the user's language (LC_MESSAGES, LANGUAGE), by gettext's
// domain "fracbase-cli": help and diagnostics only, never an answer. The
// catalogues are bound on the first call, so a run that says nothing of its
// own never looks for them.
[[gnu::format_arg(1)]] const char* Translated(const char* msgid);

// The form of a text with a count, n, in the user's language.
[[gnu::format_arg(1)]] [[gnu::format_arg(2)]] const char* TranslatedPlural(const char* msgid, const char* plural,
                                                                           unsigned long n);

// printf into a string, for a translated text with its placeholders.
[[gnu::format(printf, 1, 2)]] std::string Formatted(const char* format, ...);

}  // namespace fracbase::cli
