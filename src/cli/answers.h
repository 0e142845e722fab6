#pragma once

#include <string>
#include <string_view>

#include "facts/explain.h"
#include "facts/format_entry.h"
#include "runtime/exceptions.h"
#include "runtime/number_reader.h"
#include "runtime/shortened_text.h"

namespace fracbase::cli {

// Appends the answer lines for one entry: with a base, the label text or
// "error: " and the text of the error box, the entry in it quoted
// (Escaping::C); with none, one such line for each base, led by its button
// caption and ": ". A refused entry longer than 2000 bytes shows its ends
// (ShortenedText), quoted after it is shortened. Returns false when any
// failed. Throws nothing but std::bad_alloc.
bool AppendAnswers(std::string& out, std::string_view entry, char separator, float base);
// The same for an entry read in pieces, of which only its ends are kept.
bool AppendAnswers(std::string& out, const IncrementalReader& entry, const ShortenedTextEnds& ends, char separator,
                   float base);

// AppendAnswers for an entry that is a float's bit pattern ("0x3dcccccd"):
// the labels of that float, or "error: " and why it names none.
bool AppendBitsAnswers(std::string& out, std::string_view entry, char separator, float base);
// The same with what a refusal shows of the entry (its KeptEnds).
bool AppendBitsAnswers(std::string& out, std::string_view entry, const KeptEnds& shown, char separator, float base);

// AppendAnswers in a format on a path (--format, --via, --overflow): the
// labels of the float the path makes of the entry read (AppendFormatLabel),
// "error: Floating point overflow." where that float is not finite, a
// refusal as for the window's float; shown is what a refusal shows of the
// entry.
bool AppendFormatAnswers(std::string& out, const EntryReading& reading, const KeptEnds& shown, const FormatPath& path,
                         char separator, float base);

// The same from the facts of a pattern (--bits), their labels or failures.
bool AppendFormatAnswers(std::string& out, const FormatFacts& facts, const KeptEnds& shown, float base);

}  // namespace fracbase::cli
