/*
 * Gathers bytes in a string and hands them to write(2) until all are out or an error stops it. The
 * first error is final, yet Flush still empties the text, so the buffer does not keep growing
 * after a failure.
 */
#include "cli/output_buffer.h"

#include <unistd.h>

#include <cerrno>

namespace fracbase::cli {

OutputBuffer::OutputBuffer(int fd, std::size_t flush_size) : fd_(fd), flush_size_(flush_size) {
  text_.reserve(flush_size + flush_size / 4);
}

bool OutputBuffer::Write(std::string_view bytes) {
  // Only with nothing held, or these bytes would overtake the earlier ones.
  if (text_.empty() && bytes.size() >= flush_size_) return WriteOut(bytes);
  text_ += bytes;
  return MaybeFlush();
}

bool OutputBuffer::Flush() {
  const bool written = WriteOut(text_);
  text_.clear();
  return written;
}

bool OutputBuffer::WriteOut(std::string_view bytes) {
  if (error_ != 0) return false;
  const char* data = bytes.data();
  std::size_t left = bytes.size();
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
  return error_ == 0;
}

}  // namespace fracbase::cli
