#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace fracbase::cli {

// Splits the bytes of a file descriptor into lines, reading it in large
// blocks. A line is everything before a "\n", less one "\r" just before it;
// bytes after the last "\n" form a last line. Any byte other than "\n" is part
// of a line (NUL, invalid UTF-8, a lone "\r"), and a line may be of any length.
class LineReader {
 public:
  // before_read runs before every read(2), so that a caller can flush its
  // answers before it may block on an interactive input.
  LineReader(int fd, std::function<void()> before_read, std::size_t block_size = 1 << 20);

  // The next line, valid until the next call; false at the end of the input
  // or on a read error (error() then gives its errno).
  bool Next(std::string_view& line);

  int error() const { return error_; }

 private:
  bool Fill();

  int fd_;
  std::function<void()> before_read_;
  std::size_t block_size_;
  std::unique_ptr<char[]> block_;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  std::string pending_;  // the start of a line that runs past a block
  bool pending_returned_ = false;
  bool at_end_ = false;
  int error_ = 0;
};

}  // namespace fracbase::cli
