#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fracbase {

// How a text that may be of any length is shown, such as a refused entry in
// a message or a value in the explanation: one longer than 2 * each_end
// bytes by its first and its last each_end bytes joined by mark, each end a
// little shorter where the cut would split a UTF-8 character; a shorter one
// whole. Bytes that are not UTF-8 are cut where they fall.
//   2001 "x", 1000, "…" -> 1000 "x", "…", 1000 "x"
//   "é" (2 bytes) at bytes 999 and 1000 -> the first end stops before it
std::string ShortenedText(std::string_view text, std::size_t each_end, std::string_view mark);

// The messages' form, shared by the error box and the CLI: kShownEachEnd
// bytes at each end around "…" (U+2026).
inline constexpr std::size_t kShownEachEnd = 1000;
inline constexpr std::size_t kShortenedAbove = 2 * kShownEachEnd;
std::string ShortenedText(std::string_view text);

// What ShortenedText(text) keeps of a text: its two ends, for a caller that
// writes them apart (each quoted, around a mark of its own). A text short
// enough is all head, not cut.
struct KeptEnds {
  std::string_view head;
  std::string_view tail;
  bool cut = false;
};
KeptEnds KeptEndsOf(std::string_view text);
// The ends joined by mark: ShortenedText's form with its "…".
std::string Joined(const KeptEnds& ends, std::string_view mark = "\u2026");

// The ends of a text that comes in pieces, all that ShortenedText(text)
// needs of it.
class ShortenedTextEnds {
 public:
  void Add(std::string_view piece);
  // ShortenedText of the pieces added since the start or the last Reset.
  std::string Shortened() const;
  // Those pieces joined, when they are short enough to be shown whole;
  // nullopt for a longer text.
  std::optional<std::string_view> Whole() const;
  // KeptEndsOf the pieces added: views into this object.
  KeptEnds Kept() const;
  void Reset() { size_ = head_size_ = tail_size_ = 0; }

 private:
  std::uint64_t size_ = 0;
  std::size_t head_size_ = 0;
  std::size_t tail_size_ = 0;
  char head_[kShortenedAbove + 1] = {};  // one byte more, to see whether the cut splits a character
  char tail_[kShownEachEnd] = {};
};

}  // namespace fracbase
