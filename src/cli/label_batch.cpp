#include "cli/label_batch.h"

#include <emmintrin.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "cli/answers.h"
#include "cli/line_reader.h"
#include "conversion/groups_below_one.h"
#include "facts/typical_format.h"
#include "runtime/float_environment.h"
#include "runtime/shortened_text.h"
#include "runtime/typical_entry.h"

namespace fracbase::cli {

namespace {

// Answers go out in pieces of this size; past it a typical answer still fits.
constexpr std::size_t kPiece = std::size_t{256} * 1024;
constexpr std::size_t kCapacity = kPiece + 4096;
static_assert(kCapacity - kPiece >= 3 + kGroupsBelowOneRoom + 1);
// A typical entry's value is at least 10^-8: at most 26 zero bits lead it.
static_assert(kCapacity - kPiece >= 3 + 26 + kTypicalGroupsRoom + 1);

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

// Each line of lines, up to its "\n", to answer_line(line, size, p), which
// writes the line's answer at p and gives its end, or nullptr where writing
// failed (the end then); the answers go out in kPiece pieces.
template <typename AnswerLine>
[[gnu::always_inline]] inline void AnswerEachLine(std::string_view lines, char* const answers, OutputBuffer& out,
                                                  AnswerLine&& answer_line) {
  char* p = answers;
  const char* line = lines.data();
  const char* const end = lines.data() + lines.size();
  for (const char* chunk = lines.data(); chunk < end; chunk += 64) {
    std::uint64_t newlines = NewlineBits(chunk);
    if (end - chunk < 64) newlines &= (std::uint64_t{1} << (end - chunk)) - 1;
    for (; newlines != 0; newlines &= newlines - 1) {
      const char* const newline = chunk + std::countr_zero(newlines);
      p = answer_line(line, static_cast<std::size_t>(newline - line), p);
      if (p == nullptr) return;
      line = newline + 1;
      if (p >= answers + kPiece) {
        if (!out.Write({answers, static_cast<std::size_t>(p - answers)})) return;
        p = answers;
      }
    }
  }
  out.Write({answers, static_cast<std::size_t>(p - answers)});
}

}  // namespace

LabelBatch::LabelBatch(char separator, float base)
    : separator_(separator), base_(base), answers_(new char[kCapacity]) {}

LabelBatch::LabelBatch(char separator, float base, const FormatPath& path) : LabelBatch(separator, base) {
  path_ = &path;
}

bool LabelBatch::Answer(std::string_view lines, OutputBuffer& out) {
  // The reads round to nearest and raise flags: a batch of its own, nested
  // in the caller's if it has one.
  const FloatEnvironmentBatch batch;
  if (path_ != nullptr) {
    return base_ == 2.0f   ? AnswerInFormat<1>(lines, out)
           : base_ == 8.0f ? AnswerInFormat<3>(lines, out)
                           : AnswerInFormat<4>(lines, out);
  }
  return base_ == 2.0f ? AnswerIn<1>(lines, out) : base_ == 8.0f ? AnswerIn<3>(lines, out) : AnswerIn<4>(lines, out);
}

template <int kBits>
bool LabelBatch::AnswerIn(std::string_view lines, OutputBuffer& out) {
  static_assert(LineReader::kPadding >= 64 && LineReader::kPadding >= kTypicalDigits);
  // Held in locals: the answers' stores may alias the members.
  char* const answers = answers_.get();
  const char separator = separator_;
  bool converted = true;
  AnswerEachLine(lines, answers, out, [&](const char* line, std::size_t size, char* p) -> char* {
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
      return AnswerOther({line, size}, p, out, converted);
    }
    return p;
  });
  return converted;
}

template <int kBits>
bool LabelBatch::AnswerInFormat(std::string_view lines, OutputBuffer& out) {
  // Each format of the table by its fields, so that its loop knows them.
  const FloatFormat& f = *path_->format;
  const auto is = [&f](int precision, int exponent_bits) {
    return f.precision == precision && f.exponent_bits == exponent_bits;
  };
  if (is(11, 5)) return AnswerInFormat<kBits, 11, 5, false>(lines, out);
  if (is(8, 8)) return AnswerInFormat<kBits, 8, 8, false>(lines, out);
  if (is(4, 4)) return AnswerInFormat<kBits, 4, 4, false>(lines, out);
  if (is(3, 5)) return AnswerInFormat<kBits, 3, 5, false>(lines, out);
  if (is(11, 8)) return AnswerInFormat<kBits, 11, 8, false>(lines, out);
  if (is(24, 8)) return AnswerInFormat<kBits, 24, 8, false>(lines, out);
  if (is(53, 11)) return AnswerInFormat<kBits, 53, 11, false>(lines, out);
  if (is(64, 15)) return AnswerInFormat<kBits, 64, 15, true>(lines, out);
  FRACBASE_ASSERT(is(113, 15));
  return AnswerInFormat<kBits, 113, 15, false>(lines, out);
}

