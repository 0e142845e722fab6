#pragma once

#include <string>
#include <string_view>

#include "runtime/shortened_text.h"

namespace fracbase::cli {

// How bytes that may be anything are written where they must not act:
//   Json  the inside of a JSON string: valid UTF-8 whatever the bytes (each
//         maximal ill-formed subsequence becomes one U+FFFD), '"' and '\'
//         escaped, and so are the control characters (C0, DEL, C1): "\n",
//         "\u007f".
//   C     the inside of the quotes of `ls --quoting-style=c` in the same
//         locale, for lines written for people: each character LC_CTYPE
//         does not call printable (iswprint; C0, DEL and C1 always) and each
//         byte that is not a character of its codeset as C escapes of its
//         bytes, "\a \b \t \n \v \f \r" where one exists, else "\" and three
//         octal digits; "\" as "\\". Everything else, quotes too, as it is.
//
//           text              in C.UTF-8             in C
//           ESC [ m           \033[m                 \033[m
//           U+0085 U+2028     \302\205\342\200\250   \302\205\342\200\250
//           U+FFFF, byte FF   \357\277\277\377       \357\277\277\377
//           é ж               é ж                    \303\251 \320\266
enum class Escaping { Json, C };

// Reads which characters beyond ASCII the current LC_CTYPE calls printable,
// for Escaping::C: call it after setlocale. Until the first call, the C
// locale's answer: none.
void ReadPrintableCharacters();

void AppendEscaped(std::string& out, std::string_view text, Escaping escaping);

// text escaped by the C rule, for a message that shows it.
std::string Quoted(std::string_view text);

// A message that shows a text cut to its ends (ShortenedText), quoted for
// people: each end by the C rule, and the mark between them as ours, never
// as bytes of the text: "…", or "..." where the locale's characters are not
// UTF-8. A message that holds the text whole is Quoted.
std::string QuotedMessage(std::string_view message, const KeptEnds& ends);

// AppendEscaped for a text given in pieces (a line of any length): a UTF-8
// character split between two pieces is judged whole.
class EscapingWriter {
 public:
  EscapingWriter(std::string& out, Escaping escaping) : out_(out), escaping_(escaping) {}
  void Add(std::string_view piece);
  // Writes what a character cut short at the end left.
  void Finish();

 private:
  std::string& out_;
  Escaping escaping_;
  std::string held_;  // the start of a character cut by the end of a piece
};

}  // namespace fracbase::cli
