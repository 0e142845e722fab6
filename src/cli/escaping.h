#pragma once

#include <string>
#include <string_view>

namespace fracbase::cli {

// How bytes that may be anything are written where they must not act:
//   Json  the inside of a JSON string: valid UTF-8 whatever the bytes (each
//         maximal ill-formed subsequence becomes one U+FFFD), '"' and '\'
//         escaped, and so are the control characters (C0, DEL, C1): "\n",
//         "\u007f".
//   C     the inside of the quotes of `ls --quoting-style=c`, for lines
//         written for people: each control character (C0, DEL, C1) and each
//         byte that is not UTF-8 as a C escape, "\a \b \t \n \v \f \r" where
//         one exists, else "\" and three octal digits ("\033", "\302\233",
//         "\377"); "\" as "\\". Everything else, quotes too, as it is.
enum class Escaping { Json, C };

void AppendEscaped(std::string& out, std::string_view text, Escaping escaping);

// text escaped by the C rule, for a message that shows it.
std::string Quoted(std::string_view text);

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
