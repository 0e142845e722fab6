#pragma once

#include <string>

#include "conversion/convert.h"

namespace fracbase {

// A result label that only holds its text.
class PlainLabel : public ResultLabel {
 public:
  std::string Caption() const override { return caption; }
  void SetCaption(const std::string& text) override { caption = text; }
  std::string caption;
};

}  // namespace fracbase