template <int kBits, int kPrecision, int kExponentBits, bool kIntegerBit>
bool LabelBatch::AnswerInFormat(std::string_view lines, OutputBuffer& out) {
  static_assert(LineReader::kPadding >= 64 && LineReader::kPadding >= kTypicalDigits);
  // The format as a constant: only its numbers matter below 1.
  static constexpr int kFractionBits = kIntegerBit ? kPrecision : kPrecision - 1;
  static constexpr FloatFormat kFormat{"",
                                       {"", ""},
                                       kPrecision,
                                       kExponentBits,
                                       (1 << (kExponentBits - 1)) - 1,
                                       1 + kExponentBits + kFractionBits,
                                       kIntegerBit};
  // binary32's labels are the window's loop.
  constexpr bool kWindowLoop = kPrecision == 24 && kExponentBits == 8;
  constexpr FloatBits kOne = FloatBits{static_cast<unsigned>(kFormat.bias)} << kFractionBits |
                             (kIntegerBit ? FloatBits{1} << (kPrecision - 1) : 0);
  FRACBASE_ASSERT(path_->format->bias == kFormat.bias && path_->format->width == kFormat.width);
  const FloatFormat* const via = path_->via;
  char* const answers = answers_.get();
  const char separator = separator_;
  bool converted = true;
  AnswerEachLine(lines, answers, out, [&](const char* line, std::size_t size, char* p) -> char* {
    std::uint64_t digits = 0;
    std::size_t count = 0;
    const bool typical = ReadTypicalDigits(line, size, separator, digits, count);
    if constexpr (kPrecision <= 26 && !kWindowLoop) {
      // The narrow formats' usual case without the pattern: the value as
      // the product rounds it, its groups straight from that.
      std::uint64_t kept = 0;
      int last = 0;
      if (typical && via == nullptr && digits != 0 &&
          typical_format_detail::RoundNarrowNormalParts(digits, static_cast<int>(count), kFormat, kept, last) &&
          last + kPrecision <= 0) {  // below 1
        std::memcpy(p, "0. ", 4);
        p = WriteFormatGroupsBelowOne<kBits>(p + 3, kept, -last);
        *p++ = '\n';
        return p;
      }
    }
    if constexpr (kPrecision == 53) {
      // binary64 from one division, its groups from the double's bits.
      if (typical && via == nullptr && digits != 0) {
        const std::uint64_t bits = typical_format_detail::RoundDoubleTypical(digits, static_cast<int>(count));
        const auto exponent = static_cast<int>(bits >> 52);  // biased; below 1023 below 1
        if (exponent < 1023) {
          const std::uint64_t kept = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
          std::memcpy(p, "0. ", 4);
          p = WriteFormatGroupsBelowOne<kBits>(p + 3, kept, 1023 + 52 - exponent);
          *p++ = '\n';
          return p;
        }
      }
    }
    FloatBits bits = 0;
    if (typical) {
      if (via == nullptr) {
        bits = RoundTypical(digits, static_cast<int>(count), kFormat);
      } else {
        // Below 1 the path's first rounding is finite.
        const FloatBits wide = RoundTypical(digits, static_cast<int>(count), *via);
        FloatBits significand = 0;
        std::int64_t fraction_bits = 0;
        if (via->precision <= 64 && TypicalBelowOne(wide, *via, significand, fraction_bits)) {
          bits = typical_format_detail::RoundBinaryFraction(static_cast<std::uint64_t>(significand),
                                                            -static_cast<int>(fraction_bits), kFormat);
        } else {
          bits = RoundToFormat(*BinaryValueOf(wide, *via), kFormat).bits;
        }
      }
    }
    FloatBits significand = 0;
    std::int64_t fraction_bits = 0;
    if (typical && TypicalBelowOne(bits, kFormat, significand, fraction_bits)) {
      std::memcpy(p, "0. ", 4);
      if constexpr (kWindowLoop) {
        p = WriteGroupsBelowOne<kBits>(p + 3, std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
      } else {
        if constexpr (kPrecision <= 61) {  // with the first group's zeros, within 64 bits
          p = WriteFormatGroupsBelowOne<kBits>(p + 3, static_cast<std::uint64_t>(significand), fraction_bits);
        } else {
          p = WriteFormatGroupsBelowOne<kBits>(p + 3, significand, fraction_bits);
        }
      }
      *p++ = '\n';
    } else if (typical && bits == 0) {
      constexpr char kNoGroups[] = {'0', '.', ' ', '\n'};
      std::memcpy(p, kNoGroups, sizeof kNoGroups);
      p += sizeof kNoGroups;
    } else if (typical && bits == kOne && !kWindowLoop) {
      // What the narrow formats round the entries nearest 1 to (e4m3 from
      // 0.96875): the loop's one product, the base.
      constexpr char kBase[] = {'0', '.', ' ', kBits == 4 ? '1' : kBits == 3 ? '8' : '2', '6', '\n'};
      constexpr std::size_t kSize = kBits == 4 ? 6 : 5;
      std::memcpy(p, kBase, sizeof kBase);
      if constexpr (kSize == 5) p[4] = '\n';
      p += kSize;
    } else {
      return AnswerOther({line, size}, p, out, converted);
    }
    return p;
  });
  return converted;
}

char* LabelBatch::AnswerOther(std::string_view line, char* p, OutputBuffer& out, bool& converted) {
  char* const answers = answers_.get();
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  other_.clear();
  if (path_ != nullptr) {
    converted &= AppendFormatAnswers(other_, ReadEntry(line, separator_), KeptEndsOf(line), *path_, separator_, base_);
  } else {
    converted &= AppendAnswers(other_, line, separator_, base_);
  }
  if (other_.size() > static_cast<std::size_t>(answers + kCapacity - p)) {
    if (!out.Write({answers, static_cast<std::size_t>(p - answers)})) return nullptr;
    p = answers;
  }
  if (other_.size() > kCapacity) return out.Write(other_) ? p : nullptr;
  std::memcpy(p, other_.data(), other_.size());
  return p + other_.size();
}

}  // namespace fracbase::cli
