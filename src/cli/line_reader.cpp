#include "cli/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace fracbase::cli {

namespace {

constexpr std::string_view kCarriageReturn = "\r";

}  // namespace

LineReader::LineReader(int fd, std::function<void()> before_read, std::size_t block_size)
    : fd_(fd), before_read_(std::move(before_read)), block_size_(block_size), block_(new char[block_size]) {}

bool LineReader::NextAtEdge(std::string_view& piece, bool& line_ends) {
  for (;;) {
    if (pos_ != end_) {
      if (!held_cr_) {
        TakePiece(piece, line_ends);
        return true;
      }
      held_cr_ = false;
      in_line_ = true;
      if (*pos_ == '\n') {
        ++pos_;
        piece = {};
        line_ends = true;
        in_line_ = false;
        return true;
      }
      piece = kCarriageReturn;
      line_ends = false;
      return true;
    }
    if (at_end_ || !Fill()) {
      if (error_ != 0 || (!in_line_ && !held_cr_)) return false;
      // A "\r" that ends the input ends its last line, as "\r\n" would.
      piece = {};
      held_cr_ = false;
      in_line_ = false;
      line_ends = true;
      return true;
    }
  }
}

bool LineReader::Fill() {
  if (before_read_) before_read_();
  for (;;) {
    const ssize_t n = ::read(fd_, block_.get(), block_size_);
    if (n > 0) {
      pos_ = block_.get();
      end_ = pos_ + n;
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    at_end_ = true;
    return false;
  }
}

}  // namespace fracbase::cli
