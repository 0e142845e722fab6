#include "cli/label_lines.h"

#include <emmintrin.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "cli/cli.h"
#include "cli/line_reader.h"
#include "conversion/label_writer.h"
#include "conversion/typical_entry.h"

namespace fracbase::cli {

namespace {

// Answers go out in pieces of this size; past it a typical answer still fits.
constexpr std::size_t kPiece = std::size_t{256} * 1024;
constexpr std::size_t kCapacity = kPiece + 4096;
static_assert(kCapacity - kPiece >= 3 + kGroupsBelowOneRoom + 1);

// Bit i for a "\n" at p[i], of 64 bytes from p: the lines of a block are
// found a mask at a time rather than by a search for each.
std::uint64_t NewlineBits(const char* p) {
  const __m128i newline = _mm_set1_epi8('\n');
  std::uint64_t bits = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    const auto found = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline)));
    bits |= std::uint64_t{found} << (16 * i);
  }
  return bits;
}

}  // namespace

// The fast path needs a separator that no other part of the grammar uses
// and that is not a digit; the locales' own two are such.
LabelLines::LabelLines(char separator, float base)
    : separator_(separator), base_(base), fast_(separator == '.' || separator == ','), answers_(new char[kCapacity]) {}

bool LabelLines::Answer(std::string_view lines, OutputBuffer& out) {
  return base_ == 2.0f ? AnswerIn<1>(lines, out) : base_ == 8.0f ? AnswerIn<3>(lines, out) : AnswerIn<4>(lines, out);
}

template <int kBits>
bool LabelLines::AnswerIn(std::string_view lines, OutputBuffer& out) {
  static_assert(LineReader::kPadding >= 64 && LineReader::kPadding >= kTypicalDigits);
  char* const answers = answers_.get();
  char* p = answers;
  bool converted = true;
  const char* const begin = lines.data();
  const char* line = begin;
  // Held in locals: the answers' stores may alias the members.
  const bool fast = fast_;
  const char separator = separator_;
  for (std::size_t chunk = 0; chunk < lines.size(); chunk += 64) {
    std::uint64_t newlines = NewlineBits(begin + chunk);
    if (lines.size() - chunk < 64) newlines &= (std::uint64_t{1} << (lines.size() - chunk)) - 1;
    for (; newlines != 0; newlines &= newlines - 1) {
      const char* const end = begin + chunk + std::countr_zero(newlines);
      const auto size = static_cast<std::size_t>(end - line);
      float value = 0;
      const bool typical = fast && ReadTypicalEntry(line, size, separator, value);
      const auto bits = std::bit_cast<std::uint32_t>(value);
      if (typical && bits - 1 < std::bit_cast<std::uint32_t>(1.0f) - 1) {  // 0 < value < 1
        std::memcpy(p, "0. ", 4);
        p = WriteGroupsBelowOne<kBits>(p + 3, value);
        *p++ = '\n';
      } else if (typical && bits == 0) {
        std::memcpy(p, "0. \n", 4);
        p += 4;
      } else {
        std::string_view entry(line, size);
        if (!entry.empty() && entry.back() == '\r') entry.remove_suffix(1);
        other_.clear();
        converted &= AppendAnswers(other_, entry, separator_, base_);
        if (other_.size() > static_cast<std::size_t>(answers + kCapacity - p)) {
          if (!out.Write({answers, static_cast<std::size_t>(p - answers)})) return converted;
          p = answers;
        }
        if (other_.size() > kCapacity) {
          if (!out.Write(other_)) return converted;
        } else {
          std::memcpy(p, other_.data(), other_.size());
          p += other_.size();
        }
      }
      line = end + 1;
      if (p >= answers + kPiece) {
        if (!out.Write({answers, static_cast<std::size_t>(p - answers)})) return converted;
        p = answers;
      }
    }
  }
  out.Write({answers, static_cast<std::size_t>(p - answers)});
  return converted;
}

}  // namespace fracbase::cli
