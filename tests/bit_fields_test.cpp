// What the fields of a float's bits are worth: its sign, its exponent less
// the bias, its significand with the hidden leading 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "facts/bit_fields.h"

namespace fracbase {
namespace {

// Significands worked out by hand: 1 + 0x4ccccd / 2^23 =
// 1.60000002384185791015625, 2^-23 = 0.00000011920928955078125.
TEST(BitFieldsTest, GivesEachFieldsValue) {
  const struct {
    const char* name;
    std::uint32_t bits;
    char separator;
    const char* sign;
    const char* exponent;
    const char* significand;
    const char* exact;
    std::optional<std::int64_t> scale;
  } cases[] = {
      {"0.1", 0x3dcccccd, '.', "+1", "123 \u2212 127 = \u22124", "1.600000023841858\u2026", "1.60000002384185791015625",
       -4},
      {"0.1 with a comma", 0x3dcccccd, ',', "+1", "123 \u2212 127 = \u22124", "1,600000023841858\u2026",
       "1,60000002384185791015625", -4},
      {"-1", 0xbf800000, '.', "\u22121", "127 \u2212 127 = 0", "1", "1", 0},
      {"largest", 0x7f7fffff, '.', "+1", "254 \u2212 127 = 127", "1.99999988079071\u2026", "1.99999988079071044921875",
       127},
      // Without the leading 1, the field taken as 1.
      {"-smallest subnormal", 0x80000001, '.', "\u22121", "0 \u2192 1 \u2212 127 = \u2212126",
       "0.0000001192092895507813\u2026", "0.00000011920928955078125", -126},
      {"largest subnormal", 0x007fffff, '.', "+1", "0 \u2192 1 \u2212 127 = \u2212126", "0.9999998807907104\u2026",
       "0.99999988079071044921875", -126},
      {"zero", 0x00000000, '.', "+1", "0 \u2192 1 \u2212 127 = \u2212126", "0", "0", -126},
      // All ones: no number to scale.
      {"infinity", 0x7f800000, '.', "+1", "255", "", "", std::nullopt},
      {"NaN", 0xffc00000, '.', "\u22121", "255", "", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FieldValues values = FieldValuesOf(c.bits, c.separator);
    EXPECT_EQ(values.sign, c.sign);
    EXPECT_EQ(values.exponent, c.exponent);
    EXPECT_EQ(values.significand, c.significand);
    EXPECT_EQ(values.exact_significand, c.exact);
    EXPECT_EQ(values.scale, c.scale);
  }
}

TEST(BitFieldsTest, GivesEachBitsPlace) {
  EXPECT_EQ(PlaceInField(30), 7);   // the exponent field's top bit, 128
  EXPECT_EQ(PlaceInField(23), 0);   // its lowest, 1
  EXPECT_EQ(PlaceInField(22), -1);  // the fraction's first, a half of the significand
  EXPECT_EQ(PlaceInField(0), -23);
  EXPECT_EQ(PlaceInFloat(22, -4), -5);     // in 0.1
  EXPECT_EQ(PlaceInFloat(0, -126), -149);  // the smallest subnormal
}

// In other formats: the bias of each, E4M3's all-ones exponent a number but
// for its NaN, x87's significand its stored integer bit and fraction.
TEST(BitFieldsTest, GivesEachFieldsValueInAnyFormat) {
  const struct {
    const char* format;
    FloatBits bits;
    const char* exponent;
    const char* exact;
    std::optional<std::int64_t> scale;
  } cases[] = {
      {"binary16", 0x2e66, "11 \u2212 15 = \u22124", "1.599609375", -4},  // 0.1
      {"binary16", 0x0001, "0 \u2192 1 \u2212 15 = \u221214", "0.0009765625", -14},
      {"bfloat16", 0x3dcd, "123 \u2212 127 = \u22124", "1.6015625", -4},
      {"e4m3", 0x7e, "15 \u2212 7 = 8", "1.75", 8},  // 448
      {"e4m3", 0x7f, "15", "", std::nullopt},
      {"x87", FloatBits{0x3fff8} << 60, "16383 \u2212 16383 = 0", "1", 0},
      {"x87", FloatBits{1} << 62, "0 \u2192 1 \u2212 16383 = \u221216382", "0.5", -16382},
      {"binary128", FloatBits{0x3fff} << 112, "16383 \u2212 16383 = 0", "1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const FieldValues values = FieldValuesOf(c.bits, *FindFormat(c.format), '.');
    EXPECT_EQ(values.sign, "+1");
    EXPECT_EQ(values.exponent, c.exponent);
    EXPECT_EQ(values.exact_significand, c.exact);
    EXPECT_EQ(values.scale, c.scale);
  }
}

TEST(BitFieldsTest, GivesEachBitsFieldAndPlaceInAnyFormat) {
  const FloatFormat& half = *FindFormat("binary16");
  const FloatFormat& x87 = *FindFormat("x87");
  EXPECT_EQ(FieldOfBit(15, half), BitField::Sign);
  EXPECT_EQ(FieldOfBit(10, half), BitField::Exponent);
  EXPECT_EQ(FieldOfBit(9, half), BitField::Fraction);
  EXPECT_EQ(PlaceInField(10, half), 0);
  EXPECT_EQ(PlaceInField(9, half), -1);
  EXPECT_EQ(FieldOfBit(64, x87), BitField::Exponent);
  EXPECT_EQ(FieldOfBit(63, x87), BitField::Integer);
  EXPECT_EQ(FieldOfBit(62, x87), BitField::Fraction);
  EXPECT_EQ(PlaceInField(64, x87), 0);
  EXPECT_EQ(PlaceInField(63, x87), 0);  // the integer bit: the units of the significand
  EXPECT_EQ(PlaceInFloat(0, -4, x87), -67);
}

}  // namespace
}  // namespace fracbase
