#pragma once

#include <string>

#include "conversion/convert.h"

namespace fracbase {

// A result label that only holds its text, and counts how often it was set.
class PlainLabel : public ResultLabel {
 public:
  std::string Caption() const override { return caption; }
  void SetCaption(const std::string& text) override {
    caption = text;
    ++times_set;
  }
  std::string caption;
  int times_set = 0;
};

}  // namespace fracbase
