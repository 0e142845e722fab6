// The quoting of entries in the lines written for people, by the rule of
// `ls --quoting-style=c` inside its quotes, whole and in pieces.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "cli/escaping.h"

namespace {

using fracbase::cli::AppendEscaped;
using fracbase::cli::Escaping;
using fracbase::cli::EscapingWriter;
using fracbase::cli::Quoted;
using namespace std::string_literals;

struct Row {
  std::string text;
  std::string quoted;
};

const Row kRows[] = {
    {"0.5 +-eE'\"?", "0.5 +-eE'\"?"},  // printable ASCII, quotes too, as it is
    {"a\\b", "a\\\\b"},
    {"\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r"},
    {"\0\x01\x1b\x1f\x7f"s, "\\000\\001\\033\\037\\177"},
    {"\x1b]0;x\x07", "\\033]0;x\\a"},                                // a terminal's title
    {"\xc2\x80\xc2\x9b\xc2\x9f", "\\302\\200\\302\\233\\302\\237"},  // C1
    {"\xc2\xa0\xd0\xb6\xe2\x80\xa6\xf0\x9f\x98\x80", "\xc2\xa0\xd0\xb6\xe2\x80\xa6\xf0\x9f\x98\x80"},
    {"\xff\xfe\x80", "\\377\\376\\200"},
    {"\xe2\x80x", "\\342\\200x"},                                    // cut short
    {"\xed\xa0\x80", "\\355\\240\\200"},                             // a surrogate
    {"\xc0\xaf\xf4\x90\x80\x80", "\\300\\257\\364\\220\\200\\200"},  // overlong, beyond U+10FFFF
    {"1\xe2\x80", "1\\342\\200"},                                    // cut by the end
    {"\\0015", "\\\\0015"},
};

TEST(CQuoting, EachRow) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.quoted);
    EXPECT_EQ(Quoted(row.text), row.quoted);
  }
}

// Split anywhere, a character cut between two pieces is judged whole.
TEST(CQuoting, InPiecesAsWhole) {
  for (const Row& row : kRows) {
    for (std::size_t cut = 0; cut <= row.text.size(); ++cut) {
      SCOPED_TRACE(row.quoted + " cut at " + std::to_string(cut));
      std::string out;
      EscapingWriter writer(out, Escaping::C);
      writer.Add(std::string_view(row.text).substr(0, cut));
      writer.Add(std::string_view(row.text).substr(cut));
      writer.Finish();
      EXPECT_EQ(out, row.quoted);
    }
  }
}

TEST(JsonEscaping, ControlsQuotesAndIllFormedBytes) {
  std::string out;
  AppendEscaped(out, "a\"\\\n\x01\x7f\xc2\x85\xff\xd0\xb6"s, Escaping::Json);
  EXPECT_EQ(out, "a\\\"\\\\\\n\\u0001\\u007f\\u0085\xef\xbf\xbd\xd0\xb6");
}

}  // namespace
