#include "cli/label_batch.h"

#include <emmintrin.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "cli/answers.h"
#include "cli/line_reader.h"
#include "conversion/groups_below_one.h"
#include "runtime/float_environment.h"
#include "runtime/typical_entry.h"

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
  for (std::size_t i = 0; i < 4; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    const auto found = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline)));
    bits |= std::uint64_t{found} << (16 * i);
  }
  return bits;
}

}  // namespace

LabelBatch::LabelBatch(char separator, float base)
    : separator_(separator), base_(base), answers_(new char[kCapacity]) {}

bool LabelBatch::Answer(std::string_view lines, OutputBuffer& out) {
  // The reads round to nearest and raise flags: a batch of its own, nested
  // in the caller's if it has one.
  const FloatEnvironmentBatch batch;
  return base_ == 2.0f ? AnswerIn<1>(lines, out) : base_ == 8.0f ? AnswerIn<3>(lines, out) : AnswerIn<4>(lines, out);
}

template <int kBits>
bool LabelBatch::AnswerIn(std::string_view lines, OutputBuffer& out) {
  static_assert(LineReader::kPadding >= 64 && LineReader::kPadding >= kTypicalDigits);
  // Held in locals: the answers' stores may alias the members.
  char* const answers = answers_.get();
  const char separator = separator_;
  char* p = answers;
  bool converted = true;
  const char* line = lines.data();
  const char* const end = lines.data() + lines.size();
  for (const char* chunk = lines.data(); chunk < end; chunk += 64) {
    std::uint64_t newlines = NewlineBits(chunk);
    if (end - chunk < 64) newlines &= (std::uint64_t{1} << (end - chunk)) - 1;
    for (; newlines != 0; newlines &= newlines - 1) {
      const char* const newline = chunk + std::countr_zero(newlines);
      const auto size = static_cast<std::size_t>(newline - line);
      float value = 0;
      const bool typical = ReadTypicalEntry(line, size, separator, value);
      const auto bits = std::bit_cast<std::uint32_t>(value);
      if (typical && bits - 1 < std::bit_cast<std::uint32_t>(1.0f) - 1) {  // 0 < value < 1
        std::memcpy(p, "0. ", 4);
        p = WriteGroupsBelowOne<kBits>(p + 3, value);
        *p++ = '\n';
      } else if (typical && bits == 0) {
        constexpr char kNoGroups[] = {'0', '.', ' ', '\n'};
        std::memcpy(p, kNoGroups, sizeof kNoGroups);
        p += sizeof kNoGroups;
      } else {
        p = AnswerOther({line, size}, p, out, converted);
        if (p == nullptr) return converted;
      }
      line = newline + 1;
      if (p >= answers + kPiece) {
        if (!out.Write({answers, static_cast<std::size_t>(p - answers)})) return converted;
        p = answers;
      }
    }
  }
  out.Write({answers, static_cast<std::size_t>(p - answers)});
  return converted;
}

char* LabelBatch::AnswerOther(std::string_view line, char* p, OutputBuffer& out, bool& converted) {
  char* const answers = answers_.get();
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  other_.clear();
  converted &= AppendAnswers(other_, line, separator_, base_);
  if (other_.size() > static_cast<std::size_t>(answers + kCapacity - p)) {
    if (!out.Write({answers, static_cast<std::size_t>(p - answers)})) return nullptr;
    p = answers;
  }
  if (other_.size() > kCapacity) return out.Write(other_) ? p : nullptr;
  std::memcpy(p, other_.data(), other_.size());
  return p + other_.size();
}

}  // namespace fracbase::cli
