#pragma once

#include <exception>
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
  // text in it shortened by ShortenedText (runtime/shortened_text.h).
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

}  // namespace fracbase
