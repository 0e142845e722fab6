/*
 * Checks the conversion of a typed entry to its digits below the point in bases 2, 8 and 16, from
 * the label down to the raw group writer. The same entries go through ConvertToBase, which sets a
 * label and throws, and ConvertEntry, which appends to a string and returns a failure.
 * ConvertToBase takes its separator from the global DecimalSeparator, so that must be set before
 * it is called. The writer is compared with GroupsFromBits, an independent reading of the value's
 * bits that is first checked on known values.
 */
#include "conversion/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "conversion/convert_internal.h"
#include "conversion/groups_below_one.h"
#include "groups_from_bits.h"
#include "label_examples.h"
#include "plain_label.h"
#include "runtime/exceptions.h"
#include "runtime/locale_settings.h"
#include "separator_fixture.h"

namespace fracbase {
namespace {

// The order matters: an example's groups are indexed by the position of the base here.
constexpr float kBases[] = {2.0f, 8.0f, 16.0f};

class ConvertToBaseTest : public DecimalSeparatorTest<::testing::TestWithParam<char>> {
 protected:
  // ConvertToBase has no separator argument, so the global is set before each test; ConvertEntry
  // is handed the same character directly.
  void SetUp() override { DecimalSeparator = GetParam(); }

  std::string Typed(const std::string& text) const { return WithSeparator(text, GetParam()); }
};

TEST_P(ConvertToBaseTest, GivesTheExpansionOfTheFloatsValue) {
  for (const auto& example : LabelExamples()) {
    for (int i = 0; i < 3; ++i) {
      const std::string entry = Typed(example.entry);
      SCOPED_TRACE(entry + " in base " + std::to_string(static_cast<int>(kBases[i])));
      PlainLabel label;
      // Starting texts that no conversion gives: "old" must be replaced in the label, while "kept"
      // must stay in front of what ConvertEntry appends.
      label.caption = "old";
      std::string batch = "kept";
      const ConvertFailure failure = ConvertEntry(entry, kBases[i], GetParam(), batch);
      if (example.groups[i] == kProductOverflow) {
        try {
          ConvertToBase(entry, kBases[i], label);
          // FAIL returns from the test and throws nothing, so the handler below cannot swallow it.
          FAIL() << "no overflow";
        } catch (const EOverflow& e) {
          EXPECT_EQ(e.Message(), "Floating point overflow");
        }
        EXPECT_EQ(label.caption, "0.");  // the first product overflowed
        EXPECT_EQ(label.times_set, 1);
        EXPECT_EQ(failure, ConvertFailure::Overflow);
        EXPECT_EQ(batch, "kept");
      } else {
        ConvertToBase(entry, kBases[i], label);
        const std::string expected = "0. " + Typed(example.groups[i]);
        EXPECT_EQ(label.caption, expected);
        EXPECT_EQ(label.times_set, 2);  // "0.", then the whole text
        EXPECT_EQ(failure, ConvertFailure::None);
        EXPECT_EQ(batch, "kept" + expected);
      }
    }
  }
}

TEST_P(ConvertToBaseTest, RefusedEntryChangesNothing) {
  PlainLabel label;
  ConvertToBase(Typed("0,625"), 2.0f, label);
  // The globals left by the good conversion are saved, to show that a refusal comes before either
  // of them is touched.
  const float remainder = Remainder;
  const std::string digits = DigitText;
  // The third entry is 0.5 written with the separator not in force. The last three have the right
  // form but exceed the float's largest value, about 3.4e38.
  const std::string refused[] = {
      "", "abc", Typed("0,5") == "0,5" ? "0.5" : "0,5", "\t1", Typed("4e38"), Typed("-3,5e38"), Typed("1e4999")};
  for (const auto& entry : refused) {
    SCOPED_TRACE(entry);
    EXPECT_THROW(ConvertToBase(entry, 2.0f, label), Exception);
    EXPECT_EQ(label.caption, "0. 101");
    EXPECT_EQ(label.times_set, 2);
    EXPECT_EQ(Remainder, remainder);
    EXPECT_EQ(DigitText, digits);
  }
  // A later valid entry converts normally, and the label is rewritten.
  ConvertToBase(Typed("0,75"), 2.0f, label);
  // 0.75 doubled is 1.5, giving 1, and the remaining 0.5 doubled is 1, giving 1 again. The repeat
  // shows that no digits are carried over from the call before.
  EXPECT_EQ(label.caption, "0. 11");
  ConvertToBase(Typed("0,75"), 2.0f, label);
  EXPECT_EQ(label.caption, "0. 11");
}

INSTANTIATE_TEST_SUITE_P(Separators, ConvertToBaseTest, ::testing::Values(',', '.'),
                         [](const ::testing::TestParamInfo<char>& param) {
                           return param.param == ',' ? "Comma" : "Point";
                         });

using ConvertToBaseMessages = DecimalSeparatorTest<>;

TEST_F(ConvertToBaseMessages, FailureMessages) {
  DecimalSeparator = ',';
  PlainLabel label;
  struct Case {
    std::string entry;
    std::string message;
  } cases[] = {
      {"", "'' is not a valid floating point value"},
      {"0.5", "'0.5' is not a valid floating point value"},
      {" x ", "' x ' is not a valid floating point value"},
      {"4e38", "Floating point overflow"},
      {"1e38", "Floating point overflow"},  // in base 8
  };
  // "4e38" is already past the float, while "1e38" fits and fails only when multiplied by 8; both
  // give the same message.
  for (const auto& c : cases) {
    try {
      ConvertToBase(c.entry, 8.0f, label);
      ADD_FAILURE() << c.entry << " converted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_STREQ(e.what(), c.message.c_str());
    }
  }
  EXPECT_EQ(FailureMessage(ConvertFailure::NotAFloat, "1,2,3"), "'1,2,3' is not a valid floating point value");
  EXPECT_EQ(FailureMessage(ConvertFailure::Overflow, "4e38"), "Floating point overflow");
}

// The raw writer gives the groups of the value's own bits and writes
// nothing past its room,
// for the floats with the most groups and the longest chunks and for random
// ones of every exponent.
template <int kBits>
void ExpectWriterInItsRoom(float value) {
  constexpr char kUntouched = '#';
  // The 64 extra characters past the promised room keep their mark unless the writer runs over.
  std::vector<char> buffer(kGroupsBelowOneRoom + 64, kUntouched);
  const char* const begin = buffer.data();
  const char* const end = WriteGroupsBelowOne<kBits>(buffer.data(), value);
  ASSERT_EQ(std::string(begin, end), GroupsFromBits(value, kBits))
      << std::hexfloat << value << " in base " << (1 << kBits);
  EXPECT_TRUE(std::all_of(buffer.begin() + kGroupsBelowOneRoom, buffer.end(), [](char c) { return c == kUntouched; }))
      << std::hexfloat << value << " in base " << (1 << kBits);
}

// The oracle of the writer's test, itself checked.
TEST(GroupsFromBits, AgreesOnKnownValues) {
  // 0.75 is 0.1100 in base 2, so its one base 16 group is written as the decimal "12". 2^-149 has
  // its 1 in place 149 = 37 * 4 + 1: 37 zero groups, then 1000, which is 8.
  EXPECT_EQ(GroupsFromBits(0.625f, 1), "101");
  EXPECT_EQ(GroupsFromBits(0.75f, 4), "12");
  EXPECT_EQ(GroupsFromBits(0.1f, 3), "063146315");
  EXPECT_EQ(GroupsFromBits(0x1p-149f, 4), std::string(37, '0') + "8");
  EXPECT_EQ(GroupsFromBits(0.0f, 2), "");
}

TEST(WriteGroupsBelowOne, GivesTheLoopsGroupsWithinItsRoom) {
  // Among them are the smallest and largest subnormals, the smallest normal and the largest float
  // below 1.
  std::vector<float> values = {0x1p-149f, 0x1.fffffcp-127f, 0x1p-126f,       0x1.fffffep-1f, 0.5f,
                               0.1f,      0x1.ddddd0p-1f,   0x1.777776p-126f};
  std::mt19937 random(3);
  // The bit patterns run from 1, the smallest subnormal, to 0x3f7fffff, the last float below 1, so
  // zero and 1 are never drawn.
  for (int i = 0; i < 20000; ++i)
    values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(1 + random() % 0x3f7fffff)));
  for (const float value : values) {
    // The template argument is the bits per group: 1, 3 and 4 for bases 2, 8 and 16.
    ExpectWriterInItsRoom<1>(value);
    ExpectWriterInItsRoom<3>(value);
    ExpectWriterInItsRoom<4>(value);
  }
}

TEST(DisplayedMessage, AppendsAFullStopAfterCharactersAboveIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"Floating point overflow", "Floating point overflow."},
      {"'' is not a valid floating point value", "'' is not a valid floating point value."},
      {"ends.", "ends."},
      {"ends-", "ends-"},  // '-' is below '.'
      {"ends ", "ends "},
      {"ends/", "ends/."},  // '/' is just above
      {"конец", "конец."},  // bytes of a multi-byte character count as above
  };
  // The multi-byte case needs its bytes compared as unsigned: as signed chars they would be
  // negative, below '.', and get no full stop.
  for (const auto& [message, shown] : cases) EXPECT_EQ(DisplayedMessage(message), shown);
}

}  // namespace
}  // namespace fracbase
