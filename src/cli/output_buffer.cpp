#include "cli/output_buffer.h"

#include <unistd.h>

#include <cerrno>

namespace fracbase::cli {

OutputBuffer::OutputBuffer(int fd, std::size_t flush_size) : fd_(fd), flush_size_(flush_size) {
  text_.reserve(flush_size + flush_size / 4);
}

bool OutputBuffer::Flush() {
  if (error_ != 0) {
    text_.clear();
    return false;
  }
  const char* data = text_.data();
  std::size_t left = text_.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? errno : EIO;
      break;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  text_.clear();
  return error_ == 0;
}

}  // namespace fracbase::cli
