#include "conversion/convert.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/arithmetic.h"
#include "runtime/assertions.h"
#include "runtime/exceptions.h"
#include "runtime/locale_settings.h"
#include "runtime/number_reader.h"
#include "runtime/number_writer.h"

namespace fracbase {

float Remainder = 0;
float Scaled = 0;
std::string DigitText;

namespace {

// The one writer of a group: FloatToStr of the integral part of a product.
void AppendGroup(std::string& out, double product, char separator) {
  AppendFloatText(out, static_cast<long double>(Int(product)), separator);
}

// One turn of the loop as written: s := r * base, r := Frac(s). The product is
// exact: a float times a power of two is the same 24 bits with the exponent
// moved, so the store to single precision does not round, unless the product
// is beyond the float range (false then, r and s unchanged). Int and Frac of
// it are exact too.
bool Step(double& r, double& s, double base) {
  const double product = r * base;
  if (product >= static_cast<double>(kSingleOverflow)) return false;
  s = product;
  r = Frac(s);
  return true;
}

// The groups of several turns at once, for a base of 2^kBits: the text of
// every chunk of kDigits groups (8 or 9 bits), as AppendGroup writes them one
// after the other, at most 8 characters. Built once per base. Every chunk is
// copied 8 bytes at a time, from up to 7 bytes into its text, so the text
// has room for that.
constexpr std::size_t kChunkCopy = 8;

struct Chunk {
  char text[2 * kChunkCopy];
  std::uint8_t size;
};

template <int kBits>
struct ChunkTable {
  static constexpr int kDigits = kBits == 3 ? 3 : 8 / kBits;
  static constexpr int kChunkBits = kDigits * kBits;
  // In bases 2 and 8 every group is one decimal digit, so every chunk has
  // kDigits characters: its size need not be loaded, which puts the table's
  // load off the chain of writes.
  static constexpr bool kFixedSize = kBits <= 3;
  std::vector<Chunk> chunks;  // indexed by the bits of the chunk
};

template <int kBits>
const ChunkTable<kBits>& Chunks() {
  using Table = ChunkTable<kBits>;
  static const Table kTable = [] {
    Table table{std::vector<Chunk>(std::size_t{1} << Table::kChunkBits)};
    std::string text;
    for (unsigned value = 0; value < table.chunks.size(); ++value) {
      text.clear();
      for (int shift = Table::kChunkBits - kBits; shift >= 0; shift -= kBits) {
        AppendGroup(text, (value >> shift) & ((1u << kBits) - 1), '.');
      }
      Chunk& chunk = table.chunks[value];
      FRACBASE_ASSERT(text.size() <= kChunkCopy);
      FRACBASE_ASSERT(!Table::kFixedSize || text.size() == Table::kDigits);
      std::copy(text.begin(), text.end(), chunk.text);
      chunk.size = static_cast<std::uint8_t>(text.size());
    }
    return table;
  }();
  return kTable;
}

// Case 2 of the loop, 0 < r < 1, written out at once. As a float, r is
// m / 2^k with m odd, m < 2^24 and 0 < k <= 149. A turn multiplies by
// 2^kBits, exactly: s = m / 2^(k - kBits), so Int(s) = m >> (k - kBits), the
// next kBits bits of r after the point, and Frac(s) = (m mod 2^(k - kBits)) /
// 2^(k - kBits), r without them. The groups are therefore the bits of r after
// the point read kBits at a time, the last group filled with zeros on the
// right: ceil(k / kBits) of them. The loop ends after the last, whose Frac is
// 0, and its product is that group. Returns the last product.
template <int kBits>
double ExpandBits(double r, std::string& out, std::string_view prefix) {
  FRACBASE_ASSERT(r > 0 && r < 1);
  const auto pattern = std::bit_cast<std::uint64_t>(r);
  std::uint64_t m = (pattern & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  const int k = 1075 - static_cast<int>(pattern >> 52) - zeros;
  FRACBASE_ASSERT(m < (std::uint64_t{1} << 24) && k > 0 && k <= 149);

  // The groups are the base-2^kBits digits of `padded`, leading zeros
  // included, written a chunk at a time from the top; the first chunk's
  // groups above them are zeros of one character each, skipped. They are
  // written into out in place: copied through a buffer, the copy would wait
  // for the chunks' stores to land.
  using Table = ChunkTable<kBits>;
  const int groups = (k + kBits - 1) / kBits;
  const std::uint64_t padded = m << (groups * kBits - k);
  const int chunks = (groups + Table::kDigits - 1) / Table::kDigits;
  // Held in a local: the chunks' stores may alias the table's own pointer,
  // which would be loaded again for every chunk.
  const Chunk* const table = Chunks<kBits>().chunks.data();
  const std::size_t start = out.size();
  out.resize(start + prefix.size() + static_cast<std::size_t>(chunks) * kChunkCopy);
  char* p = std::copy(prefix.begin(), prefix.end(), out.data() + start);
  int skip = chunks * Table::kDigits - groups;
  for (int shift = (chunks - 1) * Table::kChunkBits; shift >= 0; shift -= Table::kChunkBits) {
    const std::uint64_t bits = shift < 64 ? padded >> shift : 0;
    const Chunk& chunk = table[bits & ((1u << Table::kChunkBits) - 1)];
    std::memcpy(p, chunk.text + skip, kChunkCopy);
    p += (Table::kFixedSize ? Table::kDigits : chunk.size) - skip;
    skip = 0;
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
  return static_cast<double>(padded & ((1u << kBits) - 1));
}

// ExpandBits in the base asked for; prefix is written before the groups, in
// the same growth of out.
double ExpandBelowOne(double r, float base, std::string& out, std::string_view prefix = {}) {
  return base == 2.0f   ? ExpandBits<1>(r, out, prefix)
         : base == 8.0f ? ExpandBits<3>(r, out, prefix)
                        : ExpandBits<4>(r, out, prefix);
}

// The groups of the literal loop, joined: what the fast path must write.
std::string LoopGroups(float value, float base, char separator) {
  std::vector<ExpansionStep> steps;
  (void)ExpansionSteps(value, base, separator, steps);
  std::string groups;
  for (const ExpansionStep& step : steps) groups += step.group;
  return groups;
}

}  // namespace

// The loop in two cases, each exact (proofs at Step and ExpandBits): while
// r >= 1, which is at most once, a turn as written; then, below 1, the bits.
// The common case, 0 < r < 1, writes prefix and groups in one growth of
// digit_text (bench/README.md, the converter's list).
[[gnu::hot]] bool ExpandFraction(float& remainder, float& scaled, std::string& digit_text, float base, char separator,
                                 std::string_view prefix) {
  FRACBASE_ASSERT(base == 2.0f || base == 8.0f || base == 16.0f);
  [[maybe_unused]] const float value = remainder;
  [[maybe_unused]] const std::size_t start = digit_text.size() + prefix.size();
  double r = remainder;
  double s = scaled;
  if (r > 0.0 && r < 1.0) {
    s = ExpandBelowOne(r, base, digit_text, prefix);
    r = 0;
  } else {
    digit_text += prefix;
    if (r >= 1.0) {
      if (!Step(r, s, base)) return false;
      AppendGroup(digit_text, s, separator);
    }
    if (r > 0.0) {
      s = ExpandBelowOne(r, base, digit_text);
      r = 0;
    }
  }
  FRACBASE_ASSERT(digit_text.compare(start, std::string::npos, LoopGroups(value, base, separator)) == 0);
  remainder = static_cast<float>(r);
  scaled = static_cast<float>(s);
  return true;
}

[[gnu::hot]] bool AppendLabel(std::string& out, float value, float base, char separator) {
  const std::size_t start = out.size();
  float remainder = value;
  float scaled = 0;
  if (ExpandFraction(remainder, scaled, out, base, separator, "0. ")) return true;
  // ConvertToBase has set the label to "0." before the first product.
  out.resize(start + 2);
  return false;
}

bool ExpansionSteps(float value, float base, char separator, std::vector<ExpansionStep>& steps) {
  double r = value;
  double s = 0;
  while (r > 0.0) {
    ExpansionStep step;
    step.remainder = static_cast<float>(r);
    if (!Step(r, s, base)) return false;
    step.product = static_cast<float>(s);
    AppendGroup(step.group, s, separator);
    steps.push_back(std::move(step));
  }
  return true;
}

void ConvertToBase(std::string_view source, float base, ResultLabel& label) {
  const long double value = StrToFloat(source);
  // Read to the extended format, then rounded again to single: the double
  // rounding is deliberate (entries near a float halfway point depend on it).
  if (!StoreSingle(value, Remainder)) throw EOverflow(std::string(kOverflowMessage));
  label.SetCaption("0.");
  DigitText.clear();  // keeps the capacity of earlier runs
  DigitText += ' ';
  if (!ExpandFraction(Remainder, Scaled, DigitText, base, DecimalSeparator)) {
    throw EOverflow(std::string(kOverflowMessage));
  }
  label.SetCaption(label.Caption() + DigitText);
}

std::string FailureMessage(ConvertFailure failure, std::string_view source) {
  switch (failure) {
    case ConvertFailure::NotAFloat:
      return NotAFloatMessage(source);
    case ConvertFailure::Overflow:
      return std::string(kOverflowMessage);
    case ConvertFailure::None:
      break;
  }
  return {};
}

// Marked hot, as everything a batch runs for every entry: placed together,
// their speed no longer depends on where the rest of the program puts them.
[[gnu::hot]] ConvertFailure ConvertEntry(std::string_view source, float base, char separator, std::string& out) {
  return ConvertEntry(ReadSingle(source, separator), base, separator, out);
}

[[gnu::hot]] ConvertFailure ConvertEntry(const SingleResult& read, float base, char separator, std::string& out) {
  if (read.status == SingleStatus::NotAFloat) return ConvertFailure::NotAFloat;
  if (read.status == SingleStatus::Overflow) return ConvertFailure::Overflow;
  const std::size_t start = out.size();
  if (!AppendLabel(out, read.value, base, separator)) {
    out.resize(start);
    return ConvertFailure::Overflow;
  }
  return ConvertFailure::None;
}

}  // namespace fracbase
