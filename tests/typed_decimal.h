#pragma once

#include <string>

#include <gtest/gtest.h>

#include "facts/exact_decimal.h"
#include "runtime/decimal_grammar.h"

namespace fracbase {

// The exact value of text as typed with ".", for expectations written as
// decimals.
inline ExactDecimal TypedDecimal(const std::string& text) {
  DecimalText number;
  EXPECT_TRUE(ParseDecimal(text, '.', number)) << text;
  return DigitsToDecimal(number.negative, number.integral, number.fraction, number.exponent);
}

}  // namespace fracbase
