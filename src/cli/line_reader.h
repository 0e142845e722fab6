#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

namespace fracbase::cli {

// Splits the bytes of a file descriptor, or of a source read alike, into
// lines, reading it in large blocks, and hands each line on in pieces, so
// that a line of any length costs no more memory than a block. A line is
// everything before a "\n", less one "\r" just before it; bytes after the
// last "\n" form a last line, less one "\r" at the very end. Any other byte
// is part of a line (NUL, invalid UTF-8, a "\r" inside it).
class LineReader {
 public:
  // Reads up to size bytes to buffer as read(2) does: how many, 0 at the
  // end, or -1 and errno.
  using Read = std::function<ssize_t(char* buffer, std::size_t size)>;

  // before_read runs before every read, so that a caller can flush its
  // answers before it may block on an interactive input.
  LineReader(int fd, std::function<void()> before_read, std::size_t block_size = kBlockSize);
  LineReader(Read read, std::function<void()> before_read, std::size_t block_size = kBlockSize);

  // The next piece of the current line, valid until the next call, and
  // whether the line ends with it; a line within one block comes in one
  // piece. False at the end of the input or on a read error (error() then
  // gives its errno); a line cut short by a read error is not ended.
  bool Next(std::string_view& piece, bool& line_ends) {
    // Inline, for the piece in the middle of a block that nearly every line is.
    if (pos_ == end_ || held_cr_) return NextAtEdge(piece, line_ends);
    TakePiece(piece, line_ends);
    return true;
  }

  // Between lines, the lines that lie whole in the current block from here
  // on, each with its "\n" (and a "\r" before it, if any), taken as if each
  // had come from Next; empty when none does. Valid until the next call;
  // kPadding readable bytes follow them.
  std::string_view TakeWholeLines();

  static constexpr std::size_t kPadding = 64;
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

  int error() const { return error_; }

 private:
  // Next where the block ends or a held "\r" comes first.
  bool NextAtEdge(std::string_view& piece, bool& line_ends);
  bool Fill();

  // The piece up to the next "\n" or the end of the block, which is not empty.
  void TakePiece(std::string_view& piece, bool& line_ends) {
    const auto* newline = static_cast<const char*>(std::memchr(pos_, '\n', static_cast<std::size_t>(end_ - pos_)));
    line_ends = newline != nullptr;
    const char* const stop = line_ends ? newline : end_;
    piece = std::string_view(pos_, static_cast<std::size_t>(stop - pos_));
    pos_ = line_ends ? newline + 1 : end_;
    if (!piece.empty() && piece.back() == '\r') {
      // Before "\n" it goes; at the end of a block it waits for the next.
      piece.remove_suffix(1);
      held_cr_ = !line_ends;
    }
    in_line_ = !line_ends;
  }

  Read read_;
  std::function<void()> before_read_;
  std::size_t block_size_;
  std::unique_ptr<char[]> block_;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  bool in_line_ = false;  // a piece of the current line was handed on
  bool held_cr_ = false;  // a "\r" that ended a block, held back until the next shows whether "\n" follows
  bool at_end_ = false;
  int error_ = 0;
};

}  // namespace fracbase::cli
