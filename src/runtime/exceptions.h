#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace fracbase {

// Base of every failure the program reports; the message is what the user sees.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  // shown: what an error display shows of the message, where that is less.
  Exception(std::string message, std::string shown) : message_(std::move(message)), shown_(std::move(shown)) {}
  const std::string& Message() const noexcept { return message_; }
  // The message as error displays show it, before DisplayedMessage: a huge
  // text in it shortened by ShortenedText.
  const std::string& ShownMessage() const noexcept { return shown_.empty() ? message_ : shown_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
  std::string shown_;  // empty when it is the message
};

// Text that the number reader refuses.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A value beyond the single-precision range.
class EOverflow : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr std::string_view kOverflowMessage = "Floating point overflow";

// "'<text>' is not a valid floating point value", the text unchanged.
std::string NotAFloatMessage(std::string_view text);

// The reader's refusal of text: its message holds the text whole, what
// displays show of it ShortenedText(text).
EConvertError NotAFloatError(std::string_view text);

// The text an error display shows for a message: a "." is appended when the
// message is not empty and its last byte is above "." (bytes of a multi-byte
// character are above it too). Shared by the error box and the CLI.
std::string DisplayedMessage(std::string_view message);

// How messages show a text that may be of any length, such as a refused
// entry: one longer than kShortenedAbove bytes by its first and its last
// kShownEachEnd bytes joined by "…" (U+2026), each end a little shorter where
// the cut would split a UTF-8 character; a shorter one whole. Shared by the
// error box and the CLI.
//   2001 "x" -> 1000 "x", "…", 1000 "x"
//   "é" (2 bytes) at bytes 999 and 1000 -> the first end stops before it
inline constexpr std::size_t kShownEachEnd = 1000;
inline constexpr std::size_t kShortenedAbove = 2 * kShownEachEnd;
std::string ShortenedText(std::string_view text);

// The ends of a text that comes in pieces, all that ShortenedText needs of it.
class TextEnds {
 public:
  void Add(std::string_view piece);
  // ShortenedText of the pieces added since the start or the last Reset.
  std::string Shortened() const;
  // Those pieces joined, when they are short enough to be shown whole;
  // nullopt for a longer text.
  std::optional<std::string_view> Whole() const;
  void Reset() { size_ = head_size_ = tail_size_ = 0; }

 private:
  std::uint64_t size_ = 0;
  std::size_t head_size_ = 0;
  std::size_t tail_size_ = 0;
  char head_[kShortenedAbove + 1] = {};  // one byte more, to see whether the cut splits a character
  char tail_[kShownEachEnd] = {};
};

}  // namespace fracbase
