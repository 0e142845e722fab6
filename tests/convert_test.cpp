#include "conversion/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conversion/exceptions.h"
#include "conversion/locale_settings.h"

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

struct Example {
  std::string entry;  // typed with ","
  std::string groups[3];  // base 2, 8, 16; "!" for Floating point overflow
};

std::string Zeros(std::size_t n, const char* last) { return std::string(n, '0') + last; }

const std::vector<Example>& Examples() {
  static const std::vector<Example> examples = {
      {"0,5", {"1", "4", "8"}},
      {"0,625", {"101", "5", "10"}},
      {"0,75", {"11", "6", "12"}},
      {"0,1", {"000110011001100110011001101", "063146315", "19999910"}},
      {"0,3", {"010011001100110011001101", "23146315", "41212121213"}},
      {"0", {"", "", ""}},
      {"-0,5", {"", "", ""}},
      {"-0", {"", "", ""}},
      {"1e-50", {"", "", ""}},  // zero in single precision
      {"1e-500", {"", "", ""}},
      {"1,4e-45", {Zeros(148, "1"), Zeros(49, "2"), Zeros(37, "8")}},  // smallest subnormal
      {"0,99999999", {"2", "8", "16"}},  // rounds to 1.0
      {"1,5", {"3", "12", "24"}},
      {"1e", {"2", "8", "16"}},
      {",", {"", "", ""}},
      {",5", {"1", "4", "8"}},
      {"  0,5  ", {"1", "4", "8"}},
      {"1e20", {"2,00000004008175E20", "8,00000016032702E20", "1,6000000320654E21"}},
      {"1e38", {"1,99999993605714E38", "!", "!"}},
      // Overflow thresholds of the first product: 2^127, 2^125, 2^124, and
      // the float below each, whose product is the largest float.
      {"170141183460469231731687303715884105728", {"!", "!", "!"}},
      {"170141173319264429905852091742258462720", {"3,40282346638529E38", "!", "!"}},
      {"42535295865117307932921825928971026432", {"8,50705917302346E37", "!", "!"}},
      {"42535293329816107476463022935564615680",
       {"8,50705866596322E37", "3,40282346638529E38", "!"}},
      {"21267647932558653966460912964485513216",
       {"4,25352958651173E37", "1,70141183460469E38", "!"}},
      {"21267646664908053738231511467782307840",
       {"4,25352933298161E37", "1,70141173319264E38", "3,40282346638529E38"}},
      // Double rounding: 0.5 + 2^-25 + 1e-32 is a float halfway point once in
      // the extended format, and ties to even; so is 0.5 + 3 * 2^-25 - 1e-32.
      {"0,50000002980232238769531250000001", {"1", "4", "8"}},
      {"0,50000008940696716308593749999999",
       {"10000000000000000000001", "40000002", "800002"}},
  };
  return examples;
}

class ConvertToBaseTest : public ::testing::TestWithParam<char> {
 protected:
  void SetUp() override { DecimalSeparator = GetParam(); }
  void TearDown() override { DecimalSeparator = '.'; }

  std::string Typed(std::string text) const {
    std::replace(text.begin(), text.end(), ',', GetParam());
    return text;
  }
};

TEST_P(ConvertToBaseTest, GivesTheExpansionOfTheSinglePrecisionValue) {
  for (const auto& example : Examples()) {
    for (int i = 0; i < 3; ++i) {
      const std::string entry = Typed(example.entry);
      SCOPED_TRACE(entry + " in base " + std::to_string(static_cast<int>(kBases[i])));
      StringLabel label;
      label.caption = "old";
      std::string batch = "kept";
      const ConvertFailure failure = ConvertEntry(entry, GetParam(), kBases[i], batch);
      if (example.groups[i] == "!") {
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
