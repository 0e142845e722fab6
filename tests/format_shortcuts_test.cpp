// The shortcuts of the float formats against the long hand they stand in for:
// short decimals rounded on 128-bit integers, a wider format's value rounded
// without its decimal, and the labels below 1 read straight from the bits.
// Each must give what the general arithmetic gives, bit for bit and byte for
// byte, most of all where a rounding decides: at the midpoints between
// neighbours and the nearest short decimals either side of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "facts/exact_decimal.h"
#include "facts/format_facts.h"
#include "facts/format_labels.h"
#include "facts/formats.h"
#include "facts/typical_format.h"
#include "format_patterns.h"
#include "typed_decimal.h"

namespace fracbase {
namespace {

constexpr FloatBits Bit(int place) { return FloatBits{1} << place; }

std::string Describe(const ExactDecimal& d) { return PlainText(d); }

// Whether both roundings agree in every field, in both overflow modes.
void ExpectSameRounding(const ExactDecimal& value, const FloatFormat& format) {
  for (const OverflowMode mode : {OverflowMode::Ieee, OverflowMode::Saturate}) {
    const RoundedFloat fast = RoundToFormat(value, format, mode);
    const RoundedFloat slow = RoundToFormatLongHand(value, format, mode);
    ASSERT_EQ(Hex(fast.bits), Hex(slow.bits)) << format.name << " " << Describe(value);
    ASSERT_EQ(fast.kind, slow.kind) << format.name << " " << Describe(value);
    ASSERT_EQ(fast.overflowed, slow.overflowed) << format.name << " " << Describe(value);
    ASSERT_EQ(fast.saturated, slow.saturated) << format.name << " " << Describe(value);
  }
}

// The decimals of at most n significant digits nearest d on either side:
// d cut to n digits, and that plus one in its last place; none far outside
// the shortcut's range, where both ways are the long hand.
std::vector<ExactDecimal> ShortNeighbours(const ExactDecimal& d) {
  std::vector<ExactDecimal> near;
  const std::int64_t size = std::ssize(d.digits);
  if (d.scale + size < -30 || d.scale + size > 40) return near;
  for (std::int64_t n = 1; n <= std::min<std::int64_t>(size, 20); ++n) {
    const std::string cut = d.digits.substr(0, static_cast<std::size_t>(n));
    const std::int64_t exponent = d.scale + size - n;
    near.push_back(DigitsToDecimal(d.negative, cut, "", exponent));
    if (n > 19) continue;
    near.push_back(DigitsToDecimal(d.negative, std::to_string(std::stoull(cut) + 1), "", exponent));
  }
  return near;
}

// A finite positive pattern's value, and the midpoint between it and the
// next one up (the one past the largest counted as if it were finite).
ExactDecimal MidpointAbove(FloatBits bits, const FloatFormat& format) {
  const BinaryValue value = *BinaryValueOf(bits, format);
  // (2 * significand + 1) * 2^(exponent - 1), the same binade's step.
  return WideToDecimal(false, 2 * value.significand + 1, value.exponent - 1);
}

// A normal pattern of the format with this exponent and fraction field.
FloatBits NormalPattern(const FloatFormat& format, int exponent, FloatBits fraction) {
  const FloatBits integer = format.integer_bit ? Bit(format.precision - 1) : 0;
  return static_cast<FloatBits>(exponent + format.bias) << format.fraction_bits() | integer | fraction;
}

// The patterns where a rounding decides something in each format: the
// subnormals' ends, the smallest normal, 1 and its neighbours, binades
// across the range short decimals reach (10^-27 to 10^38), the largest.
std::vector<FloatBits> Landmarks(const FloatFormat& format, std::mt19937_64& random) {
  const FloatBits top_fraction = Bit(format.precision - 1) - 1;
  std::vector<FloatBits> bits = {0, 1, 2, 3, top_fraction - 1, top_fraction};
  const int low = std::max(format.min_exponent(), -95);
  const int high = std::min(format.max_exponent(), 127);
  for (int exponent = low; exponent <= high; ++exponent) {
    for (const FloatBits fraction : {FloatBits{0}, FloatBits{1}, top_fraction,
                                     (random() & top_fraction) | (FloatBits{random()} << 64 & top_fraction)}) {
      bits.push_back(NormalPattern(format, exponent, fraction));
    }
  }
  for (const int exponent : {format.min_exponent(), format.max_exponent()}) {
    for (const FloatBits fraction : {FloatBits{0}, FloatBits{1}, top_fraction - 1, top_fraction}) {
      bits.push_back(NormalPattern(format, exponent, fraction));
    }
  }
  // e4m3's all-ones fraction at the top is its NaN.
  std::erase_if(bits, [&](FloatBits b) { return !BinaryValueOf(b, format); });
  return bits;
}

// Each landmark, the midpoint above it, and the short decimals nearest
// both, in every format.
TEST(FormatShortcutsTest, RoundingsAtTheMidpointsAndAHairEitherSide) {
  std::mt19937_64 random(22);
  for (const FloatFormat& format : Formats()) {
    for (const FloatBits bits : Landmarks(format, random)) {
      const ExactDecimal value = *ValueOf(bits, format);
      const ExactDecimal midpoint = MidpointAbove(bits, format);
      for (const ExactDecimal& exact : {value, midpoint}) {
        for (const bool negative : {false, true}) {
          ExactDecimal signed_exact = exact;
          signed_exact.negative = negative && !exact.IsZero();
          ASSERT_NO_FATAL_FAILURE(ExpectSameRounding(signed_exact, format));
          for (const ExactDecimal& near : ShortNeighbours(signed_exact)) {
            ASSERT_NO_FATAL_FAILURE(ExpectSameRounding(near, format));
          }
        }
      }
    }
  }
}

// Short decimals at random: the converter's typical entries ("0." and up
// to 8 digits) and any of up to 19 digits across the shortcut's range and
// a little past it.
TEST(FormatShortcutsTest, RoundingsOfRandomShortDecimals) {
  std::mt19937_64 random(1);
  for (const FloatFormat& format : Formats()) {
    for (int i = 0; i < 20000; ++i) {
      const int places = 1 + static_cast<int>(random() % 8);
      std::string digits = std::to_string(random() % 100000000);
      digits.insert(0, static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, places - std::ssize(digits))), '0');
      digits.resize(static_cast<std::size_t>(places));
      ASSERT_NO_FATAL_FAILURE(ExpectSameRounding(DigitsToDecimal(false, "0", digits, 0), format));

      const int size = 1 + static_cast<int>(random() % 19);
      std::string any = std::to_string(random());
      any.resize(std::min<std::size_t>(any.size(), static_cast<std::size_t>(size)));
      const auto exponent = static_cast<std::int64_t>(random() % 72) - 30;
      ASSERT_NO_FATAL_FAILURE(ExpectSameRounding(DigitsToDecimal(random() % 2 == 0, any, "", exponent), format));
    }
  }
}

