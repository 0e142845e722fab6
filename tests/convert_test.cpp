#include "conversion/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conversion/exceptions.h"
#include "conversion/locale_settings.h"
#include "label_examples.h"

namespace fracbase {
namespace {

class StringLabel : public ResultLabel {
 public:
  std::string Caption() const override { return caption; }
  void SetCaption(const std::string& text) override {
    caption = text;
    history.push_back(text);
  }
  std::string caption;
  std::vector<std::string> history;
};

constexpr float kBases[] = {2.0f, 8.0f, 16.0f};

class ConvertToBaseTest : public ::testing::TestWithParam<char> {
 protected:
  void SetUp() override { DecimalSeparator = GetParam(); }
  void TearDown() override { DecimalSeparator = '.'; }

  std::string Typed(const std::string& text) const { return WithSeparator(text, GetParam()); }
};

TEST_P(ConvertToBaseTest, GivesTheExpansionOfTheSinglePrecisionValue) {
  for (const auto& example : LabelExamples()) {
    for (int i = 0; i < 3; ++i) {
      const std::string entry = Typed(example.entry);
      SCOPED_TRACE(entry + " in base " + std::to_string(static_cast<int>(kBases[i])));
      StringLabel label;
      label.caption = "old";
      std::string batch = "kept";
      const ConvertFailure failure = ConvertEntry(entry, GetParam(), kBases[i], batch);
      if (example.groups[i] == kProductOverflow) {
        try {
          ConvertToBase(entry, kBases[i], label);
          FAIL() << "no overflow";
        } catch (const EOverflow& e) {
          EXPECT_EQ(e.Message(), "Floating point overflow");
        }
        EXPECT_EQ(label.caption, "0.");  // the first product overflowed
        EXPECT_EQ(failure, ConvertFailure::Overflow);
        EXPECT_EQ(batch, "kept");
      } else {
        ConvertToBase(entry, kBases[i], label);
        const std::string expected = "0. " + Typed(example.groups[i]);
        EXPECT_EQ(label.caption, expected);
        EXPECT_EQ(label.history, (std::vector<std::string>{"0.", expected}));
        EXPECT_EQ(failure, ConvertFailure::None);
        EXPECT_EQ(batch, "kept" + expected);
      }
    }
  }
}

TEST_P(ConvertToBaseTest, RefusedEntryChangesNothing) {
  StringLabel label;
  ConvertToBase(Typed("0,625"), 2.0f, label);
  const float remainder = Remainder;
  const std::string digits = DigitText;
  const std::string refused[] = {"", "abc", Typed("0,5") == "0,5" ? "0.5" : "0,5", "\t1",
                                 Typed("4e38"), Typed("-3,5e38"), Typed("1e4999")};
  for (const auto& entry : refused) {
    SCOPED_TRACE(entry);
    EXPECT_THROW(ConvertToBase(entry, 2.0f, label), Exception);
    EXPECT_EQ(label.caption, "0. 101");
    EXPECT_EQ(label.history.size(), 2u);
    EXPECT_EQ(Remainder, remainder);
    EXPECT_EQ(DigitText, digits);
  }
  // A later valid entry converts normally, and the label is rewritten.
  ConvertToBase(Typed("0,75"), 2.0f, label);
  EXPECT_EQ(label.caption, "0. 11");
  ConvertToBase(Typed("0,75"), 2.0f, label);
  EXPECT_EQ(label.caption, "0. 11");
}

INSTANTIATE_TEST_SUITE_P(Separators, ConvertToBaseTest, ::testing::Values(',', '.'),
                         [](const ::testing::TestParamInfo<char>& param) { return param.param == ',' ? "Comma" : "Point"; });

TEST(ConvertToBase, FailureMessages) {
  DecimalSeparator = ',';
  StringLabel label;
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
  for (const auto& c : cases) {
    try {
      ConvertToBase(c.entry, 8.0f, label);
      ADD_FAILURE() << c.entry << " converted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_STREQ(e.what(), c.message.c_str());
    }
  }
  EXPECT_EQ(FailureMessage(ConvertFailure::NotAFloat, "1,2,3"),
            "'1,2,3' is not a valid floating point value");
  EXPECT_EQ(FailureMessage(ConvertFailure::Overflow, "4e38"), "Floating point overflow");
  DecimalSeparator = '.';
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
  for (const auto& [message, shown] : cases) EXPECT_EQ(DisplayedMessage(message), shown);
}

}  // namespace
}  // namespace fracbase
