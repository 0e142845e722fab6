#include "cli/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace fracbase::cli {

namespace {

std::string_view WithoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

LineReader::LineReader(int fd, std::function<void()> before_read, std::size_t block_size)
    : fd_(fd),
      before_read_(std::move(before_read)),
      block_size_(block_size),
      block_(new char[block_size]) {}

bool LineReader::Next(std::string_view& line) {
  if (pending_returned_) {
    pending_.clear();
    pending_returned_ = false;
  }
  for (;;) {
    if (pos_ != end_) {
      const auto* newline =
          static_cast<const char*>(std::memchr(pos_, '\n', static_cast<std::size_t>(end_ - pos_)));
      if (newline != nullptr) {
        const std::string_view piece(pos_, static_cast<std::size_t>(newline - pos_));
        pos_ = newline + 1;
        if (pending_.empty()) {
          line = WithoutCarriageReturn(piece);
        } else {
          // A "\r" at the end of one block and "\n" at the start of the next
          // still end the line together, so strip after joining.
          pending_ += piece;
          pending_returned_ = true;
          line = WithoutCarriageReturn(pending_);
        }
        return true;
      }
      pending_.append(pos_, end_);
      pos_ = end_;
    }
    if (at_end_ || !Fill()) {
      if (error_ != 0 || pending_.empty()) return false;
      // The last line has no "\n", so it has no "\r\n" to strip either.
      pending_returned_ = true;
      line = pending_;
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
