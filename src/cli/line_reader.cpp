/*
 * Refills one block from the source and handles the places where a line meets the end of that
 * block. Next settles a line in mid-block itself and turns to NextAtEdge when the block is used up
 * or a "\r" is held; NextAtEdge then calls Fill and looks again. Fill overwrites the block, so
 * pieces handed out earlier lose their bytes.
 */
#include "cli/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace fracbase::cli {

namespace {

constexpr std::string_view kCarriageReturn = "\r";

}  // namespace

LineReader::LineReader(int fd, std::function<void()> before_read, std::size_t block_size)
    : LineReader([fd](char* buffer, std::size_t size) { return ::read(fd, buffer, size); }, std::move(before_read),
                 block_size) {}

LineReader::LineReader(Read read, std::function<void()> before_read, std::size_t block_size)
    : read_(std::move(read)),
      before_read_(std::move(before_read)),
      block_size_(block_size),
      block_(new char[block_size + kPadding]) {}

bool LineReader::NextAtEdge(std::string_view& piece, bool& line_ends) {
  for (;;) {
    if (pos_ != end_) {
      if (!held_cr_) {
        TakePiece(piece, line_ends);
        return true;
      }
      held_cr_ = false;
      in_line_ = true;
      // Blocks "ab\r" and "\ncd" give "ab", then an empty piece that ends the line; "ab\r" and
      // "xy" give "ab", "\r", "xy".
      if (*pos_ == '\n') {
        ++pos_;
        piece = {};
        line_ends = true;
        in_line_ = false;
        return true;
      }
      // The held byte's block has been overwritten by now, so the view points to a constant.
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

std::string_view LineReader::TakeWholeLines() {
  // Part of the line has already been taken, so its rest must follow through Next.
  if (in_line_ || held_cr_ || pos_ == end_) return {};
  const auto* last = static_cast<const char*>(::memrchr(pos_, '\n', static_cast<std::size_t>(end_ - pos_)));
  if (last == nullptr) return {};
  const std::string_view lines(pos_, static_cast<std::size_t>(last + 1 - pos_));
  pos_ = last + 1;
  return lines;
}

bool LineReader::Fill() {
  if (before_read_) before_read_();
  for (;;) {
    const ssize_t n = read_(block_.get(), block_size_);
    if (n > 0) {
      pos_ = block_.get();
      end_ = pos_ + n;
      // Readers of whole lines load past their end; what they find there is
      // defined, for valgrind's sake.
      std::memset(block_.get() + n, 0, kPadding);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    at_end_ = true;
    return false;
  }
}

}  // namespace fracbase::cli
