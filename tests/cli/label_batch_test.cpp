// The batch of whole lines against the one-entry path it stands in for, and
// the line reader's whole lines against its pieces.
#include "cli/label_batch.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cfenv>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cli/answers.h"
#include "cli/line_reader.h"
#include "cli/output_buffer.h"
#include "facts/explain.h"
#include "facts/format_entry.h"
#include "runtime/shortened_text.h"

namespace fracbase::cli {
namespace {

// A file that an OutputBuffer or a LineReader can use, read back whole.
class TempFile {
 public:
  // tmpfile's file vanishes when it is closed, so a test leaves nothing on disk.
  TempFile() : file_(std::tmpfile()) {}
  ~TempFile() { std::fclose(file_); }
  // The destructor closes the stream, so a copy would close it a second time.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fileno(file_); }

  // pread is given its own offset, so the text is read from byte 0 wherever earlier writes left
  // the descriptor's position.
  std::string Contents() const {
    std::string text;
    char block[4096];
    // A regular file fills the block except at its end, so stepping by the block's size skips
    // nothing; the pread after the last short block gives 0 and ends the loop.
    for (off_t at = 0;; at += static_cast<off_t>(sizeof block)) {
      const ssize_t n = ::pread(fd(), block, sizeof block, at);
      if (n <= 0) break;
      text.append(block, static_cast<std::size_t>(n));
    }
    return text;
  }

  // ASSERT_EQ returns without a value, which is why these helpers are void; a failure leaves the
  // helper, not the test that called it.
  void Write(std::string_view text) const { ASSERT_EQ(::write(fd(), text.data(), text.size()), std::ssize(text)); }
  // Needed between Write and a reader of the same descriptor, whose position Write leaves at the
  // end of the text.
  void Rewind() const { ASSERT_EQ(::lseek(fd(), 0, SEEK_SET), 0); }

