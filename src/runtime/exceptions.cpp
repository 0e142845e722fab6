#include "runtime/exceptions.h"

#include <algorithm>
#include <cstring>

#include "runtime/utf8.h"

namespace fracbase {

namespace {

// The one rule. head: the text's first kShownEachEnd + 1 bytes or more;
// tail: its last kShownEachEnd bytes. A sequence is never longer than four
// bytes, so neither end moves by more than three; bytes that are not UTF-8
// are cut where they fall.
std::string JoinEnds(std::string_view head, std::string_view tail) {
  std::size_t head_size = kShownEachEnd;
  for (std::size_t back = 0; back <= 3; ++back) {
    const char c = head[kShownEachEnd - back];
    if (IsContinuation(c)) continue;
    if (back > 0 && SequenceLength(c) > back) head_size = kShownEachEnd - back;
    break;
  }
  std::size_t skip = 0;
  while (skip < 3 && IsContinuation(tail[skip])) ++skip;
  std::string text;
  text.reserve(2 * kShownEachEnd + 3);
  text.append(head.substr(0, head_size));
  text += "\u2026";
  text.append(tail.substr(skip));
  return text;
}

}  // namespace

std::string NotAFloatMessage(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  return message;
}

EConvertError NotAFloatError(std::string_view text) {
  if (text.size() <= kShortenedAbove) return EConvertError(NotAFloatMessage(text));
  return {NotAFloatMessage(text), NotAFloatMessage(ShortenedText(text))};
}

std::string DisplayedMessage(std::string_view message) {
  std::string shown(message);
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') shown += '.';
  return shown;
}

std::string ShortenedText(std::string_view text) {
  if (text.size() <= kShortenedAbove) return std::string(text);
  return JoinEnds(text.substr(0, kShownEachEnd + 1), text.substr(text.size() - kShownEachEnd));
}

void TextEnds::Add(std::string_view piece) {
  if (piece.empty()) return;
  if (head_size_ < sizeof head_) {
    const std::size_t n = std::min(piece.size(), sizeof head_ - head_size_);
    std::memcpy(head_ + head_size_, piece.data(), n);
    head_size_ += n;
  }
  size_ += piece.size();
  if (piece.size() >= sizeof tail_) {
    std::memcpy(tail_, piece.data() + piece.size() - sizeof tail_, sizeof tail_);
    tail_size_ = sizeof tail_;
  } else {
    const std::size_t kept = std::min(tail_size_, sizeof tail_ - piece.size());
    std::memmove(tail_, tail_ + tail_size_ - kept, kept);
    std::memcpy(tail_ + kept, piece.data(), piece.size());
    tail_size_ = kept + piece.size();
  }
}

std::string TextEnds::Shortened() const {
  if (const std::optional<std::string_view> whole = Whole()) return std::string(*whole);
  return JoinEnds({head_, head_size_}, {tail_, tail_size_});
}

std::optional<std::string_view> TextEnds::Whole() const {
  if (size_ > kShortenedAbove) return std::nullopt;
  return std::string_view(head_, head_size_);
}

}  // namespace fracbase
