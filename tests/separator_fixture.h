#pragma once

#include <gtest/gtest.h>

#include "runtime/locale_settings.h"

namespace fracbase {

// The fixture of a test that sets DecimalSeparator: afterwards the separator
// is put back as it was, however the test ended, so that a failed assertion
// cannot change the tests that run after it. Base is the gtest fixture to
// extend (::testing::TestWithParam<...> for a parameterized one).
template <typename Base = ::testing::Test>
class DecimalSeparatorTest : public Base {
 protected:
  ~DecimalSeparatorTest() override { DecimalSeparator = saved_; }

 private:
  char saved_ = DecimalSeparator;
};

}  // namespace fracbase