 private:
  std::FILE* file_;
};

// Lines of every kind a batch meets, typical ones most of all, each with
// its "\n".
std::string MixedLines(char separator, std::size_t count) {
  const std::string s(1, separator);
  // The last two entries are fixed, whatever the separator: with '.', "0.5" is typical and "0,5"
  // is refused, and with ',' the other way round.
  const std::vector<std::string> odd = {"",
                                        "0",
                                        "0" + s,
                                        s,
                                        s + "5",
                                        "0" + s + "5\r",
                                        "0" + s + "99999999",
                                        "0" + s + "000",
                                        "0" + s + "123456789",
                                        "1" + s + "5",
                                        " 0" + s + "5",
                                        "-0" + s + "5",
                                        "0" + s + "5e1",
                                        "1e38",
                                        "4e38",
                                        "1" + s + "4e-45",
                                        "abc",
                                        std::string("0") + s + '1' + '\0' + '2',
                                        "0" + s + "\xb5",
                                        "\r",
                                        std::string(3000, '9'),
                                        std::string(2500, 'x'),
                                        "0.5",
                                        "0,5"};
  // A fixed seed gives the same lines on every run, so a failure can be repeated.
  std::mt19937 random(5);
  std::string lines;
  for (std::size_t i = 0; i < count; ++i) {
    // About one line in eight is odd; the rest are "0", the separator and 1 to 8 random digits.
    if (random() % 8 == 0) {
      lines += odd[random() % odd.size()];
    } else {
      lines += "0" + s;
      for (auto n = 1 + random() % 8; n > 0; --n) lines += static_cast<char>('0' + random() % 10);
    }
    // An odd "\r" that gets "\r\n" here ends in two carriage returns, of which the tests strip
    // one.
    lines += random() % 16 == 0 ? "\r\n" : "\n";
  }
  return lines;
}

class LabelBatchTest : public ::testing::TestWithParam<char> {};

// The expected text is built line by line with AppendAnswers, then the whole input goes to one
// Answer call, whose output passes through a real file. Text and success must both agree.
TEST_P(LabelBatchTest, AnswersEachLineAsAppendAnswersDoes) {
  const char separator = GetParam();
  // Past a piece of output and a block's worth of lines.
  const std::string lines = MixedLines(separator, 120000);
  std::string padded = lines;
  // The padding lies past the view handed to Answer, which stops at lines.size(): bytes that can
  // be read but are not lines to answer.
  padded.append(LineReader::kPadding, '\n');
  for (const float base : {2.0f, 8.0f, 16.0f}) {
    SCOPED_TRACE(base);
    std::string expected;
    bool all_converted = true;
    // MixedLines ends each line with "\n", so find never fails and start lands exactly on the
    // input's end.
    for (std::size_t start = 0; start < lines.size();) {
      const std::size_t newline = lines.find('\n', start);
      std::string_view line(lines.data() + start, newline - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // &= does not short-circuit, so the lines after a refused one are still answered and added
      // to expected.
      all_converted &= AppendAnswers(expected, line, separator, base);
      start = newline + 1;
    }

    const TempFile file;
    bool converted = false;
    {
      // The buffer lives only in this block, inside the life of the file it writes to, and is gone
      // before the file is read back.
      OutputBuffer out(file.fd());
      LabelBatch batch_of_lines(separator, base);
      // Cleared after the expected answers are made, so that flags raised by that work do not
      // count against the batch.
      std::feclearexcept(FE_ALL_EXCEPT);
      converted = batch_of_lines.Answer({padded.data(), lines.size()}, out);
      EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << "a flag raised by the reads was left";
      // Flushed before error() is asked, so that a failure of the last write shows too.
      out.Flush();
      ASSERT_EQ(out.error(), 0);
    }
    EXPECT_EQ(converted, all_converted);
    const std::string answers = file.Contents();
    // The sizes are compared first, and the texts as a plain bool, so that a failure does not
    // print megabytes of answers.
    ASSERT_EQ(answers.size(), expected.size());
    EXPECT_TRUE(answers == expected);
  }
}

// The same in every format, straight and on a path: the entries nearest 1
// round to 1 in the narrow ones, and the rest are answered one by one.
TEST_P(LabelBatchTest, AnswersEachLineInAFormatAsAppendFormatAnswersDoes) {
  const char separator = GetParam();
  // 0.96875 is 31/32. In e5m2, with 3 significant bits, its neighbours are 7/8 and 1, and 1 is
  // nearer; in e4m3, with 4, it is halfway between 15/16 and 1 and goes to the even one, 1.
  const std::string lines = MixedLines(separator, 40000) + "0" + std::string(1, separator) + "96875\n";
  std::string padded = lines;
  padded.append(LineReader::kPadding, '\n');
  const struct {
    const char* format;
    const char* via;
  } paths[] = {{"binary16", ""},
               {"bfloat16", ""},
               {"e4m3", ""},
               {"e5m2", ""},
               {"tf32", ""},
               {"binary32", "none"},
               {"binary64", ""},
               {"x87", ""},
               {"binary128", ""},
               {"binary16", "binary32"},
               {"bfloat16", "binary64"},
               {"e4m3", "binary16"},
               // A narrower range on the way: the smallest entries are subnormal or zero in binary16.
               {"bfloat16", "binary16"},
               {"binary32", "binary128"}};
  for (const auto& named : paths) {
    FormatPath path;
    // Saturating changes nothing below 1; the binary32 path takes it.
    const OverflowMode overflow =
        std::string_view(named.via) == "binary128" ? OverflowMode::Saturate : OverflowMode::Ieee;
    // The path is filled in here and used by both sides below, so a name that is not accepted must
    // stop the test.
    ASSERT_EQ(MakePath(named.format, named.via, overflow, path), PathError::None);
    for (const float base : {2.0f, 8.0f, 16.0f}) {
      SCOPED_TRACE(std::string(named.format) + " via " + named.via + " base " + std::to_string(base));
      std::string expected;
      bool all_converted = true;
      for (std::size_t start = 0; start < lines.size();) {
        const std::size_t newline = lines.find('\n', start);
        std::string_view line(lines.data() + start, newline - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        all_converted &=
            AppendFormatAnswers(expected, ReadEntry(line, separator), KeptEndsOf(line), path, separator, base);
        start = newline + 1;
      }
      const TempFile file;
      bool converted = false;
      {
        OutputBuffer out(file.fd());
        LabelBatch batch_of_lines(separator, base, path);
        std::feclearexcept(FE_ALL_EXCEPT);
        converted = batch_of_lines.Answer({padded.data(), lines.size()}, out);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << "a flag raised by the reads was left";
        out.Flush();
        ASSERT_EQ(out.error(), 0);
      }
      EXPECT_EQ(converted, all_converted);
      const std::string answers = file.Contents();
      ASSERT_EQ(answers.size(), expected.size());
      // An assertion, so the first wrong path and base, named by the trace, ends the test rather
      // than being followed by the remaining combinations.
      ASSERT_TRUE(answers == expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, LabelBatchTest, ::testing::Values('.', ','));

TEST(LineReader, WholeLinesAndPiecesGiveEveryLineOnce) {
  // The end adds a line with "\r\n", an empty one with "\r\n", and 100 digits closed by a lone
  // "\r" with no newline.
  const std::string input = MixedLines('.', 3000) + "0.25\r\n\r\n" + std::string(100, '1') + "\r";
  // What Next alone gives, line by line.
  const auto lines_of = [&](std::size_t block, bool whole) {
    const TempFile file;
    file.Write(input);
    file.Rewind();
    LineReader reader(file.fd(), nullptr, block);
    // The last string is the line still being built; each line end opens a new, empty one after
    // it.
    std::vector<std::string> lines(1);
    std::string_view piece;
    bool line_ends = false;
    for (;;) {
      if (whole) {
        // Asked before each Next, so that whole lines and pieces alternate however the block's
        // edge falls.
        std::string_view taken = reader.TakeWholeLines();
        while (!taken.empty()) {
          const std::size_t newline = taken.find('\n');
          std::string_view line = taken.substr(0, newline);
          // Whole lines come with their "\r", which is taken off here, while pieces from Next are
          // added as they come.
          if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
          lines.back() += line;
          lines.emplace_back();
          taken.remove_prefix(newline + 1);
        }
      }
      if (!reader.Next(piece, line_ends)) break;
      lines.back() += piece;
      if (line_ends) lines.emplace_back();
    }
    EXPECT_EQ(reader.error(), 0);
    // Drops the string opened by the latest line end.
    lines.pop_back();
    return lines;
  };
  const std::vector<std::string> expected = lines_of(std::size_t{1} << 20, false);
  // Guards against a reader that gives too few lines both ways, which would make the comparisons
  // below pass for nothing.
  ASSERT_GT(expected.size(), 3000u);
  // A typical line takes 4 to 12 bytes with its ending: blocks of 1 and 7 split lines, while 4096
  // can hold hundreds.
  for (const std::size_t block : {1, 7, 64, 4096}) {
    SCOPED_TRACE(block);
    EXPECT_TRUE(lines_of(block, true) == expected);
  }
}

}  // namespace
}  // namespace fracbase::cli
