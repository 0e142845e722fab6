#include "cli/explain_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "facts/explain.h"
#include "facts/format_entry.h"

namespace fracbase::cli {
namespace {

// Held, never written.
constexpr std::size_t kNeverFlushed = std::size_t{1} << 30;

FormatPath PathOf(std::string_view format, std::string_view via) {
  FormatPath path;
  EXPECT_EQ(MakePath(format, via, OverflowMode::Ieee, path), PathError::None);
  return path;
}

std::string Explained(std::string_view entry, const FormatFacts& facts, int steps_base = 0) {
  OutputBuffer out(-1, kNeverFlushed);
  AppendExplanation(out, entry, facts, '.', steps_base);
  return out.text();
}

// A refused entry reads as today's, in any format: the entry quoted in its
// line and in the message, the why after it.
TEST(FormatExplainWriterTest, QuotesARefusalAsTodays) {
  for (const std::string& entry : {std::string("ab\x1b[31mc"), std::string("1,5"), "x" + std::string(500, '9')}) {
    SCOPED_TRACE(entry);
    OutputBuffer today(-1, kNeverFlushed);
    AppendExplanation(today, entry, ExplainEntry(entry, '.'), '.', 2);
    EXPECT_EQ(Explained(entry, ExplainInFormat(entry, '.', PathOf("half", "binary64")), 2), today.text());
  }
  // binary32 past its range on any path: the window's failure and why.
  OutputBuffer today(-1, kNeverFlushed);
  AppendExplanation(today, "4e38", ExplainEntry("4e38", '.'), '.', 2);
  EXPECT_EQ(Explained("4e38", ExplainInFormat("4e38", '.', PathOf("binary32", "none")), 2), today.text());
}

// A pattern is explained by its bits where they name no number, and a
// refused x87 pattern by its message and its bits.
TEST(FormatExplainWriterTest, ExplainsAPatternByItsBits) {
  const FormatPath x87 = PathOf("x87", "");
  const std::string nan = Explained(
      "0x7fffc000000000000000", ExplainPatternInFormat("0x7fffc000000000000000", "0x7fffc000000000000000", '.', x87));
  EXPECT_EQ(nan.find("failure"), std::string::npos) << nan;
  EXPECT_NE(nan.find("\nclass     NaN\n"), std::string::npos) << nan;
  EXPECT_NE(nan.find("\nquiet     1, "), std::string::npos) << nan;

  const std::string unnormal = "0x3fff0000000000000000";
  const std::string refused = Explained(unnormal, ExplainPatternInFormat(unnormal, unnormal, '.', x87));
  EXPECT_NE(refused.find("\nfailure   '0x3fff0000000000000000' is an unnormal, a pattern the processor refuses.\n"
                         "bits      0x3fff0000000000000000 = 0 | 011111111111111 | 0 | "),
            std::string::npos)
      << refused;
  EXPECT_NE(refused.find("here it is 0, with the exponent field 16383\n"), std::string::npos) << refused;
}

// The entry's name, written before the entry comes, is padded as its
// format's rows are.
TEST(FormatExplainWriterTest, PadsTheEntrysNameAsThePathsRows) {
  const FormatPath path = PathOf("binary64", "binary128");
  OutputBuffer name(-1, kNeverFlushed);
  AppendExplanationEntryName(name, path);
  const std::string whole = Explained("0.1", ExplainInFormat("0.1", '.', path));
  EXPECT_EQ(whole.substr(0, name.text().size()), name.text());
  EXPECT_NE(whole.find("\nbinary128  0.10000000000000000000000000000…"), std::string::npos) << whole;
}

}  // namespace
}  // namespace fracbase::cli
