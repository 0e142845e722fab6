#include "runtime/float_environment.h"

#include <cfenv>

namespace fracbase {

FloatEnvironmentBatch::FloatEnvironmentBatch() {
  std::feholdexcept(&saved_);
  std::fesetround(FE_TONEAREST);
  ++OpenBatches;
}

FloatEnvironmentBatch::~FloatEnvironmentBatch() {
  --OpenBatches;
  std::fesetenv(&saved_);
}

QuietFloatEnvironment::Mode QuietFloatEnvironment::HoldAlone(std::fenv_t& saved) {
  // fegetexcept (glibc) is the one way to see enabled traps.
  if (fegetexcept() == 0 && std::fetestexcept(FE_ALL_EXCEPT) == 0 && std::fegetround() == FE_TONEAREST) {
    return Mode::Clear;
  }
  std::feholdexcept(&saved);
  std::fesetround(FE_TONEAREST);
  return Mode::Whole;
}

void QuietFloatEnvironment::Restore(Mode mode, const std::fenv_t& saved) {
  if (mode == Mode::Whole) {
    std::fesetenv(&saved);
  } else if (std::fetestexcept(FE_ALL_EXCEPT) != 0) {
    // The caller had none raised, in either unit.
    std::feclearexcept(FE_ALL_EXCEPT);
  }
}

}  // namespace fracbase
