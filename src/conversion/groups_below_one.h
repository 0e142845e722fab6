#pragma once

// The digit groups the loop yields for a value below 1, written from tables
// into a raw buffer, for the labels and the command line's batches alike.
// The text is the loop's own (AppendGroup in convert.cpp, turn by turn),
// which ExpandFraction checks it against where assertions are on.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "runtime/assertions.h"

namespace fracbase {

// Bytes WriteGroupsBelowOne may write from its start: 149 groups (base 2,
// the smallest subnormal) and the overrun of its wide stores.
inline constexpr std::size_t kGroupsBelowOneRoom = 192;

// A value 0 < value < 1 by its bits after the point: `zeros` zero bits,
// then the 24 bits of m (2^23 <= m < 2^24), the last set one being bit
// `last` (from 1): value = m / 2^(zeros + 24). A subnormal's bits are moved
// up to the same form.
struct FractionBits {
  std::uint32_t m;
  unsigned zeros;
  unsigned last;
};

[[gnu::always_inline]] inline FractionBits BitsBelowOne(float value) {
  FRACBASE_ASSERT(value > 0 && value < 1);
  const auto bits = std::bit_cast<std::uint32_t>(value);
  // A normal float is (2^23 + fraction) / 2^(150 - biased); a subnormal is
  // its fraction / 2^149, its first set bit moved to bit 23.
  auto biased = static_cast<int>(bits >> 23);
  std::uint32_t m = (bits & 0x7fffff) | 0x800000;
  if (biased == 0) {
    const int shift = __builtin_clz(bits) - 8;  // bits != 0 is the fraction
    m = bits << shift;
    biased = 1 - shift;
  }
  return {m, static_cast<unsigned>(126 - biased), static_cast<unsigned>(150 - biased - __builtin_ctz(m))};
}

// The number of groups of value's expansion in base 2^kBits, and the last.
// Why: a turn of the loop multiplies the remainder by 2^kBits, exactly, so
// that Int of the product is the next kBits bits after the point and Frac
// the remainder without them. The groups are therefore the bits after the
// point read kBits at a time, the last one filled with zeros on the right:
// ceil(last / kBits) of them, and the loop ends after the last, whose Frac
// is 0.
template <int kBits>
unsigned GroupCount(const FractionBits& bits) {
  return (bits.last + kBits - 1) / kBits;
}

template <int kBits>
unsigned LastGroup(const FractionBits& bits) {
  const std::uint32_t odd = bits.m >> __builtin_ctz(bits.m);  // its last bit is bit `last`
  return (odd << (kBits * GroupCount<kBits>(bits) - bits.last)) & ((1u << kBits) - 1);
}

namespace groups_below_one_detail {

// A chunk is the text of kGroups groups one after the other, each group
// (below 2^kBits) in decimal as FloatToStr writes it: "0" to "15". Its text
// is stored kWidth bytes at a time, the bytes past its size being those of
// the groups after it or overwritten by them.
template <int kBits>
struct ChunkFormat {
  static_assert(kBits == 1 || kBits == 3 || kBits == 4);
  static constexpr unsigned kGroups = kBits == 1 ? 8 : kBits == 3 ? 3 : 2;
  static constexpr unsigned kChunkBits = kGroups * kBits;
  static constexpr std::size_t kWidth = kBits == 1 ? 8 : 4;
  // In bases 2 and 8 every group is one digit, so every chunk is kGroups
  // bytes; only base 16 reads a chunk's size, which puts that load on the
  // chain of stores.
  static constexpr bool kFixedSize = kBits != 4;
  // Chunks enough for the groups from the one of the first set bit on: the
  // 24 bits of the significand and up to kBits - 1 zeros before them in
  // that group, 24 groups in base 2, 9 in base 8, 7 in base 16.
  static constexpr unsigned kChunks = kBits == 4 ? 4 : 3;
  static constexpr unsigned kSpan = kChunks * kGroups;

  struct Chunk {
    char text[kWidth];
    std::uint8_t size;
  };
  using Table = std::array<Chunk, std::size_t{1} << kChunkBits>;
};

template <int kBits>
constexpr typename ChunkFormat<kBits>::Table MakeChunks() {
  using Format = ChunkFormat<kBits>;
  typename Format::Table table{};
  for (std::size_t value = 0; value < table.size(); ++value) {
    auto& chunk = table[value];
    for (int shift = static_cast<int>(Format::kChunkBits) - kBits; shift >= 0; shift -= kBits) {
      const auto group = static_cast<unsigned>(value >> shift) & ((1u << kBits) - 1);
      if (group >= 10) chunk.text[chunk.size++] = '1';
      chunk.text[chunk.size++] = static_cast<char>('0' + group % 10);
    }
  }
  return table;
}

template <int kBits>
inline constexpr typename ChunkFormat<kBits>::Table kChunkTexts = MakeChunks<kBits>();

inline constexpr char kZeros[32] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
                                    '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0'};

}  // namespace groups_below_one_detail

// Writes at p the groups of 0 < value < 1 in base 2^kBits (kBits 1, 3 or 4)
// and returns their end; bytes up to p + kGroupsBelowOneRoom may be written.
// The groups before the one of the first set bit are zeros of one byte each;
// the rest, at most kSpan of them, come from the table a chunk at a time,
// the last chunks padded with zero groups of one byte each, which the end
// leaves out.
//   0.625f, base 2 -> "101"   0.75f, base 16 -> "12"   0x1p-149f, base 8 -> 49 zeros and "2"
template <int kBits>
[[gnu::always_inline]] inline char* WriteGroupsBelowOne(char* p, float value) {
  using Format = groups_below_one_detail::ChunkFormat<kBits>;
  const FractionBits bits = BitsBelowOne(value);
  const unsigned zero_groups = bits.zeros / kBits;
  const unsigned significant = GroupCount<kBits>(bits) - zero_groups;
  FRACBASE_ASSERT(significant >= 1 && significant <= Format::kSpan);

  // The first run of zeros is stored whether needed or not: a branch on the
  // value's first bits would be mispredicted for every other entry.
  constexpr unsigned kZeroRun = sizeof groups_below_one_detail::kZeros;
  std::memcpy(p, groups_below_one_detail::kZeros, kZeroRun);
  for (unsigned i = kZeroRun; i < zero_groups; i += kZeroRun)
    std::memcpy(p + i, groups_below_one_detail::kZeros, kZeroRun);
  p += zero_groups;

  // m at the top of kSpan groups, the first of them the group of its first
  // bit, which lies zeros % kBits bits into it.
  const std::uint32_t aligned = bits.m << (kBits * Format::kSpan - 24 - bits.zeros % kBits);
#pragma GCC unroll 4
  for (unsigned chunk = 0; chunk < Format::kChunks; ++chunk) {
    const unsigned shift = Format::kChunkBits * (Format::kChunks - 1 - chunk);
    const auto& entry =
        groups_below_one_detail::kChunkTexts<kBits>[(aligned >> shift) & ((1u << Format::kChunkBits) - 1)];
    std::memcpy(p, entry.text, Format::kWidth);
    p += Format::kFixedSize ? Format::kGroups : entry.size;
  }
  return p - (Format::kSpan - significant);
}

}  // namespace fracbase
