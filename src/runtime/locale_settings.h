#pragma once

namespace fracbase {

// The separator between integral and fractional digits, for both reading and
// writing numbers. Starts as "."; RefreshFormatSettings sets it from the locale.
extern char DecimalSeparator;

// The radix character of the current LC_NUMERIC when it is one byte, else ".".
// An empty radix gives "." too: a NUL separator would match the end of a text.
char LocaleDecimalSeparator();

// Resets the process locale to the user's (setlocale(LC_ALL, "")) and reads
// DecimalSeparator again. Called at start-up and on every settings change.
void RefreshFormatSettings();

}  // namespace fracbase
