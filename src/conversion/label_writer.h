#pragma once

// The digit groups of a value below 1, written from tables into a raw
// buffer: the one writer of the groups the digit loop yields below 1, for
// the labels and for the command line's batches alike.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "conversion/assertions.h"

namespace fracbase {

// Bytes WriteGroupsBelowOne may write from its start: 149 groups (base 2,
// the smallest subnormal) and the overrun of its wide stores.
inline constexpr std::size_t kGroupsBelowOneRoom = 192;

// A value 0 < value < 1 as its groups in base 2^kBits see it: value =
// padded / 2^(groups * kBits), the groups being the base-2^kBits digits of
// padded, leading zeros included. Why: as a float, value = m / 2^k with m odd,
// m < 2^24 and 0 < k <= 149. A turn of the loop multiplies by 2^kBits,
// exactly, to s = m / 2^(k - kBits), so Int(s) = m >> (k - kBits), the next
// kBits bits after the point, and Frac(s) is value without them. The groups
// are therefore the bits after the point read kBits at a time, the last one
// filled with zeros on the right: ceil(k / kBits) of them, and the loop ends
// after the last, whose Frac is 0. padded < 2^(24 + kBits - 1).
struct GroupBits {
  std::uint32_t padded;
  int groups;
};

template <int kBits>
[[gnu::always_inline]] inline GroupBits SplitGroups(float value) {
  FRACBASE_ASSERT(value > 0 && value < 1);
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t biased = bits >> 23;
  std::uint32_t m = bits & 0x7fffff;
  int k = 149;  // a subnormal is m / 2^149
  if (biased != 0) {
    m |= 0x800000;
    k = 150 - static_cast<int>(biased);
  }
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  k -= zeros;
  const int groups = (k + kBits - 1) / kBits;
  return {m << (groups * kBits - k), groups};
}

namespace label_writer_detail {

// A chunk is the text of kGroups groups one after the other, each group
// (below 2^kBits) in decimal as FloatToStr writes it: "0" to "15". Its text
// is stored kWidth bytes at a time, the bytes past its size being those of
// the groups after it or overwritten by them.
template <int kBits>
struct ChunkFormat {
  static_assert(kBits == 1 || kBits == 3 || kBits == 4);
  static constexpr int kGroups = kBits == 1 ? 8 : kBits == 3 ? 3 : 2;
  static constexpr int kChunkBits = kGroups * kBits;
  static constexpr std::size_t kWidth = kBits == 1 ? 8 : 4;
  // In bases 2 and 8 every group is one digit, so every chunk is kGroups
  // bytes; only base 16 reads a chunk's size, which puts that load on the
  // chain of stores.
  static constexpr bool kFixedSize = kBits != 4;
  // Chunks enough for the most groups after the first set bit: 24 in base 2,
  // 9 in base 8 (23 bits and up to 2 of padding), 7 in base 16.
  static constexpr int kChunks = kBits == 4 ? 4 : 3;
  static constexpr int kSpan = kChunks * kGroups;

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
    for (int shift = Format::kChunkBits - kBits; shift >= 0; shift -= kBits) {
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

}  // namespace label_writer_detail

// Writes at p the groups of 0 < value < 1 in base 2^kBits (kBits 1, 3 or 4)
// and returns their end; bytes up to p + kGroupsBelowOneRoom may be written.
// The groups before the first set bit are zeros of one byte each; the rest,
// at most kSpan of them, come from the table a chunk at a time, the last
// chunks padded with zero groups of one byte each, which the end leaves out.
//   0.625f, base 2 -> "101"   0.75f, base 16 -> "12"   0x1p-149f, base 8 -> 49 zeros and "2"
template <int kBits>
[[gnu::always_inline]] inline char* WriteGroupsBelowOne(char* p, float value) {
  using Format = label_writer_detail::ChunkFormat<kBits>;
  const GroupBits split = SplitGroups<kBits>(value);
  const int significant = (std::bit_width(split.padded) + kBits - 1) / kBits;
  const int zeros = split.groups - significant;
  FRACBASE_ASSERT(significant >= 1 && significant <= Format::kSpan);

  // The first run of zeros is stored whether needed or not: a branch on the
  // value's first bits would be mispredicted for every other entry.
  constexpr int kZeroRun = sizeof label_writer_detail::kZeros;
  std::memcpy(p, label_writer_detail::kZeros, kZeroRun);
  for (int i = kZeroRun; i < zeros; i += kZeroRun) std::memcpy(p + i, label_writer_detail::kZeros, kZeroRun);
  p += zeros;

  // The significant groups from the top of kSpan groups.
  const std::uint32_t aligned = split.padded << (kBits * (Format::kSpan - significant));
  for (int chunk = 0; chunk < Format::kChunks; ++chunk) {
    const int shift = Format::kChunkBits * (Format::kChunks - 1 - chunk);
    const auto& entry = label_writer_detail::kChunkTexts<kBits>[(aligned >> shift) & ((1u << Format::kChunkBits) - 1)];
    std::memcpy(p, entry.text, Format::kWidth);
    p += Format::kFixedSize ? Format::kGroups : entry.size;
  }
  return p - (Format::kSpan - significant);
}

}  // namespace fracbase
