#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "conversion/convert.h"
#include "plain_label.h"
#include "runtime/exceptions.h"
#include "runtime/locale_settings.h"
#include "separator_fixture.h"

namespace fracbase {
namespace {

// Changes the locale of the environment and the process; the C locale and
// the separator come back afterwards, however the test ended.
class FormatSettings : public DecimalSeparatorTest<> {
 protected:
  ~FormatSettings() override {
    ::unsetenv("LC_NUMERIC");
    std::setlocale(LC_ALL, "C");
  }
};

// The separator follows LC_NUMERIC of the environment, read anew on refresh.
TEST_F(FormatSettings, FollowTheUsersLocale) {
  ::unsetenv("LC_ALL");
  ::setenv("LC_NUMERIC", "ru_RU.UTF-8", 1);
  RefreshFormatSettings();
  ASSERT_EQ(DecimalSeparator, ',') << "locale ru_RU.UTF-8 missing: run script/bootstrap";
  PlainLabel label;
  ConvertToBase("0,625", 2.0f, label);
  EXPECT_EQ(label.caption, "0. 101");
  ConvertToBase("1e20", 2.0f, label);
  EXPECT_EQ(label.caption, "0. 2,00000004008175E20");

  ::setenv("LC_NUMERIC", "C", 1);
  RefreshFormatSettings();
  EXPECT_EQ(DecimalSeparator, '.');
  EXPECT_THROW(ConvertToBase("0,625", 2.0f, label), EConvertError);
  ConvertToBase("0.625", 2.0f, label);
  EXPECT_EQ(label.caption, "0. 101");
}

}  // namespace
}  // namespace fracbase
