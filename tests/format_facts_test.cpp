// The facts of a pattern of any format: its shortest decimal, its
// neighbours and its hexadecimal form. binary32 and binary64 are checked
// against the standard library's own shortest and hexadecimal forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "facts/exact_decimal.h"
#include "facts/format_facts.h"
#include "facts/formats.h"
#include "facts/hex_float.h"
#include "format_patterns.h"

namespace fracbase {
namespace {

constexpr FloatBits X87(std::uint64_t exponent_field, std::uint64_t significand) {
  return FloatBits{exponent_field} << 64 | significand;
}
constexpr FloatBits Quad(std::uint64_t high, std::uint64_t low) { return FloatBits{high} << 64 | low; }

// The header's Hex, beside this one for a pattern that may be none.
using ::fracbase::Hex;
std::optional<std::string> Hex(std::optional<FloatBits> bits) {
  if (!bits) return std::nullopt;
  return Hex(*bits);
}

bool Finite(FloatBits bits, const FloatFormat& format) { return ValueOf(bits, format).has_value(); }

struct TextCase {
  const char* format;
  FloatBits bits;
  std::optional<std::string> shortest;
  std::optional<std::string> hex;
};

TEST(FormatFactsTest, ShortestAndHexOfLandmarks) {
  const TextCase cases[] = {
      {"binary16", 0x2e66, "0.1", "0x1.998p-4"},
      {"binary16", 0x3c00, "1", "0x1p+0"},
      {"binary16", 0x7bff, "65504", "0x1.ffcp+15"},
      {"binary16", 0x0001, "6e-08", "0x1p-24"},  // the smallest subnormal, normalized
      {"binary16", 0x03ff, "6.1e-05", "0x1.ff8p-15"},
      {"binary16", 0x0000, "0", "0x0p+0"},
      {"binary16", 0x8000, "-0", "-0x0p+0"},
      {"binary16", 0xbc00, "-1", "-0x1p+0"},
      {"binary16", 0x7c00, std::nullopt, std::nullopt},
      {"binary16", 0x7e00, std::nullopt, std::nullopt},
      {"bfloat16", 0x3dcd, "0.1", "0x1.9ap-4"},
      {"e4m3", 0x1d, "0.1", "0x1.ap-4"},
      {"e4m3", 0x7e, "448", "0x1.cp+8"},  // 448; 464 still rounds to it
      {"e4m3", 0x78, "256", "0x1p+8"},    // the all-ones exponent is finite
      {"e4m3", 0x01, "0.002", "0x1p-9"},
      {"e4m3", 0x7f, std::nullopt, std::nullopt},
      {"e5m2", 0x2e, "0.09", "0x1.8p-4"},
      {"tf32", 0x1ee66, "0.1", "0x1.998p-4"},
      {"x87", X87(0x3ffb, 0xcccccccccccccccd), "0.1", "0x1.999999999999999ap-4"},
      {"x87", X87(0x0000, 0x0000000000000001), "4e-4951", "0x1p-16445"},
      {"x87", X87(0x0000, 0x8000000000000000), "3.3621031431120935063e-4932", "0x1p-16382"},  // pseudo-denormal
      {"x87", X87(0x3fff, 0x4000000000000000), "0.5", "0x1p-1"},                              // unnormal
      {"x87", X87(0x7fff, 0x0000000000000000), std::nullopt, std::nullopt},                   // pseudo-infinity
      {"binary128", Quad(0x3ffb999999999999, 0x999999999999999a), "0.1", "0x1.999999999999999999999999999ap-4"},
      {"binary128", 1, "6e-4966", "0x1p-16494"},
  };
  for (const TextCase& c : cases) {
    const FloatFormat& format = Named(c.format);
    SCOPED_TRACE(std::string(c.format) + " " + Hex(c.bits));
    EXPECT_EQ(ShortestText(c.bits, format), c.shortest);
    EXPECT_EQ(HexFloatText(c.bits, format), c.hex);
  }
}

TEST(FormatFactsTest, ShortestAtATieAndAtTheTop) {
  // 2^-3 = 0.125 in e5m2 (p = 3): its neighbours 0.09375 and 0.15625 leave
  // one digit too few, and 0.12 and 0.13 both read back, 0.005 away each.
  const FloatFormat& e5m2 = Named("e5m2");
  const RoundedFloat eighth = RoundToFormat(BinaryToDecimal(false, 1, -3), e5m2);
  EXPECT_EQ(ShortestText(eighth.bits, e5m2), "0.12");
  EXPECT_EQ(ShortestText(eighth.bits | 0x80, e5m2), "-0.12");
  // 65504, the largest half: 65520 is already infinity, so 65500 is the
  // shortest, though the text writes the whole number out.
  EXPECT_EQ(Shortest(0x7bff, Named("binary16")), (ExactDecimal{false, "655", 2}));
}

std::string ToChars(auto value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

std::string PrintfHex(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// Patterns of every magnitude: random bits, half of them with a short
// fraction so that round decimals and exact ties come up.
template <typename Bits>
std::vector<Bits> Patterns(std::size_t count, int fraction_bits) {
  std::mt19937_64 random(20240622);
  std::vector<Bits> patterns;
  for (std::size_t i = 0; i < count; ++i) {
    auto bits = static_cast<Bits>(random());
    if (i % 2 == 1) bits &= static_cast<Bits>(~((Bits{1} << (fraction_bits - 6)) - 1));
    patterns.push_back(bits);
  }
  return patterns;
}

TEST(FormatFactsTest, Binary32AsTheLibraryWritesIt) {
  const FloatFormat& binary32 = Named("binary32");
  std::vector<std::uint32_t> patterns = Patterns<std::uint32_t>(4000, 23);
  patterns.insert(patterns.end(), {0x00000001, 0x007fffff, 0x00800000, 0x7f7fffff, 0x80000001, 0x3dcccccd, 0x47c35000,
                                   0x461c4000, 0x4b800000});
  for (const std::uint32_t bits : patterns) {
    const auto f = std::bit_cast<float>(bits);
    if (!std::isfinite(f)) continue;
    SCOPED_TRACE(bits);
    EXPECT_EQ(ShortestText(bits, binary32), ToChars(f));
    EXPECT_EQ(HexFloatText(bits, binary32), HexText(f));
  }
}

TEST(FormatFactsTest, Binary64AsTheLibraryWritesIt) {
  const FloatFormat& binary64 = Named("binary64");
  std::vector<std::uint64_t> patterns = Patterns<std::uint64_t>(3000, 52);
  patterns.insert(patterns.end(), {0x0000000000000001, 0x000fffffffffffff, 0x0010000000000000, 0x7fefffffffffffff,
                                   0x3fb999999999999a, 0x44b52d02c7e14af6});
  for (const std::uint64_t bits : patterns) {
    const auto d = std::bit_cast<double>(bits);
    if (!std::isfinite(d)) continue;
    SCOPED_TRACE(bits);
    EXPECT_EQ(ShortestText(bits, binary64), ToChars(d));
    // printf writes a subnormal double as 0x0.…; ours keeps the leading 1.
    if (std::isnormal(d) || d == 0) {
      EXPECT_EQ(HexFloatText(bits, binary64), PrintfHex(d));
    }
  }
  EXPECT_EQ(PrintfHex(0x1p-1074), "0x0.0000000000001p-1022");
  EXPECT_EQ(HexFloatText(1, binary64), "0x1p-1074");
}

struct NeighbourCase {
  const char* format;
  FloatBits bits;
  std::optional<FloatBits> below;
  std::optional<FloatBits> above;
};

TEST(FormatFactsTest, NeighboursAtTheEdges) {
  const NeighbourCase cases[] = {
      {"binary16", 0x3c00, 0x3bff, 0x3c01},
      {"binary16", 0x0000, 0x8001, 0x0001},  // either zero: the smallest subnormals
      {"binary16", 0x8000, 0x8001, 0x0001},
      {"binary16", 0x0001, 0x0000, 0x0002},
      {"binary16", 0x8001, 0x8002, 0x8000},  // -0 just above
      {"binary16", 0x0400, 0x03ff, 0x0401},  // the smallest normal
      {"binary16", 0x7bff, 0x7bfe, std::nullopt},
      {"binary16", 0xfbff, std::nullopt, 0xfbfe},
      {"binary16", 0x7c00, std::nullopt, std::nullopt},
      {"binary16", 0xfe00, std::nullopt, std::nullopt},
      {"e4m3", 0x7e, 0x7d, std::nullopt},  // 448, and no infinity past it
      {"e4m3", 0xfe, std::nullopt, 0xfd},
      {"e4m3", 0x77, 0x76, 0x78},  // into the all-ones exponent
      {"e4m3", 0x7f, std::nullopt, std::nullopt},
      {"e4m3", 0xff, std::nullopt, std::nullopt},
      {"e5m2", 0x7b, 0x7a, std::nullopt},
      {"tf32", 0x3fbff, 0x3fbfe, std::nullopt},
      {"x87", X87(0x3fff, 0x8000000000000000), X87(0x3ffe, 0xffffffffffffffff), X87(0x3fff, 0x8000000000000001)},
      {"x87", X87(0x0001, 0x8000000000000000), X87(0x0000, 0x7fffffffffffffff), X87(0x0001, 0x8000000000000001)},
      {"x87", X87(0x0000, 0x7fffffffffffffff), X87(0x0000, 0x7ffffffffffffffe), X87(0x0001, 0x8000000000000000)},
      // Refused patterns have the neighbours of what they are worth.
      {"x87", X87(0x0000, 0x8000000000000000), X87(0x0000, 0x7fffffffffffffff), X87(0x0001, 0x8000000000000001)},
      {"x87", X87(0x3fff, 0x4000000000000000), X87(0x3ffd, 0xffffffffffffffff), X87(0x3ffe, 0x8000000000000001)},
      {"x87", X87(0x7ffe, 0xffffffffffffffff), X87(0x7ffe, 0xfffffffffffffffe), std::nullopt},
      {"x87", X87(0x7fff, 0x8000000000000000), std::nullopt, std::nullopt},
      {"binary128", Quad(0x7ffeffffffffffff, 0xffffffffffffffff), Quad(0x7ffeffffffffffff, 0xfffffffffffffffe),
       std::nullopt},
      {"binary128", Quad(0x8000000000000000, 0), Quad(0x8000000000000000, 1), 1},
  };
  for (const NeighbourCase& c : cases) {
    const FloatFormat& format = Named(c.format);
    SCOPED_TRACE(std::string(c.format) + " " + Hex(c.bits));
    EXPECT_EQ(Hex(Below(c.bits, format)), Hex(c.below));
    EXPECT_EQ(Hex(Above(c.bits, format)), Hex(c.above));
  }
}

// Every finite pattern of the small formats in order of value: each one's
// neighbours are the patterns either side, but for the zeros, whose
// neighbours are the smallest subnormals rather than each other.
TEST(FormatFactsTest, NeighboursAreAdjacentInValueInTheSmallFormats) {
  for (const char* name : {"e4m3", "e5m2", "binary16"}) {
    const FloatFormat& format = Named(name);
    SCOPED_TRACE(name);
    std::vector<std::pair<ExactDecimal, FloatBits>> sorted;
    for (FloatBits bits = 0; bits < FloatBits{1} << format.width; ++bits) {
      if (Finite(bits, format)) sorted.emplace_back(*ValueOf(bits, format), bits);
    }
    std::ranges::sort(sorted, [](const auto& a, const auto& b) {
      const int order = Compare(a.first, b.first);
      return order != 0 ? order < 0 : a.first.negative > b.first.negative;  // -0 before +0
    });
    const auto zero = [](FloatBits bits, const FloatFormat& f) { return ValueOf(bits, f)->IsZero(); };
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      const FloatBits bits = sorted[i].second;
      std::optional<FloatBits> below;
      std::optional<FloatBits> above;
      if (i > 0) below = sorted[i - 1].second;
      if (i + 1 < sorted.size()) above = sorted[i + 1].second;
      if (zero(bits, format) && below && zero(*below, format)) below = sorted[i - 2].second;
      if (zero(bits, format) && above && zero(*above, format)) above = sorted[i + 2].second;
      ASSERT_EQ(Hex(Below(bits, format)), Hex(below)) << Hex(bits);
      ASSERT_EQ(Hex(Above(bits, format)), Hex(above)) << Hex(bits);
    }
  }
}

// In every format the shortest text reads back, and one digit fewer of it
// does not: checked on all of e4m3 and a stride of binary16.
TEST(FormatFactsTest, ShortestReadsBackAndCannotBeShorter) {
  for (const char* name : {"e4m3", "binary16", "bfloat16"}) {
    const FloatFormat& format = Named(name);
    for (FloatBits bits = 0; bits < FloatBits{1} << format.width; bits += format.width == 8 ? 1 : 7) {
      if (!Finite(bits, format)) continue;
      const ExactDecimal shortest = *Shortest(bits, format);
      ASSERT_EQ(RoundToFormat(shortest, format).bits, bits) << name << " " << Hex(bits);
      if (shortest.digits.size() < 2) continue;
      // Both decimals of one digit fewer around the value miss it.
      ExactDecimal cut = shortest;
      cut.digits.pop_back();
      cut.scale += 1;
      ASSERT_NE(RoundToFormat(cut, format).bits, bits) << name << " " << Hex(bits);
    }
  }
}

}  // namespace
}  // namespace fracbase
