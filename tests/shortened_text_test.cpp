// The one rule by which messages and the explanation show a text of any
// length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/exceptions.h"
#include "runtime/shortened_text.h"

namespace fracbase {
namespace {

// n counts copies of s, not bytes: 1500 copies of a 2-byte letter make 3000 bytes.
std::string Repeat(std::size_t n, const std::string& s) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += s;
  return text;
}

// Three bytes in UTF-8, and they come on top of the kept ends: a text of 2001 bytes is shown in
// 2003.
const std::string kEllipsis = "\u2026";

// text and shown are std::string because some cases contain NUL bytes, which would end a C string
// early.
struct Case {
  const char* name;
  std::string text;
  std::string shown;
};

std::vector<Case> Cases() {
  const std::string a999 = Repeat(999, "a");
  const std::string b999 = Repeat(999, "b");
  // Named rather than temporaries: GCC 12 at -O3 takes "a" + a temporary
  // string for an overlapping copy (-Wrestrict), which it is not.
  const std::string zh1500 = Repeat(1500, "ж");
  const std::string zh499 = Repeat(499, "ж");
  return {
      {"empty", "", ""},
      {"2000 bytes whole", Repeat(2000, "x"), Repeat(2000, "x")},
      {"2001 bytes cut", Repeat(2001, "x"), Repeat(1000, "x") + kEllipsis + Repeat(1000, "x")},
      {"NUL bytes", Repeat(3000, std::string(1, '\0')),
       Repeat(1000, std::string(1, '\0')) + kEllipsis + Repeat(1000, std::string(1, '\0'))},
      // "é" is 2 bytes, "€" 3, "😀" 4: where one would be split, that end
      // loses it whole.
      {"2-byte character across the first cut", a999 + "é" + Repeat(2000, "b"), a999 + kEllipsis + Repeat(1000, "b")},
      {"3-byte character just before the first cut", Repeat(997, "a") + "€" + Repeat(2000, "b"),
       Repeat(997, "a") + "€" + kEllipsis + Repeat(1000, "b")},
      {"4-byte character across the first cut", Repeat(998, "a") + "😀" + Repeat(2000, "b"),
       Repeat(998, "a") + kEllipsis + Repeat(1000, "b")},
      {"2-byte character across the last cut", Repeat(2000, "a") + "é" + b999, Repeat(1000, "a") + kEllipsis + b999},
      {"4-byte character across the last cut", Repeat(2000, "a") + "😀" + Repeat(997, "b"),
       Repeat(1000, "a") + kEllipsis + Repeat(997, "b")},
      {"4-byte character just after the last cut", Repeat(2000, "a") + "😀" + Repeat(1000, "b"),
       Repeat(1000, "a") + kEllipsis + Repeat(1000, "b")},
      {"Cyrillic on even bytes", Repeat(1500, "ж"), Repeat(500, "ж") + kEllipsis + Repeat(500, "ж")},
      {"Cyrillic on odd bytes", "a" + zh1500, "a" + zh499 + kEllipsis + Repeat(500, "ж")},
      // Not UTF-8: no character to keep whole, and a stray continuation byte
      // does not take the byte before it along.
      {"continuation bytes only", Repeat(3000, "\x80"), Repeat(1000, "\x80") + kEllipsis + Repeat(997, "\x80")},
      {"stray continuation byte at the first cut", a999 + "a\x80" + Repeat(2000, "b"),
       a999 + "a" + kEllipsis + Repeat(1000, "b")},
      {"bytes above any lead", Repeat(3000, "\xff"), Repeat(1000, "\xff") + kEllipsis + Repeat(1000, "\xff")},
  };
}

TEST(ShortenedText, KeepsBothEndsOfALongTextAtCharacterBoundaries) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShortenedText(c.text), c.shown);
  }
}

// Other ends and marks, as the explanation asks for them: ends shorter than
// a character, and a character at either cut.
TEST(ShortenedText, TakesTheEndsAndTheMarkAsked) {
  struct Row {
    std::string text;
    std::size_t each_end;
    std::string shown;
  };
  for (const Row& row : std::vector<Row>{
           {"abcd", 2, "abcd"},
           {"abcde", 2, "ab … de"},
           {"abcde", 0, " … "},
           {"x€yz€", 1, "x … "},
           {"é€€é", 3, "é … é"},
           {"€€€€", 4, "€ … €"},
           {"😀😀😀", 5, "😀 … 😀"},
       }) {
    SCOPED_TRACE(row.text + " by " + std::to_string(row.each_end));
    EXPECT_EQ(ShortenedText(row.text, row.each_end, " … "), row.shown);
  }
}

// The same rule for a text that comes in pieces and is never held whole.
TEST(ShortenedTextEnds, ShortensTextInPiecesAsTheWholeText) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    for (const std::size_t size : {1, 7, 999, 1000, 1001, 2001, 1 << 20}) {
      SCOPED_TRACE("pieces of " + std::to_string(size));
      ShortenedTextEnds ends;
      ends.Add("left over from the text before");
      ends.Reset();
      for (std::size_t at = 0; at < c.text.size(); at += size) ends.Add(std::string_view(c.text).substr(at, size));
      EXPECT_EQ(ends.Shortened(), c.shown);
    }
  }
}

// Shortening applies to the quoted text, not to the finished message, so the words around it
// survive at any length. A short text, or an error built from a bare message, is shown unchanged.
TEST(NotAFloatError, HoldsTheTextWholeAndShowsItShortened) {
  const std::string long_text = Repeat(3000, "y");
  const EConvertError refused = NotAFloatError(long_text);
  EXPECT_EQ(refused.Message(), NotAFloatMessage(long_text));
  EXPECT_EQ(refused.ShownMessage(), NotAFloatMessage(ShortenedText(long_text)));
  const EConvertError short_one = NotAFloatError("0.5");
  EXPECT_EQ(short_one.ShownMessage(), "'0.5' is not a valid floating point value");
  EXPECT_EQ(EOverflow(std::string(kOverflowMessage)).ShownMessage(), kOverflowMessage);
}

}  // namespace
}  // namespace fracbase