// A wider format's value rounded to a narrower one, against its decimal
// rounded: the patterns nearest the narrower one's midpoints, and others at
// random.
TEST(FormatShortcutsTest, RoundingsOfWiderValues) {
  std::mt19937_64 random(3);
  for (const FloatFormat& via : Formats()) {
    for (const FloatFormat& format : Formats()) {
      if (via.precision <= format.precision) continue;
      std::vector<FloatBits> wide;
      for (const FloatBits bits : Landmarks(format, random)) {
        const FloatBits midpoint = RoundToFormat(MidpointAbove(bits, format), via, OverflowMode::Saturate).bits;
        // A narrower range's midpoint may be 0 in the wider format.
        for (const FloatBits near : {midpoint - 1, midpoint, midpoint + 1}) {
          if (via.width == 128 || near < Bit(via.width)) wide.push_back(near);
        }
      }
      const FloatBits top_fraction = Bit(via.precision - 1) - 1;
      const int low = std::max(via.min_exponent(), -150);
      const int span = std::min(via.max_exponent(), 150) - low + 1;
      for (int i = 0; i < 300; ++i) {
        const FloatBits fraction = (FloatBits{random()} << 64 | random()) & top_fraction;
        wide.push_back(NormalPattern(via, low + static_cast<int>(random() % static_cast<unsigned>(span)), fraction));
      }
      for (const FloatBits bits : wide) {
        if (via.integer_bit && RefusedX87(bits) != X87Refusal::None) continue;
        const std::optional<BinaryValue> value = BinaryValueOf(bits, via);
        if (!value) continue;
        for (const OverflowMode mode : {OverflowMode::Ieee, OverflowMode::Saturate}) {
          const RoundedFloat fast = RoundToFormat(*value, format, mode);
          const RoundedFloat slow = RoundToFormatLongHand(*ValueOf(bits, via), format, mode);
          ASSERT_EQ(Hex(fast.bits), Hex(slow.bits)) << via.name << " " << Hex(bits) << " to " << format.name;
          ASSERT_EQ(fast.kind, slow.kind);
          ASSERT_EQ(fast.overflowed, slow.overflowed);
          ASSERT_EQ(fast.saturated, slow.saturated);
        }
      }
    }
  }
}

