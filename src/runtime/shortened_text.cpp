/*
 * Shortens a text to its two ends around a mark, from one string or from pieces added in turn.
 * Both routes pick the ends in CutEnds, which keeps the cuts from splitting a UTF-8 character, and
 * build the string in Joined. KeptEnds holds only views, so the text or the ShortenedTextEnds
 * behind it must outlive them.
 */
#include "runtime/shortened_text.h"

#include <algorithm>
#include <cstring>

#include "runtime/utf8.h"

namespace fracbase {

namespace {

// head: the text's first each_end + 1 bytes or more; tail: its last
// each_end bytes. A sequence is never longer than four bytes, so neither end
// moves by more than three.
KeptEnds CutEnds(std::string_view head, std::string_view tail, std::size_t each_end) {
  std::size_t head_size = each_end;
  // Starts at the first byte past the cut and steps back to a lead byte. With a three-byte
  // character at 998 to 1000 and each_end 1000, back reaches 2, and 3 > 2 shortens the head to
  // 998.
  for (std::size_t back = 0; back <= std::min<std::size_t>(3, each_end); ++back) {
    const char c = head[each_end - back];
    if (IsContinuation(c)) continue;
    if (back > 0 && SequenceLength(c) > back) head_size = each_end - back;
    break;
  }
  // Leading continuation bytes belong to a character whose start was dropped.
  std::size_t skip = 0;
  while (skip < std::min<std::size_t>(3, tail.size()) && IsContinuation(tail[skip])) ++skip;
  return {head.substr(0, head_size), tail.substr(skip), true};
}

constexpr std::string_view kEllipsis = "\u2026";

}  // namespace

std::string ShortenedText(std::string_view text, std::size_t each_end, std::string_view mark) {
  if (text.size() <= 2 * each_end) return std::string(text);
  return Joined(CutEnds(text.substr(0, each_end + 1), text.substr(text.size() - each_end), each_end), mark);
}

KeptEnds KeptEndsOf(std::string_view text) {
  if (text.size() <= kShortenedAbove) return {text, {}, false};
  return CutEnds(text.substr(0, kShownEachEnd + 1), text.substr(text.size() - kShownEachEnd), kShownEachEnd);
}

std::string Joined(const KeptEnds& ends, std::string_view mark) {
  if (!ends.cut) return std::string(ends.head);
  std::string text;
  text.reserve(ends.head.size() + mark.size() + ends.tail.size());
  text.append(ends.head);
  text += mark;
  text.append(ends.tail);
  return text;
}

std::string ShortenedText(std::string_view text) { return ShortenedText(text, kShownEachEnd, kEllipsis); }

void ShortenedTextEnds::Add(std::string_view piece) {
  // An empty view may have a null data(), which memcpy must not get even for zero bytes.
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
    // With a full tail of 1000 bytes and a piece of 300, the last 700 slide to the front,
    // overlapping their old place, hence memmove.
    const std::size_t kept = std::min(tail_size_, sizeof tail_ - piece.size());
    std::memmove(tail_, tail_ + tail_size_ - kept, kept);
    std::memcpy(tail_ + kept, piece.data(), piece.size());
    tail_size_ = kept + piece.size();
  }
}

std::string ShortenedTextEnds::Shortened() const { return Joined(Kept()); }

KeptEnds ShortenedTextEnds::Kept() const {
  if (const std::optional<std::string_view> whole = Whole()) return {*whole, {}, false};
  return CutEnds({head_, head_size_}, {tail_, tail_size_}, kShownEachEnd);
}

std::optional<std::string_view> ShortenedTextEnds::Whole() const {
  // Up to this size head_ still holds every byte added.
  if (size_ > kShortenedAbove) return std::nullopt;
  return std::string_view(head_, head_size_);
}

}  // namespace fracbase
