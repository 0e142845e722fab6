#pragma once

#include <string>

namespace fracbase {

// Whatever shows a result: a window's label, or a plain string in tests.
class ResultLabel {
 public:
  virtual ~ResultLabel() = default;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
};

}  // namespace fracbase