// The converter's typical entries in the floating-point unit or on
// integers: every one of up to 5 digits (e4m3's and e5m2's midpoints among
// them, where the product does not decide), and others at random.
TEST(FormatShortcutsTest, TypicalEntriesRoundAsTheirDecimals) {
  std::mt19937_64 random(8);
  std::vector<std::pair<std::uint64_t, int>> entries;
  std::uint64_t power = 1;
  for (int count = 1; count <= 8; ++count) {
    power *= 10;
    if (count <= 5) {
      for (std::uint64_t digits = 0; digits < power; ++digits) entries.emplace_back(digits, count);
    } else {
      for (int i = 0; i < 5000; ++i) entries.emplace_back(random() % power, count);
      entries.emplace_back(power - 1, count);
      entries.emplace_back(1, count);
    }
  }
  for (const FloatFormat& format : Formats()) {
    for (const auto& [digits, count] : entries) {
      std::string text = std::to_string(digits);
      text.insert(0, static_cast<std::size_t>(count) - text.size(), '0');
      const ExactDecimal value = DigitsToDecimal(false, "0", text, 0);
      const FloatBits bits = RoundTypical(digits, count, format);
      ASSERT_EQ(Hex(bits), Hex(RoundToFormatLongHand(value, format).bits)) << format.name << " 0." << text;
      // Its groups below 1 as the batch finds them.
      FloatBits significand = 0;
      std::int64_t fraction_bits = 0;
      const std::optional<BinaryValue> exact = BinaryValueOf(bits, format);
      const bool below_one = exact->significand != 0 && Compare(*ValueOf(bits, format), TypedDecimal("1")) < 0;
      ASSERT_EQ(TypicalBelowOne(bits, format, significand, fraction_bits), below_one) << format.name << " 0." << text;
      if (below_one) {
        ASSERT_EQ(significand, exact->significand);
        ASSERT_EQ(fraction_bits, -exact->exponent);
      }
    }
  }
}

void ExpectSameLabels(FloatBits bits, const FloatFormat& format) {
  for (const int base : {2, 8, 16}) {
    std::string fast = "x";
    std::string slow = "x";
    const bool fast_finite = AppendFormatLabel(fast, bits, format, base, ',');
    const bool slow_finite = AppendFormatLabelLongHand(slow, bits, format, base);
    ASSERT_EQ(fast_finite, slow_finite) << format.name << " " << Hex(bits);
    ASSERT_EQ(fast, slow) << format.name << " " << Hex(bits) << " base " << base;
  }
}

// Every pattern of the 8- and 16-bit formats; the others' landmarks, the
// subnormals' ends among them, and patterns at random below 1.
TEST(FormatShortcutsTest, LabelsOfEveryPatternAndTheWideOnesEnds) {
  std::mt19937_64 random(5);
  for (const FloatFormat& format : Formats()) {
    if (format.name == "binary32") continue;
    if (format.width <= 16) {
      for (FloatBits bits = 0; bits < Bit(format.width); ++bits) {
        ASSERT_NO_FATAL_FAILURE(ExpectSameLabels(bits, format));
      }
      continue;
    }
    std::vector<FloatBits> bits = Landmarks(format, random);
    const FloatBits one = NormalPattern(format, 0, 0);
    for (int i = 0; i < 2000; ++i) {
      bits.push_back((FloatBits{random()} << 64 | random()) % one);
    }
    for (const FloatBits b : bits) {
      if (format.integer_bit && RefusedX87(b) != X87Refusal::None) continue;
      ASSERT_NO_FATAL_FAILURE(ExpectSameLabels(b, format));
      ASSERT_NO_FATAL_FAILURE(ExpectSameLabels(b | Bit(format.width - 1), format));
    }
  }
}

}  // namespace
}  // namespace fracbase
