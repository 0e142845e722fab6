#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fracbase::cli {

// Collects output and writes it to a file descriptor in large pieces, so a
// batch costs a write(2) per few hundred kilobytes, not one per line.
class OutputBuffer {
 public:
  explicit OutputBuffer(int fd, std::size_t flush_size = std::size_t{256} * 1024);

  // Append here; MaybeFlush or Flush afterwards.
  std::string& text() { return text_; }

  // Appends bytes and writes once flush_size bytes or more are held; a
  // flush's worth with nothing held before goes out without the copy.
  bool Write(std::string_view bytes);

  // Writes the buffer once it holds flush_size bytes or more.
  bool MaybeFlush() { return text_.size() < flush_size_ || Flush(); }

  // Writes everything collected. Once a write has failed nothing more is
  // written, and error() gives its errno.
  bool Flush();

  int error() const { return error_; }

 private:
  bool WriteOut(std::string_view bytes);

  int fd_;
  std::size_t flush_size_;
  std::string text_;
  int error_ = 0;
};

}  // namespace fracbase::cli
