// What a screen reader hears of a float just touched in the explanation.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "facts/explain.h"
#include "facts/format_entry.h"
#include "facts/spoken_float.h"

namespace fracbase {
namespace {

TEST(SpokenFloatTest, SaysThePatternAndItsShortestDecimal) {
  const struct {
    std::uint32_t bits;
    char separator;
    const char* spoken;
  } cases[] = {
      {0x3dcccccc, '.', "0x3dcccccc, 0.099999994"},  // bit 0 of 0.1 toggled
      {0x3dcccccc, ',', "0x3dcccccc, 0,099999994"},
      {0x3f800000, '.', "0x3f800000, 1"},
      {0x80000000, '.', "0x80000000, -0"},
      {0x00000001, ',', "0x00000001, 1e-45"},  // the smallest subnormal
      {0x7f800000, '.', "'0x7f800000' is an infinity, which has no exact value."},
      {0xffc00000, '.', "'0xffc00000' is a NaN, which has no value."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spoken);
    const EntryFacts facts = ExplainBits(c.bits, BitsText(c.bits), c.separator);
    EXPECT_EQ(SpokenFloat(c.bits, facts, c.separator, ExplanationWords()), c.spoken);
  }
}

TEST(SpokenFloatTest, FollowsTheReadersWords) {
  WordTranslation translation;
  translation.text = [](const char* english) { return std::string(english) == "%1, %2" ? "%2 (%1)" : english; };
  const EntryFacts facts = ExplainBits(0x3f200000, "0x3f200000", '.');
  EXPECT_EQ(SpokenFloat(0x3f200000, facts, '.', ExplanationWords(translation)), "0.625 (0x3f200000)");
}

// In any format: the pattern in the format's own digits; a value that is not
// finite by its class, a pattern with none by its failure.
TEST(SpokenFloatTest, SaysThePatternInAnyFormat) {
  FormatPath half;
  ASSERT_EQ(MakePath("binary16", "", OverflowMode::Ieee, half), PathError::None);
  const ExplanationWords words;
  EXPECT_EQ(SpokenFloat(ExplainInFormat("0,1", ',', half), ',', words), "0x2e66, 0,1");
  EXPECT_EQ(SpokenFloat(ExplainInFormat("1e6", '.', half), '.', words), "0x7c00, infinity");
  const FormatFacts nan = ExplainPatternInFormat("0x7e00", "0x7e00", '.', half);
  ASSERT_FALSE(nan.failure.empty());
  EXPECT_EQ(SpokenFloat(nan, '.', words), nan.failure);
  FormatPath tf32;
  ASSERT_EQ(MakePath("tf32", "", OverflowMode::Ieee, tf32), PathError::None);
  EXPECT_EQ(SpokenFloat(ExplainInFormat("0.1", '.', tf32), '.', words), "0x1ee66, 0.1");
}

}  // namespace
}  // namespace fracbase
