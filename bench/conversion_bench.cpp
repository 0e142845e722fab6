#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "conversion/convert.h"
#include "facts/explain.h"
#include "plain_label.h"
#include "runtime/exceptions.h"
#include "runtime/locale_settings.h"
#include "runtime/number_reader.h"

namespace {

void ConvertToBase(benchmark::State& state, const char* entry) {
  fracbase::DecimalSeparator = '.';
  fracbase::PlainLabel label;
  for (auto _ : state) {
    fracbase::ConvertToBase(entry, 2.0f, label);
    benchmark::DoNotOptimize(label);
  }
}
// 149 groups, the longest expansion there is.
BENCHMARK_CAPTURE(ConvertToBase, SmallestSubnormal, "1.4e-45");
BENCHMARK_CAPTURE(ConvertToBase, Tenth, "0.1");

void StrToFloatTypical(benchmark::State& state) {
  fracbase::DecimalSeparator = '.';
  const std::string entry = "0.12345678";
  for (auto _ : state) benchmark::DoNotOptimize(fracbase::StrToFloat(entry));
}
BENCHMARK(StrToFloatTypical);

// 4096 entries of the CLI benchmark's form ("0.", 1 to 8 random digits),
// read in turn, so that branches see a batch's variety.
const std::vector<std::string>& TypicalEntries() {
  static const std::vector<std::string> kEntries = [] {
    std::mt19937 random(42);
    std::vector<std::string> made;
    for (int i = 0; i < 4096; ++i) {
      std::string entry = "0.";
      const auto digits = 1 + random() % 8;
      for (unsigned d = 0; d < digits; ++d) entry += static_cast<char>('0' + random() % 10);
      made.push_back(entry);
    }
    return made;
  }();
  return kEntries;
}

// Each read keeping the floating-point environment itself, as the window's
// do; and all in one batch, as the CLI's do.
void ReadNumberTypical(benchmark::State& state, bool batched) {
  const auto& entries = TypicalEntries();
  std::optional<fracbase::FloatEnvironmentBatch> batch;
  if (batched) batch.emplace();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fracbase::ReadNumber(entries[i], '.'));
    i = (i + 1) % entries.size();
  }
}
BENCHMARK_CAPTURE(ReadNumberTypical, Alone, false);
BENCHMARK_CAPTURE(ReadNumberTypical, InABatch, true);

// The float the labels expand, as the CLI reads it: mostly in double
// precision, against ReadNumber and the second rounding.
void ReadFloatTypical(benchmark::State& state, bool direct) {
  const auto& entries = TypicalEntries();
  const fracbase::FloatEnvironmentBatch batch;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(direct ? fracbase::ReadFloat(entries[i], '.')
                                    : fracbase::ToFloat(fracbase::ReadNumber(entries[i], '.')));
    i = (i + 1) % entries.size();
  }
}
BENCHMARK_CAPTURE(ReadFloatTypical, Direct, true);
BENCHMARK_CAPTURE(ReadFloatTypical, ThroughExtended, false);

// Long entries, each of state.range(0) bytes. The refused ones throw, and
// the message copies the entry, as it does for the window.
std::string LongEntry(const std::string& kind, std::size_t size) {
  std::mt19937 random(42);
  std::string text = "0.";
  if (kind == "Digits") {
    // Beyond the extended range as one integer: refused.
    while (text.size() < size) text += static_cast<char>('0' + random() % 10);
  } else if (kind == "Zeros") {
    // A value of 10^-size: read, and rounded to zero.
    text.resize(size - 1, '0');
    text += '1';
  } else {
    text.clear();
    while (text.size() < size) text += static_cast<char>(random() % 256);
  }
  return text;
}

void StrToFloatLong(benchmark::State& state, const std::string& kind) {
  fracbase::DecimalSeparator = '.';
  const std::string entry = LongEntry(kind, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(fracbase::StrToFloat(entry));
    } catch (const fracbase::EConvertError& e) {
      benchmark::DoNotOptimize(e.Message().data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(StrToFloatLong, Digits, std::string("Digits"))
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StrToFloatLong, Zeros, std::string("Zeros"))
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StrToFloatLong, Junk, std::string("Junk"))
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// What the CLI does per entry, without its input and output: in its batch.
void ConvertEntryTypical(benchmark::State& state) {
  const std::string entry = "0.12345678";
  const fracbase::FloatEnvironmentBatch batch;
  std::string out;
  for (auto _ : state) {
    out.clear();
    benchmark::DoNotOptimize(fracbase::ConvertEntry(entry, 2.0f, '.', out));
  }
}
BENCHMARK(ConvertEntryTypical);

}  // namespace

namespace {

// The facts of a typical entry: exact values, shortest, single rounding and
// the three labels.
void ExplainEntryTypical(benchmark::State& state) {
  const std::string entry = "0.12345678";
  for (auto _ : state) benchmark::DoNotOptimize(fracbase::ExplainEntry(entry, '.'));
}
BENCHMARK(ExplainEntryTypical);

// A float given by its bits, as a window that toggles a bit explains it:
// 0.1f, and the smallest subnormal, whose labels are the longest.
void ExplainBits(benchmark::State& state) {
  const auto bits = static_cast<std::uint32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(fracbase::ExplainBits(bits, "", '.'));
}
BENCHMARK(ExplainBits)->Arg(0x3dcccccd)->Arg(0x00000001)->Unit(benchmark::kMicrosecond);

// A period of 2,500 bits, the longest written: 1 / 5^5.
void ExplainEntryLongPeriod(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(fracbase::ExplainEntry("0.00032", '.'));
}
BENCHMARK(ExplainEntryLongPeriod)->Unit(benchmark::kMicrosecond);

// The fixed cost of the largest exact value: an extended subnormal of some
// 11,000 significant digits.
void ExplainEntryTinyExtended(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(fracbase::ExplainEntry("1.2345e-4940", '.'));
}
BENCHMARK(ExplainEntryTinyExtended)->Unit(benchmark::kMicrosecond);

// Long entries of state.range(0) bytes: "0.000…01" (the float is zero, the
// error is the whole entry) and leading zeros before 4,900 digits.
void ExplainEntryLong(benchmark::State& state, const std::string& kind) {
  const auto size = static_cast<std::size_t>(state.range(0));
  std::string entry;
  if (kind == "Zeros") {
    entry = LongEntry("Zeros", size);
  } else {
    std::mt19937 random(42);
    std::string digits = "0.";
    for (int i = 0; i < 4900; ++i) digits += static_cast<char>('0' + random() % 10);
    entry = std::string(size > digits.size() ? size - digits.size() : 0, '0') + digits;
  }
  for (auto _ : state) benchmark::DoNotOptimize(fracbase::ExplainEntry(entry, '.'));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
  state.SetComplexityN(state.range(0));
}
// From 10^-8191 on the extended value is zero; above it, the cost of its
// exact value (ExplainEntryTinyExtended) would hide the slope.
BENCHMARK_CAPTURE(ExplainEntryLong, Zeros, std::string("Zeros"))
    ->RangeMultiplier(4)
    ->Range(1 << 13, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExplainEntryLong, LeadingZeros, std::string("LeadingZeros"))
    ->RangeMultiplier(4)
    ->Range(1 << 13, 1 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
