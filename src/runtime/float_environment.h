#pragma once

#include <cfenv>
#include <cstdint>

namespace fracbase {

// The reader's arithmetic rounds to nearest, ties to even, and must leave
// the caller's floating-point environment as it found it: the guards below
// set that rounding for the arithmetic whatever mode the caller chose, keep
// every trap from firing meanwhile, and put the caller's modes and flags
// back afterwards.

// Many reads under one guard: for the life of the batch the caller's
// environment is put aside (every trap masked, no flag raised, rounding to
// nearest) and restored as it was at the end, so that the reads of this
// thread within it need not keep it each (bench/README.md, the converter's
// list). Batches nest.
class FloatEnvironmentBatch {
 public:
  FloatEnvironmentBatch();
  ~FloatEnvironmentBatch();
  FloatEnvironmentBatch(const FloatEnvironmentBatch&) = delete;
  FloatEnvironmentBatch& operator=(const FloatEnvironmentBatch&) = delete;

  // Whether a batch of this thread is open.
  static bool Open() { return OpenBatches > 0; }

 private:
  // Constant-initialized and seen by every reader, so that reading it needs
  // no call.
  static constinit inline thread_local int OpenBatches = 0;
  std::fenv_t saved_;
};

// The guard of one read: nothing within a batch. Outside one, a caller with
// no flag raised, no trap enabled and rounding to nearest only has the flags
// raised meanwhile cleared; any other has its environment held and restored
// whole.
class QuietFloatEnvironment {
 public:
  QuietFloatEnvironment() : mode_(FloatEnvironmentBatch::Open() ? Mode::Batch : HoldAlone(saved_)) {}
  ~QuietFloatEnvironment() {
    if (mode_ != Mode::Batch) Restore(mode_, saved_);
  }
  QuietFloatEnvironment(const QuietFloatEnvironment&) = delete;
  QuietFloatEnvironment& operator=(const QuietFloatEnvironment&) = delete;

 private:
  enum class Mode : std::uint8_t { Batch, Clear, Whole };

  static Mode HoldAlone(std::fenv_t& saved);
  static void Restore(Mode mode, const std::fenv_t& saved);

  std::fenv_t saved_{};
  Mode mode_;
};

}  // namespace fracbase
